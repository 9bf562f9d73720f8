/*
 * Serves the bills as a flat table in which each cell has a display text and a raw value. Carrega
 * stores the bills together with the day that counts as today, and Vencido compares a bill's due
 * date with that day whenever a colour or font is asked for. The model does not read the clock, so
 * a new day takes effect with the next Carrega.
 */
#include "screens/ui/ModeloTitulos.h"

#include <QColor>
#include <QFont>

namespace orvik {

ModeloTitulos::ModeloTitulos(QObject* pai) : QAbstractTableModel(pai) {}

ModeloTitulos::~ModeloTitulos() = default;

void ModeloTitulos::Carrega(std::vector<TituloCliente> titulos, const QDate& hoje) {
    beginResetModel();
    titulos_ = std::move(titulos);
    // Set inside the reset, since the overdue marks depend on it as much as on the bills.
    hoje_ = hoje;
    endResetModel();
}

bool ModeloTitulos::Vencido(int linha) const {
    // Titulo reads with at(), so a row outside the list throws std::out_of_range.
    return TituloVencido(Titulo(linha).vencimento, hoje_);
}

int ModeloTitulos::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : int(titulos_.size());
}

int ModeloTitulos::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : Colunas;
}

QVariant ModeloTitulos::data(const QModelIndex& indice, int papel) const {
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TituloCliente& titulo = Titulo(indice.row());
    // Inside this method the name `data` means this lambda, not the model's own method. An invalid
    // date gives an empty text.
    const auto data = [](const QDate& dia) { return dia.toString(QStringLiteral("dd/MM/yyyy")); };
    switch (papel) {
    case Qt::DisplayRole:
        switch (indice.column()) {
        case RazaoSocial:
            return titulo.razaoSocial;
        case Documento:
            return titulo.documento;
        case Emissao:
            return data(titulo.emissao);
        case Vencimento:
            return data(titulo.vencimento);
        case Valor:
            return FormataValorTitulo(titulo.valor);
        }
        break;
    // Dates go out as QDate and so sort by time: as text, "02/01/2026" would come before
    // "15/12/2025".
    case PapelValor:
        switch (indice.column()) {
        case RazaoSocial:
            return titulo.razaoSocial;
        case Documento:
            return titulo.documento;
        case Emissao:
            return titulo.emissao;
        case Vencimento:
            return titulo.vencimento;
        case Valor:
            return titulo.valor;
        }
        break;
    case Qt::ForegroundRole:
        // The column is not looked at, so the whole row of an overdue bill turns red, and bold
        // below.
        if (Vencido(indice.row()))
            return QColor(Qt::red);
        break;
    case Qt::FontRole:
        if (Vencido(indice.row())) {
            // Starts from the application's default font; bold is the only thing changed.
            QFont negrito;
            negrito.setBold(true);
            return negrito;
        }
        break;
    case Qt::TextAlignmentRole:
        if (indice.column() == Valor)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    }
    return {};
}

QVariant ModeloTitulos::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    switch (secao) {
    case RazaoSocial:
        return QStringLiteral("Razão Social");
    case Documento:
        return QStringLiteral("Documento");
    case Emissao:
        return QStringLiteral("Dta. Emissao");
    case Vencimento:
        return QStringLiteral("Dta. Vencimento");
    case Valor:
        return QStringLiteral("Valor");
    }
    return {};
}

} // namespace orvik
