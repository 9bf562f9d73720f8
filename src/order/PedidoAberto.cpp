/*
 * Keeps one snapshot of the open order's lines for the whole process and hands it out until it
 * goes stale. A request gets the stored snapshot while the file and both generations still match;
 * otherwise PRODUTOS is queried and the result stored. A committed change is merged into a copy
 * that then takes the snapshot's place. The mutex guards the stored state, while a published
 * snapshot is not altered again, so its holders read it without a lock.
 */
#include "order/PedidoAberto.h"

#include "db/GeracaoDados.h"
#include "db/InvalidacaoPedidoAberto.h"
#include "db/LeituraLocal.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>

namespace orvik {

namespace {

// Full reads and applied changes draw from the same counter, so no two snapshots share a number.
// The first gets 1, which leaves 0 for a reader that has built nothing yet.
std::atomic<quint64> versoes{0};

// The generations a read started at: the memory is good while neither has moved on since.
struct Geracoes {
    quint64 invalidacao = 0;
    quint64 dados = 0;
    static Geracoes Agora() { return {InvalidacoesPedidoAberto(), GeracaoDados()}; }
    bool operator==(const Geracoes&) const = default;
};

struct Memoria {
    QMutex mutex;
    QString arquivo;
    Geracoes geracoes;
    std::shared_ptr<const RetratoPedidoAberto> retrato;
};

Memoria& Guardada() {
    static Memoria memoria;
    return memoria;
}

std::shared_ptr<const RetratoPedidoAberto> Le(const QSqlDatabase& banco) {
    LeituraLocal consulta(
        banco,
        QStringLiteral("SELECT PRODUTO_ID, QUANTIDADE, TABELA_PROMOCIONAL_ID, DATA_HORA_ALTERACAO "
                       "FROM PRODUTOS WHERE QUANTIDADE IS NOT NULL"),
        {}, QStringLiteral("Erro ao carregar o pedido aberto"));
    auto retrato = std::make_shared<RetratoPedidoAberto>();
    while (consulta.Proxima())
        retrato->itens.insert(
            consulta.Valor(0).toString(),
            {consulta.Valor(1).toLongLong(), consulta.Valor(2).toString(), consulta.Valor(3).toDateTime()});
    retrato->versao = ++versoes;
    return retrato;
}

} // namespace

std::shared_ptr<const RetratoPedidoAberto> PedidoAbertoAtual(const QSqlDatabase& banco) {
    Memoria& memoria = Guardada();
    {
        const QMutexLocker trava(&memoria.mutex);
        if (memoria.retrato && memoria.arquivo == banco.databaseName() &&
            memoria.geracoes == Geracoes::Agora())
            return memoria.retrato;
    }
    // Taken before the read: a change committed while it runs leaves what it read out of date.
    const Geracoes geracoes = Geracoes::Agora();
    // The query runs outside the lock. When it throws, nothing below is reached and the stored
    // snapshot keeps its old generations.
    std::shared_ptr<const RetratoPedidoAberto> retrato = Le(banco);
    const QMutexLocker trava(&memoria.mutex);
    memoria.arquivo = banco.databaseName();
    memoria.geracoes = geracoes;
    memoria.retrato = retrato;
    return retrato;
}

void AplicaNoPedidoAberto(const QSqlDatabase& banco,
                          const QHash<QString, std::optional<ItemPedidoAberto>>& linhas) {
    Memoria& memoria = Guardada();
    const QMutexLocker trava(&memoria.mutex);
    // Without a snapshot there is nothing to update: the first read finds the committed change in
    // PRODUTOS.
    if (!memoria.retrato || memoria.arquivo != banco.databaseName() || linhas.isEmpty())
        return;
    // Readers keep the retrato they were given: changes go into a copy.
    auto novo = std::make_shared<RetratoPedidoAberto>(*memoria.retrato);
    for (auto linha = linhas.cbegin(); linha != linhas.cend(); ++linha) {
        if (linha.value())
            novo->itens.insert(linha.key(), *linha.value());
        else
            novo->itens.remove(linha.key());
    }
    novo->versao = ++versoes;
    // The stored generations stay those of the last full read, so an invalidation since then still
    // makes the next request query PRODUTOS.
    memoria.retrato = std::move(novo);
}

} // namespace orvik
