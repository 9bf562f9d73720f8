#pragma once

#include <httplib.h>

namespace orvik::devserver {

// Shuts the client's connection of this request at once, so that the client gets no answer at all (the
// server library has no call for it: the socket is found by its two loopback ports).
void DerrubaConexao(const httplib::Request& requisicao);

} // namespace orvik::devserver
