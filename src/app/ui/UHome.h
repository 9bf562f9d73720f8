#pragma once

#include "app/ValidacaoParametros.h"
#include "sync/EstadoComunicacao.h"

#include <QIcon>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QProgressBar;
class QToolButton;

namespace orvik {

class BarraProgressoHome;
class JanelaAlerta;
class Mensageiro;
class SliderBanners;
class TDM;
class TFAcessoBancoDados;
class TFAtualizacao;
class TFAtualizaEsquema;
class TFConfInicio;

// The home window: the frame that hosts every screen as a child window, with the menu of large buttons,
// the logo, the banners behind the child windows, the progress bar, the connection indicator and the
// alerts. It owns the job queue and the worker's connection state.
class TFHome final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFHome)

public:
    explicit TFHome(Mensageiro& mensageiro, QWidget* pai = nullptr);
    ~TFHome() override;

    // False when the database could not be opened and the application must end.
    bool Pronta() const { return pronta_; }

    TDM& DM() const { return *dm_; }
    Mensageiro& Prompter() const { return mensageiro_; }
    EstadoComunicacao& Estado() { return estado_; }
    QMdiArea* AreaFilhas() const { return areaFilhas_; }
    QProgressBar* BarraProgresso() const { return barraProgresso_; }
    SliderBanners* Slider() const { return slider_; }
    QWidget* ItemMenu(const QString& nomeItem) const; // "dxLayoutItemNovoPedido", ...
    QWidget* PainelMenu() const { return painelMenu_; }
    QLabel* Logo() const { return logo_; }
    QLabel* Indicador() const { return Panel5; }

    // Run once when the window is first shown, after the settings and banners: the worker is started here.
    std::function<void()> IniciaComunicacao;

    // Settings refresh: working settings, menu, logo, colours, title, clean-up of an inactive representative.
    void ValidacaoInicial();
    void ProcessaBanners();
    QString CombosDesc(const QString& clienteId);

    // Steps the communication thread asks of the user interface.
    void DefineProgresso(int posicao, int maximo);
    void DefineCorIndicador(const QColor& cor);
    void MostraAlerta(const QString& titulo, const QString& texto, const QString& dica = {});
    TFConfInicio* AbreConfInicio();
    TFAtualizacao* AbreAtualizacao();
    TFAtualizaEsquema* AbreAtualizaEsquema();
    TFConfInicio* ConfInicio() const;
    TFAtualizacao* Atualizacao() const;
    TFAtualizaEsquema* AtualizaEsquema() const;

    // Menu entries.
    void NovoPedido();
    void AtualizarDados();
    void AbreTela(const QString& nome); // a screen of the registry, or brings it to the front
    QWidget* Tela(const QString& nome) const;
    void Helvaro();
    void AbreAcessoBanco();
    void HabilitaMenu(bool habilitado);
    void TrataAlerta(const QString& dica);
    void CliqueDuploBanner(const QString& nome);

    // Brings the window to the front when a second start of the program asks for it.
    void TrazParaFrente();

signals:
    // Orders were sent or changed status: the orders list reloads its lists when it is open.
    void PedidosAlterados();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void PreparaJanela();
    QWidget* CriaPainelMenu();
    void CriaEntradaMenu(const QString& item, const QString& texto, const QIcon& icone,
                         const std::function<void()>& acao);
    void AplicaMenu(const MenuHome& menu);
    void AplicaCores();
    void CarregaLogo();
    QMdiSubWindow* MostraFilha(QWidget* tela, bool ajustaAoCliente);
    void FechaOutrasFilhas(QWidget* exceto);
    void PreparaObrigatoria(QWidget* tela);
    void HabilitaMenuDe(QWidget* origem, bool habilitado);
    void PosicionaAlertas();
    void PosicionaSlider();

    Mensageiro& mensageiro_;
    std::unique_ptr<TDM> dm_;
    EstadoComunicacao estado_;
    std::unique_ptr<BarraProgressoHome> progressoMigracao_;
    QMdiArea* areaFilhas_ = nullptr;
    QProgressBar* barraProgresso_ = nullptr;
    QWidget* painelMenu_ = nullptr;
    QLabel* logo_ = nullptr;
    QLabel* Panel5 = nullptr;
    SliderBanners* slider_ = nullptr;
    std::map<QString, QWidget*> itens_;
    std::map<QString, QPointer<QWidget>> telas_;
    QList<QPointer<JanelaAlerta>> alertas_;
    QPointer<TFConfInicio> confInicio_;
    QPointer<TFAtualizacao> atualizacao_;
    QPointer<TFAtualizaEsquema> atualizaEsquema_;
    QPointer<TFAcessoBancoDados> acessoBanco_;
    bool pronta_ = false;
    bool mostrada_ = false;
};

// The client area of the home window's child-window area, into which child screens fit themselves.
QRect RetanguloCliente();

} // namespace orvik
