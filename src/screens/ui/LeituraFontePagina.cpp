#include "screens/ui/LeituraFontePagina.h"

#include "platform/Relogio.h"
#include "screens/ui/NavegadorProduto.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace orvik {

std::optional<QString> LeFontePagina(NavegadorProduto& navegador, QWidget* dono, int limiteMs) {
    // Shared with the callback, which may come after this wait gave up (or never).
    auto fonte = std::make_shared<std::optional<QString>>();
    navegador.PedeFonteHtml([fonte](const QString& html) { *fonte = html; });
    const QPointer<QWidget> vivo(dono);
    for (int olhadas = 0; !*fonte && olhadas < limiteMs / 100; ++olhadas) {
        Relogio::Atual().Espera(100);
        if (!vivo)
            return std::nullopt;
    }
    return *fonte;
}

} // namespace orvik
