#pragma once

#include "order/FaixaPromocional.h"

#include <QAbstractTableModel>

#include <vector>

namespace orvik {

// The range grid beside the product grids: "Min", "Max", "%Desc" and "Preço" of the focused product's
// ranges, the row the typed quantity reaches painted while the representative types.
class ModeloFaixas final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloFaixas)

public:
    // Which rows the typed quantity paints: the one the grid is placed on (order form), or every row of the
    // placed range's progression that holds the quantity (catalogue).
    enum class Destaque { Posicionada, MesmoProgressivo };

    explicit ModeloFaixas(QObject* pai = nullptr, Destaque destaque = Destaque::Posicionada);
    ~ModeloFaixas() override;

    void Define(std::vector<FaixaPromocional> faixas);
    const std::vector<FaixaPromocional>& Faixas() const { return faixas_; }
    // The row the range grid is placed on and the quantity text being typed, for the highlight.
    void Posiciona(int linha, const QString& textoDigitado);
    int Posicionada() const { return posicionada_; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    Destaque destaque_;
    std::vector<FaixaPromocional> faixas_;
    int posicionada_ = -1;
    QString texto_;
};

} // namespace orvik
