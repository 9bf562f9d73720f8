/*
 * Prepares, binds and executes in the constructor, then tells the end of the rows apart from an
 * error at each step.
 */
#include "db/LeituraLocal.h"

#include "app/Falha.h"
#include "db/MensagemBanco.h"

namespace orvik {

LeituraLocal::LeituraLocal(const QSqlDatabase& banco, const QString& sql, const QVariantHash& parametros,
                           QString falha)
    : consulta_(banco), falha_(std::move(falha)) {
    // Set before exec, so the driver need not cache rows for going back.
    consulta_.setForwardOnly(true);
    consulta_.prepare(sql);
    for (auto p = parametros.cbegin(); p != parametros.cend(); ++p)
        consulta_.bindValue(p.key(), p.value());
    if (!consulta_.exec())
        Falhou();
}

bool LeituraLocal::Proxima() {
    if (consulta_.next())
        return true;
    // next() returns false for both the end and a failure; lastError separates them.
    if (consulta_.lastError().isValid())
        Falhou();
    return false;
}

void LeituraLocal::Falhou() const {
    throw Falha(falha_ + QStringLiteral(": ") + MensagemBanco(consulta_.lastError()));
}

} // namespace orvik
