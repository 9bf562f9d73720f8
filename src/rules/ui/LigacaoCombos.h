#pragma once

#include "rules/AberturaCombos.h"

#include <QObject>
#include <QString>

namespace orvik {

class TFEmissaoPedido;
class TFHome;
struct LinhaProduto;

// Binds the order form to the combos: fills the form's combo extensions, keeps the "Abrir Combos" button
// and the list of combos to open, and opens the combo window.
class LigacaoCombos final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LigacaoCombos)

public:
    LigacaoCombos(TFEmissaoPedido& pedido, TFHome& home);
    ~LigacaoCombos() override;

private:
    void Valida();
    void Abre();
    void AbrirCombos();
    void Remove(const LinhaProduto& linha);
    void TempoCombo();

    TFEmissaoPedido& pedido_;
    TFHome& home_;
    QString combosAbrir_;
    AberturaCombos abertura_;
};

} // namespace orvik
