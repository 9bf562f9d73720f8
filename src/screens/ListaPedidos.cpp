/*
 * Reads the orders and their lines from the local database for the orders list, and decides how
 * each order looks and which menu entries it offers. The two readers run one query each and return
 * plain rows; the lines of all orders come in a single list, tied to their order by PEDIDO_ID. The
 * status letter is turned into text by one table, used both inside the SQL and by
 * TextoStatusPedido. The cell colours then go by that text, while the menu goes by the letter, so
 * both travel in the order row.
 */
#include "screens/ListaPedidos.h"

#include "app/Falha.h"
#include "db/MensagemBanco.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <array>
#include <utility>

namespace orvik {

namespace {

// Both members point to string literals, so the table can be constexpr; texto holds UTF-8 and has
// to be read with fromUtf8, or the accent in "Em Análise" is lost.
struct StatusPedido {
    const char* letra;
    const char* texto;
};
// The letters are the values stored in pedido.status. A text changed here must be changed in
// CorStatusPedido as well, because the colour is found by comparing the whole text. The array size
// is written out, so a new status needs it raised too.
constexpr std::array<StatusPedido, 10> Status{{
    {"A", "Editando"},
    {"B", "A Enviar"},
    {"C", "Transmitindo"},
    {"D", "Enviado"},
    {"E", "Em Análise"},
    {"F", "Processado"},
    {"G", "Faturado"},
    {"H", "Em Transito"},
    {"I", "Cancelado"},
    {"J", "Entregue"},
}};

// Builds "case a.status when 'A' then 'Editando' ... else 'Outros' end" from the table. The texts
// go into the SQL unescaped, so none of them may contain a single quote.
QString CasoStatus() {
    QString caso = QStringLiteral("case a.status");
    for (const StatusPedido& status : Status)
        caso += QStringLiteral(" when '%1' then '%2'")
                    .arg(QLatin1String(status.letra), QString::fromUtf8(status.texto));
    return caso + QStringLiteral(" else 'Outros' end");
}

// Builds the SQL expression that joins prazo1 to prazo12, each in brackets with a blank between
// them: values 30 and 60 in the first two columns start the text with "[30] [60]".
QString Parcelamento() {
    QStringList prazos;
    for (int prazo = 1; prazo <= 12; ++prazo)
        prazos << QStringLiteral("'['||a.prazo%1||']'").arg(prazo);
    return prazos.join(QStringLiteral("||' '||"));
}

QSqlQuery Consulta(const QSqlDatabase& banco, const QString& sql) {
    QSqlQuery consulta(banco);
    // Has to be set before exec to take effect. The rows can then be read only once and in order,
    // which is all that the loops with next() need.
    consulta.setForwardOnly(true);
    if (!consulta.exec(sql))
        throw Falha(QStringLiteral("Não foi possível ler a lista de pedidos: ") +
                    MensagemBanco(consulta.lastError()));
    // The query is handed back already executed but placed before the first row, so the caller
    // must call next() before it reads a value.
    return consulta;
}

// The texts of the case expression come back padded to the longest one.
QString Texto(const QSqlQuery& consulta, const char* campo) {
    // A null column becomes an empty text here, so fields read this way cannot tell null from
    // empty. Column names are matched without regard to case, which lets the callers use capitals
    // for names the SQL writes in small letters.
    return consulta.value(QLatin1String(campo)).toString().trimmed();
}

} // namespace

std::vector<PedidoLista> PedidosLista(const QSqlDatabase& banco) {
    // Both placeholders are filled by one arg call, which replaces them in a single pass and does
    // not look for markers in the inserted SQL. The sort uses the stored letter and not the shown
    // text, so "Cancelado" (I) comes before "Entregue" (J).
    QSqlQuery consulta = Consulta(
        banco,
        QStringLiteral("select a.cnpj, a.tabela_id, a.pedido_id, a.data_pedido, a.razao_social,"
                       " a.tabela_id||'-'||a.nome_tabela as tabela, a.data_hora_alteracao, a.total_liquido,"
                       " a.total_liquido_retorno, a.total_st, a.fechada, a.obs_cliente,"
                       " a.pedido_distribuidora, %1 as status, a.obs, a.status as status_id,"
                       " %2 as parcelamento from pedido a"
                       " order by a.status, a.data_pedido desc, a.pedido_id desc")
            .arg(CasoStatus(), Parcelamento()));
    std::vector<PedidoLista> pedidos;
    while (consulta.next()) {
        PedidoLista pedido;
        pedido.PEDIDO_ID = consulta.value(QStringLiteral("PEDIDO_ID")).toInt();
        pedido.CNPJ = Texto(consulta, "CNPJ");
        pedido.TABELA_ID = Texto(consulta, "TABELA_ID");
        pedido.DATA_PEDIDO = consulta.value(QStringLiteral("DATA_PEDIDO")).toDate();
        pedido.RAZAO_SOCIAL = Texto(consulta, "RAZAO_SOCIAL");
        pedido.TABELA = Texto(consulta, "TABELA");
        pedido.DATA_HORA_ALTERACAO = Texto(consulta, "DATA_HORA_ALTERACAO");
        pedido.TOTAL_LIQUIDO = consulta.value(QStringLiteral("TOTAL_LIQUIDO"));
        pedido.TOTAL_LIQUIDO_RETORNO = consulta.value(QStringLiteral("TOTAL_LIQUIDO_RETORNO"));
        pedido.TOTAL_ST = consulta.value(QStringLiteral("TOTAL_ST"));
        pedido.FECHADA = Texto(consulta, "FECHADA");
        pedido.OBS_CLIENTE = Texto(consulta, "OBS_CLIENTE");
        pedido.PEDIDO_DISTRIBUIDORA = Texto(consulta, "PEDIDO_DISTRIBUIDORA");
        pedido.STATUS = Texto(consulta, "STATUS");
        pedido.OBS = Texto(consulta, "OBS");
        pedido.STATUS_ID = Texto(consulta, "STATUS_ID");
        pedido.PARCELAMENTO = Texto(consulta, "PARCELAMENTO");
        pedidos.push_back(std::move(pedido));
    }
    return pedidos;
}

std::vector<ItemPedidoLista> ItensPedidosLista(const QSqlDatabase& banco) {
    // A line whose product is not in produtos is dropped by the inner join, while a product
    // without a known manufacturer keeps its line with an empty NOME_FABRICANTE.
    QSqlQuery consulta = Consulta(
        banco,
        QStringLiteral("select i.pedido_id, p.codigo_barra, p.nome_produto, f.nome_fabricante, i.quantidade,"
                       " i.quantidade_retorno, i.preco_venda, i.desconto, i.desconto_retorno,"
                       " i.preco_liquido, i.preco_liquido_retorno, i.valor_st, i.total_st,"
                       " i.total_liquido, i.total_liquido_retorno, i.bloqueado, i.produto_id"
                       " from pedido_item i join produtos p on p.produto_id=i.produto_id"
                       " left join fabricante f on f.fabricante_id=p.fabricante_id"
                       " order by p.nome_produto"));
    std::vector<ItemPedidoLista> itens;
    while (consulta.next()) {
        ItemPedidoLista item;
        // Read by position: pedido_id must stay the first column of the select.
        item.PEDIDO_ID = consulta.value(0).toInt();
        item.CODIGO_BARRA = Texto(consulta, "CODIGO_BARRA");
        item.NOME_PRODUTO = Texto(consulta, "NOME_PRODUTO");
        item.NOME_FABRICANTE = Texto(consulta, "NOME_FABRICANTE");
        item.QUANTIDADE = consulta.value(QStringLiteral("QUANTIDADE"));
        item.QUANTIDADE_RETORNO = consulta.value(QStringLiteral("QUANTIDADE_RETORNO"));
        item.PRECO_VENDA = consulta.value(QStringLiteral("PRECO_VENDA"));
        item.DESCONTO = consulta.value(QStringLiteral("DESCONTO"));
        item.DESCONTO_RETORNO = consulta.value(QStringLiteral("DESCONTO_RETORNO"));
        item.PRECO_LIQUIDO = consulta.value(QStringLiteral("PRECO_LIQUIDO"));
        item.PRECO_LIQUIDO_RETORNO = consulta.value(QStringLiteral("PRECO_LIQUIDO_RETORNO"));
        item.VALOR_ST = consulta.value(QStringLiteral("VALOR_ST"));
        item.TOTAL_ST = consulta.value(QStringLiteral("TOTAL_ST"));
        item.TOTAL_LIQUIDO = consulta.value(QStringLiteral("TOTAL_LIQUIDO"));
        item.TOTAL_LIQUIDO_RETORNO = consulta.value(QStringLiteral("TOTAL_LIQUIDO_RETORNO"));
        item.BLOQUEADO = Texto(consulta, "BLOQUEADO");
        item.PRODUTO_ID = Texto(consulta, "PRODUTO_ID");
        itens.push_back(std::move(item));
    }
    return itens;
}

// The comparison is exact: a small letter, a blank around the letter or an empty text gives
// "Outros", the same fallback as in the SQL.
QString TextoStatusPedido(const QString& letra) {
    for (const StatusPedido& status : Status)
        if (letra == QLatin1String(status.letra))
            return QString::fromUtf8(status.texto);
    return QStringLiteral("Outros");
}

std::optional<quint32> CorStatusPedido(const QVariant& texto) {
    // "Editando" and "Outros" have no entry and so keep the grid's own background.
    static const std::array<std::pair<const char*, quint32>, 9> Cores{{
        {"A Enviar", 0xECCD95},
        {"Transmitindo", 0xE8A466},
        {"Enviado", 0xD3F091},
        {"Em Análise", 0xB0D0C5},
        {"Processado", 0x92AFC0},
        {"Faturado", 0x72BEFC},
        {"Em Transito", 0x39A4FB},
        {"Entregue", 0x39A4FB},
        {"Cancelado", 0xFB6266},
    }};
    if (!texto.isValid() || texto.isNull())
        return std::nullopt; // read as "Editando"
    // Compared whole and untrimmed, so the value must be the text as PedidosLista delivers it,
    // with the padding already removed.
    const QString lido = texto.toString();
    for (const auto& [nome, cor] : Cores)
        if (lido == QString::fromUtf8(nome))
            return cor;
    return std::nullopt;
}

std::optional<quint32> CorQuantidadeRetorno(const QVariant& quantidadeRetorno, const QVariant& quantidade) {
    const QString retorno = quantidadeRetorno.isNull() ? QString() : quantidadeRetorno.toString().trimmed();
    // This test comes before the numeric one so that null, empty and "0" are red even when the
    // ordered quantity is itself 0, where the comparison below would give no colour.
    if (retorno.isEmpty() || retorno == QLatin1String("0"))
        return 0xFF7575;
    // With 10 units ordered, 4 returned gives yellow, while 10 or 12 returned gives no colour.
    if (quantidadeRetorno.toDouble() < quantidade.toDouble())
        return 0xFFE495;
    return std::nullopt;
}

AcoesVisiveis AcoesPorStatus(const QString& statusId, const QDate& dataPedido, const QDate& hoje) {
    // With today on the 10th, orders dated the 8th or later count, future dates included; an order
    // without a valid date is not recent.
    const bool recente = dataPedido.isValid() && dataPedido >= hoje.addDays(-2);
    // Anything but a single character becomes the null character and ends in the default branch.
    const QChar letra = statusId.size() == 1 ? statusId.front() : QChar();
    switch (letra.unicode()) {
    case 'A':
        // Members not named in these initialisers keep their false default, so each case lists
        // only the entries it shows.
        return {.editar = true, .excluir = true};
    case 'B':
        return {.editar = true, .excluir = true, .clonar = true};
    case 'C':
        return {.clonar = true};
    case 'D':
    case 'E':
    case 'F':
        return {.clonar = true, .buscarRetornos = true, .remover = true};
    case 'G':
    case 'H':
    case 'J':
        // From invoicing on, returns can be fetched only while the order is recent; the states D
        // to F above have no such limit.
        return {.clonar = true, .buscarRetornos = recente, .remover = true};
    default:
        // Reached by "I" (cancelled) and by unknown or empty letters.
        return {.clonar = true, .remover = true};
    }
}

} // namespace orvik
