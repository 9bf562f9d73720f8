#pragma once

#include "rules/PromocoesCliente.h"

#include <QAbstractItemModel>
#include <QHash>

#include <vector>

namespace orvik {

// The promotions screen's three levels: promotions, under each its items ("Itens"), under an item the gifts
// its product brings ("Brindes"). Each detail list starts with a caption row naming its columns. Only the
// "Qtde." cell of an item that takes typing is editable; a value typed there is handed over through
// QuantidadeDigitada and shows once the items are read again.
class ModeloPromocoes final : public QAbstractItemModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloPromocoes)

public:
    enum Coluna {
        Codigo,
        Qtde,
        Coluna2,
        Coluna3,
        Coluna4,
        Coluna5,
        Coluna6,
        Coluna7,
        Coluna8,
        Coluna9,
        Coluna10,
        Coluna11,
        NumeroColunas
    };
    enum Nivel { Nenhum, NivelPromocao, NivelItem, NivelBrinde };

    explicit ModeloPromocoes(QObject* pai = nullptr);

    void Define(PromocoesLidas lidas, std::vector<BrindePromocao> brindes,
                QString RESPEITA_PRECO_MIN_PRODUTO);
    // The items read again: in place when the same rows came back, otherwise the model is reset.
    void AtualizaItens(std::vector<ItemPromocao> itens);

    Nivel NivelDe(const QModelIndex& indice) const;
    bool Legenda(const QModelIndex& indice) const;                    // a caption row of a detail list
    const PromocaoCliente* Promocao(const QModelIndex& indice) const; // of any level
    const ItemPromocao* Item(const QModelIndex& indice) const;        // item rows and their gifts
    const BrindePromocao* Brinde(const QModelIndex& indice) const;
    QModelIndex IndicePromocao(const QString& tabelaId) const;
    QModelIndex IndiceItem(const QModelIndex& promocao, const QString& produtoId, double minimo) const;

    QModelIndex index(int linha, int coluna, const QModelIndex& pai = {}) const override;
    QModelIndex parent(const QModelIndex& indice) const override;
    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;

signals:
    void QuantidadeDigitada(const QModelIndex& indice, const QString& texto);

private:
    const std::vector<int>* BrindesDe(const ItemPromocao& item) const;
    QVariant TextoPromocao(const PromocaoCliente& promocao, int coluna) const;
    QVariant TextoItem(const ItemPromocao& item, int coluna) const;
    QVariant TextoBrinde(const BrindePromocao& brinde, const ItemPromocao& item, int coluna) const;
    void Agrupa();

    PromocoesLidas lidas_;
    std::vector<BrindePromocao> brindes_;
    QString respeita_;
    std::vector<std::vector<int>> itensDe_;      // per promotion, its items in lidas_.itens
    QHash<QString, std::vector<int>> brindesDe_; // per product, its gifts in brindes_
};

} // namespace orvik
