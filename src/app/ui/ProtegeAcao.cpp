#include "app/ui/ProtegeAcao.h"

#include "app/Falha.h"
#include "app/Mensageiro.h"

#include <QDebug>

#include <exception>

namespace orvik {

namespace {

QString TextoDaFalha() {
    try {
        throw;
    } catch (const Falha& falha) {
        return falha.Mensagem();
    } catch (const std::exception& erro) {
        return QStringLiteral("Erro inesperado: ") + QString::fromLocal8Bit(erro.what());
    } catch (...) {
        return QStringLiteral("Erro inesperado.");
    }
}

} // namespace

bool ProtegeAcao(Mensageiro& mensageiro, const std::function<void()>& acao) {
    try {
        acao();
        return true;
    } catch (...) {
        const QString texto = TextoDaFalha();
        try {
            mensageiro.ExibirErro(texto);
        } catch (...) {
            // Not even the dialog could be shown: the text still goes somewhere a person can read it.
            qCritical().noquote() << texto;
        }
        return false;
    }
}

} // namespace orvik
