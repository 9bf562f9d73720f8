#include "db/TransacaoEscrita.h"

#include "db/MensagemBanco.h"
#include "db/TravaEscrita.h"

#include <QMutexLocker>
#include <QSqlError>

namespace orvik {

QString EscreveEmTransacao(QSqlDatabase banco, const std::function<QString()>& escreve) {
    const QMutexLocker trava(&TravaEscrita());
    if (!banco.transaction())
        return MensagemBanco(banco.lastError());
    QString erro = escreve();
    if (erro.isEmpty() && !banco.commit())
        erro = MensagemBanco(banco.lastError());
    if (!erro.isEmpty())
        banco.rollback();
    return erro;
}

} // namespace orvik
