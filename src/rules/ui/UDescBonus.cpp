/*
 * Shows the bonus discount tiers for the current date, with their details as child rows, and a
 * second tab with the items left out of the bonus. The constructor sets up both grids with empty
 * models; showing the widget leads to Abre, which reads everything at once and replaces both
 * trees. Tier rows and detail rows share the same columns with different meanings, so a caption
 * row stands between a tier and its details.
 */
#include "rules/ui/UDescBonus.h"

#include "app/ui/ProtegeAcao.h"
#include "app/ui/UHome.h"
#include "db/TDM.h"
#include "order/TotaisPedido.h"
#include "platform/Relogio.h"
#include "rules/DescontosBonus.h"
#include "rules/MoedaReais.h"
#include "rules/ui/JanelaRegras.h"
#include "rules/ui/ModeloArvore.h"

#include <QDateTime>
#include <QShowEvent>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace orvik {

namespace {

QString Data(const QDate& data) {
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TFDescBonus::TFDescBonus(TFHome& home, QWidget* pai) : QWidget(pai), home_(home) {
    QVBoxLayout* layout =
        MontaJanelaRegras(*this, QStringLiteral("FDescBonus"), QStringLiteral("Descontos Bônus"));
    paginas_ = new QTabWidget(this);
    requisitos_ =
        new ModeloArvore({QStringLiteral("Descrição"), QStringLiteral("Início"), QStringLiteral("Final"),
                          QStringLiteral("Todos Produtos"), QStringLiteral("Pedido Mínimo"),
                          QStringLiteral("DESC_ID"), QStringLiteral("DESCONTO"), QStringLiteral("NOVO")},
                         this);
    gradeRequisitos_ = CriaGradeArvore(requisitos_, paginas_, QStringLiteral("cxGridRequisitos"));
    // These values remain in the model for code that needs them; only the view leaves them out.
    for (int coluna : {DescId, Desconto, Novo})
        gradeRequisitos_->setColumnHidden(coluna, true);
    paginas_->addTab(gradeRequisitos_, QStringLiteral("Requisitos"));
    desconsiderados_ = new ModeloArvore(
        {QStringLiteral("Código"), QStringLiteral("Tipo"), QStringLiteral("Descrição")}, this);
    gradeDesconsiderados_ =
        CriaGradeArvore(desconsiderados_, paginas_, QStringLiteral("cxGridDesconsiderados"));
    gradeDesconsiderados_->setRootIsDecorated(false);
    paginas_->addTab(gradeDesconsiderados_, QStringLiteral("Itens Desconsiderados"));
    layout->addWidget(paginas_);
    // Detail texts sit in the tier columns and can be wider than the tier's own values, so the
    // widths are fitted again once a branch opens.
    connect(gradeRequisitos_, &QTreeView::expanded, this, [this] { AjustaColunas(gradeRequisitos_); });
}

void TFDescBonus::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // Only a show asked for by the application reads the data again; restoring the window from the
    // desktop keeps the current trees.
    if (!evento->spontaneous())
        ProtegeAcao(home_.Prompter(), [this] { Abre(); });
}

void TFDescBonus::Abre() {
    // Each reading starts on the requirements tab, whichever tab was left open before.
    paginas_->setCurrentIndex(0);
    // The date comes from Relogio rather than straight from the system, so the tiers follow the
    // same clock as other code that uses it.
    const DescontosBonus descontos = LeDescontosBonus(home_.DM().conexao(), Relogio::Atual().Agora().date());

    auto faixas = std::make_unique<NoArvore>();
    for (const FaixaBonus& faixa : descontos.faixas) {
        // The order of these texts must match the Coluna enum, because columns are later looked up
        // by number. The word in the all-products column is also data: the condition at the end of
        // this method compares it.
        NoArvore* no = faixas->Filho({faixa.descricao, Data(faixa.inicio), Data(faixa.final),
                                      faixa.todosProdutos ? QStringLiteral("Sim") : QStringLiteral("Não"),
                                      MoedaReais(faixa.pedidoMinimo), QString::number(faixa.DESC_ID),
                                      FormataMoeda(faixa.DESCONTO), faixa.NOVO});
        // A tier without details stays a plain row, with neither a caption nor an expand arrow
        // that would lead to nothing.
        if (faixa.detalhes.empty())
            continue;
        // The caption names the four columns as the details use them: under "Início", for
        // instance, a detail row carries a code instead of a date.
        no->Filho({QStringLiteral("Tipo"), QStringLiteral("Código"), QStringLiteral("Descrição"),
                   QStringLiteral("% Desc.")})
            ->titulo = true;
        for (const DetalheFaixaBonus& detalhe : faixa.detalhes)
            no->Filho({detalhe.tipo, detalhe.CODIGO_ID, detalhe.descricao, FormataMoeda(detalhe.desconto)});
    }
    requisitos_->Define(std::move(faixas), {PedidoMinimo});

    auto itens = std::make_unique<NoArvore>();
    for (const ItemDesconsiderado& item : descontos.desconsiderados)
        itens->Filho({item.CODIGO_ID, item.tipo, item.descricao});
    desconsiderados_->Define(std::move(itens));

    AjustaColunas(gradeRequisitos_);
    AjustaColunas(gradeDesconsiderados_);
    PercorreAoMostrar(gradeRequisitos_, [](const QModelIndex& faixa) {
        // Compares with the exact word written when the tier row was built. If one of the two
        // texts changes alone, no tier matches any more.
        return faixa.siblingAtColumn(TodosProdutos).data().toString() == QStringLiteral("Não");
    });
}

} // namespace orvik
