#pragma once

#include "app/Mensageiro.h"

#include <QList>
#include <QString>

namespace orvik {

// Titles and button captions of the two message dialogs.
namespace LegendasMensagem {

QString Titulo(TipoMensagem tipo);

// Caption of a button of the plain dialog; empty for OK, which keeps the platform's own caption.
QString Legenda(Botao botao);

// Caption of a button of the timed dialog with the seconds left; empty for OK.
QString LegendaTempo(Botao botao, int segundosRestantes);

// The buttons of a set in the order the dialog lays them out.
QList<Botao> BotoesDoConjunto(Botoes botoes);

} // namespace LegendasMensagem
} // namespace orvik
