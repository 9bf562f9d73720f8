#include "screens/ui/webengine/EsquemaLocal.h"
#include "screens/ui/webengine/NavegadorWebEngine.h"

#include <QCoreApplication>

namespace orvik {

namespace {

class ModuloWebEngine final : public ModuloNavegador {
public:
    void RegistraEsquemaLocal() override {
        // The kit shares its GL contexts with the widgets; once the application exists, the program has
        // said so already.
        if (!QCoreApplication::instance())
            QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        orvik::RegistraEsquemaLocal();
    }
    std::unique_ptr<NavegadorProduto> CriaNavegador(QWidget* pai,
                                                    const ConfiguracaoNavegador& configuracao) override {
        return CriaNavegadorWebEngine(pai, configuracao);
    }
};

} // namespace

} // namespace orvik

extern "C" Q_DECL_EXPORT orvik::ModuloNavegador* orvik_modulo_navegador() {
    static orvik::ModuloWebEngine modulo;
    return &modulo;
}

extern "C" Q_DECL_EXPORT const char* orvik_interface_navegador() {
    return ORVIK_INTERFACE_NAVEGADOR;
}
