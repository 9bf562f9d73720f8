/*
 * Shows the customer's combos in a modal tree, lets the number of packs be typed and carries each
 * change into the order. The first show runs Inicio, which reads the combos, fills the tree and
 * opens some of them; opening a combo reads its items again. Typing goes from the spin box through
 * the model's itemChanged to Digitado, which calls PedeCombo and writes the count it returns back
 * to the row. combos_ runs parallel to the tree's top-level rows, so the two must keep the same
 * order.
 */
#include "rules/ui/UCombos.h"

#include "app/ParametrosTrabalho.h"
#include "app/ValoresEntregaPedido.h"
#include "app/ui/CorTela.h"
#include "app/ui/ProtegeAcao.h"
#include "app/ui/UHome.h"
#include "db/TDM.h"
#include "order/ConfigPadrao.h"
#include "order/FontesPreco.h"
#include "order/PesquisaProdutos.h"
#include "order/ui/ModeloLinhasProduto.h"
#include "order/ui/UEmissaoPedido.h"
#include "platform/Relogio.h"
#include "rules/AberturaCombos.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QShowEvent>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace orvik {

namespace {

const QLocale& Brasil() {
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return brasil;
}

// Brazilian notation with two decimals: 1234.5 becomes "1.234,50".
QString Dinheiro(double valor) {
    return Brasil().toString(valor, 'f', 2);
}

// Cells start read-only, so a caller must ask for editing. The caller holds the new cell until
// appendRow hands it to the model.
QStandardItem* Celula(const QString& texto, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* celula = new QStandardItem(texto);
    celula->setEditable(false);
    celula->setTextAlignment(alinhamento);
    return celula;
}

QStandardItem* Numero(const QString& texto) {
    return Celula(texto, Qt::AlignRight | Qt::AlignVCenter);
}

// "Qtd" edits in a spin box whose every change is posted at once.
class DelegadoQtd final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* editor = new QSpinBox(pai);
        editor->setRange(-1, 999999);
        // Keyboard tracking is on by default, so typing 12 into an emptied box posts 1 and then
        // 12. The cast is there because createEditor is const and the signal is not.
        connect(editor, &QSpinBox::valueChanged, this,
                [this, editor] { emit const_cast<DelegadoQtd*>(this)->commitData(editor); });
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override {
        auto* spin = static_cast<QSpinBox*>(editor);
        // The view calls this again when the cell changes under an open editor, as when Digitado
        // writes the accepted count. Unblocked, setValue would post that count as if it had been
        // typed.
        const QSignalBlocker bloqueio(spin);
        spin->setValue(indice.data(Qt::EditRole).toString().toInt());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override {
        auto* spin = static_cast<QSpinBox*>(editor);
        spin->interpretText();
        // The value goes in as text, the type the cell already holds, so posting an unchanged
        // number raises no itemChanged.
        modelo->setData(indice, spin->cleanText(), Qt::EditRole);
    }
};

} // namespace

TFCombos::TFCombos(TFHome& home, QString combosAbrir, QWidget* pai)
    : QDialog(pai), home_(home), combosAbrir_(std::move(combosAbrir)) {
    setObjectName(QStringLiteral("FCombos"));
    setWindowTitle(QStringLiteral("Combos"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Combos"), this);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + 4);
    titulo->setFont(fonte);
    layout->addWidget(titulo);

    modelo_ = new QStandardItemModel(0, NumeroColunas, this);
    // The last three captions are blank because combo rows fill six columns, while the item rows
    // below them fill nine.
    modelo_->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome Combo"),
                                        QStringLiteral("Qtd"), QStringLiteral("Qtd. Max."),
                                        QStringLiteral("Valor Combo"), QStringLiteral("Total Pedido"),
                                        QString(), QString(), QString()});
    grade_ = new QTreeView(this);
    grade_->setObjectName(QStringLiteral("cxGrid1"));
    grade_->setModel(modelo_);
    grade_->setItemDelegateForColumn(Qtd, new DelegadoQtd(grade_));
    // A Qtd cell that becomes current while the tree is visible opens its editor at once, so the
    // setCurrentIndex calls in Expande and Expandido also start editing.
    grade_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grade_->setAlternatingRowColors(false);
    layout->addWidget(grade_, 1);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Total em Pedido"), this));
    edTotal_ = new QLineEdit(this);
    edTotal_->setObjectName(QStringLiteral("TotalEmPedido"));
    edTotal_->setReadOnly(true);
    edTotal_->setAlignment(Qt::AlignRight);
    rodape->addWidget(edTotal_);
    layout->addLayout(rodape);
    resize(900, 520);

    tempoTotal_ = new QTimer(this);
    tempoTotal_->setInterval(100);
    connect(tempoTotal_, &QTimer::timeout, this, &TFCombos::SomaTotal);
    Mensageiro& m = home_.Prompter();
    connect(modelo_, &QStandardItemModel::itemChanged, this, Protegida(m, this, &TFCombos::Digitado));
    connect(grade_, &QTreeView::expanded, this, Protegida(m, this, &TFCombos::Expandido));
}

TFCombos::~TFCombos() = default;

void TFCombos::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (iniciado_)
        return;
    // Set before loading, so a load that fails is not tried again when the same window is shown
    // once more.
    iniciado_ = true;
    ProtegeAcao(home_.Prompter(), [this] { Inicio(); });
}

void TFCombos::Inicio() {
    const QSqlDatabase banco = home_.DM().conexao();
    const QDate hoje = Relogio::Atual().Agora().date();
    MarcaAberturaCombos(banco, hoje);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CorTela(Trabalho().COR_PADRAO));
    setPalette(paleta);
    escolhas_ = LeEscolhasPromocoes(banco, ConfigPadrao::DoPrograma());
    // Runs on the early return and on an exception too: the total is filled in and its timer
    // started in either case. The requested ids are dropped only after Expande has used them.
    const auto fim = qScopeGuard([this] {
        combosAbrir_.clear();
        SomaTotal();
        tempoTotal_->start();
    });
    // Without these choices the tree stays empty, and Digitado and Expandido do nothing.
    if (!escolhas_)
        return;
    const ContextoPesquisa contexto =
        ContextoPesquisa::DoTrabalho(escolhas_->cliente, escolhas_->tabela, hoje);
    Preenche(LeCombos(banco, contexto, IdsCitados(Trabalho().CombosIndisponiveis)));
    Expande();
}

void TFCombos::Preenche(const CombosLidos& lidos) {
    // Pinta colours the Qtd cell as well, which would raise itemChanged and make Digitado place an
    // order for every combo being loaded.
    const QSignalBlocker bloqueio(modelo_);
    modelo_->removeRows(0, modelo_->rowCount());
    combos_ = lidos.combos;
    for (const ComboCliente& combo : combos_) {
        auto* codigo = Celula(combo.TABELA_ID);
        auto* qtd = Numero(QString::number(combo.QUANTIDADE_PEDIDO));
        qtd->setEditable(true);
        modelo_->appendRow({codigo, Celula(combo.NOME_TABELA), qtd,
                            Numero(QString::number(combo.QUANTIDADE_MAXIMA)),
                            Numero(Dinheiro(combo.TOTAL_COMBO)), Numero(Dinheiro(combo.TOTAL_PEDIDO()))});
        std::vector<ItemCombo> itens;
        // Items are matched to their combo by TABELA_ID; a combo with none still gets its caption
        // row.
        for (const ItemCombo& item : lidos.itens)
            if (item.TABELA_ID == combo.TABELA_ID)
                itens.push_back(item);
        PreencheItens(codigo, itens);
        // Takes the last row, so it must follow appendRow.
        Pinta(modelo_->rowCount() - 1);
    }
    for (int coluna = 0; coluna < NumeroColunas; ++coluna)
        grade_->resizeColumnToContents(coluna);
}

void TFCombos::PreencheItens(QStandardItem* pai, const std::vector<ItemCombo>& itens) {
    // Old rows go first, since Expandido fills the same combo again. The caption row is then
    // always row 0 and items start at row 1.
    pai->removeRows(0, pai->rowCount());
    QList<QStandardItem*> legenda;
    for (const char* titulo : {"Código Barra", "Nome Produto", "Fabricante", "Qtd. Min.", "Qtd. Max.",
                               "Preço", "Preço Liq.", "% Desc.", "Total"}) {
        auto* celula = Celula(QString::fromUtf8(titulo));
        QFont negrito = celula->font();
        negrito.setBold(true);
        celula->setFont(negrito);
        legenda << celula;
    }
    pai->appendRow(legenda);
    for (const ItemCombo& item : itens)
        pai->appendRow({Celula(item.CODIGO_BARRA), Celula(item.NOME_PRODUTO), Celula(item.NOME_FABRICANTE),
                        Numero(QString::number(item.QUANTIDADE, 'f', 0)),
                        Numero(QString::number(item.QUANTIDADE_MAXIMA, 'f', 0)), Numero(Dinheiro(item.PRECO)),
                        Numero(Dinheiro(item.PRECO_LIQUIDO)), Numero(Dinheiro(item.DESCONTO)),
                        Numero(Dinheiro(item.TOTAL_COMBO))});
}

// Gives an invalid index when no combo has this id.
QModelIndex TFCombos::IndiceCombo(const QString& tabelaId) const {
    for (int linha = 0; linha < modelo_->rowCount(); ++linha)
        if (modelo_->item(linha, Codigo)->text() == tabelaId)
            return modelo_->index(linha, Codigo);
    return {};
}

void TFCombos::Expande() {
    const int total = modelo_->rowCount();
    for (int linha = 0; linha < total; ++linha) {
        const QModelIndex indice = modelo_->index(linha, Codigo);
        // With no ids requested, up to three combos all open, but of four or more only the first
        // does. Otherwise an id is looked up with a comma after it, so "12,15," opens 12 and 15,
        // while "12,15" would leave 15 closed.
        const bool abrir =
            combosAbrir_.isEmpty()
                ? total <= 3 || linha == 0
                : combosAbrir_.contains(modelo_->item(linha, Codigo)->text() + QLatin1Char(','));
        if (!abrir)
            continue;
        // This emits expanded, so Expandido runs here for each combo opened and reads its items
        // from the database.
        grade_->expand(indice);
        if (!combosAbrir_.isEmpty())
            grade_->setCurrentIndex(modelo_->index(linha, Qtd));
    }
}

// The quantities may have changed in the order form: the combo's items are read again, by name.
void TFCombos::Expandido(const QModelIndex& indice) {
    // Only top-level rows are combos.
    if (indice.parent().isValid() || !escolhas_)
        return;
    const QString tabela = modelo_->item(indice.row(), Codigo)->text();
    const ContextoPesquisa contexto =
        ContextoPesquisa::DoTrabalho(escolhas_->cliente, escolhas_->tabela, Relogio::Atual().Agora().date());
    std::vector<ItemCombo> itens;
    // The loop's reference to itens keeps the whole temporary result alive until the loop ends.
    // Only the child rows are renewed; the combo's own row and its entry in combos_ stay as they
    // are.
    for (const ItemCombo& item :
         LeCombos(home_.DM().conexao(), contexto, IdsCitados(Trabalho().CombosIndisponiveis)).itens)
        if (item.TABELA_ID == tabela)
            itens.push_back(item);
    // Items with equal names keep the order in which they were read.
    std::stable_sort(itens.begin(), itens.end(),
                     [](const ItemCombo& a, const ItemCombo& b) { return a.NOME_PRODUTO < b.NOME_PRODUTO; });
    {
        const QSignalBlocker bloqueio(modelo_);
        PreencheItens(modelo_->item(indice.row(), Codigo), itens);
    }
    grade_->setCurrentIndex(modelo_->index(indice.row(), Qtd));
    for (int coluna = 0; coluna < NumeroColunas; ++coluna)
        grade_->resizeColumnToContents(coluna);
}

void TFCombos::Digitado(QStandardItem* celula) {
    // Item rows have a parent and are skipped, although their "Fabricante" cell shares the Qtd
    // column number. escrevendo_ shuts out the changes made by the write-back below.
    if (escrevendo_ || celula->parent() || celula->column() != Qtd || !escolhas_)
        return;
    const int linha = celula->row();
    ComboCliente& combo = combos_[std::size_t(linha)];
    // The returned count wins over the typed one: if 7 is typed and 5 comes back, combos_, the
    // cell and the row's total all go by 5. An exception here leaves the typed text in the cell.
    const qint64 pacotes = PedeCombo(home_.Prompter(), home_.DM().conexao(), combo,
                                     escolhas_->cliente.TIPO_PRECO, celula->text(), Relogio::Atual().Agora());
    combo.QUANTIDADE_PEDIDO = pacotes;
    {
        escrevendo_ = true;
        // Lowered even if a write throws; left up, it would make the grid ignore all later typing.
        const auto fim = qScopeGuard([this] { escrevendo_ = false; });
        celula->setText(QString::number(pacotes));
        modelo_->item(linha, TotalPedido)->setText(Dinheiro(combo.TOTAL_PEDIDO()));
        Pinta(linha);
    }
    SomaTotal();
    AtualizaPedido();
}

// Each cell painted raises itemChanged, so callers must block the model's signals or hold
// escrevendo_ up. combos_ has to be current first, as the colour comes from NoPedido().
void TFCombos::Pinta(int linha) {
    const bool noPedido = combos_[std::size_t(linha)].NoPedido();
    for (int coluna = 0; coluna <= TotalPedido; ++coluna) {
        QStandardItem* celula = modelo_->item(linha, coluna);
        if (noPedido)
            celula->setBackground(QColor(166, 228, 223));
        else
            celula->setData(QVariant(), Qt::BackgroundRole);
    }
}

void TFCombos::AtualizaPedido() {
    // The cast gives null when the order form is not there, and only the flag below is then
    // lowered.
    if (auto* pedido = qobject_cast<TFEmissaoPedido*>(home_.Tela(QStringLiteral("EmissaoPedido")))) {
        pedido->AtualizarPedidos();
        pedido->ModeloPesquisa()->Define({});
    }
    EntregaPedido().ListaProdutosCarregada = false;
}

void TFCombos::SomaTotal() {
    double total = 0;
    // Adds up combos_ rather than the cell texts, so a number still being edited counts only once
    // Digitado has stored it. With no combos the field shows "0,00".
    for (const ComboCliente& combo : combos_)
        total += combo.TOTAL_PEDIDO();
    edTotal_->setText(Dinheiro(total));
}

void TFCombos::done(int resultado) {
    tempoTotal_->stop();
    // The value still in the editor is posted before the order form is brought up to date.
    grade_->setCurrentIndex(QModelIndex());
    // An error while refreshing the order form is dropped so that the dialog still reaches
    // QDialog::done and closes.
    try {
        if (auto* pedido = qobject_cast<TFEmissaoPedido*>(home_.Tela(QStringLiteral("EmissaoPedido"))))
            pedido->AtualizarPedidos();
    } catch (...) {
    }
    QDialog::done(resultado);
}

void AbreCombos(TFHome& home, const QString& combosAbrir, QWidget* pai) {
    // The window lives on the stack: exec() blocks until it is closed, and it is destroyed on
    // return. Without a parent given, it belongs to the home window.
    TFCombos janela(home, combosAbrir, pai ? pai : static_cast<QWidget*>(&home));
    janela.exec();
}

} // namespace orvik
