/*
 * Builds a combo box whose entries are checked instead of chosen, with the check states of the
 * item model as the only record of what is selected. An event filter on the combo box and its list
 * takes over painting, mouse releases and the space bar. A single check change reaches Alterado
 * through the model's itemChanged, while a bulk change mutes the model and emits Alterado once by
 * itself. DefineItens replaces the entries without emitting it.
 */
#include "order/ui/ComboListaMarcavel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QStandardItemModel>
#include <QStylePainter>
#include <QToolButton>

namespace orvik {

ComboListaMarcavel::ComboListaMarcavel(QString textoVazio, QWidget* pai)
    : QWidget(pai), textoVazio_(std::move(textoVazio)) {
    lista_ = new QComboBox(this);
    itens_ = new QStandardItemModel(lista_);
    lista_->setModel(itens_);
    lista_->setMinimumContentsLength(18);
    lista_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The filter watches three objects because the events arrive at different ones: painting at
    // the combo box, mouse events at the list's viewport, keys at the list view.
    lista_->installEventFilter(this);
    lista_->view()->viewport()->installEventFilter(this);
    lista_->view()->installEventFilter(this);
    todos_ = new QToolButton(this);
    todos_->setText(QStringLiteral("Todos"));
    limpar_ = new QToolButton(this);
    limpar_->setText(QStringLiteral("Limpar"));
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(2);
    linha->addWidget(lista_, 1);
    linha->addWidget(todos_);
    linha->addWidget(limpar_);
    connect(todos_, &QToolButton::clicked, this, &ComboListaMarcavel::MarcaTodos);
    connect(limpar_, &QToolButton::clicked, this, &ComboListaMarcavel::Limpa);
    auto* atalho = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    // Limits Ctrl+N to the moments when the focus is in this widget or its children, so that it
    // clears this list only.
    atalho->setContext(Qt::WidgetWithChildrenShortcut);
    connect(atalho, &QShortcut::activated, this, &ComboListaMarcavel::Limpa);
    connect(itens_, &QStandardItemModel::itemChanged, this, [this] {
        lista_->update();
        emit Alterado();
    });
    setFocusProxy(lista_);
}

ComboListaMarcavel::~ComboListaMarcavel() = default;

void ComboListaMarcavel::DefineItens(const QStringList& itens) {
    // Keeps itemChanged quiet while the entries are replaced, so that loading a list does not look
    // like a change by the user.
    const QSignalBlocker bloqueio(itens_);
    itens_->clear();
    for (const QString& texto : itens) {
        auto* item = new QStandardItem(texto);
        // Without ItemIsSelectable an entry can be checked but not selected.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        itens_->appendRow(item);
    }
    lista_->setCurrentIndex(-1);
    lista_->update();
}

QStringList ComboListaMarcavel::Itens() const {
    QStringList resultado;
    for (int i = 0; i < itens_->rowCount(); ++i)
        resultado << itens_->item(i)->text();
    return resultado;
}

QStringList ComboListaMarcavel::Marcados() const {
    QStringList resultado;
    for (int i = 0; i < itens_->rowCount(); ++i)
        if (itens_->item(i)->checkState() == Qt::Checked)
            resultado << itens_->item(i)->text();
    return resultado;
}

void ComboListaMarcavel::Marca(const QString& item, bool marcado) {
    // findItems matches the whole text, so entries with the same text are all changed, and a text
    // that is not in the list changes nothing.
    for (QStandardItem* encontrado : itens_->findItems(item))
        encontrado->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

void ComboListaMarcavel::MarcaTodos() {
    MarcaTudo(true);
}

void ComboListaMarcavel::Limpa() {
    MarcaTudo(false);
}

void ComboListaMarcavel::MarcaTudo(bool marcado) {
    {
        // With the model muted, checking 20 entries leads to one Alterado instead of 20.
        const QSignalBlocker bloqueio(itens_);
        for (int i = 0; i < itens_->rowCount(); ++i)
            itens_->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }
    // The muted model told neither the list nor the combo box about the new states, so both are
    // repainted by hand.
    lista_->view()->viewport()->update();
    lista_->update();
    emit Alterado();
}

void ComboListaMarcavel::Inverte(int linha) {
    // The model gives null for a row outside it, such as the -1 of an invalid index, and nothing
    // is toggled.
    if (QStandardItem* item = itens_->item(linha))
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

QString ComboListaMarcavel::TextoExibido() const {
    const QStringList marcados = Marcados();
    return marcados.isEmpty() ? textoVazio_ : marcados.join(QStringLiteral(" - "));
}

bool ComboListaMarcavel::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lista_ && evento->type() == QEvent::Paint) {
        QStylePainter pintor(lista_);
        QStyleOptionComboBox opcao;
        opcao.initFrom(lista_);
        opcao.editable = false;
        // The label is built from the check states and not from the current entry. Returning true
        // below keeps the combo box's own painting from drawing over it.
        opcao.currentText = TextoExibido();
        if (Marcados().isEmpty())
            opcao.palette.setColor(QPalette::ButtonText, opcao.palette.color(QPalette::PlaceholderText));
        pintor.drawComplexControl(QStyle::CC_ComboBox, opcao);
        pintor.drawControl(QStyle::CE_ComboBoxLabel, opcao);
        return true;
    }
    // A click or the space bar in the open list checks an entry and keeps the list open. The release of the
    // click that opened the list lands in it too: only a release after a press inside the list counts.
    if (objeto == lista_->view()->viewport()) {
        // The second press of a quick double click arrives as MouseButtonDblClick. Counting it as
        // a press lets both releases toggle, so the entry ends as it began.
        if (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick)
            pressionadoNaLista_ = true;
        if (evento->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(evento);
            const QModelIndex indice = lista_->view()->indexAt(mouse->position().toPoint());
            if (pressionadoNaLista_ && indice.isValid())
                Inverte(indice.row());
            pressionadoNaLista_ = false;
            // Consumed even when nothing was toggled, since the combo box would take the release
            // as a choice and close the list.
            return true;
        }
    }
    if (objeto == lista_->view() && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space) {
        Inverte(lista_->view()->currentIndex().row());
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace orvik
