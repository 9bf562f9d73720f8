#include "app/ui/UHome.h"

#include "app/ArquivosInstalacao.h"
#include "app/ConfiguracaoEmpresa.h"
#include "app/Falha.h"
#include "app/PreparacaoInstalacao.h"
#include "app/ValoresShell.h"
#include "db/TDM.h"

#include <QApplication>
#include <QMdiArea>
#include <QProgressBar>
#include <QVBoxLayout>

namespace orvik {

TFHome::TFHome(Mensageiro& mensageiro, QWidget* pai) : QMainWindow(pai), dm_(std::make_unique<TDM>(mensageiro)) {
    setObjectName(QStringLiteral("FHome"));
    Shell().ModoDebug = PreparacaoInstalacao::CalculaModoDebug();
    PreparacaoInstalacao::ApagaSobrasAtualizacao();
    // When the database cannot be opened the remaining steps still run; the message loop then ends at once.
    pronta_ = dm_->DataModuleCreate();
    PreparaJanela();
    Shell().ArquivosNecessarios = ArquivosInstalacao::Necessarios();
    Shell().ArquivosFirebird = ArquivosInstalacao::Firebird();
    PreparacaoInstalacao::ApagaSobrasFirebird();
    Shell().NomeEmpresa = LeNomeEmpresa().value_or(QString());
    PreparacaoInstalacao::CriaPastas();
    // Widgets are double-buffered by the toolkit itself.
}

TFHome::~TFHome() = default;

void TFHome::PreparaJanela() {
    setWindowTitle(QApplication::applicationDisplayName());
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    barraProgresso_ = new QProgressBar(central);
    barraProgresso_->setObjectName(QStringLiteral("ProgressBar1"));
    barraProgresso_->setFixedHeight(5);
    barraProgresso_->setTextVisible(false);
    barraProgresso_->setValue(0);
    areaFilhas_ = new QMdiArea(central);
    layout->addWidget(barraProgresso_);
    layout->addWidget(areaFilhas_, 1);
    setCentralWidget(central);
    resize(1024, 700);
}

void TFHome::TrazParaFrente() {
    showMaximized();
    raise();
    activateWindow();
}

QRect RetanguloCliente() {
    for (QWidget* janela : QApplication::topLevelWidgets())
        if (auto* home = qobject_cast<TFHome*>(janela))
            return home->AreaFilhas()->viewport()->rect();
    throw Falha(QStringLiteral("MDIForm is not an MDI form"));
}

} // namespace orvik
