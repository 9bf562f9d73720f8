/*
 * Turns the error entries of a server answer into a message for the user and carries out what some
 * of them require. Each entry's "Obs" is looked up in a fixed table that gives the message and an
 * effect, such as clearing local tables or the stored token. MostraErroResposta is the entry for
 * whole responses: it acts on client errors alone and passes the resulting text to the interface
 * steps.
 */
#include "sync/TrataErro.h"

#include "app/Utilitarios.h"
#include "sync/ContextoComunicacao.h"
#include "sync/EstadoComunicacao.h"
#include "sync/PassosInterface.h"
#include "sync/RequisicaoRest.h"

#include <QJsonArray>

#include <array>

namespace orvik {

namespace {

enum class Efeito { Nenhum, UsuarioInvalido, TokenExpirado };

struct Motivo {
    const char* obs;
    const char* mensagem;
    Efeito efeito;
};

constexpr std::array<Motivo, 9> Motivos{{
    {"usuario nao cadastrado", "Este usuário não está cadastrado!", Efeito::UsuarioInvalido},
    {"usuario bloqueado", "Este usuário está bloqueado!", Efeito::UsuarioInvalido},
    {"cnpj nao cadastrado ou inativo", "CNPJ está inatívo ou não foi cadastrado na empresa!", Efeito::Nenhum},
    {"parametros invalidos", "Parametros inválidos, entre em contato com o suporte!", Efeito::Nenhum},
    {"erro desconhecido", "Retorno desconhecido, entre em contato com o suporte!", Efeito::Nenhum},
    {"nao identificado", "Retorno desconhecido, entre em contato com o suporte!!", Efeito::Nenhum},
    {"usuario nao tem acesso a este metodo", "Sem acesso ao metodo, entre em contato com o suporte!!",
     Efeito::Nenhum},
    {"senha incorreta", "Senha API incorreta, entre em contato com o suporte!!", Efeito::Nenhum},
    {"token expirado", "Token expirado, entre em contato com o suporte!!", Efeito::TokenExpirado},
}};

// The match is exact, including case and spaces: "Usuario bloqueado" is not found. The pointer
// refers to the constant table, so it stays valid.
const Motivo* MotivoDe(const QString& obs) {
    for (const Motivo& motivo : Motivos)
        if (obs == QString::fromUtf8(motivo.obs))
            return &motivo;
    return nullptr;
}

void Executa(ContextoComunicacao& contexto, Efeito efeito) {
    switch (efeito) {
    case Efeito::Nenhum:
        break;
    case Efeito::UsuarioInvalido:
        // The stock and price tables are cleared before the interface step is called.
        LimpaTabelasEstoquePreco(contexto.Banco());
        contexto.passos.AbreConfInicio();
        break;
    case Efeito::TokenExpirado:
        // Just the token is emptied; the other connection data stay as they are.
        contexto.estado.AlteraConexao([](DadosConexao& conexao) { conexao.TokenServidor.clear(); });
        break;
    }
}

} // namespace

QString TrataErro(ContextoComunicacao& contexto, const QJsonObject& envelope) {
    QString mensagem;
    for (const QJsonValue& valor : envelope.value(QLatin1String("Erro")).toArray()) {
        // An entry that is not an object becomes an empty one here and is skipped for having no
        // "Obs".
        const QJsonObject elemento = valor.toObject();
        if (!elemento.contains(QLatin1String("Obs")))
            continue;
        const Motivo* motivo = MotivoDe(elemento.value(QLatin1String("Obs")).toString());
        // Each entry replaces the message of the one before, but the effects add up. For "usuario
        // bloqueado" followed by "token expirado", both effects run and just the token message is
        // returned.
        mensagem = motivo ? QString::fromUtf8(motivo->mensagem) : QStringLiteral("Erro não catalogado");
        if (elemento.contains(QLatin1String("Contato")))
            mensagem +=
                QLatin1Char('\r') + elemento.value(QLatin1String("Contato")).toString() + QLatin1Char('.');
        // An uncatalogued reason still gives a message but has no effect.
        if (motivo)
            Executa(contexto, motivo->efeito);
    }
    return mensagem;
}

bool MostraErroResposta(ContextoComunicacao& contexto, const RespostaRest& resposta) {
    if (!resposta.ErroCliente())
        return false;
    // When "Erro" is not an array the message is empty, yet the interface step is still called and
    // the response counts as handled.
    const QString mensagem = resposta.envelope.value(QLatin1String("Erro")).isArray()
                                 ? TrataErro(contexto, resposta.envelope)
                                 : QString();
    contexto.passos.MensagemConfiguracao(mensagem);
    return true;
}

} // namespace orvik
