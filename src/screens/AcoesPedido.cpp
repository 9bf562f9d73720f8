/*
 * Carries out the order list's actions: edit, clone, delete, remove from the list, and ask for
 * returns. Edit and clone first make sure that no other order is open, either as a row with status
 * 'A' or as quantities in the products table. They then copy the order's items, leave its header
 * values in the shared EntregaPedido object and open the form, in that order. Database failures
 * are thrown as Falha, while a refusal or a "no" from the user simply ends the action.
 */
#include "screens/AcoesPedido.h"

#include "app/Falha.h"
#include "app/Mensageiro.h"
#include "app/ValoresEntregaPedido.h"
#include "db/MensagemBanco.h"
#include "db/TransacaoEscrita.h"
#include "order/InicioPedido.h"
#include "screens/ListaPedidos.h"
#include "sync/EstadoComunicacao.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace orvik {

namespace {

// Two markers filled in turn: the question and then the number. With "Deseja excluir o pedido.:"
// and 12 the result is "Deseja excluir o pedido.:12?".
const QString TextoNumero = QStringLiteral("%1%2?");

// Returns an executed query that stands before its first row, so callers must call next() before
// reading a value. Being forward-only, it can be walked once. Prepare and execute errors both
// become a Falha.
QSqlQuery Le(const QSqlDatabase& banco, const QString& sql, int pedidoId = 0) {
    QSqlQuery consulta(banco);
    consulta.setForwardOnly(true);
    if (!consulta.prepare(sql))
        throw Falha(QStringLiteral("Não foi possível ler o pedido: ") + MensagemBanco(consulta.lastError()));
    // The id is bound only when the statement has the marker, which lets the same helper run
    // queries without parameters.
    if (sql.contains(QLatin1String(":pedido_id")))
        consulta.bindValue(QStringLiteral(":pedido_id"), pedidoId);
    if (!consulta.exec())
        throw Falha(QStringLiteral("Não foi possível ler o pedido: ") + MensagemBanco(consulta.lastError()));
    return consulta;
}

} // namespace

AcoesPedido::AcoesPedido(QSqlDatabase banco, Mensageiro& mensageiro, EstadoComunicacao& estado,
                         std::function<void()> abreFormulario, std::function<void()> recarrega)
    : banco_(std::move(banco)), mensageiro_(mensageiro), estado_(estado),
      abreFormulario_(std::move(abreFormulario)), recarrega_(std::move(recarrega)) {}

// padraoSim chooses only the preselected button. Any result other than Sim, whatever closed the
// dialog, counts as a no.
bool AcoesPedido::Confirma(const QString& texto, bool padraoSim) {
    return mensageiro_.ExibirMensagem(texto, TipoMensagem::Confirmacao, Botao::Sim | Botao::Nao,
                                      padraoSim ? Botao::Sim : Botao::Nao) == Botao::Sim;
}

void AcoesPedido::Aviso(const QString& texto) {
    mensageiro_.ExibirMensagem(texto, TipoMensagem::Aviso, Botao::Ok, Botao::Ok);
}

void AcoesPedido::Informa(const QString& texto) {
    mensageiro_.ExibirMensagem(texto, TipoMensagem::Informacao, Botao::Ok, Botao::Ok);
}

// A single product with a quantity is enough, so only the first row is fetched. A quantity of zero
// counts as well, because the test is for null.
bool AcoesPedido::HaPedidoEmConstrucao() {
    return Le(banco_, QStringLiteral("select produto_id from produtos where quantidade is not null")).next();
}

void AcoesPedido::Editar(const PedidoLista& pedido) {
    // An order with status "Editando" is already the open one, so the form is shown without
    // copying anything. Any status other than these two is refused with a warning.
    if (pedido.STATUS != QLatin1String("A Enviar")) {
        if (pedido.STATUS == QLatin1String("Editando"))
            abreFormulario_();
        else
            Aviso(QStringLiteral("Status do pedido não permite que ele seja editado.\n"
                                 "Somente os status(A Enviar e Editando), podem ser editados."));
        return;
    }
    // Only one order may be in editing. The one found is named in the question, so the user knows
    // what has to be finished first.
    QSqlQuery editando = Le(banco_, QStringLiteral("select * from pedido where status='A'"));
    if (editando.next()) {
        Aviso(QStringLiteral("Existe um pedido em  \"Edição\".\n"
                             "Por favor, finalizar o mesmo antes de editar um novo pedido."));
        if (Confirma(
                TextoNumero.arg(QStringLiteral("Deseja ir para tela de cadastro de pedido, para finalizar o "
                                               "pedido.:"),
                                editando.value(QStringLiteral("PEDIDO_ID")).toString()),
                true))
            abreFormulario_();
        return;
    }
    // Quantities can be present without any order at status 'A', as with a new order still being
    // typed, so this second test is needed after the first.
    if (HaPedidoEmConstrucao()) {
        Aviso(QStringLiteral("Existe um pedido em \"Edição\".\n"
                             "Por favor, finalizar o mesmo antes de editar um novo pedido."));
        if (Confirma(QStringLiteral("Deseja ir para tela de cadastro de pedido, para finalizar o mesmo?"),
                     true))
            abreFormulario_();
        return;
    }
    if (!Confirma(TextoNumero.arg(QStringLiteral("Deseja editar o pedido.:")).arg(pedido.PEDIDO_ID), false))
        return;
    // Customer and price table are read from the database, not from the list row, which may be out
    // of date. An order deleted meanwhile stops here, before anything is written.
    QSqlQuery lido =
        Le(banco_, QStringLiteral("select * from pedido where pedido_id=:pedido_id"), pedido.PEDIDO_ID);
    if (!lido.next())
        throw Falha(QStringLiteral("O pedido %1 não existe mais.").arg(pedido.PEDIDO_ID));
    const QString cnpj = lido.value(QStringLiteral("CNPJ")).toString();
    const QString tabelaId = lido.value(QStringLiteral("TABELA_ID")).toString();
    // The function given to the transaction reports through its text: empty means success,
    // anything else is the error message.
    const QString erro = EscreveEmTransacao(banco_, [&] {
        QSqlQuery comando(banco_);
        if (!comando.prepare(QStringLiteral("update pedido set status='A' where pedido_id=:pedido_id")))
            return MensagemBanco(comando.lastError());
        comando.bindValue(QStringLiteral(":pedido_id"), pedido.PEDIDO_ID);
        return comando.exec() ? QString() : MensagemBanco(comando.lastError());
    });
    if (!erro.isEmpty())
        throw Falha(QStringLiteral("Não foi possível abrir o pedido para edição: ") + erro);
    // Reached only once the status is stored. Items and header values must both be in place before
    // the form opens, since the form is what takes them up.
    CopiaItensPedido(banco_, pedido.PEDIDO_ID);
    EntregaAoFormulario(pedido.PEDIDO_ID, cnpj, tabelaId);
    recarrega_();
    abreFormulario_();
}

// Unlike Editar, this accepts an order of any status and leaves the original row unchanged; only
// its contents go to the form.
void AcoesPedido::Clonar(const PedidoLista& pedido) {
    const QString aviso = QStringLiteral(" Existe um pedido em modo de \"Edição\".\n"
                                         " Favor, finalizar o mesmo antes de clonar um pedido.");
    if (HaPedidoEmConstrucao()) {
        Informa(aviso);
        if (Confirma(QStringLiteral(
                         "Deseja ir para tela de cadastro de pedido, para finalizar o pedido em aberto?"),
                     true))
            abreFormulario_();
        return;
    }
    QSqlQuery editando = Le(banco_, QStringLiteral("select * from pedido where status='A'"));
    if (editando.next()) {
        Informa(aviso);
        if (Confirma(
                TextoNumero.arg(QStringLiteral("Deseja ir para tela de cadastro de pedido, para finalizar o "
                                               "pedido.:"),
                                editando.value(QStringLiteral("PEDIDO_ID")).toString()),
                true))
            abreFormulario_();
        return;
    }
    if (!Confirma(TextoNumero.arg(QStringLiteral("Deseja cloar o pedido.:")).arg(pedido.PEDIDO_ID), false))
        return;
    CopiaItensPedido(banco_, pedido.PEDIDO_ID);
    // Customer and table come from the list row here, while the terms and the note are read from
    // the database inside the call.
    EntregaAoFormulario(pedido.PEDIDO_ID, pedido.CNPJ, pedido.TABELA_ID);
    // The list is refreshed before the form opens, so it is already up to date behind it.
    recarrega_();
    abreFormulario_();
}

// The twelve day values go over joined by ";".
void AcoesPedido::EntregaAoFormulario(int pedidoId, const QString& cnpj, const QString& tabelaId) {
    QSqlQuery lido =
        Le(banco_,
           QStringLiteral("select prazo1,prazo2,prazo3,prazo4,prazo5,prazo6,prazo7,prazo8,prazo9,"
                          "prazo10,prazo11,prazo12,obs_cliente, pedido_cliente from pedido where "
                          "pedido_id=:pedido_id"),
           pedidoId);
    QStringList prazos;
    QString obsCliente;
    if (lido.next()) {
        // Empty terms keep their place, so the position still tells which term a value belongs to:
        // 30 and 60 followed by ten empty terms give "30;60;;;;;;;;;;". If the order is not found,
        // the list stays empty and the joined text has no separators.
        for (int prazo = 0; prazo < 12; ++prazo)
            prazos << lido.value(prazo).toString().trimmed();
        // Index 12 is obs_cliente, right after the twelve terms at 0 to 11. Changing the select
        // list shifts these numbers.
        obsCliente = lido.value(12).toString();
    }
    // This object is shared, so the four values overwrite those of any earlier handover, including
    // with empty texts.
    ValoresEntregaPedido& entrega = EntregaPedido();
    entrega.CnpjPedidoEdicao = cnpj;
    entrega.TabelaPedidoEdicao = tabelaId;
    entrega.PrazosPedidoEdicao = prazos.join(QLatin1Char(';'));
    entrega.ObsClientePedido = obsCliente;
}

void AcoesPedido::ApagaPedido(int pedidoId) {
    // One transaction: an interrupted delete never leaves lines without their header.
    const QString erro = EscreveEmTransacao(banco_, [&] {
        QSqlQuery comando(banco_);
        // A table name cannot be a bound parameter, so it is put into the text from this fixed
        // list; the id is still bound. The first failing table ends the loop and its message is
        // returned as the error.
        for (const char* tabela : {"pedido_item", "pedido", "pedido_item_complemento"}) {
            if (!comando.prepare(
                    QStringLiteral("delete from %1 where pedido_id=:pedido_id").arg(QLatin1String(tabela))))
                return MensagemBanco(comando.lastError());
            comando.bindValue(QStringLiteral(":pedido_id"), pedidoId);
            if (!comando.exec())
                return MensagemBanco(comando.lastError());
        }
        return QString();
    });
    if (!erro.isEmpty())
        throw Falha(QStringLiteral("Não foi possível excluir o pedido %1: ").arg(pedidoId) + erro);
}

// Asks with "no" preselected, and the success message appears only if the delete did not throw.
// After a failure the list is not reloaded.
void AcoesPedido::Excluir(int pedidoId) {
    if (!Confirma(TextoNumero.arg(QStringLiteral("Deseja excluir o pedido.:")).arg(pedidoId), false))
        return;
    ApagaPedido(pedidoId);
    Informa(QStringLiteral("Pedido excluido com sucesso!"));
    recarrega_();
}

// Deletes the same rows as Excluir; the difference lies in the texts, which remind the user that
// an order already sent is not cancelled at the company.
void AcoesPedido::Remover(int pedidoId) {
    if (!Confirma(QStringLiteral("Deseja remover o pedido.:%1 da lista?").arg(pedidoId), false))
        return;
    ApagaPedido(pedidoId);
    Aviso(QStringLiteral(
        "Pedido removido com sucesso!\n"
        "Lembrando que se este pedido já foi enviado, o mesmo não será cancelado na empresa."));
    recarrega_();
}

// Only adds the task by name to the communication state; nothing is fetched in this method and no
// result comes back to it.
void AcoesPedido::BuscarRetornos() {
    estado_.AdicionaTarefa(QStringLiteral("BuscaRetornos"));
}

} // namespace orvik
