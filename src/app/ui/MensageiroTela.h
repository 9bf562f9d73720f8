#pragma once

#include "app/Mensageiro.h"

namespace orvik {

// The prompter of the screens: real modal dialogs on the user-interface thread.
class MensageiroTela final : public Mensageiro {
public:
    MensageiroTela() = default;
    Q_DISABLE_COPY_MOVE(MensageiroTela)

    Botao ExibirMensagem(const QString& texto, TipoMensagem tipo, Botoes botoes, Botao padrao,
                         int contextoAjuda) override;
    Botao ExibirMensagemTempo(const QString& texto, int segundos, TipoMensagem tipo, Botao padrao, int contextoAjuda,
                              Botoes botoes) override;
    void MostraMensagem(const QString& texto) override;
};

} // namespace orvik
