#pragma once

#include <QString>

namespace orvik::ServicoBackupFirebird {

// Backup and restore through the engine's services manager in this process ("service_mgr" without a
// host), the only way to reach a database the program itself holds open. Both wait until the service
// ends and throw Falha with the engine's message on failure.
void Copia(const QString& banco, const QString& copiaSeguranca);
// Restores into a work file beside `banco` and puts it in place of `banco` only once the service's output
// shows no error and the engine opens the result; on failure the work file is deleted and `banco` is left
// as it was. Every file written is its owner's only.
void Restaura(const QString& copiaSeguranca, const QString& banco);

// The work file of a restore into `banco`; one left behind by a stopped run is never a database to trust.
QString ArquivoParcial(const QString& banco);

} // namespace orvik::ServicoBackupFirebird
