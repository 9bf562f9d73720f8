/*
 * Tests the actions offered on a stored order: edit, clone, delete, remove from the list and fetch
 * returns. Each action takes the focused order or its id, asks through a scripted messenger, then
 * changes the database and calls back to open the form or reload the list; the tests count those
 * callbacks. Editing and cloning copy the order's items into produtos.quantidade, where the order
 * being built lives, and pass customer, table, terms and note through shared delivery values. An
 * order already in progress there blocks both actions.
 */
#include "screens/AcoesPedido.h"

#include "app/BancoAppTeste.h"
#include "app/Falha.h"
#include "app/ValoresEntregaPedido.h"
#include "screens/ListaPedidos.h"
#include "support/MensageiroRoteirizado.h"
#include "sync/EstadoComunicacao.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvik::testes {
namespace {

class AcoesPedidoTeste : public BancoAppTeste {
protected:
    void SetUp() override {
        BancoAppTeste::SetUp();
        // The delivery values are shared beyond one fixture, so what an earlier edit left would
        // reach the next test. They start empty so that a later check can show that a refused
        // action set nothing.
        EntregaPedido().CnpjPedidoEdicao.clear();
        EntregaPedido().TabelaPedidoEdicao.clear();
        EntregaPedido().PrazosPedidoEdicao.clear();
        EntregaPedido().ObsClientePedido.clear();
        Executa(QStringLiteral("insert into produtos (produto_id, nome_produto) values ('P1', 'ALFA')"));
        Executa(QStringLiteral("insert into produtos (produto_id, nome_produto) values ('P2', 'BETA')"));
        // Order 7 has status B, two items and one complement row, and can be edited after a
        // question. Order 8 has status G, which cannot be edited, and a single item; it also shows
        // whether deleting 7 touches another order.
        Pedido(7, "B");
        Executa(QStringLiteral(
            "insert into pedido_item (pedido_id, produto_id, quantidade) values (7, 'P1', 5)"));
        Executa(QStringLiteral(
            "insert into pedido_item (pedido_id, produto_id, quantidade) values (7, 'P2', 2)"));
        Executa(QStringLiteral(
            "insert into pedido_item_complemento (pedido_id, codigo_barra) values (7, '789')"));
        Pedido(8, "G");
        Executa(QStringLiteral(
            "insert into pedido_item (pedido_id, produto_id, quantidade) values (8, 'P1', 1)"));
        // Built here and not as a plain member because its collaborators are ready only once the
        // base set-up has run. The two callbacks just count how often the form would open and the
        // list would reload.
        acoes.emplace(
            banco, mensageiro, estado, [this] { ++formularios; }, [this] { ++recargas; });
    }
    // Customer, table and note are derived from the id, so order 7 gets CNPJ7, T7 and OBS 7 and a
    // mix-up between orders would show. The first two of the twelve terms are 28 and 56, the rest
    // 0.
    void Pedido(int id, const char* status) const {
        Executa(QStringLiteral(
                    "insert into pedido (pedido_id, status, cnpj, tabela_id, obs_cliente, prazo1, prazo2,"
                    " prazo3, prazo4, prazo5, prazo6, prazo7, prazo8, prazo9, prazo10, prazo11, prazo12)"
                    " values (%1, '%2', 'CNPJ%1', 'T%1', 'OBS %1', '28', '56', '0', '0', '0', '0', '0',"
                    " '0', '0', '0', '0', '0')")
                    .arg(id)
                    .arg(QLatin1String(status)));
    }
    // Takes the order from the same list query the screen module provides, so the actions receive
    // a fully loaded row. An unknown id records a failure and returns an empty order.
    PedidoLista Focado(int id) const {
        for (const PedidoLista& pedido : PedidosLista(banco))
            if (pedido.PEDIDO_ID == id)
                return pedido;
        ADD_FAILURE() << "pedido " << id;
        return {};
    }
    // Shows the order being built as "product=quantity" pairs sorted by product. Products with a
    // null quantity are not part of it.
    QString Quantidades() const {
        return Valor(QStringLiteral(
                         "select list(produto_id||'='||quantidade, ',') from (select produto_id,"
                         " quantidade from produtos where quantidade is not null order by produto_id)"))
            .toString();
    }
    QString Status(int id) const {
        return Valor(QStringLiteral("select status from pedido where pedido_id=%1").arg(id)).toString();
    }

    MensageiroRoteirizado mensageiro;
    EstadoComunicacao estado;
    int formularios = 0;
    int recargas = 0;
    // Declared last so that it is destroyed first, before the messenger and the communication
    // state that were passed to it.
    std::optional<AcoesPedido> acoes;
};

TEST_F(AcoesPedidoTeste, EditarEmEdicaoAbreDiretoEOutrosStatusSaoRecusados) {
    // Status A means the order is already in edit: the form opens straight away, with no question
    // and nothing to copy.
    Pedido(9, "A");
    acoes->Editar(Focado(9));
    EXPECT_EQ(formularios, 1);
    EXPECT_TRUE(mensageiro.mensagens.isEmpty());

    acoes->Editar(Focado(8));
    // The counter still holds the 1 from order 9, so the refused order opened no form.
    EXPECT_EQ(formularios, 1);
    EXPECT_EQ(mensageiro.Textos(),
              QStringList({"Status do pedido não permite que ele seja editado.\n"
                           "Somente os status(A Enviar e Editando), podem ser editados."}));
    EXPECT_EQ(mensageiro.mensagens[0].tipo, TipoMensagem::Aviso);
}

TEST_F(AcoesPedidoTeste, EditarReabreOPedidoComSuasLinhasEValoresDeEntrega) {
    mensageiro.respostas = {Botao::Sim};
    acoes->Editar(Focado(7));
    ASSERT_EQ(mensageiro.Textos(), QStringList({"Deseja editar o pedido.:7?"}));
    // The default answer is "Não", so confirming by reflex leaves the order as it is.
    EXPECT_EQ(mensageiro.mensagens[0].padrao, Botao::Nao);
    // Editing moves the order from B to A, which is how a later edit or clone recognises that it
    // is in progress.
    EXPECT_EQ(Status(7), QStringLiteral("A"));
    EXPECT_EQ(Quantidades(), QStringLiteral("P1=5,P2=2"));
    EXPECT_EQ(EntregaPedido().CnpjPedidoEdicao, QStringLiteral("CNPJ7"));
    EXPECT_EQ(EntregaPedido().TabelaPedidoEdicao, QStringLiteral("T7"));
    // All twelve terms travel as one text joined by semicolons, zeros included, so each keeps its
    // position.
    EXPECT_EQ(EntregaPedido().PrazosPedidoEdicao, QStringLiteral("28;56;0;0;0;0;0;0;0;0;0;0"));
    EXPECT_EQ(EntregaPedido().ObsClientePedido, QStringLiteral("OBS 7"));
    EXPECT_EQ(recargas, 1);
    EXPECT_EQ(formularios, 1);
}

// Editing looks for an order in edit first, cloning for an order being built first; "&Não" changes nothing.
TEST_F(AcoesPedidoTeste, GuardasDeEditarEClonarEmOrdensOpostas) {
    // Both blocking conditions hold at once: order 9 has status A, and P2 has a quantity in the
    // order being built. The message that appears then tells which one was looked for first.
    Pedido(9, "A");
    Executa(QStringLiteral("update produtos set quantidade=3 where produto_id='P2'"));
    struct Caso {
        bool clonar;
        QStringList textos;
        TipoMensagem primeiro;
    };
    const Caso casos[] = {
        {false,
         {"Existe um pedido em  \"Edição\".\nPor favor, finalizar o mesmo antes de editar um novo pedido.",
          "Deseja ir para tela de cadastro de pedido, para finalizar o pedido.:9?"},
         TipoMensagem::Aviso},
        {true,
         {" Existe um pedido em modo de \"Edição\".\n Favor, finalizar o mesmo antes de clonar um pedido.",
          "Deseja ir para tela de cadastro de pedido, para finalizar o pedido em aberto?"},
         TipoMensagem::Informacao},
    };
    // Messages and answers are renewed for each case, but the form counter and the database carry
    // over. The checks for zero forms and unchanged data thus cover both rounds.
    for (const Caso& caso : casos) {
        mensageiro.mensagens.clear();
        mensageiro.respostas = {Botao::Ok, Botao::Nao};
        caso.clonar ? acoes->Clonar(Focado(7)) : acoes->Editar(Focado(7));
        EXPECT_EQ(mensageiro.Textos(), caso.textos) << caso.clonar;
        ASSERT_EQ(mensageiro.mensagens.size(), 2);
        EXPECT_EQ(mensageiro.mensagens[0].tipo, caso.primeiro);
        EXPECT_EQ(mensageiro.mensagens[1].padrao, Botao::Sim); // only opens the form
        EXPECT_EQ(formularios, 0);
        EXPECT_EQ(Quantidades(), QStringLiteral("P2=3"));
        EXPECT_EQ(Status(7), QStringLiteral("B"));
        EXPECT_TRUE(EntregaPedido().CnpjPedidoEdicao.isEmpty());
    }
    // "Sim" takes the user to the open order instead of cloning: the form opens, yet P2 stays at 3
    // and nothing from order 7 is copied.
    mensageiro.respostas = {Botao::Ok, Botao::Sim};
    acoes->Clonar(Focado(7));
    EXPECT_EQ(formularios, 1);
    EXPECT_EQ(Quantidades(), QStringLiteral("P2=3"));
}

TEST_F(AcoesPedidoTeste, EditarComProdutosNoPedidoAbertoPerguntaPeloFormulario) {
    // No order has status A this time; the quantity on P2 alone must be enough to stop the edit.
    // The wording differs from the case where order 9 was found, which shows that the other guard
    // answered.
    Executa(QStringLiteral("update produtos set quantidade=3 where produto_id='P2'"));
    mensageiro.respostas = {Botao::Ok, Botao::Sim};
    acoes->Editar(Focado(7));
    EXPECT_EQ(
        mensageiro.Textos(),
        QStringList(
            {"Existe um pedido em \"Edição\".\nPor favor, finalizar o mesmo antes de editar um novo pedido.",
             "Deseja ir para tela de cadastro de pedido, para finalizar o mesmo?"}));
    EXPECT_EQ(formularios, 1);
    EXPECT_EQ(Status(7), QStringLiteral("B"));
}

TEST_F(AcoesPedidoTeste, ClonarCopiaAsLinhasEMantemOStatus) {
    mensageiro.respostas = {Botao::Sim};
    acoes->Clonar(Focado(7));
    ASSERT_EQ(mensageiro.Textos(), QStringList({"Deseja cloar o pedido.:7?"}));
    EXPECT_EQ(mensageiro.mensagens[0].padrao, Botao::Nao);
    // Unlike editing, cloning leaves the source order at B and just copies its items and delivery
    // values into the order being built.
    EXPECT_EQ(Status(7), QStringLiteral("B"));
    EXPECT_EQ(Quantidades(), QStringLiteral("P1=5,P2=2"));
    EXPECT_EQ(EntregaPedido().CnpjPedidoEdicao, QStringLiteral("CNPJ7"));
    EXPECT_EQ(EntregaPedido().PrazosPedidoEdicao, QStringLiteral("28;56;0;0;0;0;0;0;0;0;0;0"));
    EXPECT_EQ(formularios, 1);
    EXPECT_EQ(recargas, 1);
}

TEST_F(AcoesPedidoTeste, ExcluirERemoverApagamSoOPedidoFocado) {
    // Counts header, items and complement rows of an order, in that order. Order 7 starts as "1 2
    // 1" and order 8 as "1 1 0".
    const auto conta = [&](int id) {
        return QStringLiteral("%1 %2 %3")
            .arg(Valor(QStringLiteral("select count(*) from pedido where pedido_id=%1").arg(id)).toInt())
            .arg(Valor(QStringLiteral("select count(*) from pedido_item where pedido_id=%1").arg(id)).toInt())
            .arg(
                Valor(
                    QStringLiteral("select count(*) from pedido_item_complemento where pedido_id=%1").arg(id))
                    .toInt());
    };
    // The refusal is tried first, while the order still exists. It must leave all three tables as
    // they were.
    mensageiro.respostas = {Botao::Nao};
    acoes->Excluir(7);
    EXPECT_EQ(conta(7), QStringLiteral("1 2 1"));
    EXPECT_EQ(mensageiro.mensagens[0].padrao, Botao::Nao);

    mensageiro.mensagens.clear();
    mensageiro.respostas = {Botao::Sim};
    acoes->Excluir(7);
    EXPECT_EQ(mensageiro.Textos(),
              QStringList({"Deseja excluir o pedido.:7?", "Pedido excluido com sucesso!"}));
    EXPECT_EQ(conta(7), QStringLiteral("0 0 0"));
    EXPECT_EQ(conta(8), QStringLiteral("1 1 0"));
    // One reload after two calls: the accepted delete refreshed the list and the refused one did
    // not.
    EXPECT_EQ(recargas, 1);

    mensageiro.mensagens.clear();
    mensageiro.respostas = {Botao::Sim};
    // Removing deletes the same rows as excluding but words its messages differently, warning that
    // an order already sent is not cancelled at the company.
    acoes->Remover(8);
    EXPECT_EQ(
        mensageiro.Textos(),
        QStringList({"Deseja remover o pedido.:8 da lista?",
                     "Pedido removido com sucesso!\nLembrando que se este pedido já foi enviado, o mesmo não "
                     "será cancelado na empresa."}));
    EXPECT_EQ(mensageiro.mensagens[0].padrao, Botao::Nao);
    EXPECT_EQ(mensageiro.mensagens[1].tipo, TipoMensagem::Aviso);
    EXPECT_EQ(conta(8), QStringLiteral("0 0 0"));
}

// The header's delete fails after the lines' went: the lines stay with their header.
TEST_F(AcoesPedidoTeste, ExclusaoInterrompidaNaoDeixaLinhasSemCabecalho) {
    // The exception must exist before the trigger that raises it. The trigger blocks the delete of
    // any order header but leaves the item table alone, so the failure strikes halfway through.
    Executa(QStringLiteral("create exception pedido_preso 'pedido preso'"));
    Executa(QStringLiteral(
        "create trigger prende_pedido for pedido before delete as begin exception pedido_preso; "
        "end"));
    mensageiro.respostas = {Botao::Sim};
    // The error has to reach the caller, and the items deleted before it must be back: both rows
    // of order 7 and its header remain. The list is not reloaded, since nothing changed.
    EXPECT_THROW(acoes->Excluir(7), Falha);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from pedido_item where pedido_id=7")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from pedido where pedido_id=7")).toInt(), 1);
    EXPECT_EQ(recargas, 0);
}

TEST_F(AcoesPedidoTeste, BuscarRetornosDuasVezesEnfileiraUmaTarefa) {
    // Another task is already waiting, so the result also shows that new tasks go to the end. The
    // second request finds BuscaRetornos queued and adds nothing.
    estado.AdicionaTarefa(QStringLiteral("EnviaPedidos"));
    acoes->BuscarRetornos();
    acoes->BuscarRetornos();
    EXPECT_EQ(estado.Tarefas(), QStringList({"EnviaPedidos", "BuscaRetornos"}));
}

} // namespace
} // namespace orvik::testes
