/*
 * Carries the order exchange: Login opens a session, and the other three handlers take their user
 * from its token. EnvioPedido stores an order under that user and answers its number, and
 * BuscaRetornos asks the same store for the returns of orders. The sessions, users, orders and
 * simulated faults are shared through r_. Where a handler can simulate a fault, it takes it after
 * its checks, so a refused request leaves the fault for a later one.
 */
#include "ServicoPedidos.h"

#include "ConexaoDerrubada.h"
#include "Respostas.h"
#include "ValidacaoPedido.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace orvik::devserver {

namespace {

const char* const Prefixo = "/datasnap/rest/TSMExemplo/";

// At most 18 digits are accepted because such a number fits in a qint64, so toLongLong cannot
// overflow. Punctuation is refused as well.
bool SoDigitos(const QString& texto) {
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,18}$"));
    return digitos.match(texto).hasMatch();
}

} // namespace

void ServicoPedidos::Registra(Rotas& servidor) {
    const std::string prefixo(Prefixo);
    servidor.Post(prefixo + "Login", [this](const auto& rq, auto& rs) { Login(rq, rs); });
    servidor.Get(prefixo + "ValidaUsuario", [this](const auto& rq, auto& rs) { ValidaUsuario(rq, rs); });
    servidor.Post(prefixo + "EnvioPedido", [this](const auto& rq, auto& rs) { EnvioPedido(rq, rs); });
    servidor.Post(prefixo + "BuscaRetornos", [this](const auto& rq, auto& rs) { BuscaRetornos(rq, rs); });
}

void ServicoPedidos::Login(const httplib::Request& requisicao, httplib::Response& resposta) {
    const auto corpo = CorpoObjeto(requisicao);
    const QStringList membros{QStringLiteral("User"), QStringLiteral("Pas"), QStringLiteral("UsuarioId"),
                              QStringLiteral("Cnpj")};
    // Testing the body inside the loop gives a missing body and a missing member the same answer.
    // After the loop the body exists and the four members are texts.
    for (const QString& membro : membros)
        if (!corpo || !corpo->value(membro).isString())
            return RespondeErro(resposta, 400, QStringLiteral("parametros invalidos"));
    if (corpo->value(QLatin1String("User")).toString() != r_.opcoes.usuarioApi ||
        corpo->value(QLatin1String("Pas")).toString() != r_.opcoes.senhaApi)
        return RespondeErro(resposta, 401, QStringLiteral("senha incorreta"));

    const QString usuarioId = corpo->value(QLatin1String("UsuarioId")).toString();
    const QString cnpj = corpo->value(QLatin1String("Cnpj")).toString();
    const UsuarioDemo* usuario = nullptr;
    // The text "N" marks a field as not used. UsuarioId comes first: with UsuarioId "7" the Cnpj
    // is not looked at, with "N" the Cnpj decides, and with "N" in both the request is refused.
    if (usuarioId != QLatin1String("N")) {
        if (!SoDigitos(usuarioId))
            return RespondeErro(resposta, 400, QStringLiteral("parametros invalidos"));
        usuario = r_.dados.UsuarioPorId(usuarioId.toLongLong());
        if (!usuario)
            return RespondeErro(resposta, 401, QStringLiteral("usuario nao cadastrado"));
    } else if (cnpj != QLatin1String("N")) {
        if (!SoDigitos(cnpj))
            return RespondeErro(resposta, 400, QStringLiteral("parametros invalidos"));
        usuario = r_.dados.UsuarioPorCnpj(cnpj);
        // An inactive CNPJ blocks just this way in; a login by UsuarioId does not look at it.
        if (!usuario || !usuario->cnpjAtivo)
            return RespondeErro(resposta, 401, QStringLiteral("cnpj nao cadastrado ou inativo"));
    } else {
        return RespondeErro(resposta, 400, QStringLiteral("parametros invalidos"));
    }
    // The user is set here, since the branches that found none have returned. A status other than
    // "S" is refused before a session is opened.
    if (usuario->status != QLatin1String("S"))
        return RespondeErro(resposta, 401, QStringLiteral("usuario bloqueado"));

    const QJsonObject dados{{QStringLiteral("UsuarioId"), QString::number(usuario->id)},
                            {QStringLiteral("Status"), usuario->status},
                            {QStringLiteral("Autenticacao"), QString::number(usuario->autenticacao)}};
    // The token stands beside "Dados" and not within it, which is why this answer is built here
    // and sent with RespondeJson. The session is opened before the fault is looked at, so it
    // exists even when the token is then withheld.
    QJsonObject envelope{{QStringLiteral("Dados"), QJsonArray{dados}},
                         {QStringLiteral("authorization"), r_.sessoes.Abre(usuario->id)}};
    // The two shapes other servers answer with: the token alone, or the user's data alone.
    if (const auto falha = r_.falhas.Consome(QStringLiteral("Login"), true)) {
        if (falha->tipo == TipoFalha::SemToken)
            envelope.remove(QStringLiteral("authorization"));
        else if (falha->tipo == TipoFalha::DadosVazios)
            envelope.insert(QStringLiteral("Dados"), QJsonArray());
    }
    RespondeJson(resposta, 200, QJsonDocument(envelope).toJson(QJsonDocument::Compact));
}

void ServicoPedidos::ValidaUsuario(const httplib::Request& requisicao, httplib::Response& resposta) {
    const auto usuarioId = UsuarioDoToken(r_.sessoes, requisicao, resposta);
    if (!usuarioId)
        return;
    // A token can be valid while its user is not found in the data. That is answered with status
    // "N" and not as an error.
    const UsuarioDemo* usuario = r_.dados.UsuarioPorId(*usuarioId);
    // The workstation reads this moment in its regional (Brazilian) format.
    RespondeDados(resposta,
                  {QJsonObject{{QStringLiteral("UsuarioId"), QString::number(*usuarioId)},
                               {QStringLiteral("Status"), usuario ? usuario->status : QStringLiteral("N")},
                               {QStringLiteral("Atualizacao"),
                                r_.Atualizacao().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))}}});
}

void ServicoPedidos::EnvioPedido(const httplib::Request& requisicao, httplib::Response& resposta) {
    const auto usuarioId = UsuarioDoToken(r_.sessoes, requisicao, resposta);
    if (!usuarioId)
        return;
    const auto pedido = CorpoObjeto(requisicao);
    if (!pedido || !PedidoBemFormado(*pedido))
        return RespondeErro(resposta, 400, QStringLiteral("parametros invalidos"));
    // Read after the form check has accepted the order. A USUARIO_ID that is not a number reads as
    // 0 and so fails the comparison with any other user.
    const QJsonObject capa = pedido->value(QLatin1String("Capa")).toArray().at(0).toObject();
    // An order may only be sent in the name of the logged-in representative.
    if (static_cast<qint64>(capa.value(QLatin1String("USUARIO_ID")).toDouble()) != *usuarioId)
        return RespondeErro(resposta, 400, QStringLiteral("parametros invalidos"));
    // Taken before the order is stored because PedidoZero must answer "0" without storing it. The
    // other two faults act after Registra: the order is then kept although the client gets its
    // number late or not at all.
    const auto falha = r_.falhas.Consome(QStringLiteral("EnvioPedido"), true);
    if (falha && falha->tipo == TipoFalha::PedidoZero)
        return RespondeDados(resposta, {QJsonObject{{QStringLiteral("PedidoId"), QStringLiteral("0")}}});
    const qint64 numero = r_.pedidos.Registra(*usuarioId, *pedido);
    if (falha && falha->tipo == TipoFalha::GuardaDerruba)
        return DerrubaConexao(requisicao); // what is written afterwards goes nowhere
    // The wait comes before the answer is written, and the answer itself is the usual one.
    if (falha && falha->tipo == TipoFalha::GuardaAtrasa)
        r_.falhas.Espera(falha->atrasoMs);
    RespondeDados(resposta, {QJsonObject{{QStringLiteral("PedidoId"), numero}}});
}

void ServicoPedidos::BuscaRetornos(const httplib::Request& requisicao, httplib::Response& resposta) {
    const auto usuarioId = UsuarioDoToken(r_.sessoes, requisicao, resposta);
    if (!usuarioId)
        return;
    const auto corpo = CorpoObjeto(requisicao);
    if (!corpo || !corpo->value(QLatin1String("Pedidos")).isArray())
        return RespondeErro(resposta, 400, QStringLiteral("parametros invalidos"));
    // The user from the token goes along with the requested list, so the store knows for whom the
    // returns are asked.
    QJsonArray retornos = r_.pedidos.Retornos(*usuarioId, corpo->value(QLatin1String("Pedidos")).toArray());
    const auto falha = r_.falhas.Consome(QStringLiteral("BuscaRetornos"), true);
    // The fault counts from 1, and a position outside the list changes nothing, unlike in Estraga,
    // which moves it to the nearest element. With two returns, 2 alters the last one and 3 alters
    // none.
    if (falha && falha->tipo == TipoFalha::NumeroInvalido && falha->elemento >= 1 &&
        falha->elemento <= retornos.size()) {
        QJsonObject estragado = retornos.at(falha->elemento - 1).toObject();
        // The text is deliberately no number, to show how the client takes a total it cannot read.
        estragado.insert(QStringLiteral("TotalLiquido"), QStringLiteral("2,50x"));
        // The object was a copy, so it has to be put back to reach the answer.
        retornos.replace(falha->elemento - 1, estragado);
    }
    // The list is sent under "Retornos" and not under "Dados", so RespondeDados does not fit here.
    RespondeJson(
        resposta, 200,
        QJsonDocument(QJsonObject{{QStringLiteral("Retornos"), retornos}}).toJson(QJsonDocument::Compact));
}

} // namespace orvik::devserver
