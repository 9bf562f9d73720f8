#pragma once

#include <QAbstractItemModel>
#include <QStringList>

#include <memory>
#include <vector>

namespace orvik {

// One row of a read-only tree grid: its texts per column, a check box in one column, or a caption row
// (bold) that names the columns of the rows after it.
struct NoArvore {
    QStringList textos;
    int colunaMarca = -1;
    bool marcado = false;
    bool titulo = false;
    std::vector<std::unique_ptr<NoArvore>> filhos;

    NoArvore* Filho(QStringList textosFilho);

private:
    friend class ModeloArvore;
    NoArvore* pai_ = nullptr;
    int linha_ = 0;
};

// The read-only grids of the bonus and coupon windows: the rows are built once and shown as they are.
class ModeloArvore final : public QAbstractItemModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloArvore)

public:
    ModeloArvore(QStringList cabecalhos, QObject* pai = nullptr);

    // Replaces every row; columns aligned right hold amounts.
    void Define(std::unique_ptr<NoArvore> raiz, QList<int> colunasDireita = {});
    const NoArvore* No(const QModelIndex& indice) const;

    QModelIndex index(int linha, int coluna, const QModelIndex& pai = {}) const override;
    QModelIndex parent(const QModelIndex& indice) const override;
    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    const NoArvore* NoPai(const QModelIndex& pai) const;

    QStringList cabecalhos_;
    std::unique_ptr<NoArvore> raiz_;
    QList<int> colunasDireita_;
};

} // namespace orvik
