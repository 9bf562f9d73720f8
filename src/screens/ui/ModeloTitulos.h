#pragma once

#include "screens/TitulosCliente.h"

#include <QAbstractTableModel>

#include <vector>

namespace orvik {

// The receivables grid: one row per bill, overdue ones in bold red. The sort role gives each cell's own
// value (dates as dates, amounts as numbers), so sorting and the filter lists follow the values.
class ModeloTitulos final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloTitulos)

public:
    enum Coluna { RazaoSocial, Documento, Emissao, Vencimento, Valor, Colunas };
    static constexpr int PapelValor = Qt::UserRole;

    explicit ModeloTitulos(QObject* pai = nullptr);
    ~ModeloTitulos() override;

    void Carrega(std::vector<TituloCliente> titulos, const QDate& hoje);
    const TituloCliente& Titulo(int linha) const { return titulos_.at(std::size_t(linha)); }
    bool Vencido(int linha) const;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    std::vector<TituloCliente> titulos_;
    QDate hoje_;
};

} // namespace orvik
