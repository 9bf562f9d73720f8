/*
 * Stands in for the dialogs: a call is recorded first, then answered with the button at the front
 * of respostas, which is used up. The script must therefore follow the order in which the dialogs
 * appear.
 */
#include "support/MensageiroRoteirizado.h"

namespace orvik::testes {

Botao MensageiroRoteirizado::proximaResposta(Botao semRoteiro) {
    return respostas.isEmpty() ? semRoteiro : respostas.takeFirst();
}

Botao MensageiroRoteirizado::ExibirMensagem(const QString& texto, TipoMensagem tipo, Botoes botoes, Botao padrao, int) {
    mensagens.append({texto, tipo, botoes, padrao, -1, false});
    return proximaResposta(padrao);
}

Botao MensageiroRoteirizado::ExibirMensagemTempo(const QString& texto, int segundos, TipoMensagem tipo, Botao padrao,
                                                 int, Botoes botoes) {
    mensagens.append({texto, tipo, botoes, padrao, segundos, false});
    return proximaResposta(Botao::Cancelar);
}

void MensageiroRoteirizado::MostraMensagem(const QString& texto) {
    // Takes no answer, so it uses up no scripted button; the last field tells it from an ordinary
    // dialog.
    mensagens.append({texto, TipoMensagem::Informacao, Botao::Ok, Botao::Ok, -1, true});
}

QStringList MensageiroRoteirizado::Textos() const {
    QStringList textos;
    for (const auto& m : mensagens)
        textos.append(m.texto);
    return textos;
}

} // namespace orvik::testes
