#pragma once

#include <QByteArray>

namespace orvik::testes {

// The bytes of one of our executables without its signature (as the linker left them).
QByteArray SemAssinatura(const QByteArray& executavel);
// The bytes signed again, by the build's key or by a key of nobody's.
QByteArray AssinadoPelaChaveDoBuild(const QByteArray& executavel);
QByteArray AssinadoPorOutraChave(const QByteArray& executavel);

} // namespace orvik::testes
