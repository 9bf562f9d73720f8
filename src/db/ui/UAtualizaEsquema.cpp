/*
 * Checks the schema stamp once, shortly after the first show, and migrates when it differs. Migrar
 * runs inside the timer's slot and reports back through this object, which keeps the text on its
 * label and forwards range and position to barraHome_. Two flags govern closing: ocupado_ covers
 * the run itself, and NaoFecharForm stays set after a failed one. On success, or with nothing to
 * migrate, control passes to one of the hand-over callbacks and the screen closes.
 */
#include "db/ui/UAtualizaEsquema.h"

#include "app/Mensageiro.h"
#include "db/Migracao.h"
#include "db/ParametrosEsquema.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace orvik {

TFAtualizaEsquema::TFAtualizaEsquema(QSqlDatabase banco, Mensageiro& mensageiro, ProgressoMigracao& barraHome,
                                     QWidget* pai)
    : TelaObrigatoria(mensageiro, pai), banco_(std::move(banco)), barraHome_(barraHome),
      versaoPrograma_(VersaoPrograma()) {
    DefineNaoFecharForm(false); // set only while the migration must be finished
    EncerraPrograma = [] { QCoreApplication::quit(); };
    setObjectName(QStringLiteral("FAtualizaEsquema"));
    setWindowTitle(QStringLiteral("Atualização"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    // Gives the event loop time to paint the window before Migrar occupies the thread.
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TFAtualizaEsquema::Timer1Timer);
}

TFAtualizaEsquema::~TFAtualizaEsquema() = default;

QString TFAtualizaEsquema::TextoRotulo() const {
    return Label1->text();
}

void TFAtualizaEsquema::MostraTexto(const QString& texto) {
    Label1->setText(texto);
}
void TFAtualizaEsquema::DefineFaixa(int maximo) {
    barraHome_.DefineFaixa(maximo);
}
void TFAtualizaEsquema::DefinePosicao(int posicao) {
    barraHome_.DefinePosicao(posicao);
}

// Only paints: the user's clicks wait until the migration is over.
void TFAtualizaEsquema::Repinta() {
    // Timers and other non-input events still run here, so other objects' code may execute in the
    // middle of Migrar.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFAtualizaEsquema::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // A window can be shown more than once; the check and its hand-over must start only once.
    if (iniciado_)
        return;
    iniciado_ = true;
    const QColor cor(corPadrao_);
    QPalette paleta = palette();
    // A colour name that is unset or cannot be parsed gives an invalid QColor, hence white.
    paleta.setColor(QPalette::Window, cor.isValid() ? cor : QColor(Qt::white));
    setPalette(paleta);
    setAutoFillBackground(true);
    if (HabilitaMenuHome)
        HabilitaMenuHome(false);
    Timer1->start();
}

void TFAtualizaEsquema::Timer1Timer() {
    ocupado_ = false;
    // Requested before the stamp is examined, so it happens even when no migration is needed.
    PedeAtualizacaoCompleta(banco_);
    const auto estado = LeEstadoParametros(banco_);
    // A missing state counts as outdated, and the test is for difference, not age: a stamp newer
    // than the program also migrates.
    if (!estado || estado->versao != versaoPrograma_) {
        MostraTexto(QStringLiteral("Atualizando versão. Aguarde"));
        ocupado_ = true;
        // Both flags must be up before Migrar, because Repinta processes events during it.
        DefineNaoFecharForm(true);
        Migracao migracao(banco_, mensageiro_, *this, versaoPrograma_);
        if (migracao.Migrar())
            DefineNaoFecharForm(false);
        ocupado_ = false;
        // A failed migration keeps the screen open, whatever the stamp said: the installation is not usable.
        if (NaoFecharForm())
            return;
    }
    DefineNaoFecharForm(false);
    // estado was read before the migration and is not read again, so a database that had no state
    // then goes to the first configuration.
    if (!estado || estado->usuarioId.isEmpty()) {
        if (AbreConfInicio)
            AbreConfInicio();
    } else {
        // Queued first, so the task is already there when AbreAtualizacao is called.
        if (AcrescentaTarefa)
            AcrescentaTarefa(QStringLiteral("AtualizaGeral"));
        if (AbreAtualizacao)
            AbreAtualizacao();
    }
    // Passes through closeEvent, so ocupado_ must be false by this point.
    close();
}

// Closing is refused while the migration runs; otherwise as every screen that must be finished.
void TFAtualizaEsquema::closeEvent(QCloseEvent* evento) {
    if (ocupado_) {
        evento->ignore();
        return;
    }
    TelaObrigatoria::closeEvent(evento);
}

} // namespace orvik
