#pragma once

#include "sync/ExecutoresTarefas.h"
#include "sync/ui/AcoesHome.h"

#include <QString>

#include <memory>

namespace orvik {

class PassosTela;
class TFHome;
class TTred_Comunica;

// The worker's user-interface steps as the home window and its screens carry them out; a self-update's
// program to start afterwards goes to reinicio.
AcoesHome AcoesDaHome(TFHome& home, QString* reinicio);

// The communication worker of the home window: its user-interface steps run on the home window, its job
// runners are those of this build. Started on the window's first showing; destroying it ends the worker
// before the window and its database connection go.
class ComunicacaoHome final {
public:
    explicit ComunicacaoHome(TFHome& home);
    ~ComunicacaoHome();
    Q_DISABLE_COPY_MOVE(ComunicacaoHome)

    void Inicia();

    ExecutoresTarefas& Executores() { return executores_; }
    // The program the worker asked to start once this one has ended (a self-update), or empty.
    const QString& ProgramaReinicio() const { return programaReinicio_; }

private:
    TFHome& home_;
    ExecutoresTarefas executores_;
    std::unique_ptr<PassosTela> passos_;
    std::unique_ptr<TTred_Comunica> trabalhador_;
    QString programaReinicio_;
};

} // namespace orvik
