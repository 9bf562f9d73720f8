/*
 * Tests the message dialog at two levels: built directly to read titles and captions, and through
 * MensageiroTela, whose call blocks until the dialog closes and returns the chosen button. For the
 * second, NoDialogoAberto must come before the blocking call, because its check runs inside the
 * dialog's event loop and has to close the dialog for the call to return.
 */
#include "app/ui/DialogoMensagem.h"
#include "app/ui/MensageiroTela.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace orvik;

namespace {

// Runs the check on the modal dialog once it is shown.
void NoDialogoAberto(std::function<void(DialogoMensagem&)> verificacao) {
    // A zero timer fires only once an event loop runs, which here is the modal dialog's. The check
    // is captured by copy because this function has returned by then.
    QTimer::singleShot(0, [verificacao] {
        auto* dialogo = qobject_cast<DialogoMensagem*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        verificacao(*dialogo);
    });
}

// The button must belong to the dialog's set, as the pointer is used without a test.
QString legenda(const DialogoMensagem& dialogo, Botao botao) { return dialogo.BotaoDe(botao)->text(); }

} // namespace

TEST(DialogoMensagem, TitulosELegendas) {
    // The five leading spaces are part of each title and are compared exactly.
    const struct {
        TipoMensagem tipo;
        const char* titulo;
    } tipos[] = {{TipoMensagem::Aviso, "     Atenção"},
                 {TipoMensagem::Erro, "     Erro"},
                 {TipoMensagem::Informacao, "     Informação"},
                 {TipoMensagem::Confirmacao, "     Confirmação"}};
    for (const auto& caso : tipos) {
        DialogoMensagem dialogo(QStringLiteral("texto"), caso.tipo, Botao::Fechar, Botao::Fechar);
        EXPECT_EQ(dialogo.windowTitle(), QString::fromUtf8(caso.titulo));
    }

    const Botoes todos = Botao::Sim | Botao::Nao | Botao::Ok | Botao::Cancelar | Botao::Abortar | Botao::Repetir |
                         Botao::Ignorar | Botao::Todos | Botao::Ajuda | Botao::Fechar;
    // Captions do not follow the enum names: Repetir reads "&Excel", and Ignorar reads "&Modelo 1"
    // without a count but "&Ignorar 5" with one. The table holds both forms as they are shown.
    const struct {
        Botao botao;
        const char* simples;
        const char* comTempo;
    } legendas[] = {
        {Botao::Sim, "&Sim", "&Sim 5"},           {Botao::Nao, "&Não", "&Não 5"},
        {Botao::Cancelar, "&Cancelar", "&Cancelar 5"}, {Botao::Abortar, "&Abortar", "&Abortar 5"},
        {Botao::Repetir, "&Excel", "&Excel 5"},     {Botao::Ignorar, "&Modelo 1", "&Ignorar 5"},
        {Botao::Todos, "&Texto", "&Texto 5"},       {Botao::Ajuda, "&Modelo 2", "&Ajunda 5"},
        {Botao::Fechar, "&Fechar", "&Fechar 5"},
    };
    // Neither dialog is executed, so no event loop moves the count and the second one still shows
    // its initial 5.
    DialogoMensagem simples(QStringLiteral("texto"), TipoMensagem::Confirmacao, todos, Botao::Sim);
    DialogoMensagem comTempo(QStringLiteral("texto"), TipoMensagem::Confirmacao, todos, Botao::Sim, 5);
    for (const auto& caso : legendas) {
        EXPECT_EQ(legenda(simples, caso.botao), QString::fromUtf8(caso.simples));
        EXPECT_EQ(legenda(comTempo, caso.botao), QString::fromUtf8(caso.comTempo));
    }
    EXPECT_EQ(legenda(simples, Botao::Ok), legenda(comTempo, Botao::Ok)); // the platform's own OK, no count
}

TEST(DialogoMensagem, BotaoPadraoRecebeOFocoEEhOResultado) {
    MensageiroTela tela;
    Mensageiro& mensageiro = tela;
    NoDialogoAberto([](DialogoMensagem& dialogo) {
        // The default is the second button of the set, so focus that merely lands on the first
        // would fail here.
        EXPECT_EQ(dialogo.focusWidget(), dialogo.BotaoDe(Botao::Nao));
        dialogo.BotaoDe(Botao::Nao)->click();
    });
    EXPECT_EQ(mensageiro.ExibirMensagem(QStringLiteral("Confirma?"), TipoMensagem::Confirmacao, Botao::Sim | Botao::Nao,
                                        Botao::Nao),
              Botao::Nao);
}

// Fechar is the default asked for but is not among the buttons offered, so the dialog has nothing
// to focus on its own account.
TEST(DialogoMensagem, PadraoForaDoConjuntoDeixaOFocoDaPlataforma) {
    MensageiroTela tela;
    Mensageiro& mensageiro = tela;
    NoDialogoAberto([](DialogoMensagem& dialogo) {
        // Nothing of ours chose a button: whatever the toolkit picks stays.
        const QWidget* focado = dialogo.focusWidget();
        EXPECT_TRUE(focado == nullptr || focado == dialogo.BotaoDe(Botao::Sim) || focado == dialogo.BotaoDe(Botao::Nao));
        EXPECT_TRUE(dialogo.defaultButton() == nullptr || dialogo.defaultButton() == dialogo.BotaoDe(Botao::Sim) ||
                    dialogo.defaultButton() == dialogo.BotaoDe(Botao::Nao));
        dialogo.BotaoDe(Botao::Sim)->click();
    });
    // The result is the button clicked, not the default that was passed.
    EXPECT_EQ(mensageiro.ExibirMensagem(QStringLiteral("Confirma?"), TipoMensagem::Confirmacao, Botao::Sim | Botao::Nao,
                                        Botao::Fechar),
              Botao::Sim);
}

// The ticks are called by hand, so eleven seconds of countdown take no real time.
TEST(DialogoMensagem, ContagemRegressivaTerminaEmCancelar) {
    MensageiroTela tela;
    Mensageiro& mensageiro = tela;
    QStringList legendasVistas;
    NoDialogoAberto([&legendasVistas](DialogoMensagem& dialogo) {
        auto* timer = dialogo.findChild<QTimer*>(QStringLiteral("MsgTimer"));
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->interval(), 1000);
        // One caption is taken before the first tick and one after each of ten ticks, which gives
        // the eleven values from 10 down to 0.
        legendasVistas << legenda(dialogo, Botao::Sim);
        for (int tique = 0; tique < 10; ++tique) {
            dialogo.MsgTimerTimer();
            legendasVistas << legenda(dialogo, Botao::Sim);
        }
        // Reaching 0 does not close the dialog; the tick after it does.
        EXPECT_TRUE(dialogo.isVisible());
        dialogo.MsgTimerTimer(); // the eleventh second
    });
    // Running out gives Cancelar even though Sim is the only button offered, so callers must
    // expect a result outside their own set.
    EXPECT_EQ(mensageiro.ExibirMensagemTempo(QStringLiteral("Atualizar agora?"), 10, TipoMensagem::Confirmacao, Botao::Sim,
                                             0, Botao::Sim),
              Botao::Cancelar);
    QStringList esperadas;
    for (int segundos = 10; segundos >= 0; --segundos)
        esperadas << QStringLiteral("&Sim %1").arg(segundos);
    EXPECT_EQ(legendasVistas, esperadas);
}

// An explicit 0 differs from leaving the argument out: there is no timer in either case, but here
// the caption still carries the number.
TEST(DialogoMensagem, ZeroSegundosEhUmDialogoSemContagem) {
    DialogoMensagem dialogo(QStringLiteral("texto"), TipoMensagem::Aviso, Botao::Sim | Botao::Nao, Botao::Sim, 0);
    EXPECT_EQ(dialogo.findChild<QTimer*>(QStringLiteral("MsgTimer")), nullptr);
    EXPECT_EQ(legenda(dialogo, Botao::Nao), QStringLiteral("&Não 0"));
}
