#pragma once

#include "order/DadosPedido.h"
#include "order/TotaisPedido.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace orvik {

class Mensageiro;

// What the totals computation reads from the order form and paints on it.
struct TelaTotais {
    std::function<const ClientePedido*()> cliente = [] { return nullptr; };
    std::function<const TabelaPedido*()> tabela = [] { return nullptr; };
    std::function<SomasRodape()> somas = [] { return SomasRodape{}; };
    std::function<QString()> qtd = [] { return QString(); };
    std::function<QString()> pmParcelas = [] { return QString(); };
    std::function<QString()> pmPedido = [] { return QString(); };
    std::function<void(const ValoresTotais&)> mostraTotais = [](const ValoresTotais&) {};
    std::function<void(bool ativa)> mostraBonus = [](bool) {};
    std::function<void(quint32 cor)> corPmParcelas = [](quint32) {};
    // The whole refresh "Atualizar pedidos": the order lines read again, then AposLeituraLinhas.
    std::function<void()> atualizarPedidos = [] {};
    std::function<void()> verificaPrazo = [] {};
};

// The totals state of the order form and the two computations that keep it: the refresh after the order
// lines were read, and AtualizaTotais. A change of the bonus tier reached reads the lines again once, with
// the new "Total Disp.", so that their bonus percentages follow.
class AtualizacaoTotais final {
public:
    AtualizacaoTotais(QString nomeConexao, Mensageiro& mensageiro, TelaTotais tela);
    Q_DISABLE_COPY_MOVE(AtualizacaoTotais)

    // The refresh once the lines are read: amount already ordered, bonus display, totals, the colour of
    // "Pm Parcelas", the instalment check.
    void AposLeituraLinhas();
    void AtualizaTotais();
    void RecalculaValorJaPedido();

    double ValorJaPedido() const { return valorJaPedido_; }
    double TotalDispAtual() const { return totalDispAtual_; }
    double FaixaBonusAtual() const { return faixaBonusAtual_; }
    bool FaixaBonusAtiva() const { return faixaAtiva_; }

private:
    QSqlDatabase Banco() const;
    // True when the tier reached changed and the lines were read again (which computed the totals).
    bool AcompanhaFaixa();

    QString nomeConexao_;
    Mensageiro& mensageiro_;
    TelaTotais tela_;
    double valorJaPedido_ = 0;
    double totalDispAtual_ = 0;
    double faixaBonusAtual_ = 0;
    bool faixaAtiva_ = false;
    bool relendo_ = false;
};

} // namespace orvik
