#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace orvik {

// A product that came back into stock recently.
struct ProdutoFalta {
    QString codigoBarra;
    QString produtoId;
    QString nomeProduto;
    QString nomeFabricante;
};

// The products whose stock rose within the two days before agora (the program's clock) and is above
// zero, one row per product, by manufacturer and name. Throws Falha.
std::vector<ProdutoFalta> ProdutosFalta(const QSqlDatabase& banco, const QDateTime& agora);

} // namespace orvik
