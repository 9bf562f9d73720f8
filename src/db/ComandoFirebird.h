#pragma once

#include "db/TransacaoFirebird.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <ibase.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace orvik {

// One statement prepared through the client library (a query, or one that returns nothing), run as often
// as needed and in any transaction of its attachment. Parameters are written into buffers of the kind the
// engine describes; a query's columns are read from its own typed buffers, each as text, number or value,
// with no driver in between.
class ComandoFirebird final {
public:
    // Prepares `sql` (parameters as "?"); Erro() says why it could not.
    ComandoFirebird(TransacaoFirebird& transacao, const QString& sql);
    ~ComandoFirebird();
    Q_DISABLE_COPY_MOVE(ComandoFirebird)

    // The database's message of the last failure (prepare, run or fetch); empty when none.
    const QString& Erro() const { return erro_; }

    // Parameter `i` takes `valor` (null when not valid or null), converted to the parameter's kind.
    void Liga(int i, const QVariant& valor);
    // Runs the statement with the parameters bound; a query opens its rows. False on failure (Erro()).
    bool Executa(TransacaoFirebird& transacao);
    // The next row of the query; false at the end and on failure (Erro() then says why).
    bool Proxima();

    int Colunas() const { return saida_ ? saida_->sqld : 0; }
    bool Nulo(int coluna) const;
    // The column as the Qt driver reads it: text, int or qlonglong, double (also fixed point), QDate,
    // QTime, QDateTime or bool; a null as the invalid QVariant.
    QVariant Valor(int coluna) const;
    QString Texto(int coluna) const;  // "" for null
    double Numero(int coluna) const;  // 0 for null
    qint64 Inteiro(int coluna) const; // 0 for null; a fixed-point number rounded

    // The stored forms, for bulk reads that make no QVariant per value; nullopt when the column (not null)
    // is of another kind. The UTF-8 bytes of a text, valid until the next row.
    std::optional<QByteArrayView> Utf8(int coluna) const;
    // The integer of an integer or fixed-point column stored at `escala` decimals, in units of its last one.
    std::optional<qint64> Unidades(int coluna, int escala) const;
    std::optional<qint64> DiaJuliano(int coluna) const; // of a date
    // Of a timestamp, its local wall-clock time in milliseconds from Julian day 0.
    std::optional<qint64> MsJulianos(int coluna) const;
    std::optional<qint64> MsDoDia(int coluna) const; // of a time of day

private:
    struct Libera {
        void operator()(XSQLDA* area) const { std::free(area); }
    };
    using Area = std::unique_ptr<XSQLDA, Libera>;
    // A parameter's buffers: numbers and dates in `dados`, text in `texto` (its length first).
    struct Parametro {
        short tipo = 0; // as described, without the null bit
        short escala = 0;
        short tamanho = 0; // bytes of a text, as described
        short nulo = 0;
        alignas(8) char dados[8] = {};
        QByteArray texto;
    };

    bool Falhou(const ISC_STATUS* status);
    // The statement's description of parameters or columns, sized to what it holds.
    Area Descreve(bool parametros, ISC_STATUS* status);
    void PreparaColunas();
    const XSQLVAR& Coluna(int coluna) const { return saida_->sqlvar[coluna]; }

    isc_db_handle anexo_;
    isc_stmt_handle comando_ = 0;
    Area entrada_;
    Area saida_;
    std::vector<Parametro> parametros_;
    std::vector<char> linha_; // the column buffers of a query
    std::vector<short> nulos_;
    bool preparado_ = false;
    bool aberto_ = false; // a query's rows are open
    QString erro_;
};

} // namespace orvik
