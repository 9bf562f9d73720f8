#pragma once

#include <QJsonArray>
#include <QString>

#include <optional>

namespace orvik {

struct ContextoComunicacao;

// Sends the list of files to one of the server's file methods and returns the answer's "Dados"; nothing
// when the exchange failed (an error answer has been shown to the user).
std::optional<QJsonArray> PedeArquivos(ContextoComunicacao& contexto, const QString& metodo, const QJsonArray& arquivos);

} // namespace orvik
