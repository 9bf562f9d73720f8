/*
 * Answers a list of table descriptors with the packed content of those tables. LeDescritor checks
 * the whole list before a table is read, so one bad descriptor refuses the request. The tables are
 * then looked up in the shared data, narrowed by a filter for the token's user, turned into JSON
 * and packed into "Compac". If a simulated fault is pending, Estraga damages one finished element
 * just before the answer goes out.
 */
#include "ServicoAtualizacao.h"

#include "FiltroUsuario.h"
#include "Respostas.h"
#include "app/Falha.h"
#include "sync/TextoCompactado.h"

#include <QJsonDocument>

namespace orvik::devserver {

namespace {

struct Descritor {
    QString tabela;
    QString indice;
};

// The descriptor's texts must be present and packed; the queries themselves are in the distributor
// database's dialect, and this server answers from its own data instead of running them.
std::optional<Descritor> LeDescritor(const QJsonValue& valor) {
    const QJsonObject descritor = valor.toObject();
    // A missing member fails this test too, since its value is not a string.
    for (const char* membro : {"Tabela", "Select", "Where", "Index"})
        if (!descritor.value(QLatin1String(membro)).isString())
            return std::nullopt;
    try {
        // The unpacked texts of "Select" and "Where" are dropped; the calls are made so that a
        // text which cannot be unpacked raises Falha and the descriptor is refused.
        DescompactaTexto(descritor.value(QLatin1String("Select")).toString());
        DescompactaTexto(descritor.value(QLatin1String("Where")).toString());
        return Descritor{descritor.value(QLatin1String("Tabela")).toString(),
                         DescompactaTexto(descritor.value(QLatin1String("Index")).toString())};
    } catch (const Falha&) {
        return std::nullopt;
    }
}

void Estraga(QJsonArray& elementos, const FalhaSimulada& falha) {
    if (elementos.isEmpty())
        return;
    // The fault counts elements from 1 and is held within the list: with three elements, 0 and 1
    // hit position 0, 2 hits position 1, and 9 hits position 2. The bounds make sense just for a
    // list that is not empty, hence the check above.
    const qsizetype posicao = qBound<qsizetype>(0, qsizetype(falha.elemento) - 1, elementos.size() - 1);
    QJsonObject elemento = elementos.at(posicao).toObject();
    const QString compac = elemento.value(QLatin1String("Compac")).toString();
    // Truncating keeps the first half, so a text of 100 characters becomes one of 50.
    if (falha.tipo == TipoFalha::CompacTruncado)
        elemento.insert(QStringLiteral("Compac"), compac.left(compac.size() / 2));
    else if (falha.tipo == TipoFalha::CompacInvalido)
        elemento.insert(QStringLiteral("Compac"), QStringLiteral("*** isto não é base64 ***"));
    else
        elemento.remove(QStringLiteral("Compac"));
    // The element changed above is a copy, so without this step the answer would go out undamaged.
    elementos.replace(posicao, elemento);
}

} // namespace

void ServicoAtualizacao::Registra(Rotas& servidor) {
    servidor.Post("/datasnap/rest/TSMExemplo/BuscaAtualizacao",
                  [this](const auto& rq, auto& rs) { BuscaAtualizacao(rq, rs); });
}

void ServicoAtualizacao::BuscaAtualizacao(const httplib::Request& requisicao, httplib::Response& resposta) {
    const auto usuarioId = UsuarioDoToken(r_.sessoes, requisicao, resposta);
    if (!usuarioId)
        return;
    const auto corpo = CorpoObjeto(requisicao);
    if (!corpo || !corpo->value(QLatin1String("Atualizacoes")).isArray())
        return RespondeErro(resposta, 400, QStringLiteral("parametros invalidos"));
    std::vector<Descritor> descritores;
    for (const QJsonValue& valor : corpo->value(QLatin1String("Atualizacoes")).toArray()) {
        auto descritor = LeDescritor(valor);
        if (!descritor)
            return RespondeErro(resposta, 400, QStringLiteral("parametros invalidos"));
        descritores.push_back(std::move(*descritor));
    }

    // Built once for the user and then asked for the restriction of each table.
    const FiltroUsuario filtro(r_.dados, *usuarioId);
    QJsonArray elementos;
    for (const Descritor& descritor : descritores) {
        const Tabela* tabela = r_.dados.TabelaPorNome(descritor.tabela);
        if (!tabela)
            continue; // a table this server does not know is left out of the answer
        const QByteArray json = tabela->Json(descritor.indice, filtro.Para(*tabela));
        elementos.append(QJsonObject{{QStringLiteral("Tabela"), tabela->Nome()},
                                     {QStringLiteral("Compac"), CompactaTexto(QString::fromUtf8(json))}});
    }
    // The fault is taken after the checks, so a refused request does not use it up.
    if (const auto falha = r_.falhas.Consome(QStringLiteral("BuscaAtualizacao"), true))
        Estraga(elementos, *falha);
    RespondeDados(resposta, elementos);
}

} // namespace orvik::devserver
