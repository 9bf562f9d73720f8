#include "rules/ui/PiscaBonus.h"

#include "app/ui/ProtegeAcao.h"
#include "app/ui/UHome.h"
#include "order/ui/UEmissaoPedido.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace orvik {

namespace {

const char* const kEstado = "estado";

// A "%" on a coloured disc: gold and pale, the two pictures of the blink.
QIcon Desenha(const QColor& fundo, const QColor& texto) {
    QPixmap figura(24, 24);
    figura.fill(Qt::transparent);
    QPainter pintor(&figura);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(fundo);
    pintor.setPen(Qt::NoPen);
    pintor.drawEllipse(figura.rect().adjusted(1, 1, -1, -1));
    QFont fonte = pintor.font();
    fonte.setBold(true);
    fonte.setPixelSize(14);
    pintor.setFont(fonte);
    pintor.setPen(texto);
    pintor.drawText(figura.rect(), Qt::AlignCenter, QStringLiteral("%"));
    pintor.end();
    return QIcon(figura);
}

} // namespace

PiscaBonus::PiscaBonus(TFEmissaoPedido& pedido, TFHome& home)
    : QObject(&pedido), botao_(pedido.BotaoBonus()),
      tempo_(new QTimer(this)), figuras_{Desenha(QColor(255, 200, 0), QColor(108, 0, 0)),
                                         Desenha(QColor(255, 245, 200), QColor(177, 29, 7))} {
    botao_->setProperty(kEstado, QStringLiteral("0"));
    botao_->setIcon(figuras_[0]);
    botao_->installEventFilter(this);
    pedido.Extensoes().AbrirBonus = [&home] { home.AbreTela(QStringLiteral("DescontoAdicional")); };
    tempo_->setInterval(500);
    Mensageiro& mensageiro = home.Prompter();
    connect(tempo_, &QTimer::timeout, this, [this, &mensageiro] {
        // A blink that fails once would fail every half second: it stops after its error.
        if (!ProtegeAcao(mensageiro, [this] { Pisca(); }))
            tempo_->stop();
    });
    tempo_->start();
}

QString PiscaBonus::Estado() const {
    return botao_->property(kEstado).toString();
}

void PiscaBonus::Pisca() {
    tempo_->stop();
    if (botao_->isVisible()) {
        const QString estado = Estado();
        if (estado == QLatin1String("0")) {
            botao_->setIcon(figuras_[1]);
            botao_->setProperty(kEstado, QStringLiteral("1"));
        } else if (estado == QLatin1String("1")) {
            botao_->setIcon(figuras_[0]);
            botao_->setProperty(kEstado, QStringLiteral("0"));
        }
    }
    tempo_->start();
}

// The refresh shows the button when a tier comes in force: the blink starts over from its first state.
bool PiscaBonus::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == botao_ && evento->type() == QEvent::Show)
        botao_->setProperty(kEstado, QStringLiteral("0"));
    return QObject::eventFilter(objeto, evento);
}

} // namespace orvik
