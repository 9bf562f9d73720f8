#pragma once

#include "sync/ExecutorTarefa.h"

#include <QStringList>

namespace orvik {

// BuscaArquivos: tells the server which required files exist and writes, replaces or deletes files as it
// answers; when a file was written the program restarts. Only names of the list are taken, and only where
// the program folder can safely hold them; other names are refused and reported once.
class ArquivosNecessarios final : public ExecutorTarefa {
public:
    // lista: ArquivosNecessarios in its order; executavel: the program restarted after a write.
    ArquivosNecessarios(QStringList lista, QString executavel);
    Q_DISABLE_COPY_MOVE(ArquivosNecessarios)

    bool Executa(ContextoComunicacao& contexto, const QString& tarefa) override;

private:
    const QStringList lista_;
    const QString executavel_;
};

} // namespace orvik
