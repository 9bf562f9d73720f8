/*
 * Saves a whole order and clears the open order it came from. GravaPedido opens the write
 * transaction and hands Grava a Gravacao, through which every statement passes so that it is
 * counted, reported and, on failure, turned into a Falha. That exception ends Grava at the failed
 * statement, and its message becomes the result of the transaction's function, where an empty text
 * means success. Grava's order matters: the header takes a setting from PARAMETROS that a later
 * statement resets. Once the transaction is over, the cached views of the open order, and if
 * needed of the catalogue, are invalidated.
 */
#include "order/GravacaoPedido.h"

#include "app/Falha.h"
#include "db/InvalidacaoCatalogo.h"
#include "db/InvalidacaoPedidoAberto.h"
#include "db/MensagemBanco.h"
#include "db/TransacaoEscrita.h"
#include "order/Arredondamento.h"
#include "order/ProdutosBloqueados.h"

#include <QSqlQuery>
#include <QVariant>

namespace orvik {

namespace {

// The columns of the header that both the insert of a new order and the update of a reopened one write.
const char* const kColunasCabecalho[] = {"cliente_id",
                                         "cnpj",
                                         "razao_social",
                                         "tabela_id",
                                         "nome_tabela",
                                         "data_pedido",
                                         "data_hora_alteracao",
                                         "status",
                                         "prazo1",
                                         "prazo2",
                                         "prazo3",
                                         "prazo4",
                                         "prazo5",
                                         "prazo6",
                                         "prazo7",
                                         "prazo8",
                                         "prazo9",
                                         "prazo10",
                                         "prazo11",
                                         "prazo12",
                                         "pedido_cliente",
                                         "obs_cliente",
                                         "total_liquido",
                                         "total_liquido_estoque",
                                         "total_st",
                                         "status_retorno",
                                         "alterando"};

// Placed in the SQL text as a subquery, not bound as a value, so the database reads it at the
// moment the header is written.
const QString kAutenticacao = QStringLiteral("(select first 1 autenticacao from parametros)");

// Lives for a single save, so its count starts again at each one. It keeps only a reference to the
// callback, which must outlive it.
class Gravacao final {
public:
    Gravacao(QSqlDatabase banco, const AcompanhamentoGravacao& acompanhamento)
        : banco_(std::move(banco)), acompanhamento_(acompanhamento) {}

    QSqlQuery Prepara(const QString& sql) {
        QSqlQuery comando(banco_);
        if (!comando.prepare(sql))
            throw Falha(MensagemBanco(comando.lastError()));
        return comando;
    }
    // The count moves only after a statement succeeds, so the callback hears of finished work. A
    // failed statement throws before it is counted. The test on the callback matters because
    // calling an empty std::function throws.
    void Executa(QSqlQuery& comando) {
        if (!comando.exec())
            throw Falha(MensagemBanco(comando.lastError()));
        ++comandos_;
        if (acompanhamento_)
            acompanhamento_(comandos_);
    }
    void Executa(const QString& sql, const QVariantHash& parametros = {}) {
        QSqlQuery comando = Prepara(sql);
        for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
            comando.bindValue(it.key(), it.value());
        Executa(comando);
    }
    // A lookup changes nothing, so it is neither counted nor reported.
    bool Existe(const QString& sql, const QVariantHash& parametros) {
        QSqlQuery consulta = Prepara(sql);
        for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
            consulta.bindValue(it.key(), it.value());
        if (!consulta.exec())
            throw Falha(MensagemBanco(consulta.lastError()));
        return consulta.next();
    }

private:
    QSqlDatabase banco_;
    const AcompanhamentoGravacao& acompanhamento_;
    int comandos_ = 0;
};

// A value as "#####0.00" shows it, read back.
double Lido(double valor) {
    return Arredonda2(valor);
}

// Holds one value for each name in kColunasCabecalho, plus :pedido_id. The insert and the update
// both bind this same set, so a column added to that list needs its value here, and a value with
// no placeholder in either statement has no place here. The ST total is stored as 0 when the
// customer does not pay it, as GravaItens does with the lines.
QVariantHash ValoresCabecalho(const PedidoParaGravar& pedido) {
    QVariantHash valores{
        {QStringLiteral(":cliente_id"), pedido.cliente.CLIENTE_ID},
        {QStringLiteral(":cnpj"), pedido.cliente.CNPJ},
        {QStringLiteral(":razao_social"), pedido.cliente.RAZAO_SOCIAL},
        {QStringLiteral(":tabela_id"), pedido.tabela.TABELA_ID},
        {QStringLiteral(":nome_tabela"), pedido.tabela.NOME_TABELA},
        {QStringLiteral(":data_pedido"), pedido.agora.date()},
        {QStringLiteral(":data_hora_alteracao"),
         pedido.agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))},
        {QStringLiteral(":status"), pedido.status},
        {QStringLiteral(":pedido_cliente"), pedido.pedidoCliente},
        {QStringLiteral(":obs_cliente"), pedido.obsCliente},
        {QStringLiteral(":total_liquido"), Lido(pedido.somas[SomaTotalLiquido])},
        {QStringLiteral(":total_liquido_estoque"), Lido(pedido.somas[SomaTotalLiqEstoque])},
        {QStringLiteral(":total_st"), pedido.cliente.PagaSt() ? Lido(pedido.somas[SomaTotalSt]) : 0.0},
        {QStringLiteral(":status_retorno"), QStringLiteral("P")},
        {QStringLiteral(":alterando"), QStringLiteral("S")},
        {QStringLiteral(":pedido_id"), pedido.pedidoId},
    };
    // The array counts from 0 and the columns from 1: prazos[0] goes to :prazo1 and prazos[11] to
    // :prazo12.
    for (std::size_t i = 0; i < pedido.prazos.size(); ++i)
        valores.insert(QStringLiteral(":prazo%1").arg(i + 1), pedido.prazos[i]);
    return valores;
}

// Builds the column list and the value list side by side; each addition to one needs its
// counterpart at the same place in the other.
QString InsercaoCabecalho() {
    QStringList colunas{QStringLiteral("pedido_id")};
    QStringList valores{QStringLiteral(":pedido_id")};
    for (const char* coluna : kColunasCabecalho) {
        colunas << QLatin1String(coluna);
        valores << QLatin1Char(':') + QLatin1String(coluna);
    }
    // Of these three, the update of a reopened order rewrites only autenticacao; fechada and
    // pedido_distribuidora keep what the first save gave them.
    colunas << QStringLiteral("autenticacao") << QStringLiteral("fechada")
            << QStringLiteral("pedido_distribuidora");
    // These are SQL expressions, so they go in without placeholders. The case has no else: fechada
    // stays null unless promocao_fechada is 'S' at this moment.
    valores << kAutenticacao
            << QStringLiteral("(select first 1 case when promocao_fechada='S' then 'S' end from parametros)")
            << QStringLiteral("'0'");
    return QStringLiteral("insert into pedido (") + colunas.join(QLatin1Char(',')) +
           QStringLiteral(") values (") + valores.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Uses the same placeholder names as the insert, giving "cliente_id=:cliente_id,cnpj=:cnpj" and so
// on, so that ValoresCabecalho fits both.
QString AlteracaoCabecalho() {
    QStringList atribuicoes;
    for (const char* coluna : kColunasCabecalho)
        atribuicoes << QLatin1String(coluna) + QStringLiteral("=:") + QLatin1String(coluna);
    atribuicoes << QStringLiteral("autenticacao=") + kAutenticacao;
    return QStringLiteral("update pedido set ") + atribuicoes.join(QLatin1Char(',')) +
           QStringLiteral(" where pedido_id=:pedido_id");
}

void GravaItens(Gravacao& gravacao, const PedidoParaGravar& pedido) {
    // Prepared once and executed for each line. Every placeholder is bound again in the loop, so
    // nothing carries over from the previous line.
    QSqlQuery item = gravacao.Prepara(QStringLiteral(
        "insert into pedido_item (pedido_id, produto_id, tabela_id, quantidade, preco_venda, desconto, "
        "preco_liquido, total_liquido, tabela_promocional_id, tabela_promocional_id_combo, "
        "data_hora_alteracao, data_hora_gravacao, valor_st, total_st, bloqueado) values (:pedido_id, "
        ":produto_id, :tabela_id, :quantidade, :preco_venda, :desconto, :preco_liquido, :total_liquido, "
        ":tabela_promocional_id, :tabela_promocional_id_combo, :data_hora_alteracao, :data_hora_gravacao, "
        ":valor_st, :total_st, 'N')"));
    const bool st = pedido.cliente.PagaSt();
    const QString agora = pedido.agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    for (const LinhaProduto& linha : pedido.linhas) {
        item.bindValue(QStringLiteral(":pedido_id"), pedido.pedidoId);
        item.bindValue(QStringLiteral(":produto_id"), linha.PRODUTO_ID);
        item.bindValue(QStringLiteral(":tabela_id"), pedido.tabela.TABELA_ID);
        // A line without a quantity is written with 0, not null.
        item.bindValue(QStringLiteral(":quantidade"), linha.QUANTIDADE.value_or(0));
        item.bindValue(QStringLiteral(":preco_venda"), Lido(linha.PRECO));
        item.bindValue(QStringLiteral(":desconto"), Lido(linha.DESCONTO));
        item.bindValue(QStringLiteral(":preco_liquido"), Lido(linha.PRECO_LIQUIDO));
        item.bindValue(QStringLiteral(":total_liquido"), Lido(linha.TOTAL_LIQUIDO));
        item.bindValue(QStringLiteral(":tabela_promocional_id"), linha.TABELA_PROMOCIONAL_ID);
        item.bindValue(QStringLiteral(":tabela_promocional_id_combo"), linha.TABELA_PROMOCIONAL_ID_COMBO);
        // The save's moment, the same for all lines; the moment each line was last changed goes to
        // data_hora_gravacao below.
        item.bindValue(QStringLiteral(":data_hora_alteracao"), agora);
        // An invalid moment is bound as a typed null, so the column is left empty but the driver
        // still knows its type.
        item.bindValue(QStringLiteral(":data_hora_gravacao"),
                       linha.DATA_HORA_ALTERACAO.isValid() ? QVariant(linha.DATA_HORA_ALTERACAO)
                                                           : QVariant(QMetaType(QMetaType::QDateTime)));
        item.bindValue(QStringLiteral(":valor_st"), st ? Lido(linha.VALOR_ST) : 0.0);
        item.bindValue(QStringLiteral(":total_st"), st ? Lido(linha.TOTAL_ST) : 0.0);
        // Each line counts as one statement. A new order with 3 lines reports 8 in all: 3 lines,
        // the header and the 4 updates that follow it in Grava. A reopened one reports 9, with the
        // delete.
        gravacao.Executa(item);
    }
}

void Grava(Gravacao& gravacao, const PedidoParaGravar& pedido) {
    const QVariantHash id{{QStringLiteral(":pedido_id"), pedido.pedidoId}};
    // An order reopened for editing is already there: its header is updated and its old lines replaced.
    const bool reaberto = gravacao.Existe(QStringLiteral("SELECT * FROM PEDIDO WHERE PEDIDO_ID=:PEDIDO_ID"),
                                          {{QStringLiteral(":PEDIDO_ID"), pedido.pedidoId}});
    // All old lines go, not just the changed ones: GravaItens only inserts, so any left behind
    // would stay beside the new ones.
    if (reaberto)
        gravacao.Executa(QStringLiteral("delete from pedido_item where pedido_id=:pedido_id "), id);
    GravaItens(gravacao, pedido);
    // Must come before PARAMETROS is reset below: the insert copies promocao_fechada into the
    // header's fechada, and after the reset it would always find 'N'.
    gravacao.Executa(reaberto ? AlteracaoCabecalho() : InsercaoCabecalho(), ValoresCabecalho(pedido));

    // Only the rows it changes: over the whole catalogue it rewrote every product at each save.
    gravacao.Executa(
        QStringLiteral("update produtos set quantidade=null,bloqueado='N',tabela_promocional_id= null "
                       "where quantidade is not null or bloqueado is distinct from 'N' or "
                       "tabela_promocional_id is not null"));
    gravacao.Executa(QStringLiteral(
        "update parametros set promocao_fechada='N', tipo_pgto_fechada=null, tabela_id_fechada=null"));
    gravacao.Executa(pedido.pedidoId == 1
                         ? QStringLiteral("insert into seq_pedido( pedido_id) values(:pedido_id)")
                         : QStringLiteral("update seq_pedido set pedido_id=:pedido_id "),
                     id);
    // The header was written with alterando 'S'; this last step turns it to 'N' once everything
    // else has gone through.
    gravacao.Executa(QStringLiteral("update pedido set alterando=:alterando where pedido_id=:pedido_id"),
                     {{QStringLiteral(":alterando"), QStringLiteral("N")},
                      {QStringLiteral(":pedido_id"), pedido.pedidoId}});
}

} // namespace

QString GravaPedido(QSqlDatabase banco, const PedidoParaGravar& pedido,
                    const AcompanhamentoGravacao& acompanhamento) {
    bool desbloqueia = false;
    const QString erro = EscreveEmTransacao(banco, [&] {
        // Asked before Grava runs, because its update of PRODUTOS sets every bloqueado to 'N' and
        // the answer would be lost.
        desbloqueia = HaProdutoBloqueado(banco);
        Gravacao gravacao(banco, acompanhamento);
        // Only Falha becomes a returned message; any other exception goes on to the caller of this
        // function.
        try {
            Grava(gravacao, pedido);
        } catch (const Falha& falha) {
            return falha.Mensagem();
        }
        return QString();
    });
    // Done whether or not the save succeeded; after a failure it only costs a new read.
    InvalidaPedidoAberto(); // a saved order leaves PRODUTOS without quantities
    // The catalogue is reread only when the save may have cleared blocked products, so an ordinary
    // save does not discard its cached data.
    if (desbloqueia)
        InvalidaCatalogo();
    return erro;
}

} // namespace orvik
