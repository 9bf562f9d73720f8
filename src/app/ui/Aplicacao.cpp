#include "app/ui/Aplicacao.h"

#include "app/EntradaPrograma.h"
#include "app/ValoresShell.h"
#include "app/ui/ComunicacaoHome.h"
#include "app/ui/MensageiroTela.h"
#include "app/ui/UHome.h"
#include "order/ui/RegistroEmissaoPedido.h"
#include "platform/EncerramentoLimitado.h"
#include "platform/InstanciaUnica.h"
#include "platform/PastaPrograma.h"
#include "platform/SinaisEncerramento.h"
#include "platform/Traducao.h"
#include "screens/ui/EsquemaLocal.h"
#include "screens/ui/RegistroTelasConsulta.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QProcess>
#include <QScreen>

#include <memory>

namespace orvik {

int ExecutaOrvik(int argc, char** argv) {
    RegistraEsquemaLocal();
    QApplication aplicacao(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvik"));
    PastaPrograma::Define(QApplication::applicationDirPath());
    InstalaTraducaoPortugues(aplicacao);
    // Without a desktop session there is no theme; the icons of the menu come from breeze then.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("breeze"));

    MensageiroTela mensageiro;
    const QString titulo = EntradaPrograma::TituloAplicacao();
    InstanciaUnica instancia(titulo);
    if (!EntradaPrograma::PodeIniciar(titulo, instancia, mensageiro))
        return 0;

    // Kept apart from the toolkit's display name, which it would append to every window title.
    Shell().TituloAplicacao = titulo;
    const QIcon icone(PastaPrograma::Caminho(QStringLiteral("Logo\\Icone.ico")));
    if (!icone.isNull())
        QApplication::setWindowIcon(icone);

    RegistraTelasConsulta();
    RegistraEmissaoPedido();
    int codigo = 0;
    QString programaReinicio;
    {
        TFHome home(mensageiro);
        if (!home.Pronta())
            return 0;
        auto comunicacao = std::make_unique<ComunicacaoHome>(home);
        home.IniciaComunicacao = [&comunicacao] { comunicacao->Inicia(); };
        QObject::connect(&instancia, &InstanciaUnica::MostrarSolicitado, &home, &TFHome::TrazParaFrente);
        SinaisEncerramento sinais;
        QObject::connect(&sinais, &SinaisEncerramento::EncerramentoSolicitado, &aplicacao, &QApplication::quit);
        // The warning beep of the original platform has no switch here.
        // Without a window manager "maximised" means nothing: the window takes the screen's free area itself.
        home.setGeometry(home.screen()->availableGeometry());
        home.showMaximized();
        codigo = aplicacao.exec();
        programaReinicio = comunicacao->ProgramaReinicio();
        comunicacao.reset(); // the worker has ended its last job
        LimitaEncerramento(3, codigo);
    }
    // A self-update's new program starts once this one has let go of the database and of its title.
    instancia.Libera();
    if (!programaReinicio.isEmpty())
        QProcess::startDetached(programaReinicio, {}, QFileInfo(programaReinicio).absolutePath());
    return codigo;
}

} // namespace orvik
