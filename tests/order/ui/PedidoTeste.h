/*
 * Fills the test database with a small catalogue and opens the order form on it through the home
 * window. SetUp inserts the shared rows, and a test then adjusts them with Executa and chooses the
 * starting customer and table with Lembra. AbrePedido comes after that, because the form takes up
 * its settings and remembered choices while it starts.
 */
#pragma once

#include "app/ui/HomeTeste.h"
#include "app/ui/RegistroTelas.h"
#include "order/ui/RegistroEmissaoPedido.h"
#include "order/ui/UEmissaoPedido.h"

namespace orvik::testes {

// The home window over a small catalogue: two customers of SP (ALFA pays ST, BETA does not), one price
// table T1 for both, and three products with stock in it.
class PedidoTeste : public HomeTeste {
protected:
    // The base fixture goes first, since the steps below use the database it provides. Parent rows
    // such as K1, F1 and T1 are inserted before the products that refer to them.
    void SetUp() override {
        HomeTeste::SetUp();
        RegistraEmissaoPedido();
        // With campos_default at 'S' the form preselects the remembered customer and table. Tests
        // that need an empty start set it to 'N' before opening.
        Executa(QStringLiteral("update parametros set data_hora_atualizacao='2026-03-10 07:00:00', "
                               "campos_default='S', estoque_zerado='N', ver_estoque='N'"));
        Executa(QStringLiteral("insert into estados (uf, estado) values ('SP', 'SAO PAULO')"));
        Executa(QStringLiteral(
            "insert into clientes (cliente_id, cnpj, razao_social, uf, st, tipo_preco, "
            "prazo_medio_maximo) values ('C1', '11.111.111/0001-11', 'ALFA FARMA', 'SP', 'S', 1, 60)"));
        Executa(QStringLiteral(
            "insert into clientes (cliente_id, cnpj, razao_social, uf, st, tipo_preco, "
            "prazo_medio_maximo) values ('C2', '22.222.222/0001-22', 'BETA DROGARIA', 'SP', 'N', 1, 60)"));
        Executa(
            QStringLiteral("insert into tabela_preco (tabela_id, nome_tabela, condicao_pgto, valor_minimo, "
                           "prioridade) values ('T1', 'TABELA A', 'A', 0, 0)"));
        // Both customers get T1, so switching between them in a test changes the ST setting but
        // not the price table on offer.
        Executa(
            QStringLiteral("insert into tabela_preco_cliente (cliente_id, tabela_id) values ('C1', 'T1')"));
        Executa(
            QStringLiteral("insert into tabela_preco_cliente (cliente_id, tabela_id) values ('C2', 'T1')"));
        Executa(QStringLiteral(
            "insert into categoria (categoria_id, nome_categoria) values ('K1', 'ANALGESICOS')"));
        Executa(QStringLiteral(
            "insert into fabricante (fabricante_id, nome_fabricante) values ('F1', 'LAB UM')"));
        // Two of the three names share DIPIRONA, so a search for that word must return two rows
        // and leave one out.
        Produto(QStringLiteral("P1"), QStringLiteral("DIPIRONA 500MG"), QStringLiteral("7891000000011"));
        Produto(QStringLiteral("P2"), QStringLiteral("DIPIRONA GOTAS"), QStringLiteral("7891000000028"));
        Produto(QStringLiteral("P3"), QStringLiteral("PARACETAMOL 750MG"), QStringLiteral("7891000000035"));
    }
    void TearDown() override {
        // Emptied before the base fixture goes down, so that the next SetUp registers the form
        // afresh.
        TelasHome().clear();
        HomeTeste::TearDown();
    }

    // Adds a product with 50 in stock and a price of 10 in T1, without discounts. The insert gives
    // no order quantity, so the product starts outside the order until a test updates
    // produtos.quantidade.
    void Produto(const QString& id, const QString& nome, const QString& barra) const {
        Executa(
            QStringLiteral("insert into produtos (produto_id, nome_produto, codigo_barra, categoria_id, "
                           "fabricante_id, nome_fabricante, embalagem_padrao, pmc) values ('%1', '%2', '%3', "
                           "'K1', 'F1', 'LAB UM', 10, 20)")
                .arg(id, nome, barra));
        Executa(QStringLiteral("insert into estoque (produto_id, quantidade) values ('%1', 50)").arg(id));
        Executa(QStringLiteral(
                    "insert into tabela_preco_item (tabela_id, produto_id, preco, preco_minimo, "
                    "desconto1, desconto2, desconto3, prazo, tipo_preco) values ('T1', '%1', 10, 1, 0, "
                    "0, 0, 28, 1)")
                    .arg(id));
    }

    // The customer and table the form starts on.
    void Lembra(const QString& cnpj, const QString& tabela, const QByteArray& outras = {}) const {
        // Anything in outras lands in the same [Padrao] section, after Tabela, so it must be whole
        // "key=value" lines, each with its own line break. The file has to be in place before
        // AbrePedido.
        instalacao.EscreveArquivo(QStringLiteral("Config.ini"), "[Padrao]\nCNPJ=" + cnpj.toUtf8() +
                                                                    "\nTabela=" + tabela.toUtf8() + "\n" +
                                                                    outras);
    }

    // A function that returns a value cannot use ASSERT_TRUE, so a missing form is reported here
    // and returned as null. Callers must stop on null themselves.
    TFEmissaoPedido* AbrePedido() {
        home->show();
        home->NovoPedido();
        auto* pedido = qobject_cast<TFEmissaoPedido*>(home->Tela(QStringLiteral("EmissaoPedido")));
        EXPECT_TRUE(pedido);
        return pedido;
    }
};

} // namespace orvik::testes
