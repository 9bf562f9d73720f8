#pragma once

#include <QString>

namespace orvik::ServicoBackupFirebird {

// Backup and restore through the engine's services manager in this process ("service_mgr" without a
// host), the only way to reach a database the program itself holds open. Both wait until the service
// ends and throw Falha with the engine's message on failure.
void Copia(const QString& banco, const QString& copiaSeguranca);
// Replaces an existing database file.
void Restaura(const QString& copiaSeguranca, const QString& banco);

} // namespace orvik::ServicoBackupFirebird
