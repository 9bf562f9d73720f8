#include "order/ui/LargurasColunas.h"

#include "order/ui/ConfiguracaoGrade.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

namespace orvik {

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
}

} // namespace orvik
