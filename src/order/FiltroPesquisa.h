#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace orvik {

class BancoMemoria;
struct ContextoPesquisa;
struct FiltrosPesquisa;
struct ListaMestra;
enum class TipoPesquisa;

// Picks the products of a search from the master list in memory: the typed text, the filters and the
// stock rule, with the meaning the in-memory SQL gave them (words matched as LIKE '%word%' on the name,
// maker, active ingredient and reference, or all words in order in the product code or barcode), at a
// fraction of its cost per product. Built once per master list.
class FiltroPesquisa final {
public:
    // Reads from the memory tables which products the price table sells.
    void Prepara(const ListaMestra& mestra, BancoMemoria& memoria);

    // Positions in the master list of the products listed, in its order.
    std::vector<qint64> Filtra(const ListaMestra& mestra, const ContextoPesquisa& contexto,
                               const FiltrosPesquisa& filtros, TipoPesquisa tipo, const QString& valor) const;

private:
    struct Produto {
        bool vendido = false; // the price table has an item for it
        bool estoqueNovo = false;
        // Kept here so that the checks every search makes stay in this small row, not in the master list's.
        bool comSt = false;
        bool comEstoque = false;    // a stock above zero
        bool estoqueNoPiso = false; // a stock below the floor that even the list with zero stock leaves out
        // Folded as LIKE compares; none where the column is null, which matches no pattern.
        std::optional<std::string> texto; // name, maker, active ingredient, reference
        std::optional<std::string> codigo;
        std::optional<std::string> barra;
    };
    std::vector<Produto> produtos_;
};

} // namespace orvik
