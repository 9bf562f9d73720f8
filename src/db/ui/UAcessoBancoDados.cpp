/*
 * Runs the typed SQL and shows its result through a model that is replaced on every run. Executa
 * builds a QSqlTableModel when TabelaInteira recognises a whole-table select, and a plain
 * QSqlQueryModel for other text. The dynamic type of modelo_ is the sole record of whether rows
 * can be edited, so the toolbar's edit actions cast it and do nothing on a read-only result. Edits
 * wait in the model until Grava submits them; running a statement again discards them with the old
 * model.
 */
#include "db/ui/UAcessoBancoDados.h"

#include "app/Mensageiro.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSplitter>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvik {

namespace {

// The table behind "select * from TABELA" when it is one of the database's tables; empty otherwise.
QString TabelaInteira(const QSqlDatabase& banco, const QString& comando) {
    // Only the bare form matches: a where clause, a column list or a quoted name falls through to
    // the read-only path. "select * from pedido;" captures "pedido".
    static const QRegularExpression Forma(
        QStringLiteral(R"(^\s*select\s+\*\s+from\s+([A-Za-z_][A-Za-z0-9_$]*)\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto encontro = Forma.match(comando);
    if (!encontro.hasMatch())
        return {};
    // Returns the name as the database spells it, not as typed: "pedido" gives PEDIDO when the
    // list holds that. tables() leaves views out by default, so a view is treated as an ordinary
    // query.
    for (const QString& tabela : banco.tables())
        if (tabela.compare(encontro.captured(1), Qt::CaseInsensitive) == 0)
            return tabela;
    return {};
}

} // namespace

TFAcessoBancoDados::TFAcessoBancoDados(QSqlDatabase banco, Mensageiro& mensageiro, QWidget* pai)
    : QWidget(pai), banco_(std::move(banco)), mensageiro_(mensageiro) {
    setObjectName(QStringLiteral("FAcessoBancoDados"));
    setWindowTitle(QStringLiteral("Acesso ao banco"));
    // Closing deletes the object, so it must be created with new and not be used by its creator
    // after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    Memo1 = new QPlainTextEdit(QStringLiteral("SELECT * FROM PEDIDO"), this);
    Memo1->setPlaceholderText(QStringLiteral("Ctrl+Enter executa"));
    QFont fixa(QStringLiteral("monospace"));
    fixa.setStyleHint(QFont::TypeWriter);
    Memo1->setFont(fixa);
    // Key presses go to the editor, not to this window, so Ctrl+Enter can be caught only by
    // filtering the editor's events.
    Memo1->installEventFilter(this);
    cxGrid1DBTableView1 = new QTableView(this);
    cxGrid1DBTableView1->setAlternatingRowColors(true);
    cxGrid1DBTableView1->horizontalHeader()->setStretchLastSection(true);
    // An empty model from the start keeps modelo_ from being null for the toolbar, Modelo() and
    // the delete in Executa.
    modelo_ = new QSqlQueryModel(this);
    cxGrid1DBTableView1->setModel(modelo_);
    navegador_ = new QToolBar(this);
    MontaNavegador();

    auto* divisor = new QSplitter(Qt::Vertical, this);
    divisor->addWidget(Memo1);
    auto* grade = new QWidget(divisor);
    auto* layoutGrade = new QVBoxLayout(grade);
    layoutGrade->setContentsMargins(0, 0, 0, 0);
    layoutGrade->addWidget(navegador_);
    layoutGrade->addWidget(cxGrid1DBTableView1);
    divisor->addWidget(grade);
    divisor->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(divisor);
    resize(900, 600);
}

TFAcessoBancoDados::~TFAcessoBancoDados() = default;

void TFAcessoBancoDados::MontaNavegador() {
    // The style's icon stands in when the desktop theme lacks the named one. Passing this as
    // context ends the connections with the window.
    const auto acao = [this](const char* tema, QStyle::StandardPixmap reserva, const QString& dica,
                             auto executa) {
        QAction* item = navegador_->addAction(
            QIcon::fromTheme(QLatin1String(tema), style()->standardIcon(reserva)), dica);
        connect(item, &QAction::triggered, this, executa);
    };
    acao("go-first", QStyle::SP_MediaSkipBackward, QStringLiteral("Primeiro"),
         [this] { cxGrid1DBTableView1->selectRow(0); });
    acao("go-last", QStyle::SP_MediaSkipForward, QStringLiteral("Último"),
         [this] { cxGrid1DBTableView1->selectRow(modelo_->rowCount() - 1); });
    navegador_->addSeparator();
    acao("list-add", QStyle::SP_FileDialogNewFolder, QStringLiteral("Inserir"), [this] { Insere(); });
    acao("list-remove", QStyle::SP_TrashIcon, QStringLiteral("Excluir"), [this] { Exclui(); });
    acao("document-save", QStyle::SP_DialogSaveButton, QStringLiteral("Gravar"), [this] { Grava(); });
    acao("dialog-cancel", QStyle::SP_DialogCancelButton, QStringLiteral("Cancelar"), [this] { Cancela(); });
    // Runs whatever the box holds now, which may differ from the statement behind the rows on
    // show.
    acao("view-refresh", QStyle::SP_BrowserReload, QStringLiteral("Atualizar"), [this] { Executa(); });
}

bool TFAcessoBancoDados::Editavel() const {
    return qobject_cast<QSqlTableModel*>(modelo_) != nullptr;
}

void TFAcessoBancoDados::Executa() {
    const QString comando = Memo1->toPlainText();
    const QString tabela = TabelaInteira(banco_, comando);
    QSqlQueryModel* novo = nullptr;
    if (!tabela.isEmpty()) {
        auto* modeloTabela = new QSqlTableModel(this, banco_);
        // Without manual submit, edits would reach the database as the user leaves a cell or row,
        // and Cancela would have nothing to revert.
        modeloTabela->setEditStrategy(QSqlTableModel::OnManualSubmit);
        modeloTabela->setTable(tabela);
        // The result is not tested here: a failure stays in lastError, read after the swap.
        modeloTabela->select();
        novo = modeloTabela;
    } else {
        novo = new QSqlQueryModel(this);
        // setQuery executes at once, so a statement that returns no rows, such as an update, also
        // takes effect here.
        novo->setQuery(comando, banco_);
    }
    // The view must leave the old model before that is deleted; setModel neither owns nor deletes
    // either one.
    cxGrid1DBTableView1->setModel(novo);
    cxGrid1DBTableView1->setSortingEnabled(false);
    delete modelo_;
    modelo_ = novo;
    // Read after the swap, so a failed statement leaves its own empty result in the grid, not the
    // previous rows.
    const QSqlError erro = modelo_->lastError();
    if (erro.isValid())
        mensageiro_.ExibirErro(erro.text());
}

void TFAcessoBancoDados::Insere() {
    // With no current cell row() is -1, which max turns into 0: the new row goes first. With row 4
    // current it goes in before row 4.
    if (auto* tabela = qobject_cast<QSqlTableModel*>(modelo_))
        tabela->insertRow(std::max(0, cxGrid1DBTableView1->currentIndex().row()));
}

// Under manual submit a stored row is only marked for deletion until Grava, and Cancela can bring
// it back.
void TFAcessoBancoDados::Exclui() {
    if (auto* tabela = qobject_cast<QSqlTableModel*>(modelo_);
        tabela && cxGrid1DBTableView1->currentIndex().isValid())
        tabela->removeRow(cxGrid1DBTableView1->currentIndex().row());
}

// On failure the pending edits stay in the model, so the user can correct them and save again, or
// cancel.
void TFAcessoBancoDados::Grava() {
    if (auto* tabela = qobject_cast<QSqlTableModel*>(modelo_); tabela && !tabela->submitAll())
        mensageiro_.ExibirErro(tabela->lastError().text());
}

void TFAcessoBancoDados::Cancela() {
    if (auto* tabela = qobject_cast<QSqlTableModel*>(modelo_))
        tabela->revertAll();
}

bool TFAcessoBancoDados::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == Memo1 && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        // The keypad's Enter carries KeypadModifier, masked out so that both Enter keys work. The
        // equality refuses further modifiers, such as Ctrl+Shift+Enter. Returning true keeps the
        // key from the editor.
        if (enter && (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            Executa();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace orvik
