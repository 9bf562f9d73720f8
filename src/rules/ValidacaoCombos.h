#pragma once

#include <QDateTime>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace orvik {

struct ContextoPesquisa;

// A combo found in the open order, weighed against what its items allow today.
struct AvaliacaoCombo {
    QString TABELA_ID;
    int itens = 0;                       // items of the combo still valid for the customer
    int presentes = 0;                   // of those, products marked with the combo and still sellable
    std::optional<qint64> menorPossivel; // packages stock, limits and maxima allow
    qint64 menorPedido = 0;              // packages the present items hold
    int marcados = 0;                    // products marked with the combo in the order
};

enum class DecisaoCombo { Remove, Mantem, Refaz };

// Removed when nothing of it is valid or no package is possible; kept when whole; otherwise rebuilt.
DecisaoCombo DecideCombo(const AvaliacaoCombo& avaliacao);
// Packages a rebuilt combo gets: the smallest ordered, at least one.
qint64 PacotesRefeitos(const AvaliacaoCombo& avaliacao);

// Whether any combo is valid in the promotion window, leaving out those the customer cannot be served:
// shows the "Abrir Combos" button. A failed read throws Falha.
bool ExistemCombos(const QSqlDatabase& banco, const ContextoPesquisa& contexto,
                   const QSet<QString>& combosIndisponiveis);

// Keeps the combos of the open order whole: each is kept, removed or rebuilt as DecideCombo says.
// Throws Falha.
void ValidaCombosInseridos(const QSqlDatabase& banco, const ContextoPesquisa& contexto,
                           const QDateTime& agora);

} // namespace orvik
