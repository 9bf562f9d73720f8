#pragma once

#include <QByteArray>
#include <QString>

namespace orvik::devserver {

// Appends the text as a JSON string (UTF-8, quotes, escapes): the bulk answers are written by hand because
// building QJsonObjects for a few hundred thousand rows is too slow.
void EscreveTextoJson(QByteArray& saida, const QString& texto);

} // namespace orvik::devserver
