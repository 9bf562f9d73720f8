#pragma once

#include <QHeaderView>

namespace orvik {

class FiltroColunas;

// A grid header whose sections carry a filter button at their right end: a click on it opens the list of
// the column's values ("(Todos)" first), a click elsewhere sorts as usual. A filtered column's button is
// drawn in the highlight colour.
class CabecalhoFiltro final : public QHeaderView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CabecalhoFiltro)

public:
    explicit CabecalhoFiltro(FiltroColunas& filtro, QWidget* pai = nullptr);
    ~CabecalhoFiltro() override;

    static QString Todos() { return QStringLiteral("(Todos)"); }
    // The menu of a column's filter, filled and wired; shown by a click on the button.
    QMenu* MenuFiltro(int coluna);
    QRect AreaBotao(int secao) const; // in the header's viewport

protected:
    void paintSection(QPainter* pintor, const QRect& retangulo, int secao) const override;
    void mousePressEvent(QMouseEvent* evento) override;
    QSize sectionSizeFromContents(int secao) const override;

private:
    FiltroColunas& filtro_;
};

} // namespace orvik
