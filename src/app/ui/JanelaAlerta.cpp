/*
 * Lays out a notice and wires its ways out: the cross, Abrir and a timer all end in close(), which
 * also deletes the widget. Abrir emits the hint first, while the notice still exists. The hint is
 * passed on as it came, without being interpreted here.
 */
#include "app/ui/JanelaAlerta.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvik {

JanelaAlerta::JanelaAlerta(const QString& titulo, const QString& texto, const QString& dica, QWidget* pai)
    : QWidget(pai), dica_(dica) {
    setObjectName(QStringLiteral("JanelaAlerta"));
    // The notice must be created with new, and a pointer kept to it is no longer valid once it has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    // A QWidget subclass needs this for the style sheet's background and border to be painted.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#JanelaAlerta { background: #ffffff; border: 1px solid #c9d3de; border-radius: 8px; }"
                       "QLabel#tituloAlerta { font-weight: bold; color: #1f3b57; }"));
    auto* rotuloTitulo = new QLabel(titulo, this);
    rotuloTitulo->setObjectName(QStringLiteral("tituloAlerta"));
    auto* fechar = new QToolButton(this);
    fechar->setText(QStringLiteral("✕"));
    fechar->setAutoRaise(true);
    connect(fechar, &QToolButton::clicked, this, &QWidget::close);
    auto* rotuloTexto = new QLabel(texto, this);
    rotuloTexto->setWordWrap(true);
    botaoAbrir_ = new QPushButton(QStringLiteral("Abrir"), this);
    botaoAbrir_->setToolTip(QStringLiteral("Abrir"));
    // Without a hint the button is hidden but still made, so BotaoAbrir() does not return null.
    botaoAbrir_->setVisible(!dica.isEmpty());
    connect(botaoAbrir_, &QPushButton::clicked, this, [this] {
        emit AbrirPressionado(dica_);
        close();
    });

    auto* cabecalho = new QHBoxLayout;
    cabecalho->addWidget(rotuloTitulo, 1);
    cabecalho->addWidget(fechar);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(botaoAbrir_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 10);
    layout->addLayout(cabecalho);
    layout->addWidget(rotuloTexto);
    layout->addLayout(rodape);
    // The width is fixed first, so that adjustSize() finds the height the wrapped text needs at
    // 320 pixels.
    setFixedWidth(320);
    adjustSize();
    // The notice is the timer's context, so closing it earlier also cancels this call.
    QTimer::singleShot(TempoVisivelMs, this, &QWidget::close);
}

JanelaAlerta::~JanelaAlerta() = default;

} // namespace orvik
