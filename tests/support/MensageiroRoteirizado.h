#pragma once

#include "app/Mensageiro.h"

#include <QList>
#include <QStringList>

namespace orvik::testes {

struct MensagemRegistrada {
    QString texto;
    TipoMensagem tipo = TipoMensagem::Informacao;
    Botoes botoes;
    Botao padrao = Botao::Nenhum;
    int segundos = -1; // -1: not a timed dialog
    bool simples = false;
};

// Records every dialog and answers from a script; with the script exhausted it answers the default button
// (Cancelar for a timed dialog, as when the time runs out).
class MensageiroRoteirizado final : public Mensageiro {
public:
    QList<MensagemRegistrada> mensagens;
    QList<Botao> respostas;

    Botao ExibirMensagem(const QString& texto, TipoMensagem tipo, Botoes botoes, Botao padrao, int) override;
    Botao ExibirMensagemTempo(const QString& texto, int segundos, TipoMensagem tipo, Botao padrao, int,
                              Botoes botoes) override;
    void MostraMensagem(const QString& texto) override;

    QStringList Textos() const;

private:
    Botao proximaResposta(Botao semRoteiro);
};

} // namespace orvik::testes
