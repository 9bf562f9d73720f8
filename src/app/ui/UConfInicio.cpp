/*
 * Builds the form that takes a CNPJ or a numeric user id plus the connection type, and hands the
 * entry to ConfiguracaoInicial::Confirma. Both line edits share one layout, and modoCnpj_ decides
 * which of them is visible, focused and read. The button goes straight to Confirma; the event
 * filter on the label and the two edits deals with the mode switch, the cursor position and Enter.
 * Progress and error texts end up in Label3.
 */
#include "app/ui/UConfInicio.h"

#include "app/ConfiguracaoInicial.h"
#include "app/ui/CorTela.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace orvik {

namespace {

QFont Fonte(const QFont& base, int pontos, bool negrito) {
    QFont fonte = base;
    fonte.setPointSize(pontos);
    fonte.setBold(negrito);
    return fonte;
}

} // namespace

TFConfInicio::TFConfInicio(QSqlDatabase banco, EstadoComunicacao& estado, Mensageiro& mensageiro,
                           QWidget* pai)
    : TelaObrigatoria(mensageiro, pai), banco_(std::move(banco)), estado_(estado) {
    setObjectName(QStringLiteral("FConfInicio"));
    setWindowTitle(QStringLiteral("Configurações Iniciais"));
    setAutoFillBackground(true);

    Label1 = new QLabel(QStringLiteral("Configurações Iniciais"), this);
    Label1->setFont(Fonte(font(), 18, true));
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(QStringLiteral("Informe seu CNPJ!"), this);
    Label2->setFont(Fonte(font(), 13, false));
    Label2->setToolTip(QStringLiteral("Clique duas vezes para alternar entre CNPJ e usuário"));
    Label2->installEventFilter(this);

    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({QStringLiteral("Interna"), QStringLiteral("Externa")});
    ComboBox1->setCurrentText(QStringLiteral("Externa"));
    MaskEdit1 = new QLineEdit(this);
    // Each 9 requires a digit, and the underscore after the semicolon marks the blanks. text()
    // drops blanks but keeps separators, so an untouched field gives "../-" rather than an empty
    // string.
    MaskEdit1->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    Edit1 = new QLineEdit(this);
    // The pattern accepts an empty text and any number of digits; Edit1Enter deals with both
    // extremes.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit1));
    Edit1->hide();
    for (QWidget* campo :
         {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(MaskEdit1), static_cast<QWidget*>(Edit1)}) {
        campo->setFont(Fonte(font(), 14, false));
        campo->setMinimumHeight(40);
    }
    Button1 = new QPushButton(QStringLiteral("Confirmar"), this);
    Button1->setMinimumHeight(44);
    Button1->setFont(Fonte(font(), 13, true));
    Label3 = new QLabel(this);
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignCenter);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Conexão"), ComboBox1);
    campos->addRow(Label2);
    campos->addRow(MaskEdit1);
    campos->addRow(Edit1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(36, 28, 36, 28);
    layout->setSpacing(14);
    layout->addWidget(Label1);
    layout->addLayout(campos);
    layout->addWidget(Button1);
    layout->addWidget(Label3);

    connect(Button1, &QPushButton::clicked, this, &TFConfInicio::Confirma);
    // Enter confirms even while the mask is incomplete (the line edit would not signal it then).
    MaskEdit1->installEventFilter(this);
    Edit1->installEventFilter(this);
    resize(460, 380);
}

TFConfInicio::~TFConfInicio() = default;

// Switching modes hides a field without clearing it, so its text is still there when the user
// switches back.
void TFConfInicio::AlternaModo() {
    modoCnpj_ = !modoCnpj_;
    Label2->setText(modoCnpj_ ? QStringLiteral("Informe o CNPJ!") : QStringLiteral("Informe o usuário!"));
    MaskEdit1->setVisible(modoCnpj_);
    Edit1->setVisible(!modoCnpj_);
    (modoCnpj_ ? static_cast<QWidget*>(MaskEdit1) : static_cast<QWidget*>(Edit1))->setFocus();
}

void TFConfInicio::Confirma() {
    // Replaces the message of an earlier attempt before the new one starts.
    DefineStatus(QStringLiteral("..."));
    const auto resultado =
        ConfiguracaoInicial::Confirma(banco_, estado_, mensageiro_, modoCnpj_, ComboBox1->currentText(),
                                      modoCnpj_ ? MaskEdit1->text() : Edit1->text());
    // A rejected value is selected so that the next keystroke replaces it. Nothing here closes the
    // screen, whatever the result.
    if (resultado == ConfiguracaoInicial::Resultado::CnpjInvalido)
        MaskEdit1->selectAll();
    else if (resultado == ConfiguracaoInicial::Resultado::UsuarioInvalido)
        Edit1->selectAll();
}

// Enter normalises the number before confirming: "007" becomes "7", while an empty text or one too
// large for qlonglong becomes "0". The button confirms the text as typed.
void TFConfInicio::Edit1Enter() {
    bool ok = false;
    const qlonglong numero = Edit1->text().toLongLong(&ok);
    Edit1->setText(QString::number(ok ? numero : 0));
    Confirma();
}

void TFConfInicio::DefineStatus(const QString& texto) {
    Label3->setText(texto);
}

void TFConfInicio::DefineCorPadrao(const QString& cor) {
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CorTela(cor));
    setPalette(paleta);
}

// Runs before the watched widget handles the event. That is why the cursor move is posted with a
// zero timer: done at once, it would be overridden when the line edit then processes the click or
// focus itself.
bool TFConfInicio::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == Label2 && evento->type() == QEvent::MouseButtonDblClick) {
        AlternaModo();
        return true;
    }
    // A click anywhere in the empty mask starts the typing at its first digit, not where the click fell.
    if (objeto == MaskEdit1 && (evento->type() == QEvent::MouseButtonRelease || evento->type() == QEvent::FocusIn) &&
        !MaskEdit1->text().contains(QRegularExpression(QStringLiteral("[0-9]"))))
        QTimer::singleShot(0, MaskEdit1, [this] { MaskEdit1->setCursorPosition(0); });
    // Returning true consumes the key, so the line edit does not process Enter a second time.
    if ((objeto == MaskEdit1 || objeto == Edit1) && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            objeto == Edit1 ? Edit1Enter() : Confirma();
            return true;
        }
    }
    // The click and focus cases above also end here, since the line edit still needs those events.
    return TelaObrigatoria::eventFilter(objeto, evento);
}

} // namespace orvik
