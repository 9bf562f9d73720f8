#pragma once

#include "screens/CatalogoDigital.h"

#include <QFrame>

class QLabel;
class QTableView;

namespace orvik {

class ModeloFaixas;

// The details of the product selected on the catalogue: its name and table price, and its ranges with the
// ones the typed quantity reaches painted.
class PainelDetalhesCatalogo final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PainelDetalhesCatalogo)

public:
    explicit PainelDetalhesCatalogo(QWidget* pai = nullptr);
    ~PainelDetalhesCatalogo() override;

    void Mostra(const DetalhesCatalogo& detalhes);
    // The range the typed quantity reaches is focused and its progression painted.
    void Destaca(const QString& textoDigitado);

    QLabel* Texto() const { return lbTexto_; }
    QTableView* GradeFaixas() const { return grade_; }
    ModeloFaixas* Faixas() const { return modelo_; }

private:
    QLabel* lbTexto_ = nullptr;
    QTableView* grade_ = nullptr;
    ModeloFaixas* modelo_ = nullptr;
};

} // namespace orvik
