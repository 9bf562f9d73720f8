#include "app/ui/Aplicacao.h"

#include "app/EntradaPrograma.h"
#include "app/ValoresShell.h"
#include "app/ui/AplicacaoProtegida.h"
#include "app/ui/ComunicacaoHome.h"
#include "app/ui/MensageiroTela.h"
#include "app/ui/UHome.h"
#include "order/ui/RegistroEmissaoPedido.h"
#include "platform/EncerramentoLimitado.h"
#include "platform/InstanciaUnica.h"
#include "platform/PastaPrograma.h"
#include "platform/SinaisEncerramento.h"
#include "platform/Traducao.h"
#include "rules/ui/RegistroDescontosCupons.h"
#include "rules/ui/RegistroPromocoes.h"
#include "screens/ui/RegistroPedidos.h"
#include "screens/ui/RegistroTelasConsulta.h"

#include <QFileInfo>
#include <QIcon>
#include <QProcess>
#include <QScreen>

#include <memory>

namespace orvik {

int ExecutaOrvik(int argc, char** argv) {
    // The browser module is loaded when a window first needs a browser (it costs about as much as the
    // rest of the start); the kit shares its GL contexts with the widgets, which must be said now.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Made before the application, so that it outlives every event the application still delivers.
    MensageiroTela mensageiro;
    AplicacaoProtegida aplicacao(argc, argv);
    aplicacao.DefineMensageiro(&mensageiro);
    QApplication::setApplicationName(QStringLiteral("Orvik"));
    PastaPrograma::Define(QApplication::applicationDirPath());
    InstalaTraducaoPortugues(aplicacao);
    // Without a desktop session there is no theme; the icons of the menu come from breeze then.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("breeze"));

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
    RegistraPedidos();
    RegistraPromocoes();
    RegistraDescontosCupons();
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
        QObject::connect(&sinais, &SinaisEncerramento::EncerramentoSolicitado, &aplicacao,
                         &QApplication::quit);
        // The warning beep of the original platform has no switch here.
        // Without a window manager "maximised" means nothing: the window takes the screen's free area itself.
        home.setGeometry(home.screen()->availableGeometry());
        home.showMaximized();
        codigo = aplicacao.exec();
        // A new start may claim the title at once, and the rest of the end is bounded whatever the worker
        // is doing: its exchange is cut short, a long statement of it is not waited for (its open
        // transaction rolls back; every commit is on disk already).
        instancia.Libera();
        LimitaEncerramento(2, codigo);
        programaReinicio = comunicacao->ProgramaReinicio();
        comunicacao.reset();
    }
    // A self-update's new program starts once this one has let go of the database.
    if (!programaReinicio.isEmpty())
        QProcess::startDetached(programaReinicio, {}, QFileInfo(programaReinicio).absolutePath());
    return codigo;
}

} // namespace orvik
