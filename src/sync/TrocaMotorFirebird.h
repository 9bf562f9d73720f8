#pragma once

#include "sync/ExecutorTarefa.h"

#include <QStringList>

namespace orvik {

// BuscaArquivosFirebird: moves an installation on another engine version to the target one. The engine
// files are written, the database backed up and copied aside, the backup restored into DB\DB_RESTAURADO.FBD
// and the program restarted; the restored copy is taken over at the next start when nothing was written to
// the live database after the backup.
//
// On this platform the program reaches the engine through the one client library it is linked with
// (libfbclient, found by the system's loader) and the installed engine plugin; "gds32.dll" stands for
// the client library of an older engine left in the program folder and "fbclient.dll" for the one of the
// engine the program ships with. Both services run in this process through the loaded client library:
// a downloaded library is written as named but never loaded, since loading it would run unchecked code.
class TrocaMotorFirebird final : public ExecutorTarefa {
public:
    TrocaMotorFirebird(QString versaoAlvo, QStringList arquivosMotor, QString executavel);
    Q_DISABLE_COPY_MOVE(TrocaMotorFirebird)

    bool Executa(ContextoComunicacao& contexto, const QString& tarefa) override;

private:
    // Downloads and writes the engine files and restores the backup; false after an error (shown).
    bool TrocaMotor(ContextoComunicacao& contexto, bool& reiniciar);
    // Backup, copy aside and verified restore; the error's message, or nothing.
    QString CopiaBanco(ContextoComunicacao& contexto);

    const QString versaoAlvo_;
    const QStringList arquivosMotor_;
    const QString executavel_;
};

} // namespace orvik
