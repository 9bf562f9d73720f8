/*
 * Shows a title above a scrollable image label and holds its MDI frame to the rectangle from
 * RetanguloCliente. AjustaAoCliente does the fitting whenever the window is shown or resized, or
 * the MDI area's viewport changes size.
 */
#include "screens/ui/UPortifolio.h"

#include "app/ParametrosTrabalho.h"
#include "app/ui/CorTela.h"
#include "app/ui/UHome.h"
#include "screens/ui/RodaParaSetas.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvik {

TFPortifolio::TFPortifolio(TFHome& home, QWidget* pai) : QWidget(pai), home_(home) {
    setObjectName(QStringLiteral("FPortifolio"));
    setWindowTitle(QStringLiteral("Portifólio"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CorTela(Trabalho().COR_PADRAO));
    setPalette(paleta);

    lbTitulo_ = new QLabel(QStringLiteral("Portifólio"), this);
    QFont fonte(QStringLiteral("Verdana"), 20);
    fonte.setBold(true);
    lbTitulo_->setFont(fonte);
    lbTitulo_->setAlignment(Qt::AlignCenter);
    imagem_ = new QLabel(this);
    imagem_->setAlignment(Qt::AlignCenter);
    auto* rolagem = new QScrollArea(this);
    rolagem->setWidget(imagem_);
    // Lets the label fill the viewport, so its content is centred there and not in a corner.
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbTitulo_);
    layout->addWidget(rolagem, 1);

    roda_ = new RodaParaSetas(this);
    // Without an MDI area there is nothing to watch.
    if (home_.AreaFilhas())
        home_.AreaFilhas()->viewport()->installEventFilter(this);
}

TFPortifolio::~TFPortifolio() = default;

void TFPortifolio::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    AjustaAoCliente();
}

void TFPortifolio::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    AjustaAoCliente();
}

bool TFPortifolio::eventFilter(QObject* objeto, QEvent* evento) {
    if (home_.AreaFilhas() && objeto == home_.AreaFilhas()->viewport() && evento->type() == QEvent::Resize)
        AjustaAoCliente();
    // The resize is only observed; the viewport still gets it.
    return QWidget::eventFilter(objeto, evento);
}

void TFPortifolio::AjustaAoCliente() {
    auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget());
    // The comparison stops a loop: setGeometry can resize this widget, whose resizeEvent comes
    // back here and then finds the geometry equal. Outside an MDI frame the cast gives null and
    // nothing is moved.
    if (janela && janela->geometry() != RetanguloCliente())
        janela->setGeometry(RetanguloCliente());
}

} // namespace orvik
