#pragma once

class QTableView;

namespace orvik {

struct ConfiguracaoGrade;

// Fits a product grid to its font size: above 9 the barcode column is shown and the columns get a margin
// of 24 pixels, otherwise it is hidden and the margin is 6; each width comes from its caption.
void AjustaLargurasColunas(QTableView& grade, const ConfiguracaoGrade& configuracao, int tamanhoFonte);

} // namespace orvik
