/*
 * Sets up the shared look and opening state of the rules windows: frame and title, tree grid,
 * column widths and first focus. AjustaColunas and PercorreAoMostrar work on the rows the model
 * holds at that moment, so the model has to be filled before they are called.
 */
#include "rules/ui/JanelaRegras.h"

#include "app/ParametrosTrabalho.h"
#include "app/ui/CorTela.h"
#include "rules/ui/ModeloArvore.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

namespace orvik {

QVBoxLayout* MontaJanelaRegras(QWidget& janela, const QString& nomeObjeto, const QString& titulo) {
    janela.setObjectName(nomeObjeto);
    janela.setWindowTitle(titulo);
    // The window deletes itself when closed, so it must live on the heap and its pointer must not
    // be used afterwards.
    janela.setAttribute(Qt::WA_DeleteOnClose);
    // A child widget does not paint its own background by default; without this the palette colour
    // below would not show.
    janela.setAutoFillBackground(true);
    QPalette paleta = janela.palette();
    paleta.setColor(QPalette::Window, CorTela(Trabalho().COR_PADRAO));
    janela.setPalette(paleta);

    // Constructing the layout with the window installs it there, so the window must not have a
    // layout yet.
    auto* layout = new QVBoxLayout(&janela);
    auto* rotulo = new QLabel(titulo, &janela);
    rotulo->setObjectName(QStringLiteral("Titulo"));
    QFont fonte = rotulo->font();
    fonte.setPointSize(16);
    fonte.setBold(true);
    rotulo->setFont(fonte);
    layout->addWidget(rotulo);
    return layout;
}

// The view does not take ownership of the model; the caller keeps it alive while the grid uses it.
QTreeView* CriaGradeArvore(ModeloArvore* modelo, QWidget* pai, const QString& nomeObjeto) {
    auto* grade = new QTreeView(pai);
    grade->setObjectName(nomeObjeto);
    grade->setModel(modelo);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->header()->setStretchLastSection(false);
    return grade;
}

// A one-time fit: rows expanded later do not widen the columns unless this is called again.
void AjustaColunas(QTreeView* grade) {
    for (int coluna = 0; coluna < grade->model()->columnCount(); ++coluna)
        if (!grade->isColumnHidden(coluna))
            grade->resizeColumnToContents(coluna);
}

void PercorreAoMostrar(QTreeView* grade, const std::function<bool(const QModelIndex& linha)>& temItens) {
    QAbstractItemModel* modelo = grade->model();
    if (modelo->rowCount() == 0)
        return;
    grade->setFocus();
    // Set before the search, so the first row stays current when temItens accepts no row.
    grade->setCurrentIndex(modelo->index(0, 0));
    for (int linha = 0; linha < modelo->rowCount(); ++linha) {
        const QModelIndex indice = modelo->index(linha, 0);
        if (temItens(indice)) {
            grade->setCurrentIndex(indice);
            grade->expand(modelo->index(0, 0));
            return;
        }
    }
}

} // namespace orvik
