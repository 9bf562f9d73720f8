/*
 * Exchanges credentials for a server token, records what the answer says of the user and decides
 * which refresh tasks to queue. A login passes from the request through the database write and the
 * in-memory connection to a comparison of the local refresh stamps with the clock. The later user
 * check spends the token that login left in the connection state, and compares the server's stamps
 * with the local one instead. Both share state, screens and database through the context.
 */
#include "sync/LoginServidor.h"

#include "app/Falha.h"
#include "db/TravaEscrita.h"
#include "platform/Relogio.h"
#include "sync/ContextoComunicacao.h"
#include "sync/EstadoComunicacao.h"
#include "sync/JsonOrdenado.h"
#include "sync/ParametrosComunicacao.h"
#include "sync/PassosInterface.h"
#include "sync/RequisicaoRest.h"
#include "sync/TrataErro.h"

#include <QJsonArray>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>

namespace orvik {

namespace {

// Stores the members the server sent; each statement fragment is fixed, each value a parameter.
void GravaDadosUsuario(ContextoComunicacao& contexto, const QJsonObject& dados) {
    struct Membro {
        QLatin1String nome;
        QLatin1String trecho;
        QLatin1String parametro;
    };
    static const Membro membros[] = {
        {QLatin1String("UsuarioId"), QLatin1String(" ,usuario_id=:usuario_id "),
         QLatin1String(":usuario_id")},
        {QLatin1String("Status"), QLatin1String(" ,status=:status "), QLatin1String(":status")},
        {QLatin1String("Autenticacao"), QLatin1String(" ,Autenticacao=:Autenticacao "),
         QLatin1String(":Autenticacao")},
    };
    // Assigning the column to itself changes nothing but lets every fragment start with a comma,
    // and keeps the statement valid when no member came. With Status alone the text ends in
    // "endereco_conexao=endereco_conexao  ,status=:status ".
    QString sql = QStringLiteral("update parametros set endereco_conexao=endereco_conexao ");
    for (const Membro& membro : membros)
        if (dados.contains(membro.nome))
            sql += membro.trecho;
    QSqlQuery comando(contexto.Banco());
    if (!comando.prepare(sql))
        throw Falha(comando.lastError().text());
    // The same test as in the loop above, so exactly the placeholders present in the text are
    // bound. Going through QVariant keeps numbers: 42 becomes "42", where QJsonValue::toString
    // would give an empty text.
    for (const Membro& membro : membros)
        if (dados.contains(membro.nome))
            comando.bindValue(membro.parametro, dados.value(membro.nome).toVariant().toString());
    // Taken only once the statement is ready, and released on return or when the failure below
    // throws.
    QMutexLocker trava(&TravaEscrita());
    if (!comando.exec())
        throw Falha(comando.lastError().text());
}

void AtualizaSessao(ContextoComunicacao& contexto, const QJsonObject& dados) {
    // The database comes first: if the write throws, the session user and the pending CNPJ stay as
    // they were.
    GravaDadosUsuario(contexto, dados);
    if (!dados.contains(QLatin1String("UsuarioId")))
        return;
    const QString usuario = dados.value(QLatin1String("UsuarioId")).toVariant().toString();
    contexto.estado.AlteraConexao([&usuario](DadosConexao& conexao) {
        conexao.UsuarioSessao = usuario;
        conexao.CnpjPendente.clear();
    });
    contexto.passos.FechaConfInicio();
}

// Data from today get the stock refresh when the stock is more than an hour old; older data the full one.
void ConfereAtualizacaoDosDados(ContextoComunicacao& contexto) {
    const QSqlRecord parametros = LeParametros(contexto.Banco());
    const QDateTime agora = Relogio::Atual().Agora();
    const QDateTime geral = parametros.value(QStringLiteral("DATA_HORA_ATUALIZACAO")).toDateTime();
    if (DoDia(geral, agora)) {
        const QDateTime estoque =
            parametros.value(QStringLiteral("DATA_HORA_ATUALIZACAO_ESTOQUE")).toDateTime();
        // At 14:30 the limit is 13:30, so stock stamped 13:10 queues the task and stock stamped
        // 13:45 does not.
        if (HoraDoDia(agora.addSecs(-3600)) > HoraDoDia(estoque))
            contexto.estado.AdicionaTarefa(QStringLiteral("AtualizaEstoque"));
        return;
    }
    // With no usable stamp of a general refresh the update screen is opened before the task is
    // queued; an older valid stamp only queues it.
    if (!geral.isValid())
        contexto.passos.AbreAtualizacao();
    contexto.estado.AdicionaTarefa(QStringLiteral("AtualizaGeral"));
}

// A moment in the workstation's regional format.
QDateTime MomentoRegional(const QString& texto) {
    // Each format must match the whole text: one without seconds fails the first and matches the
    // second, and a bare date means midnight. Text that fits none gives an invalid moment, which
    // the caller must test.
    for (const QString& formato : {QStringLiteral("dd/MM/yyyy HH:mm:ss"), QStringLiteral("dd/MM/yyyy HH:mm"),
                                   QStringLiteral("dd/MM/yyyy")}) {
        const QDateTime momento = QDateTime::fromString(texto.trimmed(), formato);
        if (momento.isValid())
            return momento;
    }
    return {};
}

void ConfereNovidadesDoServidor(ContextoComunicacao& contexto, const QJsonArray& dados) {
    for (const QJsonValue& valor : dados) {
        const QString texto = valor.toObject().value(QLatin1String("Atualizacao")).toString();
        if (texto.isEmpty())
            continue;
        const QDateTime novidade = MomentoRegional(texto);
        QDateTime local;
        try {
            local =
                LeParametros(contexto.Banco()).value(QStringLiteral("DATA_HORA_ATUALIZACAO")).toDateTime();
        } catch (const Falha&) {
            // A failed read of the parameters skips this entry and does not interrupt the user
            // check.
            continue;
        }
        // Equal moments queue nothing. A local stamp that is not valid is left to the login, which
        // queues the full refresh for it.
        if (novidade.isValid() && local.isValid() && local < novidade)
            contexto.estado.AdicionaTarefa(QStringLiteral("AtualizaGeral"));
    }
}

} // namespace

bool Login(ContextoComunicacao& contexto, const QString& cnpj, const QString& usuarioId) {
    // Dropped before the request, so a login that fails leaves no earlier token behind.
    contexto.estado.AlteraConexao([](DadosConexao& conexao) { conexao.TokenServidor.clear(); });
    PedidoRest pedido;
    pedido.verbo = "POST";
    pedido.endereco = EnderecoMetodo(contexto.estado.Conexao().EnderecoBase, QStringLiteral("Login"));
    pedido.tempoLimiteMs = TempoLimiteCurtoMs;
    pedido.corpo = ObjetoJsonOrdenado({{QStringLiteral("User"), contexto.configuracao.usuarioApi},
                                       {QStringLiteral("Pas"), contexto.configuracao.senhaApi},
                                       {QStringLiteral("UsuarioId"), usuarioId},
                                       {QStringLiteral("Cnpj"), cnpj}});
    const RespostaRest resposta = Requisita(contexto, pedido);
    if (MostraErroResposta(contexto, resposta) || !resposta.Status(200))
        return false;
    // A token alone or the user's data alone is a login; only an answer with neither (a "NULL" body, say)
    // is none.
    const QString token = resposta.envelope.value(QLatin1String("authorization")).toString();
    const QJsonValue dados = resposta.envelope.value(QLatin1String("Dados"));
    // An empty array still counts as the user's data, so it passes even without a token.
    if (token.isEmpty() && !dados.isArray())
        return false;
    if (!token.isEmpty())
        contexto.estado.AlteraConexao([&token](DadosConexao& conexao) { conexao.TokenServidor = token; });
    // A value that is no array converts to an empty one, so a login by token alone skips this
    // loop.
    for (const QJsonValue& valor : dados.toArray())
        AtualizaSessao(contexto, valor.toObject());
    ConfereAtualizacaoDosDados(contexto);
    return true;
}

bool ValidaUsuario(ContextoComunicacao& contexto) {
    const QString token = contexto.estado.Conexao().TokenServidor;
    // False means that no request was made for want of a token; once one is sent the result is
    // true, whatever the outcome.
    if (token.isEmpty())
        return false;
    if (contexto.passos.TelasAbertas().atualizacao)
        contexto.passos.TextoAtualizacao(QStringLiteral("Validando Usuário!"));
    PedidoRest pedido;
    pedido.verbo = "GET";
    pedido.endereco = EnderecoMetodo(contexto.estado.Conexao().EnderecoBase, QStringLiteral("ValidaUsuario"));
    pedido.tempoLimiteMs = TempoLimiteLongoMs;
    pedido.token = token;
    const RespostaRest resposta = Requisita(contexto, pedido);
    // Without an answer the token is kept, so the next check can use it again; any answer, even an
    // error status, drops it.
    if (!resposta.falhaTransporte) {
        if (contexto.passos.TelasAbertas().atualizacao)
            contexto.passos.TextoAtualizacao(QStringLiteral("Validação concluída!"));
        contexto.estado.AlteraConexao([](DadosConexao& conexao) { conexao.TokenServidor.clear(); });
        if (resposta.Status(200))
            ConfereNovidadesDoServidor(contexto, resposta.envelope.value(QLatin1String("Dados")).toArray());
        MostraErroResposta(contexto, resposta);
    }
    return true;
}

} // namespace orvik
