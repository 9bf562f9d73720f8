#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvik {

class NavegadorProduto;

// The product picture: a borderless dialog with the product's name, the picture from the distributor's
// image server and a quantity field whose confirmed value goes to the order form.
class TFImagem final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFImagem)

public:
    // enderecoBase: the image server's base address; empty shows no picture.
    TFImagem(const QString& enderecoBase, QWidget* pai = nullptr);
    ~TFImagem() override;

    void Confirma();
    void Fecha(); // "X"

    QLabel* Nome() const { return lbNome_; }
    QLineEdit* Quantidade() const { return edQuantidade_; }
    QPushButton* BotaoConfirmar() const { return btConfirmar_; }
    QPushButton* BotaoFechar() const { return btFechar_; }
    NavegadorProduto& Navegador() const { return *navegador_; }

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString enderecoBase_;
    QLabel* lbNome_ = nullptr;
    QLineEdit* edQuantidade_ = nullptr;
    QPushButton* btConfirmar_ = nullptr;
    QPushButton* btFechar_ = nullptr;
    std::unique_ptr<NavegadorProduto> navegador_;
};

// The "Img" drop-down: hands the focused product to the window, which opens at the top of the screen,
// centred on the home window, and shows it modally.
void AbreImagemProduto(QWidget& home, const QString& nome, const QString& produtoId,
                       const QString& quantidade);

} // namespace orvik
