#include "screens/ui/NavegadorProduto.h"

#include "screens/ui/NavegadorWebEngine.h"

namespace orvik {

namespace {

FabricaNavegadorProduto& Fabrica() {
    static FabricaNavegadorProduto fabrica;
    return fabrica;
}

} // namespace

void DefineFabricaNavegadorProduto(FabricaNavegadorProduto fabrica) {
    Fabrica() = std::move(fabrica);
}

std::unique_ptr<NavegadorProduto> CriaNavegadorProduto(QWidget* pai) {
    return Fabrica() ? Fabrica()(pai) : CriaNavegadorWebEngine(pai);
}

} // namespace orvik
