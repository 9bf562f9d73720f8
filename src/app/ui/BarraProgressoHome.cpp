/*
 * Passes the migration's progress to a borrowed bar; Repinta paints at once, without waiting for
 * the event loop.
 */
#include "app/ui/BarraProgressoHome.h"

#include <QProgressBar>

namespace orvik {

void BarraProgressoHome::DefineFaixa(int maximo) {
    barra_.setRange(0, maximo);
}
void BarraProgressoHome::DefinePosicao(int posicao) {
    barra_.setValue(posicao);
}
void BarraProgressoHome::Repinta() {
    barra_.repaint();
}

} // namespace orvik
