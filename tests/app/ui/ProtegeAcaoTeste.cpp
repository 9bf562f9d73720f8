/*
 * Covers two layers that turn exceptions into error dialogs. ProtegeAcao wraps one action and
 * reports whether it finished, while AplicacaoProtegida catches what escapes from an event
 * handler. Both show their text through a Mensageiro, replaced here by a recording one.
 */
#include "app/ui/ProtegeAcao.h"

#include "app/Falha.h"
#include "app/ui/AplicacaoProtegida.h"

#include "support/MensageiroRoteirizado.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace orvik;
using namespace orvik::testes;

namespace {

TEST(ProtegeAcao, FalhaViraODialogoDeErroComOSeuTexto) {
    // The text depends on what is thrown: a Falha is shown word for word, a standard exception
    // gets a prefix before its message, and a thrown value such as 42 gives a fixed sentence.
    const struct {
        const char* caso;
        std::function<void()> acao;
        bool terminou;
        QStringList erros;
    } casos[] = {
        {"sem falha", [] {}, true, {}},
        {"Falha",
         [] { throw Falha(QStringLiteral("Não foi possível ler os pedidos: disco")); },
         false,
         {QStringLiteral("Não foi possível ler os pedidos: disco")}},
        {"outra exceção",
         [] { throw std::runtime_error("vector"); },
         false,
         {QStringLiteral("Erro inesperado: vector")}},
        {"qualquer coisa", [] { throw 42; }, false, {QStringLiteral("Erro inesperado.")}},
    };
    for (const auto& caso : casos) {
        MensageiroRoteirizado mensageiro;
        EXPECT_EQ(ProtegeAcao(mensageiro, caso.acao), caso.terminou) << caso.caso;
        EXPECT_EQ(mensageiro.Textos(), caso.erros) << caso.caso;
        for (const MensagemRegistrada& mensagem : mensageiro.mensagens) {
            EXPECT_EQ(mensagem.tipo, TipoMensagem::Erro);
            EXPECT_EQ(mensagem.botoes, Botoes(Botao::Fechar));
        }
    }
}

// An object whose event handler fails with nothing around it.
class SemGuarda final : public QObject {
public:
    int eventos = 0;
    // Fails on the first user event only and accepts later ones, which lets the test see whether
    // events still arrive after a failure. Other event types are neither counted nor failed.
    bool event(QEvent* evento) override {
        if (evento->type() != QEvent::User)
            return QObject::event(evento);
        if (++eventos == 1)
            throw Falha(QStringLiteral("Falha sem guarda"));
        return true;
    }
};

TEST(ProtegeAcao, RedeDeSegurancaDaAplicacaoMostraOErroEOProgramaSegue) {
    // The cast succeeds only if the test program was started with this application class.
    auto* aplicacao = qobject_cast<AplicacaoProtegida*>(QCoreApplication::instance());
    ASSERT_TRUE(aplicacao);
    MensageiroRoteirizado mensageiro;
    aplicacao->DefineMensageiro(&mensageiro);
    // The messenger is local while the application lives on, so the pointer is withdrawn on
    // leaving. Being declared later, the guard runs before the messenger is destroyed.
    const auto restaura = qScopeGuard([aplicacao] { aplicacao->DefineMensageiro(nullptr); });
    SemGuarda objeto;
    QEvent primeiro(QEvent::User);
    // An event whose handler failed counts as not handled.
    EXPECT_FALSE(QCoreApplication::sendEvent(&objeto, &primeiro));
    EXPECT_EQ(mensageiro.Textos(), QStringList{QStringLiteral("Falha sem guarda")});
    QCoreApplication::postEvent(&objeto, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&objeto);
    // The second event reached the object, and the message count stays at one because nothing was
    // thrown this time.
    EXPECT_EQ(objeto.eventos, 2);
    EXPECT_EQ(mensageiro.mensagens.size(), 1);
}

} // namespace
