/*
 * Ties the communication worker to the home window. AcoesDaHome builds a table of callbacks over
 * the window and its screens, PassosTela receives that table, and the worker receives PassosTela
 * for its interface steps. Inicia therefore makes the steps before the worker, and the destructor
 * releases a pending step before it waits for the thread. The callbacks keep a reference to the
 * window and a pointer to the restart text, so both must outlive the steps.
 */
#include "app/ui/ComunicacaoHome.h"

#include "app/Mensageiro.h"
#include "app/ValoresEntregaPedido.h"
#include "app/ui/UAtualizacao.h"
#include "app/ui/UConfInicio.h"
#include "app/ui/UHome.h"
#include "db/TDM.h"
#include "db/ui/UAtualizaEsquema.h"
#include "sync/ConfiguracaoInstalacao.h"
#include "sync/ExecutoresPrograma.h"
#include "sync/TTred_Comunica.h"
#include "sync/ui/PassosTela.h"

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QStatusBar>

namespace orvik {

namespace {

// A finish-required screen closed by the worker: the question before closing is not for this case.
template <typename Tela> void fechaTela(Tela* tela) {
    if (!tela)
        return;
    tela->DefineNaoFecharForm(false);
    // A screen hosted in the client area is closed through its frame; one without a frame is
    // closed directly.
    if (auto* janela = qobject_cast<QMdiSubWindow*>(tela->parentWidget()))
        janela->close();
    else
        tela->close();
}

} // namespace

AcoesHome AcoesDaHome(TFHome& home, QString* reinicio) {
    AcoesHome acoes;
    // The callbacks ask the window for a screen when they run instead of keeping its pointer,
    // since screens open and close while the worker lives.
    acoes.telasAbertas = [&home] {
        return TelasBloqueio{home.ConfInicio() != nullptr, home.Atualizacao() != nullptr,
                             home.AtualizaEsquema() != nullptr};
    };
    acoes.abreAtualizaEsquema = [&home] { home.AbreAtualizaEsquema(); };
    acoes.abreConfInicio = [&home] { home.AbreConfInicio(); };
    acoes.abreAtualizacao = [&home] {
        // Read before the opening, because afterwards the screen may exist in both cases; true
        // means that none was open when the call began.
        const bool nova = home.Atualizacao() == nullptr;
        home.AbreAtualizacao();
        return nova;
    };
    acoes.fechaConfInicio = [&home] { fechaTela(home.ConfInicio()); };
    acoes.fechaAtualizacao = [&home] { fechaTela(home.Atualizacao()); };
    acoes.defineIndicador = [&home](CorIndicador cor) {
        home.DefineCorIndicador(cor == CorIndicador::Vermelho ? QColor(Qt::red) : QColor(Qt::white));
    };
    // The two sides order their arguments differently: a maximum of 100 and a position of 30
    // arrive here as (100, 30) and go on as (30, 100).
    acoes.defineProgresso = [&home](int maximo, int posicao) { home.DefineProgresso(posicao, maximo); };
    acoes.textoAtualizacao = [&home](const QString& texto) {
        if (TFAtualizacao* tela = home.Atualizacao())
            tela->Rotulo()->setText(texto);
    };
    acoes.progressoAtualizacao = [&home](int maximo, int posicao) {
        if (TFAtualizacao* tela = home.Atualizacao()) {
            tela->BarraProgresso()->setRange(0, maximo);
            tela->BarraProgresso()->setValue(posicao);
        }
    };
    acoes.mensagemConfiguracao = [&home](const QString& texto) {
        // Not a choice between the two screens: whichever is open gets the text, and both do when
        // both are.
        if (TFConfInicio* tela = home.ConfInicio())
            tela->DefineStatus(texto);
        if (TFAtualizaEsquema* tela = home.AtualizaEsquema())
            tela->MostraTexto(texto);
    };
    acoes.mensagemStatus = [&home](const QString& texto) { home.statusBar()->showMessage(texto, 15000); };
    acoes.alerta = [&home](const QString& titulo, const QString& texto, const QString& dica) {
        home.MostraAlerta(titulo, texto, dica);
    };
    acoes.exibeErro = [&home](const QString& texto) { home.Prompter().ExibirErro(texto); };
    acoes.encerraAplicacao = [] { QCoreApplication::quit(); };
    acoes.validacaoInicial = [&home] { home.ValidacaoInicial(); };
    acoes.processaBanners = [&home] { home.ProcessaBanners(); };
    acoes.invalidaListaProdutos = [] { EntregaPedido().ListaProdutosCarregada = false; };
    acoes.recarregaPedidos = [&home] { emit home.PedidosAlterados(); };
    acoes.abreTela = [&home](const QString& nome) { home.AbreTela(nome); };
    acoes.mensagemTempo = [&home](const QString& texto, int segundos) {
        home.Prompter().ExibirMensagemTempo(texto, segundos, TipoMensagem::Informacao, Botao::Fechar, 0,
                                            Botao::Fechar);
    };
    // The path is stored before the loop is told to end, because ExecutaOrvik reads it through
    // ProgramaReinicio after exec() returns. The pointer must stay valid for as long as this
    // callback exists.
    acoes.reiniciaAplicacao = [reinicio](const QString& programa) {
        *reinicio = programa;
        QCoreApplication::exit(0);
    };
    return acoes;
}

ComunicacaoHome::ComunicacaoHome(TFHome& home) : home_(home) {
    // Registered at construction, so that the runners are in place before Inicia hands them to the
    // worker.
    RegistraExecutoresPrograma(executores_, QCoreApplication::applicationFilePath());
}

ComunicacaoHome::~ComunicacaoHome() {
    // Without a call to Inicia there are no steps either, and passos_ would be null below.
    if (!trabalhador_)
        return;
    // Release a step the worker may be waiting for, then let it end its tick and close its connection.
    passos_->Encerra();
    trabalhador_->FinishThreadExecution();
    // The thread must have ended before its object is destroyed. Members then go in reverse order
    // of declaration, so the worker goes before the steps and the runners it was given.
    trabalhador_->wait();
}

void ComunicacaoHome::Inicia() {
    // Later calls do nothing, so one object starts at most one worker.
    if (trabalhador_)
        return;
    passos_ = std::make_unique<PassosTela>(AcoesDaHome(home_, &programaReinicio_));
    trabalhador_ = std::make_unique<TTred_Comunica>(TDM::ArquivoBanco(), home_.Estado(), *passos_,
                                                    executores_, ConfiguracaoInstalacao::Le());
    trabalhador_->start();
}

} // namespace orvik
