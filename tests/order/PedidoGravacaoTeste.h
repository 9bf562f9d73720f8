/*
 * Sets up a small database with an open order and builds the matching order object for tests that
 * save it. The set-up runs before each test and fills PRODUTOS, while the static builders are
 * independent of the database and return plain values that a test can alter before saving. The row
 * reader then fetches what was stored, so that a test can compare it column by column with what it
 * handed in.
 */
#pragma once

#include "app/BancoAppTeste.h"
#include "order/GravacaoPedido.h"

#include <QDateTime>
#include <QSqlRecord>

namespace orvik::testes {

// A database with one customer, one table and an open order of three lines in PRODUTOS, and the order as
// the form hands it to the save.
class PedidoGravacaoTeste : public BancoAppTeste {
public:
    void SetUp() override {
        BancoAppTeste::SetUp();
        // Alters the parameter row that is already there and gives each column its own value, so a
        // mix-up between columns shows.
        Executa(QStringLiteral("update parametros set autenticacao=4321, promocao_fechada='S', "
                               "tipo_pgto_fechada='P', tabela_id_fechada='T9'"));
        // P4 exists as a product but is left out of the order by the update below.
        for (const char* id : {"P1", "P2", "P3", "P4"})
            Executa(
                QStringLiteral("insert into produtos (produto_id, nome_produto) values ('%1', 'PRODUTO %1')")
                    .arg(QLatin1String(id)));
        // The doubled apostrophe is SQL quoting; the stored name is SORO D'AGUA, which matches the
        // line built in Pedido.
        Executa(QStringLiteral("update produtos set nome_produto='SORO D''AGUA' where produto_id='P2'"));
        // The rows hold 3 units each, while the lines of Pedido carry 3, 12 and 1, so the two
        // sources of a quantity can be told apart.
        Executa(QStringLiteral("update produtos set quantidade=3, bloqueado='S', tabela_promocional_id='CB1' "
                               "where produto_id in ('P1', 'P2', 'P3')"));
    }

    // Fills in the derived fields from quantity and prices. For P3, with 3 units at 10.00 and
    // 8.555 net, the discount is 100 - 85.55 = 14.45 and the net total 25.665. The price must not
    // be zero, as the discount divides by it.
    static LinhaProduto Linha(const char* id, const char* nome, int quantidade, double preco, double liquido,
                              const char* promocao = "", const char* combo = "") {
        LinhaProduto linha;
        linha.PRODUTO_ID = QLatin1String(id);
        linha.NOME_PRODUTO = QString::fromUtf8(nome);
        linha.QUANTIDADE = quantidade;
        linha.PRECO = preco;
        linha.PRECO_LIQUIDO = liquido;
        linha.DESCONTO = 100 - liquido / preco * 100;
        linha.TOTAL_LIQUIDO = quantidade * liquido;
        // A fixed tax amount per unit, so the line total follows the quantity: 12 units give 3.78.
        linha.VALOR_ST = 0.315;
        linha.TOTAL_ST = quantidade * 0.315;
        linha.TABELA_PROMOCIONAL_ID = QLatin1String(promocao);
        linha.TABELA_PROMOCIONAL_ID_COMBO = QLatin1String(combo);
        linha.DATA_HORA_ALTERACAO = QDateTime(QDate(2026, 3, 2), QTime(8, 15, 30));
        return linha;
    }

    static PedidoParaGravar Pedido(int id, const char* status = "C") {
        PedidoParaGravar pedido;
        pedido.pedidoId = id;
        pedido.cliente.CLIENTE_ID = QStringLiteral("C1");
        pedido.cliente.CNPJ = QStringLiteral("11.111.111/0001-11");
        pedido.cliente.RAZAO_SOCIAL = QStringLiteral("ALFA FARMA");
        pedido.cliente.SUBSTITUICAO = QStringLiteral("S");
        pedido.tabela.TABELA_ID = QStringLiteral("T1");
        pedido.tabela.NOME_TABELA = QStringLiteral("TABELA A");
        pedido.status = QLatin1String(status);
        // Twelve slots that are all filled: the two terms in use come first and the others hold
        // "0", not an empty text.
        pedido.prazos = {QStringLiteral("28"), QStringLiteral("56"), QStringLiteral("0"),
                         QStringLiteral("0"),  QStringLiteral("0"),  QStringLiteral("0"),
                         QStringLiteral("0"),  QStringLiteral("0"),  QStringLiteral("0"),
                         QStringLiteral("0"),  QStringLiteral("0"),  QStringLiteral("0")};
        pedido.pedidoCliente = QStringLiteral("REF-9");
        pedido.obsCliente = QStringLiteral("entregar cedo");
        // The lines run P3, P2, P1, against the order of their ids, so sorting by id is
        // noticeable. They cover a promotion, a plain price and a combo.
        pedido.linhas = {Linha("P3", "PRODUTO P3", 3, 10.0, 8.555, "PR7"),
                         Linha("P2", "SORO D'AGUA", 12, 4.2, 4.2),
                         Linha("P1", "PRODUTO P1", 1, 20.0, 17.125, "CB1", "CB1")};
        // The first sum is the net total of the three lines, 93.19, written as its parts so that
        // each can be traced to a line.
        pedido.somas = {25.665 + 50.4 + 17.125, 5.355, 0, 60, 0, 0};
        pedido.agora = QDateTime(QDate(2026, 3, 2), QTime(9, 41, 7));
        return pedido;
    }

protected:
    // Every column of a table's rows of one order, by column name, as text.
    QList<QVariantMap> Linhas(const QString& tabela, int pedidoId, const QString& ordem) const {
        QSqlQuery consulta(banco);
        EXPECT_TRUE(consulta.exec(QStringLiteral("select * from %1 where pedido_id=%2 order by %3")
                                      .arg(tabela)
                                      .arg(pedidoId)
                                      .arg(ordem)))
            << consulta.lastError().text().toStdString();
        QList<QVariantMap> linhas;
        while (consulta.next()) {
            QVariantMap linha;
            // Column names are put in upper case, so a lookup does not depend on the case the
            // driver reports.
            for (int i = 0; i < consulta.record().count(); ++i)
                linha.insert(consulta.record().fieldName(i).toUpper(), consulta.value(i));
            linhas << linha;
        }
        return linhas;
    }
};

} // namespace orvik::testes
