#pragma once

#include "screens/ComportamentoNavegador.h"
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

    // The kit's events; an empty one keeps the plain behaviour (no rewrite, downloads refused).
    // Pop-ups always open in the same view, and authentication requests are never answered.
    // The address a request goes to instead; an empty address leaves it alone.
    std::function<QUrl(const QUrl& endereco)> Redireciona;
    // The file a download is saved to, asked with the name the page suggests; empty: not saved.
    std::function<QString(const QString& nomeSugerido)> DestinoDownload;
    // A page's certificate was refused (the request is not continued): the subject it names.
    std::function<void(const NomesCertificado& nomes)> AoErroCertificado;
    // The kit runs in one process: the view loads "about:blank" when its window closes.
    bool ProcessoUnico = false;
};

// The browser kit lives in a module loaded at run time, so the program starts without it (or without the
// kit's own libraries) and does not pay the kit's load time until a browser is needed.
class ModuloNavegador {
public:
    ModuloNavegador() = default;
    virtual ~ModuloNavegador() = default;
    Q_DISABLE_COPY_MOVE(ModuloNavegador)

    // Before the kit makes its first browser: its list of schemes is fixed then.
    virtual void RegistraEsquemaLocal() = 0;
    virtual std::unique_ptr<NavegadorProduto> CriaNavegador(QWidget* pai,
                                                            const ConfiguracaoNavegador& configuracao) = 0;
};

// The module's exported functions: the module, and the digest of the interface it was built with.
inline constexpr char FuncaoModuloNavegador[] = "orvik_modulo_navegador";
using FuncaoCriaModuloNavegador = ModuloNavegador* (*)();
inline constexpr char FuncaoInterfaceNavegador[] = "orvik_interface_navegador";
using FuncaoInterfaceModuloNavegador = const char* (*)();

inline constexpr char16_t MensagemNavegadorIndisponivel[] =
    u"O navegador embutido não está disponível neste computador.";

// Loads the module from the file once and registers the scheme; null (and the program goes on) when the
// module or the kit cannot be loaded, or the module was built with another interface.
ModuloNavegador* CarregaModuloNavegador(const QString& arquivo);
// The loaded module, else the one beside the executable, loaded on this first need; null when there is none
// or it cannot be loaded (tried once).
ModuloNavegador* ModuloNavegadorCarregado();
// The module beside the running executable; usable before the application object exists.
QString ArquivoModuloNavegador();

} // namespace orvik
