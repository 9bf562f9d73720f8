/*
 * Turns what is typed in a promotion item's quantity cell into the quantity the open order should
 * hold. AceitaQuantidadePromocao passes the number through a chain of checks, each working on what
 * the previous one returned, so their order affects both the result and the messages shown. It
 * stores nothing itself: GravaQuantidadePromocao writes the result as a separate step. The
 * quantity already in the order, read through Pedida, is the reference for detecting changes.
 */
#include "rules/EntradaQuantidadePromocao.h"

#include "app/Mensageiro.h"
#include "order/EscritaPedidoAberto.h"
#include "rules/PromocoesCliente.h"

#include <QVariant>

#include <cmath>

namespace orvik {

namespace {

QString Numero(double valor) {
    return QString::number(valor, 'f', 0);
}

void Aviso(Mensageiro& mensageiro, const QString& texto) {
    mensageiro.ExibirMensagem(texto, TipoMensagem::Aviso, Botao::Fechar, Botao::Fechar);
}

// A product absent from the order and one held with 0 are treated alike.
qint64 Pedida(const ItemPromocao& item) {
    return item.QUANTIDADE_PEDIR.value_or(0);
}

// The range's bounds: above the maximum the quantity is cut to it, below the minimum it leaves the order.
qint64 Faixa(Mensageiro& mensageiro, const ItemPromocao& item, qint64 quantidade) {
    // Zero skips both bounds because it takes the product out of the order, and a maximum of 0
    // means the range has no upper limit. For a range of 10 to 50, 60 becomes 50, while 5 becomes
    // 0.
    if (quantidade != 0 && item.QUANTIDADE_MAXIMA != 0 && double(quantidade) > item.QUANTIDADE_MAXIMA) {
        Aviso(mensageiro, QStringLiteral("Quantidade máxima para essa faixa de preço é de ") +
                              Numero(item.QUANTIDADE_MAXIMA) +
                              QStringLiteral(".\rEscolha outra faixa de preço ou diminuí a quantidade!"));
        quantidade = qint64(item.QUANTIDADE_MAXIMA);
    }
    // Tests the quantity after any cut to the maximum, not the one typed.
    if (quantidade != 0 && item.QUANTIDADE > double(quantidade)) {
        Aviso(mensageiro, QStringLiteral("Quantidade mínima para essa faixa de preço é de ") +
                              Numero(item.QUANTIDADE) +
                              QStringLiteral(".\rEscolha outra faixa de preço ou aumente a quantidade!"));
        quantidade = 0;
    }
    return quantidade;
}

// Only informs: the quantity goes on unchanged whatever the user answers.
void EstoqueBaixo(Mensageiro& mensageiro, const ItemPromocao& item, qint64 quantidade,
                  const RegrasEntrada& regras) {
    const bool conhecido = std::isfinite(item.ESTOQ);
    // No message when the stock reaches the popup threshold and also covers the quantity. With a
    // threshold of 20 and a stock of 100, 30 passes quietly but 120 warns; a stock of 15 warns for
    // 5 too. A stock that is not a finite number counts as low.
    if (conhecido && regras.qtd_estoque_popup <= item.ESTOQ && double(quantidade) <= item.ESTOQ)
        return;
    // Confirming the quantity already in the order does not repeat the warning.
    if (quantidade == Pedida(item))
        return;
    mensageiro.ExibirMensagem(
        QStringLiteral("Esse produto está com o estoque baixo, haverá a \rpossibilidade "
                       "de falta desse produto, no seu pedido!"),
        TipoMensagem::Informacao, Botao::Cancelar, Botao::Cancelar);
}

qint64 LimiteDiario(Mensageiro& mensageiro, const ItemPromocao& item, qint64 quantidade) {
    const double limite = item.QUANTIDADE_LIMITE_VENDA;
    // Written as negations so that a limit that is not a number also means no limit, as 0 and
    // negative values do.
    if (!(limite > 0) || !(double(quantidade) > limite))
        return quantidade;
    Aviso(mensageiro, QStringLiteral("Esse produto está com a compra limitada em ") + Numero(limite) +
                          QStringLiteral(" unidades por dia!"));
    return qint64(limite);
}

// Offers to round up to a full box when the last, partly filled box passes a set percentage. With
// boxes of 12 and a percentage of 70, 21 units leave 9 in the second box, 75%, so 24 is proposed;
// 20 units leave 8, about 67%, and stay as they are.
qint64 CaixaFechada(Mensageiro& mensageiro, const ItemPromocao& item, qint64 quantidade,
                    const RegrasEntrada& regras) {
    bool lida = false;
    const double e = item.EMBALAGEM_PADRAO.trimmed().toDouble(&lida);
    bool percentualLido = false;
    const double percentual = regras.perc_emb_padrao.trimmed().toDouble(&percentualLido);
    // Skips the offer when the box size or percentage cannot be read, when the size would make the
    // division meaningless, or when the quantity has not changed.
    if (!lida || !std::isfinite(e) || e <= 0 || !percentualLido || quantidade == Pedida(item))
        return quantidade;
    const double caixas = std::floor(double(quantidade) / e);
    const double p = (double(quantidade) - caixas * e) / e * 100;
    if (!(p > percentual && p < 100))
        return quantidade;
    const double proposta = e * (caixas + 1);
    const QString texto = QStringLiteral("Deseja arredondar a quantidade  para.:") + Numero(proposta) +
                          QStringLiteral("?\r") + Numero(proposta) +
                          QStringLiteral(" Unidades, corresponde a.:") + Numero(caixas + 1) +
                          QStringLiteral(" Caixa(s) Fechada!");
    if (mensageiro.ExibirMensagem(texto, TipoMensagem::Confirmacao, Botao::Sim | Botao::Nao, Botao::Sim) ==
        Botao::Sim)
        return qint64(proposta);
    return quantidade;
}

} // namespace

QString RecusaDigitacaoPromocao(const PromocaoCliente& promocao, const ItemPromocao& item) {
    if (promocao.Combo())
        return QStringLiteral("Promoção Fechada. Os itens não podem ser alterados!");
    if (item.BLOQUEADO == QLatin1String("S") || item.BRINDE == QLatin1String("S"))
        return QStringLiteral(
            "Esse item, faz parte de um pacote, no momento, só poderá ser alterado na tela "
            "\"Cadastro de Pedido\".\rDesculpe pelo transtorno, assim que esta função estiver "
            "disponivel nessa tela, você será avisado.");
    return {};
}

// Compares with the plain 0 to 9 range, so digits of other scripts are refused too.
bool TeclaQuantidadePromocao(QChar caractere) {
    return (caractere >= QLatin1Char('0') && caractere <= QLatin1Char('9')) ||
           caractere == QLatin1Char('\b') || caractere == QLatin1Char('\r') || caractere == QLatin1Char('\n');
}

bool QuantidadePromocaoAlterada(const ItemPromocao& item, const QString& texto) {
    const QString limpo = texto.trimmed();
    if (limpo.isEmpty())
        return Pedida(item) != 0;
    bool numero = false;
    const qint64 quantidade = limpo.toLongLong(&numero);
    // Text that is not a number counts as a change.
    return !numero || quantidade != Pedida(item);
}

std::optional<qint64> AceitaQuantidadePromocao(Mensageiro& mensageiro, const ItemPromocao& item,
                                               QString texto, const RegrasEntrada& regras) {
    // Must run before the text is read, as it may replace it; the parameter is a copy, so the
    // caller's text is untouched.
    AplicaQuantidadeImagem(texto);
    texto = texto.trimmed();
    bool numero = true;
    // The flag starts true so that an empty cell passes as 0 instead of being taken for a failed
    // conversion.
    qint64 quantidade = texto.isEmpty() ? 0 : texto.toLongLong(&numero);
    if (!numero || quantidade < 0)
        return item.QUANTIDADE_PEDIR; // the cell takes digits only: nothing else is a quantity
    quantidade = Faixa(mensageiro, item, quantidade);
    // When no quantity comes back, the one already in the order is used and goes through the
    // remaining checks.
    quantidade = PerguntaMultiploVenda(mensageiro, item.MULTIPLO_VENDA, quantidade).value_or(Pedida(item));
    EstoqueBaixo(mensageiro, item, quantidade, regras);
    quantidade = LimiteDiario(mensageiro, item, quantidade);
    quantidade = CaixaFechada(mensageiro, item, quantidade, regras);
    return quantidade == 0 ? std::nullopt : std::optional<qint64>(quantidade);
}

QString GravaQuantidadePromocao(const QSqlDatabase& banco, const QString& produtoId,
                                std::optional<qint64> quantidade) {
    return GravaNoPedidoAberto(banco, {{produtoId, quantidade, std::nullopt, std::nullopt}});
}

} // namespace orvik
