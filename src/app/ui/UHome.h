#pragma once

#include <QMainWindow>

#include <memory>

class QMdiArea;
class QProgressBar;

namespace orvik {

class Mensageiro;
class TDM;

// The home window: the frame that hosts every screen as a child window. This first version only carries
// what the start-up needs; the menu, banners and working settings come with their own screens.
class TFHome final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFHome)

public:
    explicit TFHome(Mensageiro& mensageiro, QWidget* pai = nullptr);
    ~TFHome() override;

    // False when the database could not be opened and the application must end.
    bool Pronta() const { return pronta_; }

    TDM& DM() const { return *dm_; }
    QMdiArea* AreaFilhas() const { return areaFilhas_; }
    QProgressBar* BarraProgresso() const { return barraProgresso_; }

    // Brings the window to the front when a second start of the program asks for it.
    void TrazParaFrente();

private:
    void PreparaJanela();

    std::unique_ptr<TDM> dm_;
    QMdiArea* areaFilhas_ = nullptr;
    QProgressBar* barraProgresso_ = nullptr;
    bool pronta_ = false;
};

// The client area of the home window's child-window area, into which child screens fit themselves.
QRect RetanguloCliente();

} // namespace orvik
