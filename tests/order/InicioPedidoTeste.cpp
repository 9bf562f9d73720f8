/*
 * Settles how an order screen opens, tested on a database the fixture fills row by row.
 * ClientesPedido lists the customers, EscolhePedidoInicial either resumes the order with status A
 * or starts a new one from the remembered CNPJ and price table, and the EscolhaInicial it returns
 * points into lists by index, with -1 for no choice. Carrega_tabela, EscolheTabela and
 * ProximoPedido are also tested alone, since the initial choice rests on the same rules for price
 * tables and order numbers. The last tests cover the filter lists and the copy of an order's items
 * into the products.
 */
#include "order/InicioPedido.h"

#include "app/BancoAppTeste.h"
#include "app/Falha.h"
#include "support/LinhasConsulta.h"
#include "support/RelogioTeste.h"

#include <QDateTime>

using namespace orvik;
using namespace orvik::testes;

namespace {

class InicioPedido : public BancoAppTeste {
protected:
    void Cliente(const char* id, const char* razao, const char* cnpj, const char* uf, const char* st = "S") {
        Executa(QStringLiteral("insert into clientes (cliente_id, razao_social, cnpj, uf, st) values "
                               "('%1', '%2', '%3', '%4', '%5')")
                    .arg(QLatin1String(id), QLatin1String(razao), QLatin1String(cnpj), QLatin1String(uf),
                         QLatin1String(st)));
    }
    void Estado(const char* uf) {
        Executa(QStringLiteral("insert into estados (uf) values ('%1')").arg(QLatin1String(uf)));
    }
    // prioridade is SQL text: a number or null.
    void Tabela(const char* id, const char* nome, const char* prioridade, const char* condicao,
                std::initializer_list<const char*> clientes) {
        // The priority goes in without quotes, so "null" becomes a real SQL null while "20" is a
        // number. The minimum value is the same for each table, which lets the tests check it with
        // one constant.
        Executa(QStringLiteral("insert into tabela_preco (tabela_id, nome_tabela, prioridade, condicao_pgto, "
                               "valor_minimo) values ('%1', '%2', %3, '%4', 150.5)")
                    .arg(QLatin1String(id), QLatin1String(nome), QLatin1String(prioridade),
                         QLatin1String(condicao)));
        // A price table reaches a customer only through these link rows; the table row itself
        // names no customer.
        for (const char* cliente : clientes)
            Executa(
                QStringLiteral("insert into tabela_preco_cliente (tabela_id, cliente_id) values ('%1', '%2')")
                    .arg(QLatin1String(id), QLatin1String(cliente)));
    }
    // The defaults suit tests where only the number and status matter. In the SQL the integer
    // fills %1 first, and the call with four strings then fills %2 to %5 together.
    void Pedido(int id, const char* status, const char* cliente = "C1", const char* tabela = "T1",
                const char* pedidoCliente = "") {
        Executa(
            QStringLiteral("insert into pedido (pedido_id, status, cliente_id, tabela_id, pedido_cliente) "
                           "values (%1, '%2', '%3', '%4', '%5')")
                .arg(id)
                .arg(QLatin1String(status), QLatin1String(cliente), QLatin1String(tabela),
                     QLatin1String(pedidoCliente)));
    }

    // Two states; ALFA (C1), BETA (C2) and DELTA (C4, no CNPJ) are offered, GAMA (C3) lives in a state
    // ESTADOS lacks.
    // C1: T3 "PRAZO" (priority 20, condition P), T1 "NORMAL A" (null), T2 "NORMAL B" (0).
    // C2: T5 "OBRIGATORIA" (priority 5), T1.
    void Carteira() {
        Estado("SP");
        Estado("RJ");
        // BETA goes in before ALFA, so a list sorted by name cannot come from insertion order
        // alone.
        Cliente("C2", "BETA", "22", "RJ", "N");
        Cliente("C1", "ALFA", "11", "SP");
        Cliente("C3", "GAMA", "33", "MG");
        // Written out by hand because Cliente would store a CNPJ text; leaving the column out
        // makes it null.
        Executa(QStringLiteral(
            "insert into clientes (cliente_id, razao_social, uf) values ('C4', 'DELTA', 'SP')"));
        // C3 gets a table as well, so when C3 is not offered the cause is its state and not a lack
        // of tables.
        Tabela("T1", "NORMAL A", "null", "V", {"C1", "C2", "C3"});
        Tabela("T2", "NORMAL B", "0", "V", {"C1"});
        Tabela("T3", "PRAZO", "20", "P", {"C1"});
        Tabela("T5", "OBRIGATORIA", "5", "V", {"C2"});
    }

    // Joins the ids in list order, so one comparison checks both the content and the sorting.
    static QString Ids(const std::vector<TabelaPedido>& tabelas) {
        QStringList ids;
        for (const TabelaPedido& tabela : tabelas)
            ids << tabela.TABELA_ID;
        return ids.join(QLatin1Char(','));
    }
    // Turns the index into an id, with an empty string for -1. An index beyond the list makes at()
    // throw, which fails the test instead of reading past the end.
    static QString TabelaEscolhida(const EscolhaInicial& escolha) {
        return escolha.tabela < 0 ? QString() : escolha.tabelas.at(std::size_t(escolha.tabela)).TABELA_ID;
    }
    // The index belongs to the vector that was handed to EscolhePedidoInicial, so the same vector
    // must be passed here.
    static QString ClienteEscolhido(const EscolhaInicial& escolha,
                                    const std::vector<ClientePedido>& clientes) {
        return escolha.cliente < 0 ? QString() : clientes.at(std::size_t(escolha.cliente)).CLIENTE_ID;
    }
};

TEST_F(InicioPedido, ClientesSoDeEstadosConhecidosPorRazaoSocial) {
    Carteira();
    // Only C1 receives these values; the other customers keep nulls and show how missing data is
    // read.
    Executa(QStringLiteral("update clientes set cidade_id='3550308', segmento_id='FARMA', tipo_preco=2, "
                           "prazo_medio_maximo=45 where cliente_id='C1'"));
    const std::vector<ClientePedido> clientes = ClientesPedido(banco);
    // Four customers were inserted, but MG is not among the states, so C3 drops out. The size is
    // asserted first because the lines below index the list.
    ASSERT_EQ(clientes.size(), 3u);
    const ClientePedido& alfa = clientes[0];
    EXPECT_EQ(alfa.CLIENTE_ID, QStringLiteral("C1"));
    EXPECT_EQ(alfa.CNPJ_RAZAO, QStringLiteral("11 - ALFA"));
    EXPECT_EQ(alfa.UF, QStringLiteral("SP"));
    EXPECT_EQ(alfa.CIDADE_ID, QStringLiteral("3550308"));
    EXPECT_EQ(alfa.SEGMENTO_ID, QStringLiteral("FARMA"));
    EXPECT_DOUBLE_EQ(alfa.TIPO_PRECO, 2);
    EXPECT_DOUBLE_EQ(alfa.PRAZO_MEDIO_MAXIMO, 45);
    EXPECT_TRUE(alfa.PagaSt());
    const ClientePedido& beta = clientes[1];
    EXPECT_EQ(beta.CLIENTE_ID, QStringLiteral("C2"));
    EXPECT_EQ(beta.SUBSTITUICAO, QStringLiteral("N"));
    EXPECT_FALSE(beta.PagaSt());
    // C2 has null in both columns, and they are read as 0.
    EXPECT_DOUBLE_EQ(beta.PRAZO_MEDIO_MAXIMO, 0);
    EXPECT_DOUBLE_EQ(beta.TIPO_PRECO, 0);
    // A null CNPJ must not wipe out the joined text: the separator and the name remain, with
    // nothing in front.
    EXPECT_EQ(clientes[2].CNPJ_RAZAO, QStringLiteral(" - DELTA"));
}

TEST_F(InicioPedido, FalhaDeLeituraChegaComoFalha) {
    // Without this table the customer query cannot run, which forces the read error.
    Executa(QStringLiteral("drop table estados"));
    try {
        ClientesPedido(banco);
        FAIL() << "leu sem a tabela ESTADOS";
    } catch (const Falha& falha) {
        // Only the opening words are fixed, as the rest of the message is the detail of the
        // failure.
        EXPECT_TRUE(falha.Mensagem().startsWith(QStringLiteral("Não foi possível ler os clientes: ")))
            << falha.what();
    }
}

// Pairs a payment condition with the table ids expected for C1, in order.
struct CasoTabelas {
    const char* tipoPgtoFechada;
    const char* ids;
};
// GoogleTest finds this overload by the type of its argument and uses it to describe a failing
// case; otherwise it would print the raw bytes of the struct, pointers included.
void PrintTo(const CasoTabelas& caso, std::ostream* saida) {
    *saida << "'" << caso.tipoPgtoFechada << "'";
}

class InicioTabelasDoCliente : public InicioPedido, public ::testing::WithParamInterface<CasoTabelas> {};

TEST_P(InicioTabelasDoCliente, PorPrioridadeENomeComFiltroDeCondicao) {
    Carteira();
    const std::vector<TabelaPedido> tabelas =
        Carrega_tabela(banco, QStringLiteral("C1"), QLatin1String(GetParam().tipoPgtoFechada));
    EXPECT_EQ(Ids(tabelas), QLatin1String(GetParam().ids));
    for (const TabelaPedido& tabela : tabelas) {
        EXPECT_DOUBLE_EQ(tabela.VALOR_MINIMO, 150.5);
        // T1 has a null priority and T2 has 0, and both are read as 9999. That puts them behind T3
        // with 20, and the tie between them is settled by name: "NORMAL A" before "NORMAL B".
        EXPECT_DOUBLE_EQ(tabela.PRIORIDADE, tabela.TABELA_ID == QLatin1String("T3") ? 20 : 9999);
    }
}

// An empty condition and "A" let every table of C1 through. "P" and "V" keep the tables stored
// with that condition, and "X", which no table has, gives an empty list and not an error.
INSTANTIATE_TEST_SUITE_P(Casos, InicioTabelasDoCliente,
                         ::testing::Values(CasoTabelas{"", "T3,T1,T2"}, CasoTabelas{"A", "T3,T1,T2"},
                                           CasoTabelas{"P", "T3"}, CasoTabelas{"V", "T1,T2"},
                                           CasoTabelas{"X", ""}));

// The expected value is an index into the list, or -1 when no table is chosen.
struct CasoRegra {
    std::vector<double> prioridades; // of T1, T2, ... in the list's order
    const char* desejada;
    int escolhida;
};
void PrintTo(const CasoRegra& caso, std::ostream* saida) {
    for (double prioridade : caso.prioridades)
        *saida << prioridade << " ";
    *saida << caso.desejada;
}

// Needs no database: the rule works on a list built in memory, so it derives from the plain
// GoogleTest class.
class InicioRegraTabela : public ::testing::TestWithParam<CasoRegra> {};

TEST_P(InicioRegraTabela, EscolheTabela) {
    std::vector<TabelaPedido> tabelas;
    // Names the tables T1, T2 and so on by position. Just the id and the priority vary; the texts
    // stay empty and the minimum value is 0.
    for (std::size_t i = 0; i < GetParam().prioridades.size(); ++i)
        tabelas.push_back(
            {QStringLiteral("T%1").arg(i + 1), QString(), QString(), 0, GetParam().prioridades[i]});
    EXPECT_EQ(EscolheTabela(tabelas, QLatin1String(GetParam().desejada)), GetParam().escolhida);
}

// The list is walked from the front and the first table that is wanted or has a priority below 10
// is taken. With {9999, 5} and "T1" the walk ends at index 0 before it sees the 5; with "T9"
// nothing matches at index 0, so the 5 at index 1 is taken. An empty list gives -1.
INSTANTIATE_TEST_SUITE_P(Casos, InicioRegraTabela,
                         ::testing::Values(CasoRegra{{5, 9999}, "T2", 0},   // a mandatory table wins
                                           CasoRegra{{9.9, 9999}, "T2", 0}, //
                                           CasoRegra{{10, 9999}, "T2", 1},  // 10 is no longer mandatory
                                           CasoRegra{{9999, 5}, "T1", 0}, // the walk stops at the wanted one
                                           CasoRegra{{9999, 5}, "T9", 1}, //
                                           CasoRegra{{9999, 9999}, "T9", -1}, // remembered table gone
                                           CasoRegra{{9999, 9999}, "", -1},   // nothing remembered
                                           CasoRegra{{}, "T1", -1}));

// The first three fields are the inputs, the remembered CNPJ, the remembered table and the payment
// condition; the last two are the ids expected, empty for none.
struct CasoNovoPedido {
    const char* cnpj;
    const char* tabela;
    const char* tipoPgtoFechada;
    const char* cliente; // chosen CLIENTE_ID, "" for none
    const char* tabelaEscolhida;
};

void PrintTo(const CasoNovoPedido& caso, std::ostream* saida) {
    *saida << caso.cnpj << " " << caso.tabela << " '" << caso.tipoPgtoFechada << "'";
}

class InicioNovoPedido : public InicioPedido, public ::testing::WithParamInterface<CasoNovoPedido> {};

TEST_P(InicioNovoPedido, EscolheClienteETabelaLembrados) {
    Carteira();
    Pedido(7, "B"); // only status A is resumed
    const std::vector<ClientePedido> clientes = ClientesPedido(banco);
    const CasoNovoPedido& caso = GetParam();
    const EscolhaInicial escolha =
        EscolhePedidoInicial(banco, clientes, QLatin1String(caso.cnpj), QLatin1String(caso.tabela),
                             QLatin1String(caso.tipoPgtoFechada));
    EXPECT_FALSE(escolha.retomado);
    // Order 7 exists but SEQ_PEDIDO is empty, so numbering starts at 1, which is free. A new order
    // does not continue from the highest existing order.
    EXPECT_EQ(escolha.PedidoAtual, 1);
    EXPECT_EQ(ClienteEscolhido(escolha, clientes), QLatin1String(caso.cliente));
    EXPECT_EQ(TabelaEscolhida(escolha), QLatin1String(caso.tabelaEscolhida));
    // Price tables are loaded for a chosen customer; without one the list has to stay empty.
    if (escolha.cliente < 0) {
        EXPECT_TRUE(escolha.tabelas.empty());
    }
}

// The table is searched in the list already filtered by condition. For C1 with "V" that list is
// T1, T2, so a remembered T3 finds nothing and none is chosen. With "P" the list holds T3 alone,
// which is taken although T2 was remembered and its priority of 20 is not mandatory.
INSTANTIATE_TEST_SUITE_P(
    Casos, InicioNovoPedido,
    ::testing::Values(CasoNovoPedido{"11", "T2", "", "C1", "T2"}, // priorities 0 and null: the remembered one
                      CasoNovoPedido{"11", "T1", "", "C1", "T1"}, //
                      CasoNovoPedido{"22", "T1", "", "C2", "T5"}, // priority 5 wins over the remembered one
                      CasoNovoPedido{"11", "T9", "", "C1", ""},   // remembered table gone
                      CasoNovoPedido{"99", "T1", "", "", ""},     // remembered customer gone
                      CasoNovoPedido{"", "", "", "", ""},         // nothing remembered: not C4 without CNPJ
                      CasoNovoPedido{"33", "T1", "", "", ""},     // customer of a state ESTADOS lacks
                      CasoNovoPedido{"11", "T3", "V", "C1", ""},  // remembered table outside the condition
                      CasoNovoPedido{"11", "T2", "P", "C1", "T3"}) // a single table is chosen
);

// The remembered CNPJ 99 matches nobody, yet the only customer is chosen. There are two tables, so
// there the remembered T2 decides.
TEST_F(InicioPedido, UmSoClienteEEscolhidoQualquerQueSejaOLembrado) {
    Estado("SP");
    Cliente("C1", "ALFA", "11", "SP");
    Tabela("T1", "NORMAL A", "null", "V", {"C1"});
    Tabela("T2", "NORMAL B", "null", "V", {"C1"});
    const std::vector<ClientePedido> clientes = ClientesPedido(banco);
    const EscolhaInicial escolha =
        EscolhePedidoInicial(banco, clientes, QStringLiteral("99"), QStringLiteral("T2"), QString());
    EXPECT_EQ(ClienteEscolhido(escolha, clientes), QStringLiteral("C1"));
    EXPECT_EQ(TabelaEscolhida(escolha), QStringLiteral("T2"));
}

// With no customers there is nothing to choose, but the order still gets its number: 1 is taken by
// a finished order, so the result is 2.
TEST_F(InicioPedido, SemClientesNadaEscolhido) {
    Pedido(1, "B");
    const EscolhaInicial escolha =
        EscolhePedidoInicial(banco, {}, QStringLiteral("11"), QStringLiteral("T1"), QString());
    EXPECT_EQ(escolha.cliente, -1);
    EXPECT_TRUE(escolha.tabelas.empty());
    EXPECT_EQ(escolha.tabela, -1);
    EXPECT_EQ(escolha.PedidoAtual, 2);
}

// The first two fields are stored in the order to resume; the last two are what must be chosen
// from them.
struct CasoRetomado {
    const char* cliente;
    const char* tabela;
    const char* clienteEscolhido;
    const char* tabelaEscolhida;
};

void PrintTo(const CasoRetomado& caso, std::ostream* saida) {
    *saida << caso.cliente << " " << caso.tabela;
}

class InicioPedidoRetomado : public InicioPedido, public ::testing::WithParamInterface<CasoRetomado> {};

TEST_P(InicioPedidoRetomado, ComClienteTabelaEPedidoDoClienteProprios) {
    Carteira();
    // A finished order with a higher number that holds the remembered customer and table. Picking
    // it up, or falling back on the remembered values, would show as C2 and T5.
    Pedido(90, "B", "C2", "T5");
    Pedido(41, "A", GetParam().cliente, GetParam().tabela, "OC-77");
    const std::vector<ClientePedido> clientes = ClientesPedido(banco);
    // The remembered choices and the payment condition in force do not apply to the resumed order.
    const EscolhaInicial escolha = EscolhePedidoInicial(banco, clientes, QStringLiteral("22"),
                                                        QStringLiteral("T5"), QStringLiteral("V"));
    EXPECT_TRUE(escolha.retomado);
    // The resumed order keeps its own number; no new one is drawn.
    EXPECT_EQ(escolha.PedidoAtual, 41);
    EXPECT_EQ(escolha.PedidoCliente, QStringLiteral("OC-77"));
    EXPECT_EQ(ClienteEscolhido(escolha, clientes), QLatin1String(GetParam().clienteEscolhido));
    EXPECT_EQ(TabelaEscolhida(escolha), QLatin1String(GetParam().tabelaEscolhida));
}

// The order's T3 has condition P and would be dropped if the "V" passed in were applied. Mandatory
// priorities still count, so C2 gets T5 in place of the stored T1. For C3 the order is resumed
// with its number, but customer and table stay unchosen.
INSTANTIATE_TEST_SUITE_P(Casos, InicioPedidoRetomado,
                         ::testing::Values(CasoRetomado{"C1", "T3", "C1", "T3"}, // condition P kept
                                           CasoRetomado{"C1", "T2", "C1", "T2"},
                                           CasoRetomado{"C2", "T1", "C2", "T5"}, // priority 5 wins
                                           CasoRetomado{"C3", "T1", "", ""}));   // customer not offered

// The sequence values are one comma-separated text, where "null" inserts a row holding null and an
// empty text inserts no row.
struct CasoNumero {
    const char* seqPedido; // values for SEQ_PEDIDO
    std::vector<int> pedidos;
    int esperado;
};
void PrintTo(const CasoNumero& caso, std::ostream* saida) {
    *saida << "seq " << caso.seqPedido << ", pedidos " << caso.pedidos.size();
}

class InicioNumeroPedido : public InicioPedido, public ::testing::WithParamInterface<CasoNumero> {};

TEST_P(InicioNumeroPedido, ProximoPedido) {
    // Skipping empty parts matters for "", which would otherwise split into one empty value and
    // produce an invalid insert.
    for (const QString& valor :
         QString::fromLatin1(GetParam().seqPedido).split(QLatin1Char(','), Qt::SkipEmptyParts))
        Executa(QStringLiteral("insert into seq_pedido (pedido_id) values (%1)").arg(valor));
    // Finished orders are used on purpose: a number is taken whatever the order's status.
    for (int pedido : GetParam().pedidos)
        Pedido(pedido, "B");
    EXPECT_EQ(ProximoPedido(banco), GetParam().esperado);
}

// Counting starts one above the highest SEQ_PEDIDO value and moves on while the number belongs to
// an order. For "3,7,null" with orders 8, 9 and 11 the start is 8; 8 and 9 are taken, so 10 is
// returned, and 11 is never reached. With no value, or only null, the start is 1.
INSTANTIATE_TEST_SUITE_P(Casos, InicioNumeroPedido,
                         ::testing::Values(CasoNumero{"", {}, 1}, CasoNumero{"", {1}, 2},
                                           CasoNumero{"null", {}, 1}, CasoNumero{"3,7,null", {8, 9, 11}, 10},
                                           CasoNumero{"7", {3}, 8}));

TEST_F(InicioPedido, ListasDosFiltros) {
    int n = 0;
    // The names carry their own SQL quotes so that null can be inserted unquoted. They are decoded
    // as UTF-8 because of the accents.
    for (const char* nome : {"'Vitaminas'", "'Analgésicos'", "null", "'Antibióticos'"})
        Executa(QStringLiteral("insert into categoria (categoria_id, nome_categoria) values ('%1', %2)")
                    .arg(++n)
                    .arg(QString::fromUtf8(nome)));
    // This manufacturer has no product and must not be listed: the filter offers the names found
    // in the products.
    Executa(QStringLiteral(
        "insert into fabricante (fabricante_id, nome_fabricante) values ('F9', 'SEM PRODUTOS')"));
    n = 0;
    // EMS appears twice and one product has no name, so the list must merge repeats and leave null
    // out.
    for (const char* nome : {"'EMS'", "'ACHE'", "'EMS'", "null"})
        Executa(QStringLiteral("insert into produtos (produto_id, nome_fabricante) values ('P%1', %2)")
                    .arg(++n)
                    .arg(QLatin1String(nome)));
    EXPECT_EQ(CategoriasFiltro(banco),
              (QStringList{QStringLiteral("Analgésicos"), QStringLiteral("Antibióticos"),
                           QStringLiteral("Vitaminas")}));
    EXPECT_EQ(FabricantesFiltro(banco), (QStringList{QStringLiteral("ACHE"), QStringLiteral("EMS")}));
}

TEST_F(InicioPedido, CopiaItensPedidoParaOPedidoAberto) {
    // Holds the clock at a known time, which is the value expected for an item that has no
    // recording time of its own.
    RelogioTeste relogio(QDateTime(QDate(2026, 3, 2), QTime(9, 15)));
    for (const char* produto : {"P1", "P2", "P3"})
        Executa(
            QStringLiteral("insert into produtos (produto_id) values ('%1')").arg(QLatin1String(produto)));
    // P3 starts with values of its own, so a copy that reset products outside order 5 would be
    // noticed.
    Executa(
        QStringLiteral("update produtos set quantidade=4, tabela_promocional_id='K0' where produto_id='P3'"));
    // The empty combo mark has to arrive as null, and the null time has to be replaced by the
    // current time.
    Executa(QStringLiteral(
        "insert into pedido_item (pedido_id, produto_id, quantidade, tabela_promocional_id_combo, "
        "data_hora_gravacao) values (5, 'P1', 3, '', null)"));
    // Here both the combo mark and the time are filled, and they must be copied as they are.
    Executa(QStringLiteral(
        "insert into pedido_item (pedido_id, produto_id, quantidade, tabela_promocional_id_combo, "
        "data_hora_gravacao) values (5, 'P2', 6, 'K1', '2026-01-15 10:20:30')"));
    // Belongs to order 6. If the copy ignored the order number, P3 would end with 9 in place of 4.
    Executa(
        QStringLiteral("insert into pedido_item (pedido_id, produto_id, quantidade) values (6, 'P3', 9)"));
    // P4 has no row in the products, so this item must neither add one nor stop the copy.
    Executa(
        QStringLiteral("insert into pedido_item (pedido_id, produto_id, quantidade) values (5, 'P4', 1)"));

    CopiaItensPedido(banco, 5);

    // Read through another attachment: what it sees was committed.
    const QString outra = QStringLiteral("outra_leitura");
    {
        // The inner block ends the life of this handle before the connection is closed by name; Qt
        // expects no handle to be in use when a connection is removed.
        const QSqlDatabase leitura =
            ConexaoFirebird::Abre(outra, instalacao.Caminho(QStringLiteral("db/DB.FBD")));
        const QList<QVariantList> linhas =
            Linhas(leitura,
                   QStringLiteral("select produto_id, quantidade, tabela_promocional_id, data_hora_alteracao "
                                  "from produtos order by produto_id"));
        // Three rows means that P4 was not created, and it guards the indexing that follows.
        ASSERT_EQ(linhas.size(), 3);
        EXPECT_EQ(linhas[0][1].toInt(), 3);
        EXPECT_TRUE(linhas[0][2].isNull());
        EXPECT_EQ(linhas[0][3].toDateTime(), relogio.Agora());
        EXPECT_EQ(linhas[1][1].toInt(), 6);
        EXPECT_EQ(linhas[1][2].toString(), QStringLiteral("K1"));
        EXPECT_EQ(linhas[1][3].toDateTime(), QDateTime(QDate(2026, 1, 15), QTime(10, 20, 30)));
        EXPECT_EQ(linhas[2][1].toInt(), 4); // not a line of order 5
        EXPECT_EQ(linhas[2][2].toString(), QStringLiteral("K0"));
        EXPECT_TRUE(linhas[2][3].isNull());
    }
    ConexaoFirebird::Fecha(outra);
}

TEST_F(InicioPedido, CopiaQueFalhaAvisaENaoDeixaTransacaoAberta) {
    // Makes the copy fail at the read of its items.
    Executa(QStringLiteral("drop table pedido_item"));
    try {
        CopiaItensPedido(banco, 5);
        FAIL() << "copiou sem a tabela PEDIDO_ITEM";
    } catch (const Falha& falha) {
        EXPECT_TRUE(
            falha.Mensagem().startsWith(QStringLiteral("Não foi possível copiar os itens do pedido 5: ")))
            << falha.what();
    }
    // Starting a transaction serves as the probe: one left open on this connection by the failed
    // copy would make the call return false.
    EXPECT_TRUE(banco.transaction()) << "a transação da cópia ficou aberta";
    // Ends the transaction the probe has just opened, so the test does not leave one behind
    // itself.
    banco.rollback();
}

} // namespace
