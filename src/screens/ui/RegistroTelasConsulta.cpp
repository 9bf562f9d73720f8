/*
 * Adds four entries to the home window's table of screens. Each has a function that builds the
 * screen, and "Faltas" and "Catalogo" also have one that reads data again on an existing widget.
 */
#include "screens/ui/RegistroTelasConsulta.h"

#include "app/ui/RegistroTelas.h"
#include "screens/ui/UFaltas.h"
#include "screens/ui/UMainForm.h"
#include "screens/ui/UPortifolio.h"
#include "screens/ui/UTitulos.h"

namespace orvik {

void RegistraTelasConsulta() {
    TelasHome()[QStringLiteral("Titulos")] = {[](TFHome& home) -> QWidget* { return new TFTitulos(home); },
                                              {}};
    TelasHome()[QStringLiteral("Faltas")] = {
        [](TFHome& home) -> QWidget* { return new TFFaltas(home); },
        [](QWidget* tela) {
            // The table passes a plain QWidget; the cast gives null for another class, and nothing
            // is reloaded.
            if (auto* faltas = qobject_cast<TFFaltas*>(tela))
                faltas->Carrega();
        },
    };
    TelasHome()[QStringLiteral("Portifolio")] = {
        [](TFHome& home) -> QWidget* { return new TFPortifolio(home); }, {}};
    TelasHome()[QStringLiteral("Catalogo")] = {
        CriaCatalogo,
        [](QWidget* tela) {
            if (auto* catalogo = qobject_cast<TMainForm*>(tela))
                catalogo->CarregaEscolhas();
        },
    };
}

} // namespace orvik
