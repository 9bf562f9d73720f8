/*
 * Posts a list of files to a server method through Requisita and hands back the array of the
 * answer, with progress and errors shown through the worker's interface steps. Names that a caller
 * refuses from such an answer are gathered first and shown in a single dialog.
 */
#include "sync/PedidoArquivos.h"

#include "sync/ContextoComunicacao.h"
#include "sync/EstadoComunicacao.h"
#include "sync/PassosInterface.h"
#include "sync/RequisicaoRest.h"
#include "sync/TrataErro.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace orvik {

std::optional<QJsonArray> PedeArquivos(ContextoComunicacao& contexto, const QString& metodo,
                                       const QJsonArray& arquivos) {
    const DadosConexao conexao = contexto.estado.Conexao();
    PedidoRest pedido;
    pedido.verbo = "POST";
    pedido.endereco = EnderecoMetodo(conexao.EnderecoBase, metodo);
    pedido.token = conexao.TokenServidor;
    pedido.corpo =
        QJsonDocument(QJsonObject{{QStringLiteral("Arquivos"), arquivos}}).toJson(QJsonDocument::Compact);
    const RespostaRest resposta = Requisita(contexto, pedido);
    // Leaves before the status line is written, so a failed exchange never reads as a concluded
    // check.
    if (resposta.falhaTransporte)
        return std::nullopt;
    contexto.passos.TextoAtualizacao(QStringLiteral("Verificação de arquivos concluída!"));
    if (resposta.ErroCliente()) {
        MostraErroResposta(contexto, resposta);
        return std::nullopt;
    }
    // An empty array is still an answer and is returned as such; nullopt means there was no usable
    // list.
    if (!resposta.Status(200) || !resposta.envelope.value(QLatin1String("Dados")).isArray())
        return std::nullopt;
    return resposta.envelope.value(QLatin1String("Dados")).toArray();
}

void MostraArquivosRecusados(ContextoComunicacao& contexto, const QStringList& recusados) {
    if (recusados.isEmpty())
        return;
    contexto.passos.ExibeErro(QStringLiteral("Arquivos recusados (nome não permitido):\n") +
                              recusados.join(QLatin1Char('\n')));
}

} // namespace orvik
