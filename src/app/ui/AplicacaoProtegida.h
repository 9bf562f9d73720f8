#pragma once

#include <QApplication>

namespace orvik {

class Mensageiro;

// The widget application with the last safety net: a failure that leaves an event handler unguarded ends in
// the error dialog instead of ending the program. Without a prompter, failures pass through as before.
class AplicacaoProtegida final : public QApplication {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AplicacaoProtegida)

public:
    AplicacaoProtegida(int& argc, char** argv);
    ~AplicacaoProtegida() override;

    void DefineMensageiro(Mensageiro* mensageiro) { mensageiro_ = mensageiro; }

    bool notify(QObject* destino, QEvent* evento) override;

private:
    Mensageiro* mensageiro_ = nullptr;
};

} // namespace orvik
