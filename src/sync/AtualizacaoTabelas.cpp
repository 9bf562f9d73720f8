#include "sync/AtualizacaoTabelas.h"

#include "app/Falha.h"
#include "app/Mensageiro.h"
#include "sync/ColunasLocais.h"
#include "sync/ConsultaTabela.h"
#include "sync/ListaTabelas.h"
#include "sync/MesclaTabela.h"
#include "sync/PassosAtualizacao.h"
#include "sync/SeguimentosTabela.h"
#include "sync/TabelaRecebida.h"
#include "sync/ValidacaoTabela.h"

#include <QJsonArray>
#include <QSet>

#include <deque>
#include <future>

namespace orvik {

namespace {

// Merges the tables of one answer in turn, with their preparations and follow-ups.
class AtualizacaoTabela final {
public:
    explicit AtualizacaoTabela(const AmbienteAtualizacao& ambiente)
        : ambiente_(ambiente), mescla_(ambiente.banco, ambiente.passos, ambiente.mensageiro),
          seguimentos_(ambiente.banco, ambiente.passos, ambiente.mensageiro) {}
    Q_DISABLE_COPY_MOVE(AtualizacaoTabela)

    // The local rows of the table an element announces, read while its answer is still being unpacked;
    // nothing when that is no local table or the read failed (Processa reads again and reports it).
    std::optional<LinhasLocais> LeLocalAntecipado(const QJsonValue& elemento) {
        const QString tabela = elemento.toObject().value(QLatin1String("Tabela")).toString();
        const QList<ColunaLocal> colunas = ColunasRecebiveis(tabela, ColunasLocais::DoPrograma());
        if (colunas.isEmpty())
            return std::nullopt;
        try {
            return LeLinhasLocais(ambiente_.banco, tabela, colunas);
        } catch (const Falha&) {
            return std::nullopt;
        }
    }

    ResumoTabela Processa(const TabelaRecebida& recebida, std::optional<LinhasLocais> lidas) {
        ResumoTabela resumo;
        resumo.tabela = recebida.tabela;
        resumo.tiposDiferentes = recebida.tiposDiferentes;
        try {
            if (!recebida.recusa.isEmpty())
                throw Falha(recebida.recusa);
            const EstruturaMescla& estrutura = recebida.estrutura;
            const DiferencaTabela diferenca =
                mescla_.Compara(estrutura, recebida.valores, recebida.chaves, std::move(lidas));
            const bool mudancas = !diferenca.linhasGravar.empty() || !diferenca.chavesApagar.empty();
            seguimentos_.Prepara(estrutura.tabela, mudancas);
            const ResultadoMescla mesclado =
                mescla_.Grava(estrutura, recebida.valores, diferenca, recebida.recusas);
            resumo.gravadas = mesclado.gravadas;
            resumo.apagadas = mesclado.apagadas;
            resumo.lotesComFalha = mesclado.lotesComFalha;
            seguimentos_.Conclui(estrutura.tabela, mudancas);
        } catch (const Falha& falha) {
            resumo.recusada = true;
            const QString texto = QStringLiteral("A tabela %1 enviada pelo servidor foi recusada: %2")
                                      .arg(resumo.tabela, falha.Mensagem());
            if (!recusasMostradas_.contains(texto)) {
                recusasMostradas_.insert(texto);
                ambiente_.mensageiro.ExibirErro(texto);
            }
        }
        return resumo;
    }

private:
    const AmbienteAtualizacao& ambiente_;
    MesclaTabela mescla_;
    SeguimentosTabela seguimentos_;
    QSet<QString> recusasMostradas_; // a refusal is shown once per refresh
};

} // namespace

ResultadoAtualizacao AtualizacaoTabelas(const QString& tarefa, const AmbienteAtualizacao& ambiente) {
    ResultadoAtualizacao resultado;
    if (ambiente.token.isEmpty())
        return resultado;
    const QStringList pedidas = TabelasDaTarefa(tarefa);
    QJsonArray descritores;
    for (const QString& tabela : pedidas)
        descritores.append(MontaConsultaTabela(tabela, ambiente.usuarioId));

    ambiente.passos.TextoAtualizacao(QStringLiteral("Iniciando download das atualizações!"));
    auto envelope =
        ambiente.chamada(QStringLiteral("BuscaAtualizacao"),
                         QJsonObject{{QStringLiteral("Atualizacoes"), descritores}}, ambiente.token);
    if (!envelope)
        return resultado;
    ambiente.passos.TextoAtualizacao(QStringLiteral("Download das atualizações concluído!"));
    // An error envelope or an answer without rows: nothing is known to be current.
    if (envelope->contains(QLatin1String("Erro")) || !envelope->value(QLatin1String("Dados")).isArray())
        return resultado;

    // Each table's packed text is let go once it is unpacked.
    QJsonArray elementos = envelope->take(QLatin1String("Dados")).toArray();
    envelope.reset();
    AtualizacaoTabela atualizacao(ambiente);
    bool sucesso = true;
    // The next table is unpacked and read on another thread while this one is merged.
    constexpr qsizetype Antecipadas = 1; // more runs faster but holds more tables in memory at once
    std::deque<std::future<TabelaRecebida>> recebendo;
    qsizetype proxima = 0;
    for (qsizetype n = 0; n < elementos.size(); ++n) {
        for (; proxima < elementos.size() && proxima <= n + Antecipadas; ++proxima)
            recebendo.push_back(std::async(std::launch::async, RecebeTabela, elementos.at(proxima),
                                           std::cref(pedidas), ambiente.limiteDescompactado));
        ambiente.passos.TextoAtualizacao(QStringLiteral("Processando ") + QString::number(n + 1) +
                                         QStringLiteral(" de ") + QString::number(elementos.size()) +
                                         QStringLiteral(" tabelas"));
        std::optional<LinhasLocais> lidas = atualizacao.LeLocalAntecipado(elementos.at(n));
        const TabelaRecebida recebida = recebendo.front().get();
        recebendo.pop_front();
        elementos.replace(n, QJsonValue());
        if (!recebida.utilizavel) {
            ambiente.mensageiro.ExibirErro(
                QStringLiteral("A atualização das tabelas parou na tabela %1 enviada pelo servidor: %2")
                    .arg(recebida.tabela.isEmpty() ? QString::number(n + 1) : recebida.tabela,
                         recebida.problema));
            return resultado; // tables merged so far stay merged
        }
        const ResumoTabela resumo = atualizacao.Processa(recebida, std::move(lidas));
        // A table refused for safety is shown and skipped: failing the job for it would only bring the
        // same answer and the same dialog back at every retry, with the jobs behind it kept waiting.
        sucesso = sucesso && !resumo.tiposDiferentes;
        resultado.tabelas.append(resumo);
    }
    resultado.sucesso = sucesso;
    return resultado;
}

} // namespace orvik
