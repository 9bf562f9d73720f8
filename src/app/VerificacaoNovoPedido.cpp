/*
 * Decides from two database reads whether an order may start: a count of customers, then the time
 * of the last refresh. A missing or invalid time queues a refresh and refuses the order; a time
 * from an earlier day queues the same refresh but lets the order go on after the wait. A failed
 * query refuses without a message.
 */
#include "app/VerificacaoNovoPedido.h"

#include "app/Mensageiro.h"
#include "platform/Relogio.h"
#include "sync/EstadoComunicacao.h"

#include <QSqlQuery>
#include <QVariant>

namespace orvik {

namespace {

constexpr int EsperaAtualizacaoMs = 10000;

void AvisaAtualizacao(Mensageiro& mensageiro, EstadoComunicacao& estado, Relogio& relogio) {
    // Queued first, so that the task is already waiting while the notice and the pause run.
    estado.AdicionaTarefa(QStringLiteral("AtualizaGeral"));
    mensageiro.ExibirMensagemTempo(
        QStringLiteral("Antes de iniciar iremos atualizar os dados, por favor aguarde!"), 10,
        TipoMensagem::Confirmacao, Botao::Sim, 0, Botao::Sim);
    relogio.Espera(EsperaAtualizacaoMs);
}

} // namespace

bool VerificaNovoPedido(const QSqlDatabase& banco, Mensageiro& mensageiro, EstadoComunicacao& estado,
                        Relogio& relogio) {
    qlonglong clientes = 0;
    {
        QSqlQuery consulta(banco);
        if (!consulta.exec(QStringLiteral("select count(cliente_id) as qtd_cliente from clientes")) ||
            !consulta.next())
            return false;
        clientes = consulta.value(0).toLongLong();
    }
    if (clientes == 0) {
        mensageiro.ExibirMensagem(
            QStringLiteral("Não existe nenhum cliente para esse usuario, por favor entre em "
                           "contato com suporte!"),
            TipoMensagem::Aviso, Botao::Fechar, Botao::Fechar);
        return false;
    }
    QVariant atualizacao;
    {
        QSqlQuery consulta(banco);
        if (!consulta.exec(QStringLiteral("select data_hora_atualizacao from parametros")))
            return false;
        // An empty parametros leaves the value null, which is then handled like a null column.
        if (consulta.next())
            atualizacao = consulta.value(0);
    }
    if (atualizacao.isNull() || !atualizacao.toDateTime().isValid()) {
        AvisaAtualizacao(mensageiro, estado, relogio);
        return false;
    }
    // Only the dates count: a refresh at 23:59 yesterday is old at 00:01, while one at 00:01 today
    // still serves at 23:59.
    if (atualizacao.toDateTime().date() < relogio.Agora().date())
        AvisaAtualizacao(mensageiro, estado, relogio);
    return true;
}

} // namespace orvik
