/*
 * Fills a two-tab page with the discount coupons held in the database and reads them again when
 * the application shows the widget. The constructor only prepares empty models and grids. Abre
 * then takes one reading, turns it into a tree of coupons with optional branches for items and
 * customers, and hands that tree to the model, so the grid, the footer sum and the second tab come
 * from the same data. Expandido keeps one coupon open at a time, using expandindo_ to ignore the
 * signals that its own expand calls raise.
 */
#include "rules/ui/UCupons.h"

#include "app/ui/ProtegeAcao.h"
#include "app/ui/UHome.h"
#include "db/TDM.h"
#include "rules/CuponsDesconto.h"
#include "rules/MoedaReais.h"
#include "rules/ui/JanelaRegras.h"
#include "rules/ui/ModeloArvore.h"

#include <QLabel>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace orvik {

namespace {

QString Data(const QDate& data) {
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

// Column captions inside the tree are ordinary child rows with the titulo mark. They count as rows
// of their parent, so code that walks a branch meets the caption before the data.
void Titulo(NoArvore* no, QStringList textos) {
    no->Filho(std::move(textos))->titulo = true;
}

} // namespace

TFCupons::TFCupons(TFHome& home, QWidget* pai) : QWidget(pai), home_(home) {
    QVBoxLayout* layout =
        MontaJanelaRegras(*this, QStringLiteral("FCupons"), QStringLiteral("Cupons de Descontos"));
    abas_ = new QTabWidget(this);

    auto* pagina = new QWidget(abas_);
    auto* coluna = new QVBoxLayout(pagina);
    cupons_ = new ModeloArvore({QStringLiteral("Início"), QStringLiteral("Final"), QStringLiteral("Valor"),
                                QStringLiteral("Todos Produtos"), QStringLiteral("CUPONS_ID")},
                               this);
    gradeCupons_ = CriaGradeArvore(cupons_, pagina, QStringLiteral("cxGridCupons"));
    // The id stays in the model and is only hidden in the view, so a coupon row can still be
    // identified through this column.
    gradeCupons_->setColumnHidden(CuponsId, true);
    coluna->addWidget(gradeCupons_);
    rodape_ = new QLabel(QStringLiteral("R$ 0,00"), pagina);
    rodape_->setObjectName(QStringLiteral("RodapeValor"));
    rodape_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    coluna->addWidget(rodape_);
    abas_->addTab(pagina, QStringLiteral("Cupons"));

    auto* paginaDesconsiderados = new QWidget(abas_);
    auto* colunaDesconsiderados = new QVBoxLayout(paginaDesconsiderados);
    desconsiderados_ = new ModeloArvore(
        {QStringLiteral("Tipo"), QStringLiteral("Código"), QStringLiteral("Descrição")}, this);
    gradeDesconsiderados_ =
        CriaGradeArvore(desconsiderados_, paginaDesconsiderados, QStringLiteral("cxGridDesconsiderados"));
    gradeDesconsiderados_->setRootIsDecorated(false);
    gradeDesconsiderados_->hide(); // the tab stays empty, as the distributor ships it
    colunaDesconsiderados->addWidget(gradeDesconsiderados_);
    abas_->addTab(paginaDesconsiderados, QStringLiteral("Itens Desconsiderados"));
    layout->addWidget(abas_);

    connect(gradeCupons_, &QTreeView::expanded, this, &TFCupons::Expandido);
}

void TFCupons::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Skipping them keeps the tree, and what the user had open in it, from being
    // rebuilt.
    if (!evento->spontaneous())
        ProtegeAcao(home_.Prompter(), [this] { Abre(); });
}

void TFCupons::Abre() {
    const CuponsDesconto lidos = LeCuponsDesconto(home_.DM().conexao());

    auto raiz = std::make_unique<NoArvore>();
    for (const CupomDesconto& cupom : lidos.cupons) {
        // The text for the all-products column is left empty because its value is shown as a check
        // mark, set through colunaMarca and marcado just below.
        NoArvore* no = raiz->Filho({Data(cupom.inicio), Data(cupom.final), MoedaReais(cupom.valor), QString(),
                                    QString::number(cupom.CUPONS_ID)});
        no->colunaMarca = TodosProdutos;
        no->marcado = cupom.todosProdutos;
        // A coupon without items gets no branch at all, rather than a heading with nothing under
        // it. Customers are handled in the same way.
        if (!cupom.itens.empty()) {
            NoArvore* itens = no->Filho({QStringLiteral("Itens Envolvidos")});
            itens->titulo = true;
            Titulo(itens, {QStringLiteral("Tipo"), QStringLiteral("Código"), QStringLiteral("Descrição")});
            for (const ItemCupom& item : cupom.itens)
                itens->Filho({item.tipo, item.CODIGO_ID, item.descricao});
        }
        if (!cupom.clientes.empty()) {
            NoArvore* clientes = no->Filho({QStringLiteral("Clientes")});
            clientes->titulo = true;
            Titulo(clientes, {QStringLiteral("Código"), QStringLiteral("Razão Social")});
            for (const ClienteCupom& cliente : cupom.clientes)
                clientes->Filho({cliente.CLIENTE_ID, cliente.RAZAO_SOCIAL});
        }
    }
    cupons_->Define(std::move(raiz), {Valor});
    rodape_->setText(SomaCupons(lidos.cupons));

    auto itens = std::make_unique<NoArvore>();
    for (const ItemCupom& item : lidos.desconsiderados)
        itens->Filho({item.tipo, item.CODIGO_ID, item.descricao});
    desconsiderados_->Define(std::move(itens));

    AjustaColunas(gradeCupons_);
    AjustaColunas(gradeDesconsiderados_);
    // The condition holds for coupons whose all-products mark is unchecked. It reads the check
    // state, since that column has no text to compare.
    PercorreAoMostrar(gradeCupons_, [](const QModelIndex& cupom) {
        return cupom.siblingAtColumn(TodosProdutos).data(Qt::CheckStateRole).toInt() == Qt::Unchecked;
    });
}

// One coupon open at a time, shown with its items and customers.
void TFCupons::Expandido(const QModelIndex& indice) {
    // Branches inside a coupon have a valid parent and are left alone; only top rows close their
    // neighbours.
    if (expandindo_ || indice.parent().isValid())
        return;
    expandindo_ = true;
    // The guard clears the flag on every way out of the method; if it stayed set, later expansions
    // would be ignored.
    const auto fim = qScopeGuard([this] { expandindo_ = false; });
    for (int linha = 0; linha < cupons_->rowCount(); ++linha)
        if (linha != indice.row())
            gradeCupons_->collapse(cupons_->index(linha, 0));
    // Opens the direct children of the coupon, so its items and customers show with one click.
    // These calls emit expanded again, which the flag absorbs.
    for (int detalhe = 0; detalhe < cupons_->rowCount(indice); ++detalhe)
        gradeCupons_->expand(cupons_->index(detalhe, 0, indice));
    gradeCupons_->setCurrentIndex(indice);
    AjustaColunas(gradeCupons_);
}

} // namespace orvik
