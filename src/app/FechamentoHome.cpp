/*
 * Looks for an order row with status C and asks the user only when it finds one; otherwise the
 * close goes ahead unasked.
 */
#include "app/FechamentoHome.h"

#include "app/Mensageiro.h"

#include <QSqlQuery>

namespace orvik {

bool ConfirmaFechamento(const QSqlDatabase& banco, Mensageiro& mensageiro) {
    bool transmitindo = false;
    {
        // The scope ends the query before the dialog opens, so no statement stays active while the
        // user decides.
        QSqlQuery consulta(banco);
        transmitindo =
            consulta.exec(QStringLiteral("SELECT * FROM PEDIDO WHERE STATUS ='C' ")) && consulta.next();
    }
    if (!transmitindo)
        return true;
    const Botao resposta = mensageiro.ExibirMensagem(
        QStringLiteral(
            "Existem Pedidos a serem enviados!\nSe fechar o aplicativo o pedido não será enviado!\n"
            "Deseja realmente fechar o aplicativo?"),
        TipoMensagem::Confirmacao, Botao::Sim | Botao::Nao, Botao::Nao);
    return resposta == Botao::Sim;
}

} // namespace orvik
