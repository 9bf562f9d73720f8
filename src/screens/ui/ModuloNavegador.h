#pragma once

#include "screens/RespostaLocal.h"
#include "screens/ui/NavegadorProduto.h"

#include <QString>

#include <functional>
#include <memory>

namespace orvik {

// What the program gives every browser it makes.
struct ConfiguracaoNavegador {
    // Answers the addresses of the "local" scheme.
    std::function<RespostaLocal(const QString& endereco)> ServeLocal;
};

// The browser kit lives in a module loaded at run time, so the program starts without it (or without the
// kit's own libraries) and does not pay the kit's load time until a browser is needed.
class ModuloNavegador {
public:
    ModuloNavegador() = default;
    virtual ~ModuloNavegador() = default;
    Q_DISABLE_COPY_MOVE(ModuloNavegador)

    // Before the application object exists.
    virtual void RegistraEsquemaLocal() = 0;
    virtual std::unique_ptr<NavegadorProduto> CriaNavegador(QWidget* pai,
                                                            const ConfiguracaoNavegador& configuracao) = 0;
};

// The module's one exported function.
inline constexpr char FuncaoModuloNavegador[] = "orvik_modulo_navegador";
using FuncaoCriaModuloNavegador = ModuloNavegador* (*)();

inline constexpr char16_t MensagemNavegadorIndisponivel[] =
    u"O navegador embutido não está disponível neste computador.";

// Loads the module from the file once and registers the scheme; null (and the program goes on) when the
// module or the kit cannot be loaded.
ModuloNavegador* CarregaModuloNavegador(const QString& arquivo);
// The loaded module; null when none is.
ModuloNavegador* ModuloNavegadorCarregado();
// The module beside the running executable; usable before the application object exists.
QString ArquivoModuloNavegador();

} // namespace orvik
