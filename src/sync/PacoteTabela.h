#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonArray>
#include <QLatin1StringView>
#include <QString>

#include <memory>
#include <optional>

namespace orvik {

// One cell of a server row as the JSON text holds it.
struct CelulaJson {
    enum class Tipo {
        Ausente,
        Nulo,
        Texto,
        Numero,
        Booleano,
        Composto,
        Invalido
    }; // Invalido: nested too deep
    Tipo tipo = Tipo::Ausente;
    QString texto;     // of a text cell; the compact JSON text of an object or array
    double numero = 0; // of a number cell
    bool booleano = false;
};

// The unpacked JSON of one answered table ("Tabela", "Index", "Structure", "Dados"), checked whole once
// without building a document: only where each row lies is kept, and the rows are read one at a time. A
// document of the whole table costs about twice its text in memory, and a document of the toolkit's
// several times the parse. Reading is safe from several threads, each with a reader of its own.
class PacoteTabela final {
public:
    // Throws Falha when the text is not one JSON object.
    explicit PacoteTabela(QByteArray json);
    ~PacoteTabela();
    PacoteTabela(PacoteTabela&&) noexcept;
    PacoteTabela& operator=(PacoteTabela&&) noexcept;

    // A text member of the package; empty when absent or not a text.
    QString Texto(QLatin1StringView membro) const;
    // Whether "Structure" is an array with at least one element.
    bool TemEstrutura() const;
    // "Structure": the field descriptions; empty when absent or not an array. Throws Falha when it nests
    // deeper than a field description ever does.
    QJsonArray Estrutura() const;
    // The elements of "Dados"; 0 when absent or not an array.
    qsizetype Linhas() const;

    // The cells of one row at a time.
    class Leitor final {
    public:
        explicit Leitor(const PacoteTabela& pacote);
        ~Leitor();
        Q_DISABLE_COPY_MOVE(Leitor)

        // Makes row `linha` the one read.
        void Le(qsizetype linha);
        // Member `nome` (UTF-8) of the row read. `posicao` is where it was in the previous row: rows
        // usually list their members in one order, so this is where it is first looked for; it is updated.
        CelulaJson Celula(QByteArrayView nome, qsizetype& posicao) const;
        // The text of member `nome` when it is a text of ASCII characters alone, viewed where the row
        // holds it; nothing otherwise. Valid until the next row is read.
        std::optional<QByteArrayView> TextoAscii(QByteArrayView nome, qsizetype& posicao) const;

    private:
        struct Linha;
        const PacoteTabela& pacote_;
        std::unique_ptr<Linha> linha_;
    };

private:
    struct Documento;
    std::unique_ptr<Documento> documento_;
};

} // namespace orvik
