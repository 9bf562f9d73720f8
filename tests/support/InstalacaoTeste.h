#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace orvik::testes {

// A program folder of its own in a temporary folder, made the program folder and the working folder for
// the life of the object.
class InstalacaoTeste final {
public:
    InstalacaoTeste();
    ~InstalacaoTeste();
    Q_DISABLE_COPY_MOVE(InstalacaoTeste)

    QString Raiz() const { return pasta_.path(); }
    QString Caminho(const QString& relativo) const { return pasta_.path() + QLatin1Char('/') + relativo; }

    void EscreveArquivo(const QString& relativo, const QByteArray& conteudo) const;
    QByteArray LeArquivo(const QString& relativo) const;
    // db/config.txt with the given first line (UTF-8).
    void DefineEmpresa(const QString& nome) const;
    // Copies the test database model (created once per test program) to the given place.
    void CopiaBancoModelo(const QString& relativo = QStringLiteral("db/DB.FBD")) const;

    // A database of the current schema, created once per test program.
    static QString BancoModelo();

private:
    QTemporaryDir pasta_;
    QString pastaTrabalhoAnterior_;
};

} // namespace orvik::testes
