#pragma once

#include "sync/PassosInterface.h"
#include "sync/ui/AcoesHome.h"

#include <QObject>

#include <atomic>
#include <functional>

namespace orvik {

// The worker's steps run on the thread that created this object (the user-interface thread) while the
// worker waits for each to finish. Called on that thread itself, a step runs at once.
class PassosTela final : public QObject, public PassosInterface {
    Q_OBJECT

public:
    explicit PassosTela(AcoesHome acoes, QObject* pai = nullptr);
    Q_DISABLE_COPY_MOVE(PassosTela)

    // Called on the user-interface thread before it waits for the worker to end: a step the worker is
    // waiting for, and every later one, returns at once without running, so neither thread waits for ever.
    void Encerra();

    TelasBloqueio TelasAbertas() override;
    void AbreAtualizaEsquema() override;
    void AbreConfInicio() override;
    bool AbreAtualizacao() override;
    void FechaConfInicio() override;
    void FechaAtualizacao() override;
    void DefineIndicador(CorIndicador cor) override;
    void DefineProgresso(int maximo, int posicao) override;
    void TextoAtualizacao(const QString& texto) override;
    void ProgressoAtualizacao(int maximo, int posicao) override;
    void MensagemConfiguracao(const QString& texto) override;
    void MensagemStatus(const QString& texto) override;
    void Alerta(const QString& titulo, const QString& texto, const QString& dica) override;
    void ExibeErro(const QString& texto) override;
    void EncerraAplicacao() override;
    void MensagemTempo(const QString& texto, int segundos) override;
    void ReiniciaAplicacao(const QString& programa) override;
    void AbreTela(const QString& nome) override;
    void ValidacaoInicial() override;
    void ProcessaBanners() override;
    void InvalidaListaProdutos() override;
    void RecarregaPedidos() override;

private:
    template <typename Resultado> Resultado NaTela(std::function<Resultado()> passo, Resultado seAbandonado);
    void NaTela(std::function<void()> passo);
    void MoveBarras(int maximo, int posicao);

    const AcoesHome acoes_;
    std::atomic_bool encerrando_ = false;
};

} // namespace orvik
