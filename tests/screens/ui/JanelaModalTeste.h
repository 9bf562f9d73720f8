#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace orvik::testes {

// Runs abre, which shows a Janela modally, and passos on that window once it is the modal one; the window
// is rejected afterwards when passos left it open. False when no such window was shown.
template <class Janela>
bool RodaNaJanelaModal(const std::function<void()>& abre, const std::function<void(Janela&)>& passos) {
    bool aberta = false;
    // The opener may let pending events run before it creates the window: wait for the window itself.
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, &espera, [&] {
        auto* janela = qobject_cast<Janela*>(QApplication::activeModalWidget());
        if (!janela)
            return;
        espera.stop();
        aberta = true;
        QPointer<Janela> guarda(janela);
        passos(*janela);
        if (guarda && guarda->isVisible())
            guarda->reject();
    });
    espera.start(0);
    abre();
    return aberta;
}

} // namespace orvik::testes
