#pragma once

#include "order/AtualizacaoTotais.h"
#include "order/FinalizacaoPedido.h"

#include <QObject>

#include <memory>

class QTimer;

namespace orvik {

class TFEmissaoPedido;
class TFHome;

// Binds the order form's totals panel, "Finalizar" and "Cancelar" to their core rules: fills the form's
// extensions and paints what the totals computation returns.
class LigacaoTotais final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LigacaoTotais)

public:
    LigacaoTotais(TFEmissaoPedido& pedido, TFHome& home);
    ~LigacaoTotais() override;

    AtualizacaoTotais& Totais() { return *totais_; }
    FinalizacaoPedido& Finalizacao() { return *finalizacao_; }
    // The one-shot 30 ms timer that computes the totals after a change in the order grid.
    QTimer* TempoTotais() const { return tempoTotais_; }

private:
    TelaTotais Tela();
    FormularioFinalizacao Formulario();
    PrazosGravacao Prazos();
    void Mostra(const ValoresTotais& valores);
    void MostraBonus(bool ativa);
    void Fecha();

    TFEmissaoPedido& pedido_;
    TFHome& home_;
    std::unique_ptr<AtualizacaoTotais> totais_;
    std::unique_ptr<FinalizacaoPedido> finalizacao_;
    QTimer* tempoTotais_ = nullptr;
};

} // namespace orvik
