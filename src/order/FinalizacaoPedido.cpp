/*
 * Takes the open order from the form to the database and, if the user wishes, queues it for
 * sending. The form and the instalment panel are reached only through callbacks, which first bring
 * their fields up to date; the order is then copied and checked, the user answers two questions,
 * and the copy is saved. Each refusal before the save leaves the form open. The sequence matters,
 * because later steps read what earlier ones have refreshed.
 */
#include "order/FinalizacaoPedido.h"

#include "app/Falha.h"
#include "app/Mensageiro.h"
#include "app/ParametrosTrabalho.h"
#include "app/ValoresEntregaPedido.h"
#include "db/LeituraLocal.h"
#include "order/AtualizacaoTotais.h"
#include "order/TotaisPedido.h"
#include "platform/Relogio.h"
#include "sync/EstadoComunicacao.h"

#include <QSqlDatabase>

namespace orvik {

FinalizacaoPedido::FinalizacaoPedido(QString nomeConexao, Mensageiro& mensageiro, EstadoComunicacao& estado,
                                     AtualizacaoTotais& totais, FormularioFinalizacao formulario,
                                     PrazosGravacao prazos)
    : nomeConexao_(std::move(nomeConexao)), mensageiro_(mensageiro), estado_(estado), totais_(totais),
      formulario_(std::move(formulario)), prazos_(std::move(prazos)) {}

// The result is always false, so a failing check can show its warning and refuse the order in one
// return statement.
bool FinalizacaoPedido::Aviso(const QString& texto) {
    mensageiro_.ExibirMensagem(texto, TipoMensagem::Aviso, Botao::Fechar, Botao::Fechar);
    return false;
}

// An order is saved only on data refreshed today; otherwise the refresh is queued and the order waits.
bool FinalizacaoPedido::DadosDeHoje() {
    QDateTime atualizacao;
    {
        // The inner block ends the read before the refresh is queued. The false argument asks for
        // the connection without opening it.
        LeituraLocal leitura(QSqlDatabase::database(nomeConexao_, false),
                             QStringLiteral("select data_hora_atualizacao from parametros"), {},
                             QStringLiteral("Erro ao ler a data da última atualização"));
        if (leitura.Proxima())
            atualizacao = leitura.Valor(0).toDateTime();
    }
    // A missing row or a null date is invalid and counts as stale. Only the day is compared, so a
    // refresh at any hour of today is enough.
    if (atualizacao.isValid() && atualizacao.date() >= Relogio::Atual().Agora().date())
        return true;
    estado_.AdicionaTarefa(QStringLiteral("AtualizaGeral"));
    return Aviso(
        QStringLiteral("Antes de gravar este pedido, precisamos atualizar os dados!\rFique tranquilo seu "
                       "pedido ficará salvo, assim que finalizar,\rlembre-se de conferir os preços, "
                       "algum item pode ter sido alterado!"));
}

// Stops at the first failed rule, so the user sees one problem at a time, except that all the
// instalment-average warnings are shown together.
bool FinalizacaoPedido::PassaVerificacoes(const PedidoParaGravar& pedido, double minimo) {
    const double totalPedido = pedido.somas[SomaTotalLiquido];
    const double totalDisp = pedido.somas[SomaTotalLiqEstoque];
    const double jaPedido = totais_.ValorJaPedido();
    if (totalPedido <= 0) {
        mensageiro_.ExibirMensagem(QStringLiteral("Nenhum produto foi inserido no pedido!"),
                                   TipoMensagem::Informacao, Botao::Fechar, Botao::Fechar);
        return false;
    }
    const QStringList avisosPrazo = prazos_.avisosPrazoExcedido();
    if (!avisosPrazo.isEmpty()) {
        for (const QString& aviso : avisosPrazo)
            Aviso(aviso);
        prazos_.focaPrimeiraParcela();
        return false;
    }
    // What was already ordered counts towards the minimum: with a minimum of 300 and 100 already
    // ordered, a total of 200 passes.
    if (minimo > totalPedido + jaPedido)
        return Aviso(
            QStringLiteral("O total do pedido, não atingiu o valor mínimo.\rValor mínimo do pedido R$ ") +
            FormataMoeda(minimo) + QStringLiteral(".\rValor do pedido R$ ") + FormataMoeda(totalPedido) +
            QLatin1Char('.'));
    // Repeats the test with the part in stock. With the same 300 and 100, a total of 250 of which
    // 150 is in stock passes the first test, 350 against 300, but fails here with 250.
    if (minimo > totalDisp + jaPedido)
        return Aviso(
            QStringLiteral("O total pedido atingiu o valor mínimo, mas alguns produtos estão com estoque "
                           "zerado ou baixo.\rValor mínimo do pedido R$ ") +
            FormataMoeda(minimo) + QStringLiteral(".\rValor do pedido com estoque  R$ ") +
            FormataMoeda(totalDisp) + QLatin1Char('.'));
    const QString avisoParcela = prazos_.avisoValorMinimoParcela(totalPedido);
    if (!avisoParcela.isEmpty())
        return Aviso(avisoParcela);
    return true;
}

bool FinalizacaoPedido::Finalizar() {
    prazos_.passaPelosCampos();
    PedidoParaGravar pedido;
    try {
        // Must come before PassaVerificacoes, which reads this value through ValorJaPedido.
        totais_.RecalculaValorJaPedido();
        prazos_.completaQtd();
        // When there is no minimum, 0 stands in for it.
        const double minimo = ValorMinimoPedido(Trabalho(), formulario_.tabela()).value_or(0.0);
        formulario_.validaCombosInseridos();
        formulario_.atualizarPedidos();
        formulario_.processaEventos();
        prazos_.verificaPrazo();
        formulario_.processaEventos();
        if (!DadosDeHoje())
            return false;
        // Copied only after the steps above have updated the form; changes made to the form from
        // here on would not reach the save.
        pedido = formulario_.pedido();
        if (!PassaVerificacoes(pedido, minimo))
            return false;
    } catch (const Falha& falha) {
        mensageiro_.ExibirErro(falha.Mensagem());
        return false;
    }

    const QString numero = QString::number(pedido.pedidoId);
    // Declining here abandons the save. Declining the next question does not: the order is still
    // saved, with status "B" instead of "C".
    if (mensageiro_.ExibirMensagem(QStringLiteral("Deseja gravar o pedido.:") + numero + QLatin1Char('?'),
                                   TipoMensagem::Confirmacao, Botao::Sim | Botao::Nao,
                                   Botao::Sim) != Botao::Sim)
        return false;
    const bool enviar = mensageiro_.ExibirMensagem(
                            QStringLiteral("Enviar o pedido.:") + numero + QLatin1Char('?'),
                            TipoMensagem::Confirmacao, Botao::Sim | Botao::Nao, Botao::Sim) == Botao::Sim;
    pedido.status = enviar ? QStringLiteral("C") : QStringLiteral("B");
    // The form leaves these fields for this point, so the instalments, the note and the time are
    // those at the moment of saving.
    pedido.prazos = prazos_.parcelas();
    pedido.obsCliente = EntregaPedido().ObsClientePedido;
    pedido.agora = Relogio::Atual().Agora();
    // A failed save is reported as text, not as an exception. Returning here keeps the form open
    // and the customer's note in place for another try.
    const QString erro = GravaPedido(QSqlDatabase::database(nomeConexao_, false), pedido);
    if (!erro.isEmpty()) {
        mensageiro_.ExibirErro(erro);
        return false;
    }
    // Only a committed order is sent.
    if (enviar)
        estado_.AdicionaTarefa(QStringLiteral("EnviaPedidos"));
    // Cleared only after a successful save, so the note does not carry over to the next order.
    EntregaPedido().ObsClientePedido.clear();
    formulario_.fecha();
    return true;
}

} // namespace orvik
