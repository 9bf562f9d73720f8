/*
 * Adapts the worker to the table refresh: database, session, request function, windows and error
 * output are packed into one AmbienteAtualizacao, and AtualizacaoTabelas runs on it. The
 * connection data are copied once, so address, token and user stay the same for the whole run.
 */
#include "sync/ExecutorAtualizacaoTabelas.h"

#include "ConfiguracaoBuild.h"
#include "app/Mensageiro.h"
#include "sync/AtualizacaoTabelas.h"
#include "sync/ContextoComunicacao.h"
#include "sync/EstadoComunicacao.h"
#include "sync/PassosAtualizacaoTrabalhador.h"
#include "sync/PassosInterface.h"
#include "sync/RequisicaoRest.h"
#include "sync/TrataErro.h"

#include <QJsonDocument>

namespace orvik {

namespace {

// The refresh only ever shows the database's message of a failed batch: the worker's error dialog.
class ErrosDoTrabalhador final : public Mensageiro {
public:
    explicit ErrosDoTrabalhador(PassosInterface& passos) : passos_(passos) {}

    // No choice is offered: the text goes to the error dialog and the caller gets its own default
    // button.
    Botao ExibirMensagem(const QString& texto, TipoMensagem, Botoes, Botao padrao, int) override {
        passos_.ExibeErro(texto);
        return padrao;
    }
    // Time and buttons are ignored, and the answer is Cancelar.
    Botao ExibirMensagemTempo(const QString& texto, int, TipoMensagem, Botao, int, Botoes) override {
        passos_.ExibeErro(texto);
        return Botao::Cancelar;
    }
    void MostraMensagem(const QString& texto) override { passos_.ExibeErro(texto); }

private:
    PassosInterface& passos_;
};

} // namespace

bool ExecutorAtualizacaoTabelas::Executa(ContextoComunicacao& contexto, const QString& tarefa) {
    const DadosConexao conexao = contexto.estado.Conexao();
    PassosAtualizacaoTrabalhador passos(contexto.passos);
    ErrosDoTrabalhador erros(contexto.passos);
    // Captures by reference, so it must not be kept beyond this call. The token comes from the
    // caller, the address from the copy above.
    const ChamadaServidor chamada = [&contexto,
                                     &conexao](const QString& metodo, const QJsonObject& corpo,
                                               const QString& token) -> std::optional<QJsonObject> {
        PedidoRest pedido;
        pedido.verbo = "POST";
        pedido.endereco = EnderecoMetodo(conexao.EnderecoBase, metodo);
        pedido.tempoLimiteMs = TempoLimiteLongoMs;
        pedido.token = token;
        pedido.corpo = QJsonDocument(corpo).toJson(QJsonDocument::Compact);
        const RespostaRest resposta = Requisita(contexto, pedido);
        // Only client errors are shown here; the refresh gets an object for status 200 and nothing
        // for other outcomes.
        if (resposta.ErroCliente())
            MostraErroResposta(contexto, resposta);
        if (!resposta.Status(200))
            return std::nullopt;
        return resposta.envelope;
    };
    // Filled by position, so the order must match the struct. A user id that is not a number
    // becomes 0. The shift turns megabytes into bytes, 64 into 67108864, and the cast comes first
    // so that it is done in the wider type.
    const AmbienteAtualizacao ambiente{contexto.Banco(),
                                       conexao.UsuarioSessao.toLongLong(),
                                       conexao.TokenServidor,
                                       chamada,
                                       passos,
                                       erros,
                                       qsizetype(build::LimiteDescompactadoMb) << 20};
    return AtualizacaoTabelas(tarefa, ambiente).sucesso;
}

} // namespace orvik
