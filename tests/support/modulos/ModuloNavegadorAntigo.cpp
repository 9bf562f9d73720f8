// A browser module as an earlier build left it beside the program: the same entry point, another
// interface. The program must never call it.
#include "screens/ui/ModuloNavegador.h"

#include <cstdlib>

namespace {

class ModuloAntigo final : public orvik::ModuloNavegador {
public:
    void RegistraEsquemaLocal() override { std::abort(); }
    std::unique_ptr<orvik::NavegadorProduto> CriaNavegador(QWidget*,
                                                           const orvik::ConfiguracaoNavegador&) override {
        std::abort();
    }
};

} // namespace

extern "C" Q_DECL_EXPORT orvik::ModuloNavegador* orvik_modulo_navegador() {
    static ModuloAntigo modulo;
    return &modulo;
}

extern "C" Q_DECL_EXPORT const char* orvik_interface_navegador() {
    return "0000000000000000000000000000000000000000000000000000000000000000";
}
