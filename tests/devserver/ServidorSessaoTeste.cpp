/*
 * Drives a test server over HTTP and checks its session rules: login, token use and expiry, the
 * central address service and the record of requests. Each test builds its own ServidorTeste,
 * sends requests through LoginDemo, TokenDemo or Requisita, and reaches the /controle routes
 * through Controle to change or read the server's state. The order of calls within a test matters:
 * a token is obtained before it is used or expired, and the record is read back by position.
 */
#include "AcessoDemo.h"
#include "app/EnderecoServidor.h"

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

// "N" fills the identifier that is not in use: "1001" with "N" logs in by user, "N" with a CNPJ
// logs in by company number, and "N" in both is a malformed request, answered 400 instead of 401.
TEST(ServidorSessao, LoginAnswersTheEnvelopeForEachKindOfUser) {
    const ServidorTeste servidor;
    struct Caso {
        QString usuarioId;
        QString cnpj;
        QString senha;
        int status;
        // Read only for refused logins, so the rows with status 200 leave it empty.
        QString obs;
    };
    const QList<Caso> casos = {
        {"1001", "N", SenhaApiDemo, 200, {}},
        {"N", CnpjUsuario1001, SenhaApiDemo, 200, {}},
        {"1003", "N", SenhaApiDemo, 401, "usuario bloqueado"},
        {"9999", "N", SenhaApiDemo, 401, "usuario nao cadastrado"},
        {"N", "44555666000181", SenhaApiDemo, 401, "cnpj nao cadastrado ou inativo"},
        {"N", "99999999000191", SenhaApiDemo, 401, "cnpj nao cadastrado ou inativo"},
        {"1001", "N", "errada", 401, "senha incorreta"},
        {"N", "N", SenhaApiDemo, 400, "parametros invalidos"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(QString(caso.usuarioId + QLatin1Char('/') + caso.cnpj).toStdString());
        const RespostaHttp resposta = LoginDemo(servidor, caso.usuarioId, caso.cnpj, caso.senha);
        // A wrong status ends the whole test, because the checks below pick their branch by the
        // expected status and would read the wrong kind of body.
        ASSERT_EQ(resposta.status, caso.status);
        if (caso.status != 200) {
            EXPECT_EQ(ObsDoErro(resposta), caso.obs);
            // A refusal must lack the key itself; an empty token would fail here too.
            EXPECT_FALSE(resposta.Objeto().contains(QLatin1String("authorization")));
            continue;
        }
        const QJsonObject envelope = resposta.Objeto();
        EXPECT_FALSE(envelope.value(QLatin1String("authorization")).toString().isEmpty());
        // An empty or missing Dados array yields an empty object in Qt, so a wrong shape fails the
        // comparisons below and does not crash.
        const QJsonObject dados = envelope.value(QLatin1String("Dados")).toArray().at(0).toObject();
        // Both accepted rows must resolve to user 1001, also the one that sent "N" as user and
        // only the CNPJ.
        EXPECT_EQ(dados.value(QLatin1String("UsuarioId")).toString(), QStringLiteral("1001"));
        EXPECT_EQ(dados.value(QLatin1String("Status")).toString(), QStringLiteral("S"));
        EXPECT_TRUE(dados.value(QLatin1String("Autenticacao")).isString());
    }
    // A body that is not the login object at all.
    const RespostaHttp lixo = Requisita("POST", servidor.Metodo(QStringLiteral("Login")), "[1,2]");
    // The body is valid JSON of the wrong shape, a case that a syntax error would not cover.
    EXPECT_EQ(lixo.status, 400);
    EXPECT_EQ(ObsDoErro(lixo), QStringLiteral("parametros invalidos"));
}

TEST(ServidorSessao, TokensExpireAndValidaUsuarioReportsTheLastDataChange) {
    const ServidorTeste servidor;
    const QString token = TokenDemo(servidor);
    // The date goes in as ISO text and must come back day first: 2024-03-05T14:07:09 reads
    // 05/03/2024 14:07:09. Day and month differ, so swapping them would show.
    servidor.Controle("POST", QStringLiteral("/controle/atualizacao"),
                      {{QStringLiteral("Atualizacao"), QStringLiteral("2024-03-05T14:07:09")}});
    const RespostaHttp valida = Requisita("GET", servidor.Metodo(QStringLiteral("ValidaUsuario")), {}, token);
    ASSERT_EQ(valida.status, 200);
    EXPECT_EQ(valida.Objeto()
                  .value(QLatin1String("Dados"))
                  .toArray()
                  .at(0)
                  .toObject()
                  .value(QLatin1String("Atualizacao")),
              QStringLiteral("05/03/2024 14:07:09"));

    // A token that was not issued gets the same text as an expired one, so a client cannot tell
    // the two apart by it.
    EXPECT_EQ(ObsDoErro(Requisita("GET", servidor.Metodo(QStringLiteral("ValidaUsuario")), {},
                                  QStringLiteral("inventado"))),
              QStringLiteral("token expirado"));
    // Must stay after the accepted request above: the same token worked there, so the refusal
    // below can only come from this call.
    servidor.Controle("POST", QStringLiteral("/controle/tokens/expira"));
    const RespostaHttp expirado =
        Requisita("GET", servidor.Metodo(QStringLiteral("ValidaUsuario")), {}, token);
    EXPECT_EQ(expirado.status, 401);
    EXPECT_EQ(ObsDoErro(expirado), QStringLiteral("token expirado"));
}

TEST(ServidorSessao, CentralServiceHandsOutATokenAndTheEncodedAddressOfThisServer) {
    const ServidorTeste servidor;
    const QString login = servidor.Base() + QStringLiteral("/talcor/v1/login");
    const RespostaHttp recusado =
        Requisita("POST", login, CorpoJson({{"User", "Torvane"}, {"Pass", "outra"}}));
    EXPECT_EQ(recusado.status, 401);
    EXPECT_EQ(ObsDoErro(recusado), QStringLiteral("senha incorreta"));

    const QString token = Requisita("POST", login, CorpoJson({{"User", "Torvane"}, {"Pass", "demo-central"}}))
                              .Objeto()
                              .value(QLatin1String("token"))
                              .toString();
    // Stops here because an empty token would make the address route look at fault further down.
    ASSERT_FALSE(token.isEmpty());
    const QString endereco = servidor.Base() + QStringLiteral("/talcor/v1/endereco/BR");
    // The same address is answered 200 just below, so the token alone makes the difference.
    EXPECT_EQ(Requisita("GET", endereco).status, 401);
    const RespostaHttp resposta = Requisita("GET", endereco, {}, token);
    ASSERT_EQ(resposta.status, 200);
    const QJsonObject conexao = resposta.Objeto().value(QLatin1String("conexoes")).toArray().at(0).toObject();
    EXPECT_TRUE(conexao.contains(QLatin1String("id")));
    const QString esperado = QStringLiteral("127.0.0.1:%1").arg(servidor.Porta());
    EXPECT_EQ(DecodificaEndereco(conexao.value(QLatin1String("interno")).toString()), esperado);
    EXPECT_EQ(DecodificaEndereco(conexao.value(QLatin1String("externo")).toString()), esperado);
    // The two texts differ although both decode to the same host and port, so encoded addresses
    // can be compared only after decoding.
    EXPECT_NE(conexao.value(QLatin1String("interno")), conexao.value(QLatin1String("externo")));
}

TEST(ServidorSessao, RecordKeepsWhatTheClientSentButNoSecret) {
    const ServidorTeste servidor;
    const QString token = TokenDemo(servidor);
    Requisita("GET", servidor.Metodo(QStringLiteral("ValidaUsuario")), {}, token);
    const QJsonArray registro = servidor.Controle("GET", QStringLiteral("/controle/requisicoes"))
                                    .value(QLatin1String("Requisicoes"))
                                    .toArray();
    // One entry is the login made inside TokenDemo, the other the ValidaUsuario request; the
    // control call that reads the record is not in it. The entries are read by position below,
    // hence the hard stop.
    ASSERT_EQ(registro.size(), 2);
    const QJsonObject login = registro.at(0).toObject();
    EXPECT_EQ(login.value(QLatin1String("Metodo")).toString(), QStringLiteral("POST"));
    EXPECT_EQ(login.value(QLatin1String("Caminho")).toString(),
              QStringLiteral("/datasnap/rest/TSMExemplo/Login"));
    EXPECT_EQ(login.value(QLatin1String("Json")).toObject().value(QLatin1String("UsuarioId")).toString(),
              QStringLiteral("1001"));
    EXPECT_EQ(login.value(QLatin1String("Json")).toObject().value(QLatin1String("Pas")).toString(),
              QStringLiteral("***"));
    // The raw body is masked as well as the parsed Json. Only the start is compared, which leaves
    // the fields after Pas free.
    EXPECT_TRUE(login.value(QLatin1String("Corpo"))
                    .toString()
                    .startsWith(QLatin1String(R"({"Cnpj":"N","Pas":"***")")));
    const QJsonObject valida = registro.at(1).toObject();
    EXPECT_EQ(
        valida.value(QLatin1String("Cabecalhos")).toObject().value(QLatin1String("Authorization")).toString(),
        QStringLiteral("Bearer ***"));
    // Searching the whole record as text also catches a token or password left in a field that the
    // checks above do not name.
    const QByteArray tudo = QJsonDocument(registro).toJson();
    EXPECT_FALSE(tudo.contains(token.toUtf8()));
    EXPECT_FALSE(tudo.contains(SenhaApiDemo.toUtf8()));

    servidor.Controle("DELETE", QStringLiteral("/controle/requisicoes"));
    EXPECT_TRUE(servidor.Controle("GET", QStringLiteral("/controle/requisicoes"))
                    .value(QLatin1String("Requisicoes"))
                    .toArray()
                    .isEmpty());
}

} // namespace
} // namespace orvik::testes
