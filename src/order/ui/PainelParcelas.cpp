/*
 * Edits an order's instalment terms and leaves the reckoning to rule functions that work on a
 * plain ParcelasPedido. Executa is the usual path: Estado copies the fields out, the rule changes
 * the copy, Mostra writes it back, then the colour and the totals follow. An event filter on the
 * editable fields picks the rule for a key press, a key release or a departure. The overrun flag
 * is kept in the panel between rules, since no field holds it.
 */
#include "order/ui/PainelParcelas.h"

#include "app/ParametrosTrabalho.h"
#include "order/PrazosParcelas.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace orvik {

namespace {

QLineEdit* Campo(QWidget* pai, const QString& dica, int largura) {
    auto* campo = new QLineEdit(pai);
    campo->setAlignment(Qt::AlignCenter);
    campo->setToolTip(dica);
    campo->setFixedWidth(largura);
    return campo;
}

QLineEdit* CampoSomenteLeitura(QWidget* pai, const QString& dica) {
    QLineEdit* campo = Campo(pai, dica, 72);
    campo->setReadOnly(true);
    campo->setFrame(false);
    campo->setFocusPolicy(Qt::NoFocus);
    return campo;
}

// Setting the same text again would still clear the selection and send the cursor to the end while
// someone is typing.
void DefineTexto(QLineEdit* campo, const QString& texto) {
    if (campo->text() != texto)
        campo->setText(texto);
}

bool Enter(const QKeyEvent& tecla) {
    return tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter;
}

// The keys typed into the fields: digits, Backspace and Enter.
bool TeclaDosCampos(const QKeyEvent& tecla) {
    // Backspace is recognised by its key, as its text is a control character. The size test also
    // guards front() against keys without text.
    const QString texto = tecla.text();
    return Enter(tecla) || tecla.key() == Qt::Key_Backspace ||
           (texto.size() == 1 && texto.front() >= QLatin1Char('0') && texto.front() <= QLatin1Char('9'));
}

// Other characters are dropped; keys without one (arrows, Tab, Delete) keep their usual effect.
bool TeclaDescartada(const QKeyEvent& tecla) {
    // A letter is dropped, but control characters, such as the one Delete carries, are not
    // printable and get through.
    return !TeclaDosCampos(tecla) && !tecla.text().isEmpty() && tecla.text().front().isPrint();
}

const QColor CorNormal(131, 141, 153);
const QColor CorExcedido(220, 115, 10);

} // namespace

PainelParcelas::PainelParcelas(QWidget* pai) : QWidget(pai) {
    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setHorizontalSpacing(4);
    grade->setVerticalSpacing(2);
    // Pasted text too is digits only.
    auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    // Names start two above the index: the first field is "Edit2" with the title "1ª Par.".
    for (std::size_t i = 0; i < parcelas_.size(); ++i) {
        const QString titulo = QStringLiteral("%1ª Par.").arg(i + 1);
        parcelas_[i] = Campo(this, titulo, 48);
        parcelas_[i]->setValidator(digitos);
        parcelas_[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 2));
        parcelas_[i]->installEventFilter(this);
        grade->addWidget(new QLabel(titulo, this), 0, static_cast<int>(i), Qt::AlignHCenter);
        grade->addWidget(parcelas_[i], 1, static_cast<int>(i));
    }
    qtd_ = Campo(this, QStringLiteral("Quantidade de parcelas"), 40);
    qtd_->setObjectName(QStringLiteral("Edit15"));
    qtd_->setMaxLength(2);
    qtd_->setValidator(digitos);
    qtd_->setPlaceholderText(QStringLiteral("Digite a quantidade de parcelas!"));
    qtd_->installEventFilter(this);
    // This fires for changes made by code as well as by typing. The callback is called without a
    // test, so it must be set before the text first changes.
    connect(qtd_, &QLineEdit::textChanged, this, [this] { atualizaTotais_(); });
    pmPedido_ = CampoSomenteLeitura(this, QStringLiteral("Prazo Médio do Pedido"));
    pmPedido_->setObjectName(QStringLiteral("Edit14"));
    pmParcelas_ = CampoSomenteLeitura(this, QStringLiteral("Prazo Médio das Parcelas"));
    pmParcelas_->setObjectName(QStringLiteral("Edit16"));
    pmParcelas_->setAutoFillBackground(true);
    // The three extra fields continue right after the last instalment. The increment sits in the
    // second call so that a label and its field share a column.
    int coluna = static_cast<int>(parcelas_.size());
    for (const auto& [titulo, campo] :
         {std::pair{QStringLiteral("Qtd."), qtd_}, std::pair{QStringLiteral("Pm Pedido"), pmPedido_},
          std::pair{QStringLiteral("Pm Parcelas"), pmParcelas_}}) {
        grade->addWidget(new QLabel(titulo, this), 0, coluna, Qt::AlignHCenter);
        grade->addWidget(campo, 1, coluna++);
    }
}

PainelParcelas::~PainelParcelas() = default;

// Only fills and enables the fields: no rule runs here, so the overrun flag and the colour stay as
// they were until one does.
void PainelParcelas::Aplica(const PrazosPedido& prazos) {
    qtd_->setText(prazos.Qtd);
    for (std::size_t i = 0; i < parcelas_.size(); ++i) {
        parcelas_[i]->setText(prazos.prazos[i]);
        parcelas_[i]->setEnabled(prazos.habilitado[i]);
    }
}

// The reverse of Aplica, except that the panel does not keep the source, so the caller has to
// supply it again.
PrazosPedido PainelParcelas::Prazos(const QString& fonte) const {
    PrazosPedido prazos;
    prazos.Qtd = qtd_->text();
    for (std::size_t i = 0; i < parcelas_.size(); ++i) {
        prazos.prazos[i] = parcelas_[i]->text();
        prazos.habilitado[i] = parcelas_[i]->isEnabled();
    }
    prazos.fonte = fonte;
    return prazos;
}

// Both roles are set because the edit area paints with Base and the automatic background fill with
// Window.
void PainelParcelas::DefineCorPmParcelas(const QColor& cor) {
    QPalette paleta = pmParcelas_->palette();
    paleta.setColor(QPalette::Base, cor);
    paleta.setColor(QPalette::Window, cor);
    pmParcelas_->setPalette(paleta);
}

ParcelasPedido PainelParcelas::Estado() const {
    ParcelasPedido painel;
    for (std::size_t i = 0; i < parcelas_.size(); ++i)
        painel.parcelas[i] = parcelas_[i]->text();
    painel.Qtd = qtd_->text();
    painel.PmPedido = pmPedido_->text();
    painel.PmParcelas = pmParcelas_->text();
    painel.PrazoExcedido = prazoExcedido_;
    // The rules are fetched anew for each copy, so a changed setting counts from the next rule on.
    painel.regras = RegrasPrazo::DoTrabalho(Trabalho());
    return painel;
}

// "Pm Pedido" is not written back: for the rules it is input only.
void PainelParcelas::Mostra(const ParcelasPedido& painel) {
    for (std::size_t i = 0; i < parcelas_.size(); ++i)
        DefineTexto(parcelas_[i], painel.parcelas[i]);
    DefineTexto(qtd_, painel.Qtd);
    DefineTexto(pmParcelas_, painel.PmParcelas);
    // Selecting comes after the text is set, which would clear the selection. The next digit typed
    // then replaces the reduced quantity.
    if (painel.QtdReduzida)
        qtd_->selectAll();
    prazoExcedido_ = painel.PrazoExcedido;
}

void PainelParcelas::VerificaPrazo() {
    // The qualifier picks the free rule; the bare name would find this method.
    Executa(&orvik::VerificaPrazo);
}

// Runs one rule on the fields, then colours "Pm Parcelas" by the flag and refreshes the totals.
void PainelParcelas::Executa(const std::function<void(ParcelasPedido&)>& regra) {
    // Mostra has to run before the colouring because it stores the new flag. If it also changes
    // the quantity, the totals callback runs twice, once from the text change and once at the end.
    ParcelasPedido painel = Estado();
    regra(painel);
    Mostra(painel);
    DefineCorPmParcelas(prazoExcedido_ ? CorExcedido : CorNormal);
    atualizaTotais_();
}

// The quantity field gives -1 as well, so callers must test for it before using the result as a
// subscript.
int PainelParcelas::IndiceParcela(const QObject* objeto) const {
    for (std::size_t i = 0; i < parcelas_.size(); ++i)
        if (parcelas_[i] == objeto)
            return static_cast<int>(i);
    return -1;
}

bool PainelParcelas::eventFilter(QObject* objeto, QEvent* evento) {
    const int indice = IndiceParcela(objeto);
    QLineEdit* campo = indice >= 0      ? parcelas_[static_cast<std::size_t>(indice)]
                       : objeto == qtd_ ? qtd_
                                        : nullptr;
    if (!campo)
        return QWidget::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::KeyPress:
        // A true result stops the key here, and the field never receives it.
        return TeclaDigitada(campo, indice, *static_cast<QKeyEvent*>(evento));
    case QEvent::KeyRelease:
        // A release counts only after a press in the same field. Tabbing in from the last
        // instalment delivers just the release of Tab here, which must not run the rule.
        if (campo == qtd_ && teclaNaQtd_) {
            teclaNaQtd_ = false;
            Executa(&TeclaSoltaQtd);
        }
        break;
    case QEvent::FocusOut: {
        // Another window or a pop-up taking the focus is not the representative leaving the field.
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            Saida(campo, indice);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}

// True when the key is used up here.
bool PainelParcelas::TeclaDigitada(QLineEdit* campo, int indice, const QKeyEvent& tecla) {
    // The mark is set before the filtering below, so the release of a dropped key also runs the
    // rule.
    if (campo == qtd_)
        teclaNaQtd_ = true;
    if (TeclaDescartada(tecla))
        return true;
    if (!TeclaDosCampos(tecla))
        return false;
    // Index 1 is the second instalment. When empty it gets "0" before the key takes effect, with
    // the cursor at the end: typing 5 gives "05", and Enter finds "0".
    if (indice == 1 && campo->text().isEmpty())
        campo->setText(QStringLiteral("0"));
    if (!Enter(tecla))
        return false;
    if (campo == qtd_) {
        Executa(&PropoeParcelas);
        return true;
    }
    // Executa is not used here because colour and totals still follow below, through the leave
    // handler when the focus moves or through VerificaPrazo on the last field, index 11.
    ParcelasPedido painel = Estado();
    EnterParcela(painel, static_cast<std::size_t>(indice));
    Mostra(painel);
    // As Tab would, which runs this field's leave handler.
    if (indice < 11)
        focusNextChild();
    else
        VerificaPrazo();
    return true;
}

void PainelParcelas::Saida(QLineEdit* campo, int indice) {
    // The quantity field must be ruled out first: its index is -1, which would become a huge
    // number in the cast below.
    if (campo == qtd_)
        Executa(&SaidaQtd);
    else
        Executa([indice](ParcelasPedido& painel) { SaidaParcela(painel, static_cast<std::size_t>(indice)); });
}

} // namespace orvik
