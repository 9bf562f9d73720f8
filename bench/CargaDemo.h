#pragma once

#include <QJsonObject>
#include <QSqlDatabase>

namespace orvik::testes {
class ServidorTeste;
}

namespace orvik::bench {

// The full refresh answer of the substitute server for representative 1001, packed as the server sends it.
QJsonObject BuscaAtualizacaoDemo(const testes::ServidorTeste& servidor);

// Runs the program's full refresh with that answer into the database; false when it failed or showed an
// error (the first errors are printed).
bool RefrescaDemo(const QSqlDatabase& banco, const QJsonObject& envelope);

} // namespace orvik::bench
