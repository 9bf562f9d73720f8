#pragma once

class QCoreApplication;

namespace orvik {

// Brazilian Portuguese for the toolkit's own texts (buttons, context menus) and for number and date
// formats; our own texts are Portuguese already.
void InstalaTraducaoPortugues(QCoreApplication& aplicacao);

} // namespace orvik
