#pragma once

#include <QString>

namespace orvik::PastaPrograma {

// The folder that holds the executable; set once at start-up (tests point it at a temporary folder).
void Define(const QString& raiz);
QString Raiz();

// Turns a documented name relative to the program folder ("db\DB.FBD", "Conexoes\Enviar\Backup") into a
// real path. Names are matched without regard to case, as on the original file system, so "DB" and "db"
// reach the same folder; a part that does not exist yet keeps its spelling ("db" for the database folder).
QString Caminho(const QString& nomeDocumentado);

} // namespace orvik::PastaPrograma
