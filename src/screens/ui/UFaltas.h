#pragma once

#include <QWidget>

class QPushButton;
class QStandardItemModel;
class QTableView;

namespace orvik {

class TFHome;

// The products that came back into stock within the last two days, with "Carregar itens" to start an
// order filtered on them and a pop-up menu that copies a product's codes.
class TFFaltas final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFFaltas)

public:
    explicit TFFaltas(TFHome& home, QWidget* pai = nullptr);
    ~TFFaltas() override;

    void Carrega();
    void CarregarItens();
    void CopiaCodigoBarras();
    void CopiaCodigoProduto();

    QTableView* Grade() const { return grade_; }
    QStandardItemModel* Modelo() const { return modelo_; }
    QPushButton* BotaoCarregar() const { return btCarregar_; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    enum Coluna { CodigoBarra, NomeProduto, Fabricante, ProdutoId };
    void CopiaColuna(Coluna coluna);

    TFHome& home_;
    QStandardItemModel* modelo_ = nullptr;
    QTableView* grade_ = nullptr;
    QPushButton* btCarregar_ = nullptr;
};

} // namespace orvik
