#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace orvik {

class EstadoComunicacao;
class Mensageiro;

namespace ConfiguracaoInicial {

// The 14 digits of a CNPJ typed in the mask "99.999.999/9999-99"; nothing when it does not hold 14 digits.
std::optional<QString> CnpjDigitos(const QString& textoMascara);

// The user id as a whole number; nothing when it is empty, 0 or less, or not a number.
std::optional<QString> UsuarioValido(const QString& texto);

enum class Resultado { Entregue, CnpjInvalido, UsuarioInvalido };

// The confirm button: stores the connection type, clears the pending values and hands the CNPJ or the
// user id to the communication thread. An invalid CNPJ is reported through the prompter.
Resultado Confirma(const QSqlDatabase& banco, EstadoComunicacao& estado, Mensageiro& mensageiro,
                   bool modoCnpj, const QString& tipoConexao, const QString& texto);

} // namespace ConfiguracaoInicial

} // namespace orvik
