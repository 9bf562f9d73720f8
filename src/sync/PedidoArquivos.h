#pragma once

#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvik {

struct ContextoComunicacao;

// Sends the list of files to one of the server's file methods and returns the answer's "Dados"; nothing
// when the exchange failed (an error answer has been shown to the user).
std::optional<QJsonArray> PedeArquivos(ContextoComunicacao& contexto, const QString& metodo,
                                       const QJsonArray& arquivos);

// One error dialog for every name of an answer that was refused for safety; nothing when there is none.
// A refusal does not stop the rest of the answer, nor fail the step.
void MostraArquivosRecusados(ContextoComunicacao& contexto, const QStringList& recusados);

} // namespace orvik
