#pragma once

#include <QString>

#include <functional>

class QModelIndex;
class QTreeView;
class QVBoxLayout;
class QWidget;

namespace orvik {

class ModeloArvore;

// What the bonus and coupon windows share: a child window of the home window painted in COR_PADRAO with
// its title label; returns the layout the window fills.
QVBoxLayout* MontaJanelaRegras(QWidget& janela, const QString& nomeObjeto, const QString& titulo);

// A read-only tree grid over the model.
QTreeView* CriaGradeArvore(ModeloArvore* modelo, QWidget* pai, const QString& nomeObjeto);

// Every column sized to its contents, the expanded rows included.
void AjustaColunas(QTreeView* grade);

// The walk on show: the first column of the first row focused; when a top row that lists its own items
// (temItens) is found, that row is focused and the first row of the list expanded.
void PercorreAoMostrar(QTreeView* grade, const std::function<bool(const QModelIndex& linha)>& temItens);

} // namespace orvik
