#pragma once

#include "order/ui/ConfiguracaoGrade.h"

#include <QObject>

class QTableView;

namespace orvik {

// Fits a product grid to its font size: above 9 the barcode column is shown and the columns get a margin
// of 24 pixels, otherwise it is hidden and the margin is 6; each width comes from its caption. Codes and
// amounts are widened to their widest value, and the product name narrows so that "Qtde." ends inside the
// grid.
void AjustaLargurasColunas(QTableView& grade, const ConfiguracaoGrade& configuracao, int tamanhoFonte);

// Fits the grid again whenever its rows are replaced or its area changes size; a new list starts at the
// left edge, with the product names.
class AcompanhaLarguras final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AcompanhaLarguras)

public:
    AcompanhaLarguras(QTableView& grade, const ConfiguracaoGrade& configuracao);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Ajusta();

    QTableView& grade_;
    const ConfiguracaoGrade configuracao_;
};

} // namespace orvik
