#pragma once

#include "order/LinhaProduto.h"

#include <QString>

#include <functional>

namespace orvik {

// What the order form calls into that belongs to promotions, combos, payment terms, totals, item entry and
// saving. Each member starts as a no-op, so the form runs on its own; the modules that own those rules
// replace the members they implement.
struct ExtensoesPedido {
    // Start-up and the lookups.
    std::function<void()> CarregaPromocoes = [] {};
    std::function<void()> ValidaCombosInseridos = [] {};
    std::function<void()> VerificaPrazo = [] {};
    // The totals part of the refresh "Atualizar pedidos", after the order lines were read again.
    std::function<void()> AtualizarPedidos = [] {};
    // The totals computation alone; the payment-term fields run it after each change.
    std::function<void()> AtualizaTotais = [] {};
    std::function<void(const QString& promocaoId)> BuscarPromocao = [](const QString&) {};
    // "Total Disp." of the last totals computation: selects the bonus tiers the order lines reach.
    std::function<double()> TotalDisponivel = [] { return 0.0; };
    std::function<bool()> FaixaBonusAtiva = [] { return false; };
    // The combo window: the ids to open (each followed by ","), and its automatic opening marked as done.
    std::function<void(const QString& combos)> DefineCombosAbrir = [](const QString&) {};
    std::function<void()> SuprimeAberturaCombo = [] {};

    // Timers: the combo window's automatic opening (300 ms after both lookups are chosen) and the range
    // panel's blink (every 500 ms).
    std::function<void()> TempoCombo = [] {};
    std::function<void()> PiscaPainelFaixas = [] {};

    // Buttons and grid actions.
    std::function<void()> Finalizar = [] {};
    std::function<void()> Cancelar = [] {};
    std::function<void()> ImportarArquivo = [] {};
    std::function<void()> AbrirBonus = [] {};
    std::function<void(const LinhaProduto& linha)> AbrirCombo = [](const LinhaProduto&) {};
    std::function<void(const LinhaProduto& linha)> RemoverCombo = [](const LinhaProduto&) {};
    // A quantity typed in a grid; gradePedido tells the order grid from the search grid.
    std::function<void(const LinhaProduto& linha, const QString& texto, bool gradePedido)>
        QuantidadeDigitada = [](const LinhaProduto&, const QString&, bool) {};
};

} // namespace orvik
