/*
 * Keeps the received orders in memory and makes up the answers about their progress. Registra
 * stores an order and gives it a number; from then on its state is not stored but computed on
 * demand from the elapsed time plus the manual steps added by Avanca. The number alone decides
 * whether an order ends cancelled and which lines are served short, so repeated questions get
 * consistent answers. The public methods take the lock, while Passos, Status and Retorno rely on
 * their caller for it.
 */
#include "PedidosRecebidos.h"

#include <QLocale>

#include <cmath>

namespace orvik::devserver {

namespace {

// A missing or non-numeric member gives 0. JSON numbers pass through double, so integers are exact
// up to 2^53.
qint64 Inteiro(const QJsonObject& objeto, const char* membro) {
    return static_cast<qint64>(objeto.value(QLatin1String(membro)).toDouble());
}

// Number texts of the returns answer are written as the workstation reads them: Brazilian format.
QString TextoNumero(double valor, int casas) {
    // Built once, on first use. Without group separators 1234.5 with two places becomes "1234,50".
    static const QLocale brasil = [] {
        QLocale local(QLocale::Portuguese, QLocale::Brazil);
        local.setNumberOptions(QLocale::OmitGroupSeparator);
        return local;
    }();
    return brasil.toString(valor, 'f', casas);
}

// Some orders are cancelled after processing; some lines are served short.
bool Cancelado(qint64 numero) {
    // Numbers start at 700001, so the first order to be cancelled is 700005.
    return numero % 5 == 0;
}
bool ServidaEmFalta(qint64 numero, qsizetype linha) {
    return (numero + linha) % 3 == 0;
}

} // namespace

qint64 PedidosRecebidos::Registra(qint64 usuarioId, const QJsonObject& pedido) {
    const QJsonObject capa = pedido.value(QLatin1String("Capa")).toArray().at(0).toObject();
    const qint64 pedidoId = Inteiro(capa, "PEDIDO_ID");
    const qint64 autenticacao = Inteiro(capa, "AUTENTICACAO");
    // One lock spans both the search and the insertion; otherwise two simultaneous sends of the
    // same order could both be stored.
    const std::lock_guard trava(trava_);
    for (Pedido& existente : pedidos_)
        if (existente.pedidoId == pedidoId && existente.autenticacao == autenticacao &&
            existente.usuarioId == usuarioId) {
            // A resend only raises the counter: the first content and arrival time stay, so
            // progress does not start over.
            ++existente.envios;
            return existente.numero;
        }
    // The values follow the field order of Pedido; the 1 is the first send and the 0 the manual
    // steps.
    pedidos_.push_back({proximoNumero_++, pedidoId, autenticacao, usuarioId, pedido, 1, 0,
                        std::chrono::steady_clock::now()});
    return pedidos_.back().numero;
}

int PedidosRecebidos::Passos(const Pedido& pedido) const {
    int passos = pedido.passosManuais;
    // The check also prevents a division by zero. Dividing durations drops the fraction: 150 s at
    // 60 s per step gives 2. The steady clock keeps changes of the system time from moving orders.
    if (passo_.count() > 0)
        passos += static_cast<int>((std::chrono::steady_clock::now() - pedido.recebido) / passo_);
    return passos;
}

QString PedidosRecebidos::Status(const Pedido& pedido, int passos) {
    static const QStringList normal{QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"),
                                    QStringLiteral("H"), QStringLiteral("J")};
    static const QStringList cancelado{QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("I")};
    const QStringList& caminho = Cancelado(pedido.numero) ? cancelado : normal;
    return caminho.at(qMin<qsizetype>(passos, caminho.size() - 1));
}

// pedidoIdEnviado is echoed as the client sent it, so a number stays a number and a text stays a
// text.
QJsonObject PedidosRecebidos::Retorno(const Pedido& pedido, int passos, const QJsonValue& pedidoIdEnviado) {
    const QString status = Status(pedido, passos);
    const bool processado = passos >= 1;
    // True from step 2 on for a normal order. A cancelled one never reaches G and so never gets a
    // NumeroNota; order 700001 gets "100001".
    const bool faturado =
        status == QLatin1String("G") || status == QLatin1String("H") || status == QLatin1String("J");
    QJsonObject retorno{{QStringLiteral("PedidoId"), pedidoIdEnviado},
                        {QStringLiteral("Status"), status},
                        {QStringLiteral("PedidoDistribuidora"),
                         processado ? QStringLiteral("DV%1").arg(pedido.numero) : QString()},
                        {QStringLiteral("NumeroNota"),
                         faturado ? QString::number(100000 + pedido.numero % 100000) : QString()}};
    const QJsonObject capa = pedido.conteudo.value(QLatin1String("Capa")).toArray().at(0).toObject();
    // Before the first step the answer repeats the total the client sent and has no Itens;
    // afterwards the total is recomputed from what is served.
    if (!processado) {
        retorno.insert(QStringLiteral("TotalLiquido"),
                       TextoNumero(capa.value(QLatin1String("TOTAL_LIQUIDO")).toDouble(), 2));
        return retorno;
    }
    QJsonArray itens;
    double total = 0;
    const QJsonArray linhas = pedido.conteudo.value(QLatin1String("Item")).toArray();
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QJsonObject linha = linhas.at(i).toObject();
        const double pedida = linha.value(QLatin1String("QUANTIDADE")).toDouble();
        const double servida = status == QLatin1String("I")       ? 0
                               : ServidaEmFalta(pedido.numero, i) ? std::floor(pedida / 2)
                                                                  : pedida;
        const double preco = linha.value(QLatin1String("PRECO_LIQUIDO")).toDouble();
        // Sums unrounded products; rounding to two places happens only in the text.
        total += servida * preco;
        itens.append(QJsonObject{
            {QStringLiteral("ProdutoId"), linha.value(QLatin1String("PRODUTO_ID")).toString()},
            {QStringLiteral("Quantidade"), TextoNumero(servida, 0)},
            {QStringLiteral("Desconto"), TextoNumero(linha.value(QLatin1String("DESCONTO")).toDouble(), 2)},
            {QStringLiteral("PrecoLiquido"), TextoNumero(preco, 2)}});
    }
    retorno.insert(QStringLiteral("TotalLiquido"), TextoNumero(total, 2));
    retorno.insert(QStringLiteral("Itens"), itens);
    return retorno;
}

QJsonArray PedidosRecebidos::Retornos(qint64 usuarioId, const QJsonArray& pedidos) const {
    QJsonArray retornos;
    const std::lock_guard trava(trava_);
    for (const QJsonValue& valor : pedidos) {
        const QJsonObject pedido = valor.toObject();
        // Going through QVariant accepts the ids both as JSON numbers and as numeric text.
        const qint64 pedidoId = pedido.value(QLatin1String("PedidoId")).toVariant().toLongLong();
        const qint64 autenticacao = pedido.value(QLatin1String("Autenticacao")).toVariant().toLongLong();
        // No break is needed, since Registra keeps the three-part key unique. Answers follow the
        // order of the request, and an order asked about twice is answered twice.
        for (const Pedido& existente : pedidos_)
            if (existente.pedidoId == pedidoId && existente.autenticacao == autenticacao &&
                existente.usuarioId == usuarioId)
                retornos.append(
                    Retorno(existente, Passos(existente), pedido.value(QLatin1String("PedidoId"))));
    }
    return retornos;
}

void PedidosRecebidos::Avanca(int passos, qint64 numeroServidor) {
    const std::lock_guard trava(trava_);
    for (Pedido& pedido : pedidos_)
        if (numeroServidor == 0 || pedido.numero == numeroServidor)
            pedido.passosManuais += passos;
}

QJsonArray PedidosRecebidos::Json() const {
    QJsonArray lista;
    const std::lock_guard trava(trava_);
    for (const Pedido& pedido : pedidos_)
        lista.append(QJsonObject{{QStringLiteral("PedidoServidor"), pedido.numero},
                                 {QStringLiteral("PedidoId"), pedido.pedidoId},
                                 {QStringLiteral("Autenticacao"), pedido.autenticacao},
                                 {QStringLiteral("UsuarioId"), pedido.usuarioId},
                                 {QStringLiteral("Envios"), pedido.envios},
                                 {QStringLiteral("Status"), Status(pedido, Passos(pedido))},
                                 {QStringLiteral("Pedido"), pedido.conteudo}});
    return lista;
}

void PedidosRecebidos::Limpa() {
    const std::lock_guard trava(trava_);
    // proximoNumero_ is kept, so numbers are not reused: an order sent again after this gets a new
    // one.
    pedidos_.clear();
}

} // namespace orvik::devserver
