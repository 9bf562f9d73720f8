#pragma once

#include <QString>

namespace orvik {

// The order server's address as the directory service publishes it (and PARAMETROS.ENDERECO_CONEXAO keeps
// it): "host:porta", or empty when the text is malformed in any way.
QString DecodificaEndereco(const QString& codificado);

// The inverse, for the substitute servers and the tests: a text that DecodificaEndereco turns into
// "host:porta". The host must be a dotted number such as "127.0.0.1" whose first digit is not 0, with at
// most 8 points and 15 digits; the port 1 to 65535; the key (1 to 94906265) changes the text, not its
// meaning. Empty when the address or the key cannot be written this way.
QString CodificaEndereco(const QString& host, int porta, int chave = 7);

} // namespace orvik
