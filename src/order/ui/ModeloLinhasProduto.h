#pragma once

#include "order/LinhaProduto.h"
#include "order/ui/ConfiguracaoGrade.h"

#include <QAbstractTableModel>

#include <array>
#include <vector>

namespace orvik {

// The rows of one product grid (search or order lines) over the lists core builds; one column per entry of
// the grid's configuration. Only "Qtde." is editable, and not on rows that came with a combo: what is typed
// goes to QuantidadeDigitada and changes nothing by itself.
class ModeloLinhasProduto final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloLinhasProduto)

public:
    explicit ModeloLinhasProduto(ConfiguracaoGrade configuracao, QObject* pai = nullptr);
    ~ModeloLinhasProduto() override;

    const ConfiguracaoGrade& Configuracao() const { return configuracao_; }
    // Replaces the rows, kept in the sort last asked for.
    void Define(LinhasProduto linhas);
    const LinhasProduto& Linhas() const { return linhas_; }
    const LinhaProduto* Linha(int linha) const;
    // The row of a product; -1 when it is not listed.
    int LinhaDoProduto(const QString& produtoId) const;
    // Puts a new row in the place of one (a quantity accepted in it); whoever shares the old one keeps it.
    void AtualizaLinha(int linha, LinhaProduto valores);
    // The footer sums, in the order of CamposRodape.
    std::array<double, 6> Somas() const;
    // The widest text the column shows in any row (of numbers, the one of the largest magnitude), by which
    // the column is fitted.
    QString TextoMaisLargo(int coluna) const;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;
    void sort(int coluna, Qt::SortOrder ordem = Qt::AscendingOrder) override;

signals:
    void QuantidadeDigitada(int linha, const QString& texto);

private:
    std::vector<int> Permutacao() const;
    void Reordena(const std::vector<int>& permutacao);

    ConfiguracaoGrade configuracao_;
    LinhasProduto linhas_;
    int colunaOrdem_ = -1;
    Qt::SortOrder ordem_ = Qt::AscendingOrder;
};

} // namespace orvik
