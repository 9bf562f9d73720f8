#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace orvik {

struct ConfiguracaoNavegador;

// The embedded browser as the screens see it. Every call into the browser kit stays behind this interface,
// so the kit can live in a module of its own.
class NavegadorProduto {
public:
    NavegadorProduto() = default;
    virtual ~NavegadorProduto() = default;
    Q_DISABLE_COPY_MOVE(NavegadorProduto)

    // The browser's widget, a child of the parent it was created with.
    virtual QWidget* Widget() const = 0;
    virtual void Navega(const QUrl& endereco) = 0;
    virtual QUrl Endereco() const = 0;

    // The window that holds the browser is closing (closing is never refused).
    virtual void PreparaFechamento() {}

    // Catalogue. The main frame's HTML source arrives later through the callback, on the main thread (not
    // at all when the browser goes first). Zoom levels step like the kit's: 0 is 100 %, each step 20 % more.
    virtual void PedeFonteHtml(std::function<void(const QString& fonte)> resposta) = 0;
    virtual double NivelZoom() const = 0;
    virtual void DefineNivelZoom(double nivel) = 0;
    // Called when the focus enters the browser's view from outside it.
    std::function<void()> AoGanharFoco;
};

// Makes the browsers: the one of the loaded browser module, or the one of a factory set here (an empty
// factory puts the module's back). Null when there is neither: the browser is not available.
using FabricaNavegadorProduto =
    std::function<std::unique_ptr<NavegadorProduto>(QWidget* pai, const ConfiguracaoNavegador& configuracao)>;
void DefineFabricaNavegadorProduto(FabricaNavegadorProduto fabrica);
std::unique_ptr<NavegadorProduto> CriaNavegadorProduto(QWidget* pai);
// With the behaviour a screen asks for; the program fills in the "local" scheme and the kit's mode.
std::unique_ptr<NavegadorProduto> CriaNavegadorProduto(QWidget* pai, ConfiguracaoNavegador configuracao);
bool NavegadorDisponivel();

} // namespace orvik
