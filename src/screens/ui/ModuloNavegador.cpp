#include "screens/ui/ModuloNavegador.h"

#include <QFileInfo>
#include <QLibrary>

namespace orvik {

namespace {

ModuloNavegador*& Carregado() {
    static ModuloNavegador* modulo = nullptr;
    return modulo;
}

} // namespace

ModuloNavegador* CarregaModuloNavegador(const QString& arquivo) {
    if (Carregado())
        return Carregado();
    // Never unloaded: the browsers it made run its code until the process ends.
    auto* biblioteca = new QLibrary(arquivo);
    const auto cria = reinterpret_cast<FuncaoCriaModuloNavegador>(biblioteca->resolve(FuncaoModuloNavegador));
    if (!cria) {
        delete biblioteca;
        return nullptr;
    }
    Carregado() = cria();
    if (Carregado())
        Carregado()->RegistraEsquemaLocal();
    return Carregado();
}

ModuloNavegador* ModuloNavegadorCarregado() {
    return Carregado();
}

QString ArquivoModuloNavegador() {
    const QString executavel = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(executavel).absolutePath() + QStringLiteral("/OrvikNavegador.so");
}

} // namespace orvik
