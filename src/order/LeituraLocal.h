#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantHash>

namespace orvik {

// One read of the local database for the order form's lists: run at once with its parameters bound by
// name, rows read forward only. A failure, also one that stops the rows halfway, throws Falha naming what
// was being read, so a list is never built from part of a table.
class LeituraLocal final {
public:
    LeituraLocal(const QSqlDatabase& banco, const QString& sql, const QVariantHash& parametros, QString oQue);

    bool Proxima();
    QVariant Valor(int coluna) const { return consulta_.value(coluna); }
    const QSqlQuery& Consulta() const { return consulta_; }

private:
    [[noreturn]] void Falhou() const;

    QSqlQuery consulta_;
    QString oQue_;
};

} // namespace orvik
