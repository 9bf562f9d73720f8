/*
 * Connects the order form to the combo rules and the combo window. The constructor fills the
 * form's extension hooks; validation refreshes the button and repairs the order's combos, while
 * DefineCombosAbrir stores the list that the next Abre hands over and clears. The timer hook may
 * click the button, which takes the same route as the user: AbrirCombos validates, then opens.
 */
#include "rules/ui/LigacaoCombos.h"

#include "app/Mensageiro.h"
#include "app/ui/ProtegeAcao.h"
#include "app/ui/UHome.h"
#include "db/TDM.h"
#include "order/FontesPreco.h"
#include "order/LinhaProduto.h"
#include "order/PesquisaProdutos.h"
#include "order/ui/UEmissaoPedido.h"
#include "platform/Relogio.h"
#include "rules/CombosPedido.h"
#include "rules/ValidacaoCombos.h"
#include "rules/ui/UCombos.h"

#include <QPushButton>
#include <QTimer>

namespace orvik {

// The form is the QObject parent and destroys this object with its children. The hooks capture
// this, so they must not be called after that.
LigacaoCombos::LigacaoCombos(TFEmissaoPedido& pedido, TFHome& home)
    : QObject(&pedido), pedido_(pedido), home_(home) {
    ExtensoesPedido& extensoes = pedido_.Extensoes();
    extensoes.ValidaCombosInseridos = [this] { Valida(); };
    extensoes.DefineCombosAbrir = [this](const QString& combos) { combosAbrir_ = combos; };
    extensoes.SuprimeAberturaCombo = [this] { abertura_.Suprime(); };
    extensoes.TempoCombo = [this] { TempoCombo(); };
    extensoes.AbrirCombo = [this](const LinhaProduto&) { Abre(); };
    extensoes.RemoverCombo = [this](const LinhaProduto& linha) { Remove(linha); };
    connect(pedido_.BotaoCombos(), &QPushButton::clicked, this,
            Protegida(home_.Prompter(), this, &LigacaoCombos::AbrirCombos));
}

LigacaoCombos::~LigacaoCombos() = default;

// The button needs only a customer, while repairing the combos also needs the chosen price table.
// The moment is read once, so both steps judge the same day even around midnight.
void LigacaoCombos::Valida() {
    const ClientePedido* cliente = pedido_.Cliente();
    const TabelaPedido* tabela = pedido_.Tabela();
    const QSqlDatabase banco = home_.DM().conexao();
    const QDateTime agora = Relogio::Atual().Agora();
    if (cliente) {
        home_.CombosDesc(cliente->CLIENTE_ID);
        // An empty table is enough here: ExistemCombos uses just the dates of the context.
        const ContextoPesquisa contexto =
            ContextoPesquisa::DoTrabalho(*cliente, TabelaPedido(), agora.date());
        pedido_.BotaoCombos()->setVisible(
            ExistemCombos(banco, contexto, IdsCitados(Trabalho().CombosIndisponiveis)));
    }
    // Whether an item is sellable depends on both choices.
    if (!cliente || !tabela)
        return;
    ValidaCombosInseridos(banco, ContextoPesquisa::DoTrabalho(*cliente, *tabela, agora.date()), agora);
}

// The list serves one opening. If AbreCombos throws, it is not cleared and the next attempt still
// has it.
void LigacaoCombos::Abre() {
    AbreCombos(home_, combosAbrir_, &pedido_);
    combosAbrir_.clear();
}

// Validation comes first, so the window opens over an order whose combos are already repaired.
void LigacaoCombos::AbrirCombos() {
    Valida();
    Abre();
}

// A line without a combo id is ignored. Any answer but Sim leaves the order as it is, and the form
// is refreshed only after the removal.
void LigacaoCombos::Remove(const LinhaProduto& linha) {
    const QString combo = linha.TABELA_PROMOCIONAL_ID_COMBO;
    if (combo.isEmpty())
        return;
    if (home_.Prompter().ExibirMensagem(
            QStringLiteral("Tem certeza que quer remover esse combo?\nIsso é irreversível."),
            TipoMensagem::Confirmacao, Botao::Sim | Botao::Nao, Botao::Nao) != Botao::Sim)
        return;
    RemoveCombo(home_.DM().conexao(), combo);
    pedido_.AtualizarPedidos();
}

// The timer is stopped first, so it cannot fire again while the opened window is up. isVisibleTo
// asks whether the button would show within the form, even if the form itself is not on screen
// yet.
void LigacaoCombos::TempoCombo() {
    pedido_.TempoCombo()->stop();
    if (abertura_.Devida(home_.DM().conexao(), Relogio::Atual().Agora().date(),
                         pedido_.BotaoCombos()->isVisibleTo(&pedido_)))
        pedido_.BotaoCombos()->click();
}

} // namespace orvik
