/*
 * Cancels the open order once the user agrees: the writes to pedido, produtos and parametros go
 * through one transaction, then the kept data is invalidated, and only a success clears the
 * delivery note, informs the user and closes the form.
 */
#include "order/CancelamentoPedido.h"

#include "app/Mensageiro.h"
#include "app/ValoresEntregaPedido.h"
#include "db/InvalidacaoCatalogo.h"
#include "db/InvalidacaoPedidoAberto.h"
#include "db/MensagemBanco.h"
#include "db/TransacaoEscrita.h"
#include "order/ProdutosBloqueados.h"

#include <QSqlQuery>
#include <QVariant>

namespace orvik {

bool CancelaPedido(QSqlDatabase banco, Mensageiro& mensageiro, const std::function<void()>& fecha) {
    if (mensageiro.ExibirMensagem(QStringLiteral("Deseja cancelar a edição do pedido?"),
                                  TipoMensagem::Confirmacao, Botao::Sim | Botao::Nao,
                                  Botao::Nao) != Botao::Sim)
        return false;
    bool desbloqueia = false;
    const QString erro = EscreveEmTransacao(banco, [&] {
        // Asked before the update below overwrites bloqueado in every row of produtos.
        desbloqueia = HaProdutoBloqueado(banco);
        QSqlQuery comando(banco);
        if (!comando.exec(QStringLiteral("update pedido set status='B' where status='A'")))
            return MensagemBanco(comando.lastError());
        if (!comando.prepare(QStringLiteral(
                "update produtos set tabela_promocional_id=null, quantidade=null,bloqueado=:bloqueado")))
            return MensagemBanco(comando.lastError());
        comando.bindValue(QStringLiteral(":bloqueado"), QStringLiteral("N"));
        if (!comando.exec())
            return MensagemBanco(comando.lastError());
        if (!comando.exec(QStringLiteral("update parametros set promocao_fechada='N', "
                                         "tipo_pgto_fechada=null, tabela_id_fechada=null")))
            return MensagemBanco(comando.lastError());
        return QString();
    });
    // Done before the error check, so data kept in memory is dropped after a failure too.
    InvalidaPedidoAberto();
    if (desbloqueia)
        InvalidaCatalogo();
    if (!erro.isEmpty()) {
        mensageiro.ExibirErro(erro);
        return false;
    }
    // Reached only on success; after a failure the order is still open and keeps its text.
    EntregaPedido().ObsClientePedido.clear();
    mensageiro.ExibirMensagem(QStringLiteral("Edição cancelada com sucesso!"), TipoMensagem::Informacao,
                              Botao::Fechar, Botao::Fechar);
    // Comes last, after the message has been shown, because it closes the form.
    fecha();
    return true;
}

} // namespace orvik
