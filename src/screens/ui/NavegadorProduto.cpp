#include "screens/ui/NavegadorProduto.h"

#include "screens/RespostaLocal.h"
#include "screens/ui/ModuloNavegador.h"

namespace orvik {

namespace {

FabricaNavegadorProduto& Fabrica() {
    static FabricaNavegadorProduto fabrica;
    return fabrica;
}

RespostaLocal ServeEnderecoLocal(const QString& endereco) {
    OpcoesEsquemaLocal opcoes;
    opcoes.TipoRegistrado = TipoRegistradoSistema;
    return RespondeEnderecoLocal(endereco, opcoes);
}

} // namespace

void DefineFabricaNavegadorProduto(FabricaNavegadorProduto fabrica) {
    Fabrica() = std::move(fabrica);
}

bool NavegadorDisponivel() {
    return Fabrica() || ModuloNavegadorCarregado();
}

std::unique_ptr<NavegadorProduto> CriaNavegadorProduto(QWidget* pai) {
    if (Fabrica())
        return Fabrica()(pai);
    if (ModuloNavegador* modulo = ModuloNavegadorCarregado())
        return modulo->CriaNavegador(pai, ConfiguracaoNavegador{ServeEnderecoLocal});
    return nullptr;
}

} // namespace orvik
