#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

#include <map>

namespace orvik {

// The find box and the list-style column filters of a grid: a row stays when every filtered column shows
// the chosen text and, with a text in the find box, some column contains it (case ignored). Sorting uses
// the source's sort role.
class FiltroColunas final : public QSortFilterProxyModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FiltroColunas)

public:
    explicit FiltroColunas(int papelOrdem, QObject* pai = nullptr);
    ~FiltroColunas() override;

    void DefineBusca(const QString& texto);
    // An empty value takes the column's filter away.
    void DefineFiltro(int coluna, const QString& valor);
    QString Filtro(int coluna) const;
    // The texts a column shows in the rows the other filters let through, in the column's value order.
    QStringList ValoresDistintos(int coluna) const;

protected:
    bool filterAcceptsRow(int linha, const QModelIndex& pai) const override;

private:
    bool AceitaLinha(int linha, int colunaIgnorada) const;

    int papelOrdem_;
    QString busca_;
    std::map<int, QString> filtros_;
};

} // namespace orvik
