/*
 * Picks one text and trims the whitespace around it.
 */
#include "db/MensagemBanco.h"

namespace orvik {

QString MensagemBanco(const QSqlError& erro) {
    return (erro.databaseText().isEmpty() ? erro.text() : erro.databaseText()).trimmed();
}

} // namespace orvik
