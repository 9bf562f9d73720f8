#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <map>

namespace orvik {

class TFHome;

// How the home window reaches a screen that lives in another module: Cria makes it (a child of the home
// window's client area), Atualiza, when set, runs its refresh action when it is brought to the front.
struct TelaRegistrada {
    std::function<QWidget*(TFHome& home)> Cria;
    std::function<void(QWidget* tela)> Atualiza;
};

// The screens by name: "EmissaoPedido", "Pedidos", "Titulos", "Promocoes", "Portifolio", "Catalogo".
// A screen that registered nothing makes its menu entry do nothing.
std::map<QString, TelaRegistrada>& TelasHome();

} // namespace orvik
