/*
 * Runs event delivery through ProtegeAcao once a prompter is set, so an exception from a handler
 * becomes an error dialog and notify returns false for that event.
 */
#include "app/ui/AplicacaoProtegida.h"

#include "app/ui/ProtegeAcao.h"

namespace orvik {

AplicacaoProtegida::AplicacaoProtegida(int& argc, char** argv) : QApplication(argc, argv) {}

AplicacaoProtegida::~AplicacaoProtegida() = default;

bool AplicacaoProtegida::notify(QObject* destino, QEvent* evento) {
    if (!mensageiro_)
        return QApplication::notify(destino, evento);
    bool tratado = false;
    ProtegeAcao(*mensageiro_, [&] { tratado = QApplication::notify(destino, evento); });
    return tratado;
}

} // namespace orvik
