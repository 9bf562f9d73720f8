#include "screens/ui/ModuloNavegador.h"

#include <QFileInfo>
#include <QLibrary>

namespace orvik {

namespace {

ModuloNavegador*& Carregado() {
    static ModuloNavegador* modulo = nullptr;
    return modulo;
}

bool& Tentou() {
    static bool tentou = false;
    return tentou;
}

} // namespace

ModuloNavegador* CarregaModuloNavegador(const QString& arquivo) {
    if (Carregado())
        return Carregado();
    Tentou() = true;
    // Never unloaded: the browsers it made run its code until the process ends.
    auto* biblioteca = new QLibrary(arquivo);
    const auto cria = reinterpret_cast<FuncaoCriaModuloNavegador>(biblioteca->resolve(FuncaoModuloNavegador));
    const auto versaoInterface =
        reinterpret_cast<FuncaoInterfaceModuloNavegador>(biblioteca->resolve(FuncaoInterfaceNavegador));
    if (!cria || !versaoInterface || qstrcmp(versaoInterface(), ORVIK_INTERFACE_NAVEGADOR) != 0) {
        delete biblioteca; // the library stays mapped: unloading code the kit may have hooked is not safe
        return nullptr;
    }
    Carregado() = cria();
    if (Carregado())
        Carregado()->RegistraEsquemaLocal();
    return Carregado();
}

ModuloNavegador* ModuloNavegadorCarregado() {
    if (!Carregado() && !Tentou())
        CarregaModuloNavegador(ArquivoModuloNavegador());
    return Carregado();
}

QString ArquivoModuloNavegador() {
    const QString executavel = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(executavel).absolutePath() + QStringLiteral("/OrvikNavegador.so");
}

} // namespace orvik
