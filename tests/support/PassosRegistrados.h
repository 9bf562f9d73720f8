#pragma once

#include "sync/PassosInterface.h"

#include <QStringList>

#include <functional>

namespace orvik::testes {

// Records every step of the worker as "Nome" or "Nome:argumentos" (the question of which screens are open
// is answered, not recorded) and keeps which blocking screens are open as the home window would: opening
// one of them closes the other two.
class PassosRegistrados final : public PassosInterface {
public:
    QStringList passos;
    TelasBloqueio telas;
    CorIndicador indicador = CorIndicador::Branco;
    int indicadoresVermelhos = 0;
    // Runs after each recorded step, with its record.
    std::function<void(const QString& passo)> aoPassar;

    // The recorded steps whose record starts with the text.
    QStringList Com(const QString& inicio) const;
    void Limpa() { passos.clear(); }

    TelasBloqueio TelasAbertas() override { return telas; }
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
    void ValidacaoInicial() override;
    void ProcessaBanners() override;
    void InvalidaListaProdutos() override;
    void RecarregaPedidos() override;
    void AbreTela(const QString& nome) override;

private:
    void Registra(const QString& passo);
};

} // namespace orvik::testes
