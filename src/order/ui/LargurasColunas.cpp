#include "order/ui/LargurasColunas.h"

#include "order/ui/ConfiguracaoGrade.h"
#include "order/ui/ModeloLinhasProduto.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>
#include <vector>

namespace orvik {

namespace {

// The width a cell showing the text asks for, by the style's own measure, with the grid line.
int LarguraCelula(const QTableView& grade, const QString& texto) {
    QStyleOptionViewItem opcao;
    opcao.initFrom(&grade);
    opcao.font = grade.font();
    opcao.fontMetrics = QFontMetrics(grade.font());
    opcao.features = QStyleOptionViewItem::HasDisplay;
    opcao.text = texto;
    return grade.style()->sizeFromContents(QStyle::CT_ItemViewItem, &opcao, QSize(), &grade).width() +
           (grade.showGrid() ? 1 : 0);
}

// What each column needs to show its widest value whole (0 where nothing is measured). The maker's column,
// which the captions only give a minimum, also keeps its caption's word whole.
std::vector<int> LargurasConteudo(const QTableView& grade, const ConfiguracaoGrade& configuracao) {
    std::vector<int> larguras(configuracao.colunas.size(), 0);
    const auto* modelo = qobject_cast<const ModeloLinhasProduto*>(grade.model());
    if (!modelo)
        return larguras;
    for (std::size_t i = 0; i < configuracao.colunas.size(); ++i) {
        const ColunaProduto& coluna = configuracao.colunas[i];
        if (coluna.oculta || coluna.campo == CampoProduto::NOME_PRODUTO ||
            coluna.campo == CampoProduto::ICONE_ESTOQUE || coluna.campo == CampoProduto::TRIBUTACAO)
            continue;
        larguras[i] = LarguraCelula(grade, modelo->TextoMaisLargo(static_cast<int>(i)));
        if (coluna.campo == CampoProduto::NOME_FABRICANTE)
            larguras[i] = std::max(larguras[i], LarguraCelula(grade, coluna.titulo.trimmed()));
    }
    return larguras;
}

// Codes and amounts are never cut; the maker's name is shown up to the column's own measure from its
// caption.
void AlargaAoConteudo(QTableView& grade, const ConfiguracaoGrade& configuracao,
                      const std::vector<int>& conteudo, int margem) {
    const QFontMetrics medida(grade.font());
    for (std::size_t i = 0; i < configuracao.colunas.size(); ++i) {
        const int indice = static_cast<int>(i);
        int largura = conteudo[i];
        if (configuracao.colunas[i].campo == CampoProduto::NOME_FABRICANTE)
            largura = std::min(largura, medida.horizontalAdvance(configuracao.colunas[i].titulo) + margem);
        if (largura > grade.columnWidth(indice))
            grade.setColumnWidth(indice, largura);
    }
}

// The columns up to "Qtde." end inside the grid, so that a listing never scrolls sideways to reach the
// quantity: the caption margins beyond a cell's own padding are given up first, then the product name
// narrows down to its caption. Room left over goes to the product name, up to its width from the caption,
// and then to the maker's name.
void CabeQuantidade(QTableView& grade, const ConfiguracaoGrade& configuracao,
                    const std::vector<int>& conteudo) {
    const int nome = configuracao.Coluna(CampoProduto::NOME_PRODUTO);
    const int quantidade = configuracao.Coluna(CampoProduto::QUANTIDADE);
    if (nome < 0 || quantidade < 0)
        return;
    const auto fimQuantidade = [&] {
        int fim = 0;
        for (int coluna = 0; coluna <= quantidade; ++coluna)
            if (!grade.isColumnHidden(coluna))
                fim += grade.columnWidth(coluna);
        return fim;
    };
    const int area = grade.viewport()->width();
    if (fimQuantidade() <= area)
        return;
    for (std::size_t i = 0; i < configuracao.colunas.size(); ++i) {
        const ColunaProduto& coluna = configuracao.colunas[i];
        const int indice = static_cast<int>(i);
        if (conteudo[i] == 0 || coluna.campo == CampoProduto::NOME_FABRICANTE)
            continue;
        const int justa = std::max(LarguraCelula(grade, coluna.titulo), conteudo[i]);
        if (justa < grade.columnWidth(indice))
            grade.setColumnWidth(indice, justa);
    }
    const int tituloNome =
        QFontMetrics(grade.font()).horizontalAdvance(configuracao.colunas[std::size_t(nome)].titulo);
    int sobra = area - (fimQuantidade() - grade.columnWidth(nome));
    grade.setColumnWidth(nome, std::clamp(sobra, tituloNome, tituloNome + 120));
    sobra -= grade.columnWidth(nome);
    const int fabricante = configuracao.Coluna(CampoProduto::NOME_FABRICANTE);
    if (sobra > 0 && fabricante >= 0 && fabricante < quantidade && !grade.isColumnHidden(fabricante))
        grade.setColumnWidth(fabricante, std::max(grade.columnWidth(fabricante),
                                                  std::min(grade.columnWidth(fabricante) + sobra,
                                                           conteudo[std::size_t(fabricante)])));
}

} // namespace

void AjustaLargurasColunas(QTableView& grade, const ConfiguracaoGrade& configuracao, int tamanhoFonte) {
    const bool fonteGrande = tamanhoFonte > 9;
    const int margem = fonteGrande ? 24 : 6;
    const int colunaBarra = configuracao.Coluna(CampoProduto::CODIGO_BARRA);
    if (colunaBarra >= 0)
        grade.setColumnHidden(colunaBarra, !fonteGrande);
    const QFontMetrics medida(grade.font());
    for (std::size_t i = 0; i < configuracao.colunas.size(); ++i) {
        const ColunaProduto& coluna = configuracao.colunas[i];
        const int titulo = medida.horizontalAdvance(coluna.titulo);
        const int indice = static_cast<int>(i);
        switch (coluna.campo) {
        case CampoProduto::NOME_PRODUTO:
            grade.setColumnWidth(indice, titulo + 120);
            break;
        case CampoProduto::ICONE_ESTOQUE:
            grade.setColumnWidth(indice, titulo + 6);
            break;
        case CampoProduto::TRIBUTACAO:
            grade.setColumnWidth(indice, titulo + 1);
            break;
        case CampoProduto::NOME_FABRICANTE:
            grade.setColumnWidth(indice, std::max(grade.columnWidth(indice), (margem + titulo) / 2));
            break;
        default:
            grade.setColumnWidth(indice, titulo + margem);
            break;
        }
    }
    const std::vector<int> conteudo = LargurasConteudo(grade, configuracao);
    AlargaAoConteudo(grade, configuracao, conteudo, margem);
    CabeQuantidade(grade, configuracao, conteudo);
}

AcompanhaLarguras::AcompanhaLarguras(QTableView& grade, const ConfiguracaoGrade& configuracao)
    : QObject(&grade), grade_(grade), configuracao_(configuracao) {
    grade.viewport()->installEventFilter(this);
    connect(grade.model(), &QAbstractItemModel::modelReset, this, [this] {
        Ajusta();
        grade_.horizontalScrollBar()->setValue(0);
    });
}

void AcompanhaLarguras::Ajusta() {
    AjustaLargurasColunas(grade_, configuracao_, grade_.font().pointSize());
}

bool AcompanhaLarguras::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == grade_.viewport() && evento->type() == QEvent::Resize)
        Ajusta();
    return QObject::eventFilter(objeto, evento);
}

} // namespace orvik
