/*
 * Chooses one action for the Helvaro program from two facts, the version now running and whether
 * its file exists, then carries it out. Decide touches nothing outside its arguments, so the
 * choice can be checked without processes or files; Executa gathers the facts and acts.
 */
#include "app/SuporteRemoto.h"

#include "platform/PastaPrograma.h"
#include "platform/ProcessosSistema.h"
#include "platform/VersaoArquivo.h"
#include "sync/EstadoComunicacao.h"

#include <QFileInfo>
#include <QProcess>

namespace orvik::SuporteRemoto {

namespace {
const QString NomePrograma = QStringLiteral("Helvaro.exe");
}

Acao Decide(const std::optional<QString>& versaoEmExecucao, bool arquivoExiste) {
    // This is a prefix test on the text: "11.2" is shown and "9.0" is ended. An empty version text
    // also leads to Encerra.
    if (versaoEmExecucao)
        return versaoEmExecucao->startsWith(QLatin1String("11")) ? Acao::Mostra : Acao::Encerra;
    return arquivoExiste ? Acao::Inicia : Acao::BuscaArquivos;
}

Acao Executa(EstadoComunicacao& estado) {
    const auto processo = ProcessosSistema::ProcuraPorImagem(NomePrograma);
    const QString arquivo = PastaPrograma::Caminho(NomePrograma);
    const std::optional<QString> versao =
        processo ? std::optional<QString>(VersaoArquivo(processo->executavel)) : std::nullopt;
    const Acao acao = Decide(versao, QFileInfo::exists(arquivo));
    switch (acao) {
    case Acao::Encerra:
        // The process is present here, because Decide returns Encerra only for a version and a
        // version is set only from a found process. Nothing is started afterwards in this call.
        ProcessosSistema::PedeEncerramento(processo->pid);
        break;
    case Acao::Mostra:
        // Raising another program's window needs a window manager interface this platform layer lacks.
        break;
    case Acao::Inicia:
        // The file checked is the file started, whatever the working folder is.
        QProcess::startDetached(arquivo, {}, PastaPrograma::Raiz());
        break;
    case Acao::BuscaArquivos:
        estado.AdicionaTarefa(QStringLiteral("BuscaArquivos"));
        break;
    }
    return acao;
}

} // namespace orvik::SuporteRemoto
