/*
 * One test carries an order from step to step: the login queues a refresh, the refresh fills the
 * database, a customer and two products picked from it feed the form, and the saved order queues
 * its own upload. The fixture ties the home window's task queue to a context that names the
 * worker's connection and to the runners DespachaTarefa picks from. The queue moves through
 * explicit calls to Tick or EsvaziaFila, so the assertions look at a settled point between jobs.
 * Checks read through the home's connection while jobs write through the other, so they see
 * committed data only.
 */
#include "app/ui/HomeTeste.h"

#include "app/ui/RegistroTelas.h"
#include "order/ui/RegistroEmissaoPedido.h"
#include "order/ui/UEmissaoPedido.h"

#include "app/ui/ComunicacaoHome.h"
#include "app/ui/UConfInicio.h"
#include "db/ConexaoFirebird.h"
#include "order/ui/ConfiguracaoGrade.h"
#include "order/ui/EditorQuantidade.h"
#include "order/ui/GradeTextoVazio.h"
#include "order/ui/ModeloLinhasProduto.h"
#include "order/ui/PainelParcelas.h"
#include "screens/ui/ModeloItensPedido.h"
#include "screens/ui/ModeloPedidos.h"
#include "screens/ui/PainelItensPedido.h"
#include "screens/ui/RegistroPedidos.h"
#include "screens/ui/UPedidos.h"
#include "support/ServidorTeste.h"
#include "sync/CicloComunicacao.h"
#include "sync/ContextoComunicacao.h"
#include "sync/DespachoTarefas.h"
#include "sync/ExecutoresPrograma.h"
#include "sync/ui/PassosTela.h"

#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

using namespace orvik;
using namespace orvik::testes;

namespace {

// Abre, the context and Fecha must use this same name, as it is how the three refer to one
// connection.
const QString ConexaoTrabalhador = QStringLiteral("caminho_pedido_trabalhador");

// One order from the first start of a fresh program folder to its invoice in the orders list. The worker's
// jobs run on this thread over their own connection, through the same runners and steps the program uses;
// the devserver is real and its returns move only on command.
class CaminhoPedido : public HomeTeste {
protected:
    void SetUp() override {
        HomeTeste::SetUp();
        // The home opens screens by name, so both must be registered before AbrePedido or AbreTela
        // asks for them.
        RegistraEmissaoPedido();
        RegistraPedidos();
        // The base fixture leaves user 42 signed in; clearing it gives an installation without a
        // user, so the login in the test has to supply one.
        Executa(QStringLiteral("update parametros set usuario_id=null, nome_usuario=null"));
        // A second connection to the file the home already uses, possible only after the base
        // SetUp has put the database in place.
        ConexaoFirebird::Abre(ConexaoTrabalhador, instalacao.Caminho(QStringLiteral("db/DB.FBD")));
        ConfiguracaoInstalacao configuracao;
        configuracao.enderecoCentral = servidor.Base();
        configuracao.senhaCentral = QStringLiteral("demo-central");
        configuracao.senhaApi = QStringLiteral("demo-api");
        RegistraExecutoresPrograma(executores, QCoreApplication::applicationFilePath());
        // Built here and not as a plain member because it needs the home window, which does not
        // exist when the fixture is constructed. The context on the next line is built from it, so
        // it comes first.
        passos = std::make_unique<PassosTela>(AcoesDaHome(*home, &reinicio));
        contexto.reset(new ContextoComunicacao{ConexaoTrabalhador, home->Estado(), *passos, configuracao});
    }
    // Undoes SetUp in reverse: the context refers to the steps, and the steps act on the home
    // window, so both go before the base fixture destroys that window.
    void TearDown() override {
        contexto.reset();
        passos.reset();
        ConexaoFirebird::Fecha(ConexaoTrabalhador);
        // The registry outlives the test, and other tests in this process fill it with screens of
        // their own.
        TelasHome().clear();
        HomeTeste::TearDown();
    }

    // Runs the queued jobs as the worker would, one head at a time.
    void EsvaziaFila() {
        // A job can queue further jobs, so the queue is read again on each pass. The limit of 20
        // passes ends the loop when a job stays queued, and the check after it then prints the
        // names left over.
        for (int vez = 0; vez < 20 && !home->Estado().Tarefas().isEmpty(); ++vez)
            DespachaTarefa(*contexto, executores);
        EXPECT_TRUE(home->Estado().Tarefas().isEmpty()) << home->Estado().Tarefas().join(',').toStdString();
        QCoreApplication::processEvents();
    }
    // Finds a button by its exact caption, including any mnemonic mark, and gives null when none
    // matches. Inside the fixture this name hides the enum orvik::Botao, which is why the test
    // body writes that one in full.
    static QPushButton* Botao(QWidget& tela, const char* texto) {
        for (QPushButton* botao : tela.findChildren<QPushButton*>())
            if (botao->text() == QLatin1String(texto))
                return botao;
        return nullptr;
    }
    // Enters a quantity by real key presses, so the grid's own editor handling is exercised. It
    // returns void because the ASSERT macros need that; a failed one leaves this helper, not the
    // test that called it.
    void Digita(GradeTextoVazio* grade, const QString& produto, const QString& teclas) {
        auto* modelo = static_cast<ModeloLinhasProduto*>(grade->model());
        const int linha = modelo->LinhaDoProduto(produto);
        ASSERT_GE(linha, 0) << produto.toStdString();
        grade->setFocus();
        // The column position comes from the grid configuration, so the helper serves both the
        // search grid and the order grid.
        grade->setCurrentIndex(modelo->index(linha, modelo->Configuracao().Coluna(CampoProduto::QUANTIDADE)));
        for (const QChar tecla : teclas) {
            // The editor is looked up before each key because the cell may not have one yet. For
            // "24" on an idle cell, "2" goes to the grid, which opens the editor, and "4" goes to
            // that editor.
            if (auto* editor = qobject_cast<EditorQuantidade*>(grade->indexWidget(grade->currentIndex())))
                QTest::keyClick(editor, tecla.toLatin1());
            else
                QTest::keyClick(grade, tecla.toLatin1());
        }
        auto* editor = qobject_cast<EditorQuantidade*>(grade->indexWidget(grade->currentIndex()));
        ASSERT_TRUE(editor);
        // Return confirms the typed quantity; the events it queues are handled before the caller
        // reads the result.
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Null when the home did not open the form, since a cast of a null screen gives null.
    TFEmissaoPedido* AbrePedido() {
        home->NovoPedido();
        return qobject_cast<TFEmissaoPedido*>(home->Tela(QStringLiteral("EmissaoPedido")));
    }
    // Gives the saved lines as "product:quantity", such as "P1:24", ordered by product id so they
    // can be compared with a list in the same order.
    QStringList Linhas(qint64 pedidoId) const {
        QSqlQuery consulta(home->DM().conexao());
        EXPECT_TRUE(consulta.exec(QStringLiteral("select produto_id, quantidade from pedido_item where "
                                                 "pedido_id=%1 order by produto_id")
                                      .arg(pedidoId)));
        QStringList linhas;
        while (consulta.next())
            linhas << consulta.value(0).toString() + QLatin1Char(':') + consulta.value(1).toString();
        return linhas;
    }

    ServidorTeste servidor;
    ExecutoresTarefas executores;
    // The steps receive the address of this string, so it has to live longer than they do.
    QString reinicio;
    std::unique_ptr<PassosTela> passos;
    std::unique_ptr<ContextoComunicacao> contexto;
};

// The literal ids below rest on this order getting number 1 and its clone number 2. ASSERT guards
// the results that later steps build on; EXPECT lets the walk go on.
TEST_F(CaminhoPedido, DoPrimeiroInicioAoPedidoFaturadoNaListaEClonado) {
    // First start: the CNPJ typed in the first-configuration screen, then the login by it.
    home->show();
    home->Estado().AlteraConexao([&](DadosConexao& conexao) { conexao.EnderecoBase = servidor.Base(); });
    // Showing the home may already have opened this screen; a second one is not wanted, so it is
    // opened here only when absent.
    TFConfInicio* inicio = home->ConfInicio() ? home->ConfInicio() : home->AbreConfInicio();
    ASSERT_TRUE(inicio);
    inicio->Cnpj()->setFocus();
    // The field has an input mask, and typing starts at the cursor, so the cursor must stand at
    // the first position.
    inicio->Cnpj()->setCursorPosition(0);
    QTest::keyClicks(inicio->Cnpj(), QStringLiteral("11222333000181"));
    QTest::keyClick(inicio->Cnpj(), Qt::Key_Return);
    CicloComunicacao ciclo(*contexto, executores);
    ciclo.Tick();
    // A deferred deletion is not carried out by plain event processing outside a running event
    // loop. Sending it by hand lets the check below find the closed screen gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(home->Estado().Conexao().UsuarioSessao, QStringLiteral("1001"));
    EXPECT_FALSE(home->ConfInicio()) << mensageiro.Textos().join('|').toStdString();

    // The full refresh the login queued.
    EXPECT_TRUE(home->Estado().Tarefas().contains(QStringLiteral("AtualizaGeral")));
    EsvaziaFila();
    // Without customers the home refuses to open a new order.
    ASSERT_GT(Valor(QStringLiteral("select count(*) from clientes")).toInt(), 0);

    // A customer with a price table holding two products in stock.
    QSqlQuery escolha(home->DM().conexao());
    // The subquery counts items with a price and a bar code; "> 1" ensures that the product query
    // below, which filters the same way, can find two. The ordering makes the choice repeatable.
    ASSERT_TRUE(escolha.exec(QStringLiteral(
        "select first 1 c.cnpj, t.tabela_id from clientes c join tabela_preco_cliente t on "
        "t.cliente_id=c.cliente_id where (select count(*) from tabela_preco_item i join produtos p on "
        "p.produto_id=i.produto_id where i.tabela_id=t.tabela_id and i.preco>0 and p.codigo_barra<>'') > 1 "
        "order by c.cliente_id, t.tabela_id")));
    ASSERT_TRUE(escolha.next());
    const QString cnpj = escolha.value(0).toString();
    const QString tabela = escolha.value(1).toString();
    QSqlQuery produtos(home->DM().conexao());
    ASSERT_TRUE(produtos.exec(QStringLiteral("select first 2 p.produto_id, p.codigo_barra, "
                                             "coalesce(p.embalagem_padrao, 1) from tabela_preco_item i join "
                                             "produtos p on p.produto_id=i.produto_id where i.tabela_id='%1' "
                                             "and i.preco>0 and p.codigo_barra<>'' order by p.produto_id")
                                  .arg(tabela)));
    // Product id and pack size, with a missing, zero or negative size taken as 1 so that the typed
    // quantities stay positive.
    QList<std::pair<QString, int>> escolhidos;
    while (produtos.next())
        escolhidos.append({produtos.value(0).toString(), qMax(1, produtos.value(2).toInt())});
    ASSERT_EQ(escolhidos.size(), 2);
    // The form takes its customer and price table from this file when it opens, so it must be
    // written before AbrePedido.
    instalacao.EscreveArquivo(QStringLiteral("Config.ini"),
                              "[Padrao]\nCNPJ=" + cnpj.toUtf8() + "\nTabela=" + tabela.toUtf8() + "\n");

    // "Novo Pedido", both quantities typed in the search grid, the first changed in the order grid.
    mensageiro.respostas.clear();
    TFEmissaoPedido* pedido = AbrePedido();
    ASSERT_TRUE(pedido);
    ASSERT_TRUE(pedido->Cliente());
    EXPECT_EQ(pedido->Cliente()->CNPJ, cnpj);
    // Quantities are whole packs: a pack of 6 is typed as 12. The search runs first because Digita
    // needs the product to have a row in the grid.
    for (const auto& [produto, caixa] : escolhidos) {
        pedido->Pesquisa()->setText(produto);
        QTest::keyClick(pedido->Pesquisa(), Qt::Key_Return);
        Digita(pedido->GradePesquisa(), produto, QString::number(caixa * 2));
    }
    pedido->AtualizarPedidos();
    // Four packs replace the two typed before, so with a pack of 6 the line goes from 12 to 24 and
    // the second product keeps its two packs.
    Digita(pedido->GradePedido(), escolhidos[0].first, QString::number(escolhidos[0].second * 4));
    EXPECT_TRUE(mensageiro.mensagens.isEmpty()) << mensageiro.Textos().join('|').toStdString();

    // Instalments: one at 28 days.
    pedido->Parcelas()->Parcela(0)->setFocus(Qt::TabFocusReason);
    // Selecting the content makes the typed 28 replace what is there; the Tab afterwards leaves
    // the field as a user would.
    pedido->Parcelas()->Parcela(0)->selectAll();
    QTest::keyClicks(pedido->Parcelas()->Parcela(0), QStringLiteral("28"));
    QTest::keyClick(pedido->Parcelas()->Parcela(0), Qt::Key_Tab);

    // "Finalizar": save, then send.
    mensageiro.mensagens.clear();
    // One yes for the save question and one for the send question. The recorded messages were
    // emptied just before, so entry 0 below is the save question.
    mensageiro.respostas = {orvik::Botao::Sim, orvik::Botao::Sim};
    QPushButton* finalizar = Botao(*pedido, "Finalizar");
    ASSERT_TRUE(finalizar);
    QTest::mouseClick(finalizar, Qt::LeftButton);
    ASSERT_EQ(mensageiro.Textos().value(0), QStringLiteral("Deseja gravar o pedido.:1?"));
    // The first line must hold the quantity changed in the order grid, not the one from the
    // search. The products were picked in id order, which is the order Linhas returns.
    const QStringList linhas = {
        escolhidos[0].first + QLatin1Char(':') + QString::number(escolhidos[0].second * 4),
        escolhidos[1].first + QLatin1Char(':') + QString::number(escolhidos[1].second * 2)};
    EXPECT_EQ(Linhas(1), linhas);
    // Status C marks an order still waiting to be sent; the upload and the returns change things
    // from here.
    EXPECT_EQ(Valor(QStringLiteral("select status from pedido where pedido_id=1")).toString(),
              QStringLiteral("C"));
    EXPECT_EQ(Valor(QStringLiteral("select prazo1 from pedido where pedido_id=1")).toString().trimmed(),
              QStringLiteral("28"));
    // Pending events run first, then the deletions they may have asked for, so a form closed by
    // the save is gone before the jobs start.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The upload: the server holds the order once.
    ASSERT_TRUE(home->Estado().Tarefas().contains(QStringLiteral("EnviaPedidos")));
    EsvaziaFila();
    const QJsonArray recebidos = servidor.Controle("GET", QStringLiteral("/controle/pedidos"))
                                     .value(QLatin1String("Pedidos"))
                                     .toArray();
    // Two different repeats are ruled out: the size would show a second entry for the order, and
    // Envios a second sending of the same entry.
    ASSERT_EQ(recebidos.size(), 1);
    EXPECT_EQ(recebidos.at(0).toObject().value(QLatin1String("Envios")).toInt(), 1);
    // JSON numbers arrive as double, so the value is converted before it is compared with the
    // local column. This number ties the local order to the server's one.
    const qint64 numeroServidor =
        static_cast<qint64>(recebidos.at(0).toObject().value(QLatin1String("PedidoServidor")).toDouble());
    EXPECT_EQ(Valor(QStringLiteral("select pedido_servidor from pedido where pedido_id=1")).toLongLong(),
              numeroServidor);

    // The distributor invoices it with the second line served short; the returns job applies it.
    servidor.Controle("POST", QStringLiteral("/controle/retornos/avanca"), {{"Passos", 2}});
    // No cycle ticks at this point, so the test queues the returns job itself once the server has
    // moved on.
    home->Estado().AdicionaTarefa(QStringLiteral("BuscaRetornos"));
    EsvaziaFila();
    EXPECT_EQ(Valor(QStringLiteral("select status from pedido where pedido_id=1")).toString(),
              QStringLiteral("G"));

    // The orders list.
    home->AbreTela(QStringLiteral("Pedidos"));
    auto* lista = qobject_cast<TFPedidos*>(home->Tela(QStringLiteral("Pedidos")));
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->Modelo()->rowCount(), 1);
    const QModelIndex linha = lista->Modelo()->index(0, 0);
    EXPECT_EQ(linha.siblingAtColumn(ModeloPedidos::Situacao).data().toString(), QStringLiteral("Faturado"));
    EXPECT_EQ(linha.siblingAtColumn(ModeloPedidos::PedidoDistribuidora).data().toString(),
              QStringLiteral("DV%1").arg(numeroServidor));
    // The expected text is formatted from the stored total with the default locale and two
    // decimals, so the comparison holds under different regional settings.
    const QString totalRetorno = QLocale().toString(
        Valor(QStringLiteral("select total_liquido_retorno from pedido where pedido_id=1")).toDouble(), 'f',
        2);
    EXPECT_FALSE(totalRetorno.isEmpty());
    EXPECT_EQ(linha.siblingAtColumn(ModeloPedidos::TotalLiquidoRetorno).data().toString(), totalRetorno);
    lista->Arvore()->expand(linha);
    // The panel is asked for by order number 1, while the order's row in the list is 0.
    PainelItensPedido* itens = lista->Itens(1);
    ASSERT_TRUE(itens);
    ASSERT_EQ(itens->Modelo()->rowCount(), 2);
    // A short line is recognised by either of two background colours, and a fully served line must
    // have no colour at all. Exactly one short line is expected, without fixing which row shows
    // it.
    int curtas = 0;
    for (int i = 0; i < 2; ++i) {
        const QColor cor = itens->Modelo()
                               ->index(i, ModeloItensPedido::QuantidadeRetorno)
                               .data(Qt::BackgroundRole)
                               .value<QColor>();
        if (cor == QColor(255, 117, 117) || cor == QColor(255, 228, 149))
            ++curtas;
        else
            EXPECT_FALSE(cor.isValid()) << i;
    }
    EXPECT_EQ(curtas, 1);

    // "Clonar Pedido": the form opens with the same lines under a new number.
    lista->Arvore()->setCurrentIndex(linha);
    mensageiro.mensagens.clear();
    mensageiro.respostas = {orvik::Botao::Sim};
    // The action works on the tree's current row, which was set just above.
    lista->AcaoClonar()->trigger();
    EXPECT_EQ(mensageiro.Textos().value(0), QStringLiteral("Deseja cloar o pedido.:1?"));
    QCoreApplication::processEvents();
    auto* clone = qobject_cast<TFEmissaoPedido*>(home->Tela(QStringLiteral("EmissaoPedido")));
    ASSERT_TRUE(clone);
    // The clone takes the next number, and the check after it shows that the invoiced order keeps
    // its status.
    EXPECT_EQ(clone->PedidoAtual(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select status from pedido where pedido_id=1")).toString(),
              QStringLiteral("G"));
    // Read from the form's model, as the clone need not be saved yet. The quantities are the ones
    // ordered, not the shorter ones returned, and sorting removes the form's own line order from
    // the comparison.
    QStringList noFormulario;
    for (const auto& l : clone->ModeloPedido()->Linhas())
        noFormulario << l->PRODUTO_ID + QLatin1Char(':') + QString::number(l->QUANTIDADE.value_or(0));
    noFormulario.sort();
    EXPECT_EQ(noFormulario, linhas);
}

} // namespace
