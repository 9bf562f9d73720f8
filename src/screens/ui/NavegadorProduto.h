#pragma once

#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace orvik {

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
};

// Makes the browsers; the built-in one uses Qt WebEngine and refuses every download. An empty factory puts
// the built-in one back.
using FabricaNavegadorProduto = std::function<std::unique_ptr<NavegadorProduto>(QWidget* pai)>;
void DefineFabricaNavegadorProduto(FabricaNavegadorProduto fabrica);
std::unique_ptr<NavegadorProduto> CriaNavegadorProduto(QWidget* pai);

} // namespace orvik
