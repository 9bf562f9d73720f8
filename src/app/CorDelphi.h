#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace orvik {

// A colour as the settings name it: a colour constant ("clWhite", "clBtnFace", case ignored) or a number,
// decimal or "$" hexadecimal, in the blue-green-red order of the original platform ("$00FFCC99").
// Returns 0xRRGGBB, or nothing when the text names no colour.
std::optional<quint32> CorPorNome(const QString& nome);

// The colour named, white when the text names no colour.
quint32 CorOuBranco(const QString& nome);

} // namespace orvik
