#pragma once

#include "db/ComandoFirebird.h"
#include "db/TransacaoFirebird.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantHash>

namespace orvik {

// A bulk read of the local database through the client library, as LeituraLocal reads through the driver:
// run at once with its parameters bound by name (":nome"), rows read forward only, in one read-only
// snapshot of its own. A failure, also one that stops the rows halfway, throws Falha with the given text
// and the database's message.
class LeituraFirebird final {
public:
    LeituraFirebird(const QSqlDatabase& banco, const QString& sql, const QVariantHash& parametros,
                    QString falha);

    bool Proxima();
    bool Nulo(int coluna) const { return comando_.Nulo(coluna); }
    QVariant Valor(int coluna) const { return comando_.Valor(coluna); }
    QString Texto(int coluna) const { return comando_.Texto(coluna); }
    double Numero(int coluna) const { return comando_.Numero(coluna); }
    qint64 Inteiro(int coluna) const { return comando_.Inteiro(coluna); }
    // The stored forms, as ComandoFirebird gives them.
    std::optional<QByteArrayView> Utf8(int coluna) const { return comando_.Utf8(coluna); }
    std::optional<qint64> Unidades(int coluna, int escala) const { return comando_.Unidades(coluna, escala); }
    std::optional<qint64> DiaJuliano(int coluna) const { return comando_.DiaJuliano(coluna); }
    std::optional<qint64> MsJulianos(int coluna) const { return comando_.MsJulianos(coluna); }
    std::optional<qint64> MsDoDia(int coluna) const { return comando_.MsDoDia(coluna); }

private:
    [[noreturn]] void Falhou() const;

    TransacaoFirebird transacao_;
    QStringList nomes_;       // of the parameters, in their order
    ComandoFirebird comando_; // after the transaction: freed before it ends
    QString falha_;
};

} // namespace orvik
