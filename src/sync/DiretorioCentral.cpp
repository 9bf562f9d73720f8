/*
 * Asks the central service where the order server is. The login stores a token in the shared
 * connection state, and the address query sends that token, so the login has to come first. Each
 * usable connection in the answer is saved to the database and becomes the base address for later
 * requests. Both calls report through their result whether they obtained what they asked for.
 */
#include "sync/DiretorioCentral.h"

#include "app/EnderecoServidor.h"
#include "app/ValoresShell.h"
#include "db/TravaEscrita.h"
#include "sync/ContextoComunicacao.h"
#include "sync/EstadoComunicacao.h"
#include "sync/JsonOrdenado.h"
#include "sync/ParametrosComunicacao.h"
#include "sync/PassosInterface.h"
#include "sync/RequisicaoRest.h"
#include "sync/TrataErro.h"

#include <QJsonArray>
#include <QMutexLocker>
#include <QSqlQuery>
#include <QUrl>

namespace orvik {

namespace {

// The change is made inside AlteraConexao, as are the token changes below; the lambda captures by
// reference, so it must not outlive this call.
void DefineEnderecoBase(ContextoComunicacao& contexto, const QString& endereco) {
    contexto.estado.AlteraConexao([&endereco](DadosConexao& conexao) { conexao.EnderecoBase = endereco; });
}

// The address of one published connection for this installation's connection type; empty when the type
// is neither, after sending the representative to the first configuration.
QString EnderecoDaConexao(ContextoComunicacao& contexto, const QJsonObject& conexao) {
    // The type is read from the database for each connection, so a change made in the settings
    // applies without a restart.
    const QString tipo = TextoDe(LeParametros(contexto.Banco()), QStringLiteral("TIPO_CONEXAO"));
    if (tipo == QLatin1String("Interna"))
        return conexao.value(QLatin1String("interno")).toString();
    if (tipo == QLatin1String("Externa"))
        return conexao.value(QLatin1String("externo")).toString();
    // An unknown type leaves no base address in use, so the one from an earlier answer does not
    // linger while the representative picks a type.
    DefineEnderecoBase(contexto, QString());
    contexto.passos.AbreConfInicio();
    return {};
}

} // namespace

// The old token is dropped before the request, so a failed login leaves none behind. Success needs
// both status 200 and a "token" field; a 200 without the field returns false.
bool BuscaBearrerTalcor(ContextoComunicacao& contexto) {
    contexto.estado.AlteraConexao([](DadosConexao& conexao) { conexao.TokenCentral.clear(); });
    PedidoRest pedido;
    pedido.verbo = "POST";
    pedido.endereco = contexto.configuracao.enderecoCentral + QStringLiteral("/talcor/v1/login");
    pedido.tempoLimiteMs = TempoLimiteCurtoMs;
    pedido.corpo = ObjetoJsonOrdenado({{QStringLiteral("User"), contexto.configuracao.usuarioCentral},
                                       {QStringLiteral("Pass"), contexto.configuracao.senhaCentral}});
    pedido.apagaEnderecoAposFalhas = false;
    const RespostaRest resposta = Requisita(contexto, pedido);
    if (resposta.Status(200) && resposta.envelope.contains(QLatin1String("token"))) {
        const QString token = resposta.envelope.value(QLatin1String("token")).toString();
        contexto.estado.AlteraConexao([&token](DadosConexao& conexao) { conexao.TokenCentral = token; });
        return true;
    }
    if (resposta.ErroCliente())
        TrataErro(contexto, resposta.envelope); // for its side effects; the central's reasons are not shown
    return false;
}

// Returns true when at least one connection gave an address that decodes. Uses whatever token the
// state holds at the time and does not log in by itself.
bool BuscaBaseURL(ContextoComunicacao& contexto) {
    const QString regiao = contexto.configuracao.CodigoRegiao(Shell().NomeEmpresa);
    // Without a region code there is no address to ask for and a retry would not help, so the
    // application is told to end and encerrar stops the worker.
    if (regiao.isEmpty()) {
        contexto.passos.ExibeErro(QStringLiteral("Empresa não definida, entre em contato com o suporte."));
        contexto.passos.EncerraAplicacao();
        contexto.encerrar = true;
        return false;
    }
    PedidoRest pedido;
    pedido.verbo = "GET";
    // The code is percent-encoded so that it stays a single path segment: "A/B" would be sent as
    // "A%2FB".
    pedido.endereco = contexto.configuracao.enderecoCentral + QStringLiteral("/talcor/v1/endereco/") +
                      QString::fromLatin1(QUrl::toPercentEncoding(regiao));
    pedido.tempoLimiteMs = TempoLimiteCurtoMs;
    pedido.token = contexto.estado.Conexao().TokenCentral;
    const RespostaRest resposta = Requisita(contexto, pedido);
    // The service no longer accepts its token (it expired during an outage, say): log in to it again.
    if (resposta.Status(401))
        contexto.estado.AlteraConexao([](DadosConexao& conexao) { conexao.TokenCentral.clear(); });
    // MostraErroResposta is evaluated first, so an error is shown whatever the status; other
    // answers than 200 then end the call without touching the saved address.
    if (MostraErroResposta(contexto, resposta) || !resposta.Status(200))
        return false;
    bool obtido = false;
    // The loop does not stop at the first match: with two usable connections both are written in
    // turn, and the last one remains in the database and in the state.
    for (const QJsonValue& valor : resposta.envelope.value(QLatin1String("conexoes")).toArray()) {
        const QJsonObject conexao = valor.toObject();
        if (!conexao.contains(QLatin1String("id")))
            continue;
        const QString endereco = EnderecoDaConexao(contexto, conexao);
        // An address that does not decode would leave a base that reaches nothing until five failures.
        const QString hostPorta = DecodificaEndereco(endereco);
        if (hostPorta.isEmpty())
            continue;
        QSqlQuery comando(contexto.Banco());
        // The address is stored as the service sent it, still encoded, while the state gets the
        // decoded host and port. There is no WHERE clause, so the update applies to every row of
        // parametros.
        comando.prepare(QStringLiteral("update parametros set endereco_conexao=:endereco_conexao"));
        comando.bindValue(QStringLiteral(":endereco_conexao"), endereco);
        {
            // The inner block releases the write lock before the connection state is changed, so
            // the lock is held for the statement alone.
            QMutexLocker trava(&TravaEscrita());
            comando.exec();
        }
        DefineEnderecoBase(contexto, QStringLiteral("http://") + hostPorta);
        obtido = true;
    }
    return obtido;
}

} // namespace orvik
