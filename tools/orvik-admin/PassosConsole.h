#pragma once

#include "sync/PassosInterface.h"

#include <QTextStream>

namespace orvik::admin {

// The worker's user-interface steps as plain lines on the standard output: no screen is ever open, dialogs,
// messages, alerts and progress are written as they come, and the steps that only touch a window are left
// out.
class PassosConsole final : public PassosInterface {
public:
    explicit PassosConsole(QTextStream& saida) : saida_(saida) {}

    TelasBloqueio TelasAbertas() override { return {}; }
    void AbreAtualizaEsquema() override { Linha(QStringLiteral("tela: atualização do esquema")); }
    void AbreConfInicio() override { Linha(QStringLiteral("tela: configuração inicial")); }
    bool AbreAtualizacao() override { return false; }
    void FechaConfInicio() override {}
    void FechaAtualizacao() override {}
    void DefineIndicador(CorIndicador cor) override;
    void DefineProgresso(int maximo, int posicao) override;
    void TextoAtualizacao(const QString& texto) override { Linha(texto); }
    void ProgressoAtualizacao(int maximo, int posicao) override { DefineProgresso(maximo, posicao); }
    void MensagemConfiguracao(const QString& texto) override;
    void MensagemStatus(const QString& texto) override { Linha(texto); }
    void Alerta(const QString& titulo, const QString& texto, const QString& dica) override;
    void ExibeErro(const QString& texto) override { Linha(QStringLiteral("erro: ") + texto); }
    void EncerraAplicacao() override { Linha(QStringLiteral("o aplicativo seria encerrado")); }
    void MensagemTempo(const QString& texto, int) override { Linha(texto); }
    void ReiniciaAplicacao(const QString& programa) override;
    void ValidacaoInicial() override {}
    void ProcessaBanners() override {}
    void InvalidaListaProdutos() override {}
    void RecarregaPedidos() override {}
    void AbreTela(const QString& nome) override { Linha(QStringLiteral("tela: ") + nome); }

private:
    void Linha(const QString& texto);

    QTextStream& saida_;
    int progresso_ = -1; // the last percentage written
    bool vermelho_ = false;
};

} // namespace orvik::admin
