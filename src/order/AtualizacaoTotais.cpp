/*
 * Recomputes the form's totals from what the TelaTotais callbacks return and paints them through
 * the same callbacks. AposLeituraLinhas leads to AtualizaTotais, which first asks AcompanhaFaixa
 * whether the bonus tier moved. If it did, atualizarPedidos re-enters AposLeituraLinhas before the
 * outer call ends, and the inner pass paints the totals. The callbacks are called untested, so
 * none may be empty.
 */
#include "order/AtualizacaoTotais.h"

#include "app/Falha.h"
#include "app/Mensageiro.h"
#include "app/ParametrosTrabalho.h"
#include "order/Arredondamento.h"
#include "order/FaixasBonus.h"
#include "order/ValorJaPedido.h"
#include "platform/Relogio.h"

#include <QScopeGuard>

namespace orvik {

AtualizacaoTotais::AtualizacaoTotais(QString nomeConexao, Mensageiro& mensageiro, TelaTotais tela)
    : nomeConexao_(std::move(nomeConexao)), mensageiro_(mensageiro), tela_(std::move(tela)) {}

QSqlDatabase AtualizacaoTotais::Banco() const {
    // false: a closed connection is returned as it is, not opened.
    return QSqlDatabase::database(nomeConexao_, false);
}

void AtualizacaoTotais::RecalculaValorJaPedido() {
    const ClientePedido* cliente = tela_.cliente();
    valorJaPedido_ =
        cliente ? orvik::ValorJaPedido(Banco(), cliente->CLIENTE_ID, Relogio::Atual().Agora().date()) : 0.0;
}

void AtualizacaoTotais::AposLeituraLinhas() {
    // On failure the values not yet assigned keep their previous contents, and the screen is still
    // refreshed with them.
    try {
        RecalculaValorJaPedido();
        faixaAtiva_ = ExisteFaixaBonusAtiva(Banco(), Relogio::Atual().Agora().date());
    } catch (const Falha& falha) {
        mensageiro_.ExibirErro(falha.Mensagem());
    }
    tela_.mostraBonus(faixaAtiva_);
    AtualizaTotais();
    if (const std::optional<quint32> cor = CorPmParcelas(tela_.pmParcelas(), tela_.pmPedido()))
        tela_.corPmParcelas(*cor);
    tela_.verificaPrazo();
}

bool AtualizacaoTotais::AcompanhaFaixa() {
    std::optional<double> alcancada;
    try {
        alcancada = FaixaBonusAlcancada(Banco(), Relogio::Atual().Agora().date(), totalDispAtual_);
    } catch (const Falha& falha) {
        mensageiro_.ExibirErro(falha.Mensagem());
        return false;
    }
    const double nova = alcancada.value_or(0.0);
    // Compared at two decimals, so binary noise does not cause a reread. No tier counts as 0.
    if (Arredonda2(nova) == Arredonda2(faixaBonusAtual_))
        return false;
    // Stored before the reread, so the nested call compares with the new tier and does not see the
    // same change again.
    faixaBonusAtual_ = nova;
    // The lines read again compute the totals themselves; a change found while reading them again is kept
    // for the next refresh, so a tier that moves with its own discount cannot read for ever.
    if (relendo_)
        return false;
    relendo_ = true;
    // Lowers the flag even if atualizarPedidos throws; otherwise later tier changes would never
    // reread the lines.
    const auto fim = qScopeGuard([this] { relendo_ = false; });
    tela_.atualizarPedidos();
    return true;
}

void AtualizacaoTotais::AtualizaTotais() {
    const SomasRodape somas = tela_.somas();
    // A NaN or infinite sum would spoil the tier lookup, so it counts as 0.
    totalDispAtual_ = std::isfinite(somas[SomaTotalLiqEstoque]) ? somas[SomaTotalLiqEstoque] : 0.0;
    if (AcompanhaFaixa())
        return;
    const ClientePedido* cliente = tela_.cliente();
    EntradaTotais entrada;
    entrada.somas = somas;
    entrada.qtd = tela_.qtd();
    entrada.pmParcelas = tela_.pmParcelas();
    entrada.pagaSt = cliente && cliente->PagaSt();
    entrada.prazoMedioMaximo = cliente ? cliente->PRAZO_MEDIO_MAXIMO : 0.0;
    entrada.valorJaPedido = valorJaPedido_;
    entrada.minimo = ValorMinimoPedido(Trabalho(), tela_.tabela());
    entrada.valorMinimoParcelas = Trabalho().valor_minimo_parcelas.ParaDouble();
    tela_.mostraTotais(CalculaTotais(entrada));
}

} // namespace orvik
