/*
 * Switches faults on and off in a running server and checks how each one looks to a client. A
 * fault is set through the control address for one method, or for all with an asterisk, and stays
 * until it is replaced, switched off or used up. Each test fetches its token before the first
 * fault, because a login is an answer that a fault can spoil too.
 */
#include "AcessoDemo.h"
#include "app/Falha.h"
#include "sync/TextoCompactado.h"

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

// The simplest authenticated call, used as the probe for most faults. The time limit can be
// shortened to make a delayed answer run out.
RespostaHttp Valida(const ServidorTeste& servidor, const QString& token, int tempoLimiteMs = 20000) {
    return Requisita("GET", servidor.Metodo(QStringLiteral("ValidaUsuario")), {}, token, tempoLimiteMs);
}

// The fault is taken by value because the method name is added to it. The server must confirm with
// ok, otherwise the checks that follow would be testing a healthy server.
void Liga(const ServidorTeste& servidor, QJsonObject falha,
          const QString& metodo = QStringLiteral("ValidaUsuario")) {
    falha.insert(QStringLiteral("Metodo"), metodo);
    ASSERT_TRUE(servidor.Controle("POST", QStringLiteral("/controle/falhas"), falha)
                    .value(QLatin1String("ok"))
                    .toBool());
}

// Pass the same method name that was used to switch the fault on; a fault set for the asterisk is
// switched off with the asterisk.
void Desliga(const ServidorTeste& servidor, const QString& metodo = QStringLiteral("ValidaUsuario")) {
    servidor.Controle("POST", QStringLiteral("/controle/falhas"), {{"Metodo", metodo}, {"Tipo", "nenhuma"}});
}

TEST(ServidorFalhas, EachAnswerFaultSwitchesOnAndOffWhileTheServerRuns) {
    const ServidorTeste servidor;
    const QString token = TokenDemo(servidor);
    // The status is compared for each case, while confere looks at what is particular to that
    // fault and may be empty.
    struct Caso {
        QJsonObject falha;
        int status;
        std::function<void(const RespostaHttp&)> confere;
    };
    // The first four faults are error statuses, where Obs and Contato given to the fault must come
    // back in the answer. The last three arrive with status 200, so a client can notice them only
    // by reading the body.
    const QList<Caso> casos = {
        {{{"Tipo", "500"}}, 500, [](const RespostaHttp& r) { EXPECT_NE(r.erro, QNetworkReply::NoError); }},
        {{{"Tipo", "503"}}, 503, [](const RespostaHttp&) {}},
        {{{"Tipo", "401"}, {"Obs", "usuario nao tem acesso a este metodo"}, {"Contato", "Ligue 0800"}},
         401,
         [](const RespostaHttp& r) {
             const QJsonObject erro = r.Objeto().value(QLatin1String("Erro")).toArray().at(0).toObject();
             EXPECT_EQ(erro.value(QLatin1String("Obs")).toString(),
                       QStringLiteral("usuario nao tem acesso a este metodo"));
             EXPECT_EQ(erro.value(QLatin1String("Contato")).toString(), QStringLiteral("Ligue 0800"));
         }},
        {{{"Tipo", "400"}, {"Obs", "erro desconhecido"}},
         400,
         [](const RespostaHttp& r) { EXPECT_EQ(ObsDoErro(r), QStringLiteral("erro desconhecido")); }},
        {{{"Tipo", "null"}}, 200, [](const RespostaHttp& r) { EXPECT_EQ(r.corpo, QByteArray("NULL")); }},
        {{{"Tipo", "naojson"}},
         200,
         [](const RespostaHttp& r) { EXPECT_TRUE(QJsonDocument::fromJson(r.corpo).isNull()); }},
        {{{"Tipo", "semdados"}},
         200,
         [](const RespostaHttp& r) {
             // The object must have some content, so that the missing Dados is the only thing
             // wrong with it.
             EXPECT_TRUE(r.Objeto().isEmpty() == false);
             EXPECT_FALSE(r.Objeto().contains(QLatin1String("Dados")));
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.falha.value(QLatin1String("Tipo")).toString().toStdString());
        Liga(servidor, caso.falha);
        const RespostaHttp estragada = Valida(servidor, token);
        EXPECT_EQ(estragada.status, caso.status);
        caso.confere(estragada);
        // Other methods are not touched.
        EXPECT_EQ(LoginDemo(servidor, "1001").status, 200);
        // Switched off within the loop, so that each case starts from a server that answers
        // normally, which the next call confirms.
        Desliga(servidor);
        const RespostaHttp normal = Valida(servidor, token);
        EXPECT_EQ(normal.status, 200);
        EXPECT_TRUE(normal.Objeto().contains(QLatin1String("Dados")));
    }
}

TEST(ServidorFalhas, AFaultForAllMethodsCanBeLimitedToSomeAnswers) {
    const ServidorTeste servidor;
    const QString token = TokenDemo(servidor);
    // The count is shared by all methods: the login uses the first 503, the validation uses the
    // second, and the third call is answered normally.
    Liga(servidor, {{"Tipo", "503"}, {"Vezes", 2}}, QStringLiteral("*"));
    EXPECT_EQ(LoginDemo(servidor, "1001").status, 503);
    EXPECT_EQ(Valida(servidor, token).status, 503);
    EXPECT_EQ(Valida(servidor, token).status, 200);
}

TEST(ServidorFalhas, RefusedConnectionsAndDelaysBeyondTheTimeOut) {
    const ServidorTeste servidor;
    const QString token = TokenDemo(servidor);
    Liga(servidor, {{"Tipo", "recusa"}}, QStringLiteral("*"));
    const RespostaHttp recusada = Valida(servidor, token);
    // Status 0 means that no HTTP answer arrived, so the cause has to be read from erro.
    EXPECT_EQ(recusada.status, 0);
    EXPECT_EQ(recusada.erro, QNetworkReply::ConnectionRefusedError);
    // The control address must still answer while the other calls are refused, or the fault could
    // not be switched off.
    Desliga(servidor, QStringLiteral("*"));
    EXPECT_EQ(Valida(servidor, token).status, 200); // same port again

    // The answer takes 3000 ms and the client waits 500 ms, so the client cancels the request
    // itself and sees a cancelled operation, not a server error.
    Liga(servidor, {{"Tipo", "atraso"}, {"AtrasoMs", 3000}});
    const RespostaHttp lenta = Valida(servidor, token, 500);
    EXPECT_EQ(lenta.status, 0);
    EXPECT_EQ(lenta.erro, QNetworkReply::OperationCanceledError);
    Desliga(servidor);
    EXPECT_EQ(Valida(servidor, token).status, 200);
}

TEST(ServidorFalhas, SpoiledTablesInAnUpdateAnswer) {
    const ServidorTeste servidor;
    const QString token = TokenDemo(servidor);
    QJsonArray descritores;
    for (const char* tabela : {"CATEGORIA", "FABRICANTE", "ESTADOS"})
        descritores.append(QJsonObject{{"Tabela", tabela},
                                       {"Select", CompactaTexto("SELECT")},
                                       {"Where", CompactaTexto("")},
                                       {"Index", CompactaTexto("ID")}});
    // Sends a new request at each call, so the result reflects the fault that is active at that
    // moment.
    const auto busca = [&] {
        return Requisita("POST", servidor.Metodo(QStringLiteral("BuscaAtualizacao")),
                         CorpoJson({{"Atualizacoes", descritores}}), token)
            .Objeto()
            .value(QLatin1String("Dados"))
            .toArray();
    };
    const auto compac = [](const QJsonArray& dados, int i) {
        return dados.at(i).toObject().value(QLatin1String("Compac")).toString();
    };

    // Elemento counts from 1 while the JSON array counts from 0, so element 2 is dados.at(1), the
    // FABRICANTE table. Its entry stays in the answer, without the packed text.
    Liga(servidor, {{"Tipo", "semcompac"}, {"Elemento", 2}}, QStringLiteral("BuscaAtualizacao"));
    QJsonArray dados = busca();
    ASSERT_EQ(dados.size(), 3);
    EXPECT_NO_THROW(DescompactaTexto(compac(dados, 0)));
    EXPECT_FALSE(dados.at(1).toObject().contains(QLatin1String("Compac")));
    EXPECT_EQ(dados.at(1).toObject().value(QLatin1String("Tabela")).toString(), QStringLiteral("FABRICANTE"));

    // No Elemento is given here, and the first table is among those spoiled.
    Liga(servidor, {{"Tipo", "compactruncado"}}, QStringLiteral("BuscaAtualizacao"));
    EXPECT_THROW(DescompactaTexto(compac(busca(), 0)), Falha);
    // A new fault for the same method replaces the previous one: the first table, truncated a
    // moment ago, can be unpacked again and only the third is checked as broken.
    Liga(servidor, {{"Tipo", "compacinvalido"}, {"Elemento", 3}}, QStringLiteral("BuscaAtualizacao"));
    dados = busca();
    EXPECT_NO_THROW(DescompactaTexto(compac(dados, 0)));
    EXPECT_THROW(DescompactaTexto(compac(dados, 2)), Falha);

    Desliga(servidor, QStringLiteral("BuscaAtualizacao"));
    for (const QJsonValue& elemento : busca())
        EXPECT_NO_THROW(DescompactaTexto(elemento.toObject().value(QLatin1String("Compac")).toString()));
}

} // namespace
} // namespace orvik::testes
