/*
 * Chooses who makes an embedded browser: a factory set at run time comes first, then the browser
 * module, and with neither the caller gets null. The configuration is completed here first, so
 * both kinds of maker receive the same settings.
 */
#include "screens/ui/NavegadorProduto.h"

#include "screens/ComportamentoNavegador.h"
#include "screens/RespostaLocal.h"
#include "screens/ui/ModuloNavegador.h"

#include <QCoreApplication>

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
    // Not a plain query: with no factory set, the first call may load the module.
    return Fabrica() || ModuloNavegadorCarregado();
}

std::unique_ptr<NavegadorProduto> CriaNavegadorProduto(QWidget* pai) {
    return CriaNavegadorProduto(pai, ConfiguracaoNavegador{});
}

std::unique_ptr<NavegadorProduto> CriaNavegadorProduto(QWidget* pai, ConfiguracaoNavegador configuracao) {
    // Only a missing handler is filled in; one given by the caller stays.
    if (!configuracao.ServeLocal)
        configuracao.ServeLocal = ServeEnderecoLocal;
    // Replaces whatever the caller set, since the mode depends on how the process was started.
    configuracao.ProcessoUnico = NavegadorProcessoUnico(
        QCoreApplication::arguments(), QString::fromLocal8Bit(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")));
    if (Fabrica())
        return Fabrica()(pai, configuracao);
    if (ModuloNavegador* modulo = ModuloNavegadorCarregado())
        return modulo->CriaNavegador(pai, configuracao);
    return nullptr;
}

} // namespace orvik
