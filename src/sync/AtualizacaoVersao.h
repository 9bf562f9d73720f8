#pragma once

#include "sync/ExecutorTarefa.h"

#include <QByteArray>

namespace orvik {

// BuscaVersao, the first step of both update chains: asks whether the running program is out of date
// and, when so, installs the downloaded one and restarts. A download is installed only when it is a
// complete executable of this platform with our version record, signed by the build's key, and at least
// the build's size floor. A download refused once is not tried again in that run: the program restarts
// once with the problem dialog, and the restarted program, handed the same file, goes on without it.
class AtualizacaoVersao final : public ExecutorTarefa {
public:
    // executavel: the running program's file (its own local name; "Orvik.exe" on the wire).
    explicit AtualizacaoVersao(QString executavel);
    Q_DISABLE_COPY_MOVE(AtualizacaoVersao)

    bool Executa(ContextoComunicacao& contexto, const QString& tarefa) override;

    // True when the server has a newer version for the body.
    static bool CheckVersao(ContextoComunicacao& contexto, const QByteArray& corpo);

private:
    // Installs the downloaded file and restarts into it; a file that is not fit restarts the current one.
    void Substitui(ContextoComunicacao& contexto, const QString& baixado);
    // Remembers the download as refused, then restarts the current program.
    void ReiniciaComProblema(ContextoComunicacao& contexto);

    const QString executavel_;
    QByteArray marcaAtual_; // digest of the payload being installed
    bool desistiu_ = false; // an update failed in this run: not tried again until the next start
};

} // namespace orvik
