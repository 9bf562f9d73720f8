/*
 * Builds a report window around one chain: the source model holds the loaded bills, the filter
 * proxy decides which rows show and in what order, and the grid, footer and printout read from
 * that proxy, so they agree with each other. A show made by the program triggers Carrega, which
 * refills the source model and then fits the column widths. Footer texts are not stored but
 * computed by TextoRodape when asked for, both for the screen and for paper. The preview reads the
 * grid's current widths, so what it prints depends on the state of the window at that moment.
 */
#include "screens/ui/UTitulos.h"

#include "app/Falha.h"
#include "app/Mensageiro.h"
#include "app/ParametrosTrabalho.h"
#include "app/ui/CorTela.h"
#include "app/ui/UHome.h"
#include "db/TDM.h"
#include "platform/Relogio.h"
#include "screens/ui/CabecalhoFiltro.h"
#include "screens/ui/FiltroColunas.h"
#include "screens/ui/ImpressaoGrade.h"
#include "screens/ui/ModeloTitulos.h"
#include "screens/ui/RodapeColunas.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace orvik {

TFTitulos::TFTitulos(TFHome& home, QWidget* pai) : QWidget(pai), home_(home) {
    setObjectName(QStringLiteral("FTitulos"));
    setWindowTitle(QStringLiteral("Relatório de Titulos"));
    // Closing the window destroys it along with the models and widgets it owns, so a pointer to it
    // must not be used after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CorTela(Trabalho().COR_PADRAO));
    setPalette(paleta);

    modelo_ = new ModeloTitulos(this);
    filtro_ = new FiltroColunas(ModeloTitulos::PapelValor, this);
    filtro_->setSourceModel(modelo_);

    edBusca_ = new QLineEdit(this);
    edBusca_->setPlaceholderText(QStringLiteral("Digite o texto a procurar..."));
    edBusca_->setClearButtonEnabled(true);
    connect(edBusca_, &QLineEdit::textChanged, filtro_, &FiltroColunas::DefineBusca);
    btImprimir_ = new QPushButton(QStringLiteral("Imprimir"), this);
    connect(btImprimir_, &QPushButton::clicked, this, &TFTitulos::Imprimir);

    grade_ = new QTableView(this);
    cabecalho_ = new CabecalhoFiltro(*filtro_, grade_);
    // The sort arrow belongs to the horizontal header, so the custom header and the model are in
    // place before the initial sort by due date.
    grade_->setHorizontalHeader(cabecalho_);
    grade_->setModel(filtro_);
    grade_->setSortingEnabled(true);
    grade_->sortByColumn(ModeloTitulos::Vencimento, Qt::AscendingOrder);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->hide();
    grade_->setToolTip(QStringLiteral("Cor vermelha são os títulos vêncidos"));
    rodape_ = new RodapeColunas(
        *grade_, [this](int coluna) { return TextoRodape(coluna); }, this);
    // The footer pulls its text through the callback above and is not told about new values. These
    // four signals cover a reload, a filter change that shows or hides rows, and a new sort order.
    const auto atualizaRodape = [this] { rodape_->update(); };
    connect(filtro_, &QAbstractItemModel::modelReset, rodape_, atualizaRodape);
    connect(filtro_, &QAbstractItemModel::rowsInserted, rodape_, atualizaRodape);
    connect(filtro_, &QAbstractItemModel::rowsRemoved, rodape_, atualizaRodape);
    connect(filtro_, &QAbstractItemModel::layoutChanged, rodape_, atualizaRodape);

    auto* barra = new QHBoxLayout;
    barra->addWidget(edBusca_, 1);
    barra->addWidget(btImprimir_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(grade_, 1);
    layout->addWidget(rodape_);
    resize(900, 500);
}

TFTitulos::~TFTitulos() = default;

void TFTitulos::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored; it keeps the loaded rows and skips the query.
    if (!evento->spontaneous())
        Carrega();
}

void TFTitulos::Carrega() {
    // The day is read once so that the query and the model work with the same date, even if
    // midnight passes between them.
    const QDate hoje = Relogio::Atual().Agora().date();
    try {
        modelo_->Carrega(TitulosCliente(home_.DM().conexao(), hoje), hoje);
    } catch (const Falha& falha) {
        // Emptying the model first keeps rows of an earlier load from standing behind the error
        // message as if they were current.
        modelo_->Carrega({}, hoje);
        home_.Prompter().ExibirErro(falha.Mensagem());
    }
    // Fitting to the contents sets every column width anew, so the footer's own adjustment has to
    // follow it or it would be lost.
    grade_->resizeColumnsToContents();
    rodape_->AlargaColunas();
}

QString TFTitulos::TextoRodape(int coluna) const {
    if (coluna == ModeloTitulos::RazaoSocial)
        return FormataContagemTitulos(filtro_->rowCount());
    if (coluna != ModeloTitulos::Valor)
        return {};
    double soma = 0;
    // Rows are counted in the proxy, so bills filtered out are left out of the sum. Each proxy row
    // is mapped back before Titulo is called: after sorting, proxy row 0 may be source row 7. With
    // no rows the sum is 0.
    for (int linha = 0; linha < filtro_->rowCount(); ++linha)
        soma += modelo_->Titulo(filtro_->mapToSource(filtro_->index(linha, 0)).row()).valor;
    return FormataSomaTitulos(soma);
}

QPrintPreviewDialog* TFTitulos::CriaVisualizacao() {
    auto* dialogo = new QPrintPreviewDialog(this);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->printer()->setPageOrientation(QPageLayout::Portrait);
    // Runs each time the preview needs its pages, for example after a change of paper orientation,
    // so the title, widths, footer and time are gathered afresh on each run.
    connect(dialogo, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* impressora) {
        ImpressaoGrade impressao;
        impressao.titulo = windowTitle();
        impressao.modelo = filtro_;
        for (int coluna = 0; coluna < filtro_->columnCount(); ++coluna) {
            impressao.larguras << grade_->columnWidth(coluna);
            impressao.rodape << TextoRodape(coluna);
        }
        impressao.agora = Relogio::Atual().Agora();
        impressao.Imprime(*impressora);
    });
    return dialogo;
}

void TFTitulos::Imprimir() {
    CriaVisualizacao()->exec();
}

} // namespace orvik
