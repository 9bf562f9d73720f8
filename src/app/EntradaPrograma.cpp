#include "app/EntradaPrograma.h"

#include "app/ConfiguracaoEmpresa.h"
#include "app/Mensageiro.h"
#include "platform/InstanciaUnica.h"
#include "platform/Relogio.h"

namespace orvik::EntradaPrograma {

QString TituloAplicacao() {
    const auto nome = LeNomeEmpresa();
    return nome ? QStringLiteral("Torvane ") + *nome : QString();
}

bool PodeIniciar(const QString& titulo, InstanciaUnica& instancia, Mensageiro& mensageiro) {
    if (titulo.isEmpty()) {
        mensageiro.ExibirMensagem(QStringLiteral("Falta definir a Empresa!"), TipoMensagem::Erro, Botao::Abortar,
                                  Botao::Abortar);
        return false;
    }
    // Each attempt that finds the other instance asks it to come to the front and waits for it to end.
    for (int tentativa = 0; tentativa < TentativasInstanciaUnica; ++tentativa) {
        if (!instancia.PedeParaMostrar() && instancia.Registra())
            return true;
        Relogio::Atual().Espera(EsperaEntreTentativasMs);
    }
    mensageiro.ExibirMensagem(QStringLiteral("Aplicativo já está aberto!"), TipoMensagem::Informacao, Botao::Fechar,
                              Botao::Fechar);
    return false;
}

} // namespace orvik::EntradaPrograma
