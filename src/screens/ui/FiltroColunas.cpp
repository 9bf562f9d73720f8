/*
 * Hides source rows by two tests: the column filters, which must all match, then the find box,
 * which needs one matching column. DefineBusca and DefineFiltro store the criteria and invalidate
 * the filter, so the rows are tested again. AceitaLinha serves both the proxy's own filtering and
 * the list of choices for a column.
 */
#include "screens/ui/FiltroColunas.h"

#include <algorithm>
#include <vector>

namespace orvik {

FiltroColunas::FiltroColunas(int papelOrdem, QObject* pai)
    : QSortFilterProxyModel(pai), papelOrdem_(papelOrdem) {
    setSortRole(papelOrdem);
}

FiltroColunas::~FiltroColunas() = default;

void FiltroColunas::DefineBusca(const QString& texto) {
    busca_ = texto.trimmed();
    invalidateFilter();
}

void FiltroColunas::DefineFiltro(int coluna, const QString& valor) {
    if (valor.isEmpty())
        filtros_.erase(coluna);
    else
        filtros_[coluna] = valor;
    invalidateFilter();
}

QString FiltroColunas::Filtro(int coluna) const {
    const auto filtro = filtros_.find(coluna);
    return filtro == filtros_.end() ? QString() : filtro->second;
}

QStringList FiltroColunas::ValoresDistintos(int coluna) const {
    const QAbstractItemModel* fonte = sourceModel();
    if (!fonte)
        return {};
    std::vector<std::pair<QVariant, QString>> valores;
    for (int linha = 0; linha < fonte->rowCount(); ++linha) {
        // The column's own filter is skipped, so with one value chosen the list still offers the
        // others; the find box still counts.
        if (!AceitaLinha(linha, coluna))
            continue;
        const QModelIndex indice = fonte->index(linha, coluna);
        valores.emplace_back(indice.data(papelOrdem_), indice.data().toString());
    }
    std::stable_sort(valores.begin(), valores.end(), [](const auto& a, const auto& b) {
        return QVariant::compare(a.first, b.first) == QPartialOrdering::Less;
    });
    QStringList textos;
    for (const auto& valor : valores)
        textos << valor.second;
    // The first of equal texts is kept, so the value order survives: 10, 9, 10 sorts to 9, 10, 10
    // and gives 9, 10.
    textos.removeDuplicates();
    return textos;
}

bool FiltroColunas::filterAcceptsRow(int linha, const QModelIndex&) const {
    return AceitaLinha(linha, -1);
}

bool FiltroColunas::AceitaLinha(int linha, int colunaIgnorada) const {
    const QAbstractItemModel* fonte = sourceModel();
    // The whole text must match, case included, unlike in the find box.
    for (const auto& [coluna, valor] : filtros_)
        if (coluna != colunaIgnorada && fonte->index(linha, coluna).data().toString() != valor)
            return false;
    if (busca_.isEmpty())
        return true;
    for (int coluna = 0; coluna < fonte->columnCount(); ++coluna)
        if (fonte->index(linha, coluna).data().toString().contains(busca_, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace orvik
