/*
 * Builds a message box from a set of buttons, runs it and turns the pressed button back into a
 * Botao. The map botoes_ links each Botao to its widget, and both the captions and the result are
 * read from it. In the timed form a tick each second rewrites the captions, and the end of the
 * count rejects the dialog, which Executa reports as Cancelar.
 */
#include "app/ui/DialogoMensagem.h"

#include "app/LegendasMensagem.h"

#include <QPushButton>
#include <QTimer>

namespace orvik {

namespace {

QMessageBox::Icon icone(TipoMensagem tipo) {
    switch (tipo) {
    case TipoMensagem::Aviso:
        return QMessageBox::Warning;
    case TipoMensagem::Erro:
        return QMessageBox::Critical;
    case TipoMensagem::Informacao:
        return QMessageBox::Information;
    case TipoMensagem::Confirmacao:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The role lets Qt place the button in the platform's usual order and find the one that Escape
// stands for.
QMessageBox::ButtonRole papel(Botao botao) {
    switch (botao) {
    case Botao::Sim:
        return QMessageBox::YesRole;
    case Botao::Nao:
        return QMessageBox::NoRole;
    case Botao::Ok:
        return QMessageBox::AcceptRole;
    case Botao::Cancelar:
    case Botao::Abortar:
    case Botao::Fechar:
        return QMessageBox::RejectRole;
    default:
        return QMessageBox::ActionRole;
    }
}

} // namespace

DialogoMensagem::DialogoMensagem(const QString& texto, TipoMensagem tipo, Botoes botoes, Botao padrao, int segundos,
                                 QWidget* pai)
    : QMessageBox(pai), segundosRestantes_(segundos) {
    setIcon(icone(tipo));
    setText(texto);
    setWindowTitle(LegendasMensagem::Titulo(tipo));
    for (const Botao botao : LegendasMensagem::BotoesDoConjunto(botoes)) {
        // OK keeps the platform's own caption.
        QAbstractButton* criado = botao == Botao::Ok ? static_cast<QAbstractButton*>(addButton(QMessageBox::Ok))
                                                     : addButton(QString(), papel(botao));
        botoes_.insert(botao, criado);
    }
    // A default that is not in the set gives null here, and the dialog then sets no default or
    // focus of its own.
    if (QAbstractButton* escolhido = botoes_.value(padrao)) {
        padrao_ = escolhido;
        if (auto* botao = qobject_cast<QPushButton*>(escolhido))
            setDefaultButton(botao);
    }
    if (segundos > 0) {
        timer_ = new QTimer(this);
        timer_->setObjectName(QStringLiteral("MsgTimer"));
        timer_->setInterval(1000);
        connect(timer_, &QTimer::timeout, this, &DialogoMensagem::MsgTimerTimer);
        timer_->start();
    }
    AtualizaLegendas();
}

void DialogoMensagem::AtualizaLegendas() {
    for (auto it = botoes_.cbegin(); it != botoes_.cend(); ++it) {
        const QString legenda = segundosRestantes_ == SemContagem
                                    ? LegendasMensagem::Legenda(it.key())
                                    : LegendasMensagem::LegendaTempo(it.key(), segundosRestantes_);
        // An empty caption leaves the button's present text alone.
        if (!legenda.isEmpty())
            it.value()->setText(legenda);
    }
}

void DialogoMensagem::MsgTimerTimer() {
    --segundosRestantes_;
    // Zero is still shown for a second: a start of 2 shows 2, 1 and 0, and the third tick closes
    // the dialog. The early return matters, because -1 equals SemContagem and would bring back the
    // plain captions.
    if (segundosRestantes_ < 0) {
        timer_->stop();
        esgotado_ = true;
        reject();
        return;
    }
    AtualizaLegendas();
}

void DialogoMensagem::showEvent(QShowEvent* evento) {
    QMessageBox::showEvent(evento);
    // Focus is set last, after the base class has prepared the box for showing.
    if (padrao_)
        padrao_->setFocus();
}

Botao DialogoMensagem::Executa() {
    exec();
    if (esgotado_)
        return Botao::Cancelar;
    // With a single button Qt takes Escape as a press of it, so a box that has only Fechar returns
    // Fechar then.
    const QAbstractButton* pressionado = clickedButton();
    for (auto it = botoes_.cbegin(); it != botoes_.cend(); ++it)
        if (it.value() == pressionado)
            return it.key();
    return Botao::Cancelar; // closed without a button
}

} // namespace orvik
