/*
 * Reads what the order form needs at its start and decides which order, customer and price table
 * it opens with. EscolhePedidoInicial ties the parts together: it resumes the order in status A if
 * there is one, otherwise it takes the next free number and the remembered choices. It works on
 * the customer list the caller has already loaded with ClientesPedido and answers with indexes, so
 * that list must keep its order while the result is in use. The reads go through LeLinhas, except
 * the probe for a free number. CopiaItensPedido is the one writer: it puts a saved order's lines
 * back on the products.
 */
#include "order/InicioPedido.h"

#include "app/Falha.h"
#include "db/InvalidacaoPedidoAberto.h"
#include "db/LeituraLocal.h"
#include "db/MensagemBanco.h"
#include "db/TransacaoEscrita.h"
#include "platform/Relogio.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <functional>

namespace orvik {

namespace {

// Runs a read statement and hands over each row. The query, and with it its reading transaction, is gone
// when this returns. oQue names what was read, for the message the form shows.
void LeLinhas(const QSqlDatabase& banco, const QString& sql, const QVariantHash& parametros,
              const QString& oQue, const std::function<void(const QSqlQuery&)>& leLinha) {
    LeituraLocal leitura(banco, sql, parametros, QStringLiteral("Não foi possível ler ") + oQue);
    while (leitura.Proxima())
        leLinha(leitura.Consulta());
}

// Texts come trimmed: the driver pads CHAR values and null reads as the empty text.
QString Texto(const QSqlQuery& consulta, int coluna) {
    return consulta.value(coluna).toString().trimmed();
}

// Only the first column of the statement is used, and the rows keep the order its SQL gives them.
QStringList Nomes(const QSqlDatabase& banco, const QString& sql, const QString& oQue) {
    QStringList nomes;
    LeLinhas(banco, sql, {}, oQue, [&](const QSqlQuery& consulta) { nomes << Texto(consulta, 0); });
    return nomes;
}

// Carrega_tabela takes both the extra SQL condition and its parameter from this one answer, so the
// two cannot disagree.
bool FiltraCondicao(const QString& tipoPgtoFechada) {
    return !tipoPgtoFechada.isEmpty() && tipoPgtoFechada != QLatin1String("A");
}

// Gives an index in clientes, or -1. A single customer is taken whatever CNPJ is remembered; among
// several only an exact CNPJ match counts, and the first one wins. With three customers and the
// last one remembered, the result is 2.
int EscolheCliente(const std::vector<ClientePedido>& clientes, const QString& cnpjLembrado) {
    if (clientes.size() < 2)
        return clientes.empty() ? -1 : 0;
    // A null CNPJ was read as empty text, so without this test an empty remembered value would
    // select such a customer.
    if (cnpjLembrado.isEmpty())
        return -1;
    for (std::size_t i = 0; i < clientes.size(); ++i)
        if (clientes[i].CNPJ == cnpjLembrado)
            return int(i);
    return -1;
}

} // namespace

std::vector<ClientePedido> ClientesPedido(const QSqlDatabase& banco) {
    std::vector<ClientePedido> clientes;
    // Null numbers read as 0, as the original form's fields did.
    LeLinhas(
        banco,
        QStringLiteral("SELECT C.CLIENTE_ID, C.RAZAO_SOCIAL, C.CNPJ, C.UF, C.CIDADE_ID, C.ST AS SUBSTITUICAO,"
                       " COALESCE(C.PRAZO_MEDIO_MAXIMO, 0), C.SEGMENTO_ID, COALESCE(C.TIPO_PRECO, 0)"
                       " FROM CLIENTES C INNER JOIN ESTADOS E ON E.UF = C.UF ORDER BY C.RAZAO_SOCIAL"),
        {}, QStringLiteral("os clientes"), [&](const QSqlQuery& consulta) {
            // The column numbers follow the SELECT list above; a column added in its middle shifts
            // the ones after it.
            ClientePedido cliente;
            cliente.CLIENTE_ID = Texto(consulta, 0);
            cliente.RAZAO_SOCIAL = Texto(consulta, 1);
            cliente.CNPJ = Texto(consulta, 2);
            // Built from the two trimmed texts, so the driver's padding does not end up in the
            // middle of the label.
            cliente.CNPJ_RAZAO = cliente.CNPJ + QStringLiteral(" - ") + cliente.RAZAO_SOCIAL;
            cliente.UF = Texto(consulta, 3);
            cliente.CIDADE_ID = Texto(consulta, 4);
            cliente.SUBSTITUICAO = Texto(consulta, 5);
            cliente.PRAZO_MEDIO_MAXIMO = consulta.value(6).toDouble();
            cliente.SEGMENTO_ID = Texto(consulta, 7);
            cliente.TIPO_PRECO = consulta.value(8).toDouble();
            clientes.push_back(std::move(cliente));
        });
    return clientes;
}

// A null or zero priority is read as 9999, so it can never pass the "below 10" test of
// EscolheTabela. The inner join leaves a customer without linked tables with an empty result,
// which is not an error.
std::vector<TabelaPedido> Carrega_tabela(const QSqlDatabase& banco, const QString& clienteId,
                                         const QString& tipoPgtoFechada) {
    const bool filtra = FiltraCondicao(tipoPgtoFechada);
    const QString sql =
        QStringLiteral("SELECT A.TABELA_ID, A.NOME_TABELA, A.CONDICAO_PGTO, COALESCE(A.VALOR_MINIMO, 0),"
                       " CASE WHEN (A.PRIORIDADE =0 OR A.PRIORIDADE IS NULL) THEN 9999 ELSE A.PRIORIDADE END"
                       " AS PRIORIDADE FROM TABELA_PRECO A INNER JOIN TABELA_PRECO_CLIENTE B"
                       " ON B.TABELA_ID = A.TABELA_ID WHERE B.CLIENTE_ID = :CLIENTE_ID") +
        (filtra ? QStringLiteral(" AND A.CONDICAO_PGTO = :CONDICAO_PGTO") : QString()) +
        QStringLiteral(" ORDER BY PRIORIDADE,NOME_TABELA");
    // The second parameter is added only when its placeholder is in the SQL, so that statement and
    // values match.
    QVariantHash parametros{{QStringLiteral(":CLIENTE_ID"), clienteId}};
    if (filtra)
        parametros.insert(QStringLiteral(":CONDICAO_PGTO"), tipoPgtoFechada);
    std::vector<TabelaPedido> tabelas;
    LeLinhas(banco, sql, parametros, QStringLiteral("as tabelas de preço do cliente"),
             [&](const QSqlQuery& consulta) {
                 TabelaPedido tabela;
                 tabela.TABELA_ID = Texto(consulta, 0);
                 tabela.NOME_TABELA = Texto(consulta, 1);
                 tabela.CONDICAO_PGTO = Texto(consulta, 2);
                 tabela.VALOR_MINIMO = consulta.value(3).toDouble();
                 tabela.PRIORIDADE = consulta.value(4).toDouble();
                 tabelas.push_back(std::move(tabela));
             });
    return tabelas;
}

// One pass tests both conditions on each table, so the result depends on the order of the list:
// with low priorities first, as Carrega_tabela asks for, a table below 10 is met before the wanted
// one. For priorities 20, 30 and 9999 with the third table wanted, the result is 2; with nothing
// wanted it is -1.
int EscolheTabela(const std::vector<TabelaPedido>& tabelas, const QString& tabelaIdDesejada) {
    for (std::size_t i = 0; i < tabelas.size(); ++i)
        if (tabelas[i].PRIORIDADE < 10 ||
            (!tabelaIdDesejada.isEmpty() && tabelas[i].TABELA_ID == tabelaIdDesejada))
            return int(i);
    return -1;
}

std::optional<PedidoEditando> PedidoEmEdicao(const QSqlDatabase& banco) {
    std::optional<PedidoEditando> pedido;
    LeLinhas(banco,
             QStringLiteral(
                 "SELECT PEDIDO_ID, CLIENTE_ID, TABELA_ID, PEDIDO_CLIENTE FROM PEDIDO WHERE STATUS='A'"),
             {}, QStringLiteral("o pedido em edição"), [&](const QSqlQuery& consulta) {
                 // The first row is kept and further ones are passed over.
                 if (pedido)
                     return;
                 pedido = PedidoEditando{consulta.value(0).toInt(), Texto(consulta, 1), Texto(consulta, 2),
                                         Texto(consulta, 3)};
             });
    return pedido;
}

// Starts after the highest number of seq_pedido and tries upwards until PEDIDO has no such row. If
// the highest is 41 and order 42 exists, 42 is rejected and 43 returned.
int ProximoPedido(const QSqlDatabase& banco) {
    int candidato = 1;
    LeLinhas(banco, QStringLiteral("SELECT max(cast(pedido_id as numeric)) as pedido_id FROM seq_pedido "),
             {}, QStringLiteral("a sequência dos pedidos"), [&](const QSqlQuery& consulta) {
                 // max() over an empty table still yields one row, holding null; the candidate
                 // then stays 1.
                 if (!consulta.value(0).isNull())
                     candidato = consulta.value(0).toInt() + 1;
             });
    QSqlQuery consulta(banco);
    consulta.setForwardOnly(true);
    if (!consulta.prepare(QStringLiteral("SELECT pedido_id FROM pedido where pedido_id=:pedido_id")))
        throw Falha(QStringLiteral("Não foi possível ler os pedidos: ") +
                    MensagemBanco(consulta.lastError()));
    // The statement is prepared once and run again with a new value on each turn; no row means the
    // number is free.
    for (;; ++candidato) {
        consulta.bindValue(QStringLiteral(":pedido_id"), candidato);
        if (!consulta.exec())
            throw Falha(QStringLiteral("Não foi possível ler os pedidos: ") +
                        MensagemBanco(consulta.lastError()));
        if (!consulta.next())
            return candidato;
    }
}

QStringList CategoriasFiltro(const QSqlDatabase& banco) {
    return Nomes(banco,
                 QStringLiteral("SELECT NOME_CATEGORIA FROM CATEGORIA WHERE NOME_CATEGORIA IS NOT NULL"
                                " ORDER BY NOME_CATEGORIA"),
                 QStringLiteral("as categorias"));
}

// The names the product list carries, so that a checked entry matches the products' own NOME_FABRICANTE.
QStringList FabricantesFiltro(const QSqlDatabase& banco) {
    return Nomes(
        banco,
        QStringLiteral("SELECT DISTINCT NOME_FABRICANTE FROM PRODUTOS WHERE NOME_FABRICANTE IS NOT NULL"
                       " ORDER BY NOME_FABRICANTE"),
        QStringLiteral("os fabricantes"));
}

// An order being edited takes precedence, and then the remembered CNPJ, the remembered table and
// the imposed payment condition are not consulted. The indexes stay -1 where nothing fits, and
// callers must test them before using them.
EscolhaInicial EscolhePedidoInicial(const QSqlDatabase& banco, const std::vector<ClientePedido>& clientes,
                                    const QString& cnpjLembrado, const QString& tabelaLembrada,
                                    const QString& tipoPgtoFechada) {
    EscolhaInicial escolha;
    if (const std::optional<PedidoEditando> pedido = PedidoEmEdicao(banco)) {
        escolha.PedidoAtual = pedido->PEDIDO_ID;
        escolha.PedidoCliente = pedido->PEDIDO_CLIENTE;
        escolha.retomado = true;
        // The loop condition ends the search at the first match. A customer missing from the list
        // leaves -1, and the order is still marked as resumed, but without tables.
        for (std::size_t i = 0; i < clientes.size() && escolha.cliente < 0; ++i)
            if (clientes[i].CLIENTE_ID == pedido->CLIENTE_ID)
                escolha.cliente = int(i);
        if (escolha.cliente >= 0) {
            // The order keeps the table it was saved with, whatever payment condition is now imposed.
            escolha.tabelas = Carrega_tabela(banco, pedido->CLIENTE_ID, QString());
            // Unlike a new order, a resumed one does not take a lone table automatically: it must
            // have a priority below 10 or be the saved one.
            escolha.tabela = EscolheTabela(escolha.tabelas, pedido->TABELA_ID);
        }
        return escolha;
    }
    escolha.PedidoAtual = ProximoPedido(banco);
    escolha.cliente = EscolheCliente(clientes, cnpjLembrado);
    // Price tables belong to a customer, so without one only the order number is returned.
    if (escolha.cliente < 0)
        return escolha;
    escolha.tabelas =
        Carrega_tabela(banco, clientes[std::size_t(escolha.cliente)].CLIENTE_ID, tipoPgtoFechada);
    // A lone table is chosen whatever its priority; the rule of EscolheTabela matters from two
    // tables on.
    if (escolha.tabelas.size() < 2)
        escolha.tabela = escolha.tabelas.empty() ? -1 : 0;
    else
        escolha.tabela = EscolheTabela(escolha.tabelas, tabelaLembrada);
    return escolha;
}

// A single merge sets quantity, promotional table and change time on the products the order has
// lines for. Products outside the order keep their values, so the caller must clear earlier
// quantities if they are not wanted.
void CopiaItensPedido(const QSqlDatabase& banco, int pedidoId) {
    // The lambda reports a failure as text, and an empty text means success; the exception is
    // thrown only after the transaction has ended.
    const QString erro = EscreveEmTransacao(banco, [&] {
        QSqlQuery comando(banco);
        if (!comando.prepare(QStringLiteral(
                "merge into produtos a using (select tabela_promocional_id_combo,produto_id,quantidade,"
                "data_hora_gravacao from pedido_item where pedido_id=:pedido_id) b on "
                "a.produto_id=b.produto_id"
                " when matched then update set a.quantidade=b.quantidade,"
                " a.tabela_promocional_id=nullif(b.tabela_promocional_id_combo,''),"
                " a.data_hora_alteracao=coalesce(b.data_hora_gravacao,cast(:agora as timestamp))")))
            return MensagemBanco(comando.lastError());
        comando.bindValue(QStringLiteral(":pedido_id"), pedidoId);
        // Stands in for lines saved without a time; the cast in the statement gives this parameter
        // its type.
        comando.bindValue(QStringLiteral(":agora"), Relogio::Atual().Agora());
        if (!comando.exec())
            return MensagemBanco(comando.lastError());
        return QString();
    });
    // Comes before the error test, so the invalidation also happens when the copy failed.
    InvalidaPedidoAberto();
    if (!erro.isEmpty())
        throw Falha(QStringLiteral("Não foi possível copiar os itens do pedido %1: ").arg(pedidoId) + erro);
}

} // namespace orvik
