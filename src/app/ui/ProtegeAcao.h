#pragma once

#include <functional>
#include <utility>

namespace orvik {

class Mensageiro;

// Runs one user action at a handler boundary. A failure ends in the program's error dialog with its text
// and the program goes on; the result says whether the action ran to its end.
bool ProtegeAcao(Mensageiro& mensageiro, const std::function<void()>& acao);

// A slot that runs the member function under ProtegeAcao:
// connect(origem, &Origem::Sinal, alvo, Protegida(mensageiro, alvo, &Alvo::Trata)).
template <typename Alvo, typename... Argumentos>
auto Protegida(Mensageiro& mensageiro, Alvo* alvo, void (Alvo::*metodo)(Argumentos...)) {
    return [&mensageiro, alvo, metodo](Argumentos... argumentos) {
        ProtegeAcao(mensageiro, [&] { (alvo->*metodo)(std::forward<Argumentos>(argumentos)...); });
    };
}

// The same for an action without arguments: connect(botao, &QPushButton::clicked, this, Protegida(m, []
// {...})).
template <typename Acao> auto Protegida(Mensageiro& mensageiro, Acao acao) {
    return [&mensageiro, acao = std::move(acao)] { ProtegeAcao(mensageiro, acao); };
}

} // namespace orvik
