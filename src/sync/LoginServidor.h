#pragma once

#include <QString>

namespace orvik {

struct ContextoComunicacao;

// Logs in to the order server by CNPJ or by user id (the one not in use is "N"); on success holds the
// token, stores what the server says of the user and queues the refresh the local data need.
bool Login(ContextoComunicacao& contexto, const QString& cnpj, const QString& usuarioId);

// The periodic user check; the token is always dropped after it, so a new login follows.
bool ValidaUsuario(ContextoComunicacao& contexto);

} // namespace orvik
