#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace orvik {

class NavegadorProduto;

// Asks the browser for its page source and waits for it, looking every 100 ms and letting the windows
// repaint meanwhile. None when the source has not come within the time limit or the window `dono` went
// away while waiting (the caller must then touch nothing of it).
std::optional<QString> LeFontePagina(NavegadorProduto& navegador, QWidget* dono, int limiteMs = 10000);

inline constexpr char16_t MensagemPaginaSemResposta[] =
    u"A página do catálogo não respondeu. Aguarde o carregamento da página e tente novamente.";

} // namespace orvik
