#pragma once

#include "sync/PassosAtualizacao.h"
#include "sync/PassosInterface.h"

namespace orvik {

// A refresh's windows as the worker's user-interface steps: the windows are opened by their names on the
// home window.
class PassosAtualizacaoTrabalhador final : public PassosAtualizacao {
public:
    explicit PassosAtualizacaoTrabalhador(PassosInterface& passos) : passos_(passos) {}

    void TextoAtualizacao(const QString& texto) override { passos_.TextoAtualizacao(texto); }
    void DefineProgresso(int maximo, int posicao) override { passos_.DefineProgresso(maximo, posicao); }
    void AbreDescontoAdicional() override { passos_.AbreTela(QStringLiteral("DescontoAdicional")); }
    void AbreCupons() override { passos_.AbreTela(QStringLiteral("Cupons")); }
    void AbreFaltas() override { passos_.AbreTela(QStringLiteral("Faltas")); }

private:
    PassosInterface& passos_;
};

} // namespace orvik
