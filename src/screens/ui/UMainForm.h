#pragma once

#include "screens/CatalogoDigital.h"

#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace orvik {

class JanelaMaximizada;
class NavegadorProduto;
class PainelDetalhesCatalogo;
class TFHome;

// The digital catalogue: the distributor's catalogue site in the embedded browser, with the product
// selected on the page put into the open order without leaving it. The rules are core's (CatalogoDigital);
// the window reads the page and binds the widgets.
class TMainForm final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMainForm)

public:
    // Needs a browser (see CriaCatalogo); throws Falha when none can be made.
    explicit TMainForm(TFHome& home, QWidget* pai = nullptr);
    ~TMainForm() override;

    // The customer and table of Config.ini, read again (on show and when brought to the front).
    void CarregaEscolhas();
    void Seleciona();
    void Adiciona();
    void AbreCombo();
    void Inicio();
    void Zoom(double passo);

    NavegadorProduto& Navegador() const { return *navegador_; }
    QWidget* PainelTopo() const { return painelTopo_; }
    PainelDetalhesCatalogo* Detalhes() const { return detalhes_; }
    QWidget* PainelQuantidade() const { return painelQuantidade_; }
    QLineEdit* Quantidade() const { return edQuantidade_; }
    QPushButton* BotaoSelecionar() const { return btSelecionar_; }
    QPushButton* BotaoAdicionar() const { return btAdicionar_; }
    QPushButton* BotaoCombo() const { return btCombo_; }
    QToolButton* BotaoInicio() const { return btInicio_; }
    QToolButton* BotaoMenosZoom() const { return btMenosZoom_; }
    QToolButton* BotaoMaisZoom() const { return btMaisZoom_; }

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* MontaTopo();
    QWidget* MontaQuantidade();
    void Carrega();
    bool EscolhasProntas();
    void Posiciona();
    std::optional<QString> FontePagina();
    void MostraDetalhes(const DetalhesCatalogo& detalhes);
    void QuantidadeAlterada(const QString& texto);
    void DevolveFoco();
    void AtualizaPedido();
    void NovoPedido(bool fechaPedidoAberto);

    TFHome& home_;
    CatalogoDigital catalogo_;
    std::unique_ptr<NavegadorProduto> navegador_;
    JanelaMaximizada* ajuste_ = nullptr;
    QUrl inicio_;
    std::optional<DetalhesCatalogo> selecionado_;
    bool lendo_ = false;
    bool mostrada_ = false; // maximising the frame shows the window again: it opens once
    QWidget* painelTopo_ = nullptr;
    QWidget* painelNavegador_ = nullptr;
    PainelDetalhesCatalogo* detalhes_ = nullptr;
    QWidget* painelQuantidade_ = nullptr;
    QLineEdit* edQuantidade_ = nullptr;
    QPushButton* btSelecionar_ = nullptr;
    QPushButton* btAdicionar_ = nullptr;
    QPushButton* btCombo_ = nullptr;
    QToolButton* btInicio_ = nullptr;
    QToolButton* btMenosZoom_ = nullptr;
    QToolButton* btMaisZoom_ = nullptr;
};

// The "Catalogo" entry: the window with a new browser; without a browser on this computer, the notice that
// there is none and no window.
QWidget* CriaCatalogo(TFHome& home);

} // namespace orvik
