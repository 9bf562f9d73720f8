#pragma once

#include <QString>

namespace orvik {

// Which of the screens that stop the normal work are open.
struct TelasBloqueio {
    bool confInicio = false;      // first configuration
    bool atualizacao = false;     // data update
    bool atualizaEsquema = false; // schema update

    bool Alguma() const { return confInicio || atualizacao || atualizaEsquema; }
};

enum class CorIndicador { Branco, Vermelho };

// Everything the communication worker does to a window. The screens run each step on the user-interface
// thread while the worker waits; the tests record them. No lock may be held while a step runs.
class PassosInterface {
public:
    PassosInterface() = default;
    virtual ~PassosInterface() = default;
    Q_DISABLE_COPY_MOVE(PassosInterface)

    virtual TelasBloqueio TelasAbertas() = 0;

    // Open the screen, or bring it to the front when it is open already.
    virtual void AbreAtualizaEsquema() = 0;
    virtual void AbreConfInicio() = 0;
    // True when the update screen was newly created (the caller then queues the full refresh).
    virtual bool AbreAtualizacao() = 0;
    virtual void FechaConfInicio() = 0;
    // When the update screen is open: allow it to close without asking, and close it.
    virtual void FechaAtualizacao() = 0;

    // The home window's connection indicator; red also resets the home progress bar to 0 of 100.
    virtual void DefineIndicador(CorIndicador cor) = 0;
    // The home window's progress bar.
    virtual void DefineProgresso(int maximo, int posicao) = 0;
    // The update screen's status line and progress bar, when it is open.
    virtual void TextoAtualizacao(const QString& texto) = 0;
    virtual void ProgressoAtualizacao(int maximo, int posicao) = 0;
    // The message line of the first-configuration and schema-update screens, where open.
    virtual void MensagemConfiguracao(const QString& texto) = 0;
    // The home window's status line.
    virtual void MensagemStatus(const QString& texto) = 0;
    // A passing notice in the corner of the home window; dica ("Ped|", "Ret|") gives it an "Abrir" button.
    virtual void Alerta(const QString& titulo, const QString& texto, const QString& dica) = 0;
    // The program's error dialog (single button "&Fechar").
    virtual void ExibeErro(const QString& texto) = 0;
    // Ends the application.
    virtual void EncerraAplicacao() = 0;
    // The timed information dialog (single button "&Fechar") that closes itself after the given seconds.
    virtual void MensagemTempo(const QString& texto, int segundos) = 0;
    // Closes the database, starts the program file given and ends this process.
    virtual void ReiniciaAplicacao(const QString& programa) = 0;

    // Reload the working settings from PARAMETROS and refresh the home window.
    virtual void ValidacaoInicial() = 0;
    virtual void ProcessaBanners() = 0;
    // The order form rebuilds its product list at the next order.
    virtual void InvalidaListaProdutos() = 0;
    // Orders were sent or changed status: the orders list, when open, reloads its lists.
    virtual void RecarregaPedidos() = 0;
    // A screen of the home window by its registered name ("Faltas", "Cupons", "DescontoAdicional"), or brought
    // to the front and refreshed when it is open.
    virtual void AbreTela(const QString& nome) = 0;
};

} // namespace orvik
