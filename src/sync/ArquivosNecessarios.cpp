/*
 * Compares a fixed list of files with the server: it reports which ones exist, then carries out
 * the answer entry by entry. An entry can leave a file alone, delete it or bring new content, and
 * names that do not pass the list check are gathered and reported together. Only written content
 * leads to a restart.
 */
#include "sync/ArquivosNecessarios.h"

#include "platform/NomeArquivoServidor.h"
#include "platform/PastaPrograma.h"
#include "sync/CargaArquivo.h"
#include "sync/ContextoComunicacao.h"
#include "sync/EstadoComunicacao.h"
#include "sync/PassosInterface.h"
#include "sync/PedidoArquivos.h"
#include "sync/ReinicioPrograma.h"
#include "sync/RequisicaoRest.h"
#include "sync/TrataErro.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace orvik {

namespace {
const QString MensagemReinicio =
    QStringLiteral("É necessário reiniciar o aplicativo!.\rNada do que está sendo feito será perdido!");
}

ArquivosNecessarios::ArquivosNecessarios(QStringList lista, QString executavel)
    : lista_(std::move(lista)), executavel_(std::move(executavel)) {}

// Returns true only when the answer was handled and no restart is needed. False covers a missing
// token, no answer from the server, and also the case where files were written and the restart was
// requested.
bool ArquivosNecessarios::Executa(ContextoComunicacao& contexto, const QString&) {
    const DadosConexao conexao = contexto.estado.Conexao();
    if (conexao.TokenServidor.isEmpty())
        return false;
    QJsonArray arquivos;
    for (const QString& nome : lista_)
        arquivos.append(QJsonObject{
            {QStringLiteral("NomeArquivo"), nome},
            {QStringLiteral("Existe"),
             QFileInfo(PastaPrograma::Caminho(nome)).isFile() ? QStringLiteral("S") : QStringLiteral("N")}});
    contexto.passos.TextoAtualizacao(QStringLiteral("Verificando arquivos!"));
    const auto dados = PedeArquivos(contexto, QStringLiteral("DownloadArquivos"), arquivos);
    if (!dados)
        return false;

    bool escreveu = false;
    QStringList recusados;
    for (const QJsonValue& elemento : *dados) {
        const QString nome = elemento.toObject().value(QLatin1String("NomeArquivo")).toString();
        const QString conteudo = elemento.toObject().value(QLatin1String("Conteudo")).toString();
        // An entry with no content or with "Ok" leaves the local file as it is.
        if (nome.isEmpty() || conteudo.isEmpty() || conteudo == QLatin1String("Ok"))
            continue;
        // Only a file of the list may be written or deleted: never the database, the program or its settings.
        const auto caminho = CaminhoArquivoPedido(nome, lista_);
        if (!caminho) {
            recusados.append(nome);
            continue;
        }
        // The words "Ok" and "Delete" are compared with the raw text, before any decoding, so they
        // act as instructions and not as file content. A deletion does not set escreveu and so
        // causes no restart.
        if (conteudo == QLatin1String("Delete")) {
            QFile::remove(*caminho);
            continue;
        }
        contexto.passos.TextoAtualizacao(QStringLiteral("Processando arquivos!"));
        GravaArquivo(*caminho, DecodificaCarga(conteudo)); // a failure is an unexpected error of the job
        escreveu = true;
    }
    // Comes before the restart decision, so refused names are reported even when other files of
    // the same answer were written.
    MostraArquivosRecusados(contexto, recusados);
    if (!escreveu)
        return true;
    ReiniciaPrograma(contexto, executavel_, MensagemReinicio, 10);
    return false;
}

} // namespace orvik
