#pragma once

#include <QColor>
#include <QIcon>

namespace orvik {

// A menu icon drawn as a white symbol on a rounded tile of the entry's colour, so that icons of any theme
// look alike on the home menu.
QIcon IconeMenu(const QIcon& simbolo, const QColor& cor);

} // namespace orvik
