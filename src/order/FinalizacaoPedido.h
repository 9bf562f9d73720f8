#pragma once

#include "order/GravacaoPedido.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace orvik {

class AtualizacaoTotais;
class EstadoComunicacao;
class Mensageiro;

// The payment-term rules that saving runs, and the instalment fields it reads; filled by the form from the
// instalment panel. The defaults let an order through.
struct PrazosGravacao {
    // The focus passes through instalment 1 and "Qtd." so that their leave checks run.
    std::function<void()> passaPelosCampos = [] {};
    // An empty or "0" "Qtd." becomes "1" and instalment 1 takes "Pm Pedido".
    std::function<void()> completaQtd = [] {};
    std::function<void()> verificaPrazo = [] {};
    // The instalments average more than the order: the warnings to show, in order (none: they do not).
    std::function<QStringList()> avisosPrazoExcedido = [] { return QStringList(); };
    std::function<void()> focaPrimeiraParcela = [] {};
    // One instalment of the order's total is below the minimum: the warning (empty: it is not).
    std::function<QString(double totalPedido)> avisoValorMinimoParcela = [](double) { return QString(); };
    // The twelve instalment texts, saved with the order.
    std::function<std::array<QString, 12>()> parcelas = [] { return std::array<QString, 12>{}; };
};

// What "Finalizar" needs of the order form besides the instalments.
struct FormularioFinalizacao {
    std::function<const TabelaPedido*()> tabela = [] { return nullptr; };
    std::function<void()> validaCombosInseridos = [] {};
    std::function<void()> atualizarPedidos = [] {};
    // Lets pending window messages run.
    std::function<void()> processaEventos = [] {};
    // The order as the form shows it now (status and instalments left for the save to fill).
    std::function<PedidoParaGravar()> pedido = [] { return PedidoParaGravar(); };
    std::function<void()> fecha = [] {};
};

// "Finalizar": the checks, the two questions and the save of the open order.
class FinalizacaoPedido final {
public:
    FinalizacaoPedido(QString nomeConexao, Mensageiro& mensageiro, EstadoComunicacao& estado,
                      AtualizacaoTotais& totais, FormularioFinalizacao formulario, PrazosGravacao prazos);
    Q_DISABLE_COPY_MOVE(FinalizacaoPedido)

    // True when the order was saved and the form closed; otherwise nothing was saved and the open order
    // and the form are as they were.
    bool Finalizar();

    PrazosGravacao& Prazos() { return prazos_; }

private:
    bool DadosDeHoje();
    bool Aviso(const QString& texto);
    bool PassaVerificacoes(const PedidoParaGravar& pedido, double minimo);

    QString nomeConexao_;
    Mensageiro& mensageiro_;
    EstadoComunicacao& estado_;
    AtualizacaoTotais& totais_;
    FormularioFinalizacao formulario_;
    PrazosGravacao prazos_;
};

} // namespace orvik
