/*
 * Decides in the close event whether a mandatory screen may go: a refusal leaves it open and the
 * menu untouched, while an accepted close runs the callbacks and lets Qt delete the widget.
 */
#include "app/ui/TelaObrigatoria.h"

#include "app/Mensageiro.h"

#include <QCloseEvent>

namespace orvik {

TelaObrigatoria::TelaObrigatoria(Mensageiro& mensageiro, QWidget* pai)
    : QWidget(pai), mensageiro_(mensageiro) {
    setAttribute(Qt::WA_DeleteOnClose);
}

TelaObrigatoria::~TelaObrigatoria() = default;

void TelaObrigatoria::closeEvent(QCloseEvent* evento) {
    if (naoFecharForm_) {
        const Botao resposta =
            mensageiro_.ExibirMensagem(QStringLiteral("Deseja sair do aplicativo?"),
                                       TipoMensagem::Confirmacao, Botao::Sim | Botao::Nao, Botao::Nao);
        if (resposta != Botao::Sim) {
            evento->ignore();
            return;
        }
        // Cleared before quitting, so a further close event during shutdown does not ask again.
        naoFecharForm_ = false;
        if (EncerraPrograma)
            EncerraPrograma();
    }
    if (HabilitaMenuHome)
        HabilitaMenuHome(true);
    evento->accept();
}

} // namespace orvik
