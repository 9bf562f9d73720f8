#include "sync/TabelaRecebida.h"

#include "app/Falha.h"
#include "sync/ColunasLocais.h"
#include "sync/FaixasParalelas.h"
#include "sync/PacoteTabela.h"
#include "sync/TextoCompactado.h"
#include "sync/ValidacaoTabela.h"
#include "sync/ValorLocal.h"

#include <QJsonArray>
#include <QJsonObject>

#include <mutex>
#include <utility>

namespace orvik {

namespace {

bool TiposConferem(const TabelaMemoria& memoria, const EstruturaMescla& estrutura) {
    for (int i = 0; i < estrutura.colunas.size(); ++i)
        if (!TiposCompativeis(memoria.Campos().at(i).tipo, estrutura.colunas.at(i).tipo))
            return false;
    return true;
}

// Every cell becomes the value its local column holds, before anything is written. A value that does not
// fit its column refuses its row (into `recusas`, one per row, left empty when no row is refused); one that
// cannot be read refuses the table.
void ConverteValores(TabelaMemoria& memoria, const EstruturaMescla& estrutura,
                     std::vector<QString>& recusas) {
    const auto colunas = size_t(estrutura.colunas.size());
    std::vector<QVariant>& valores = memoria.Valores();
    std::mutex trava;
    std::vector<std::pair<size_t, QString>> recusadas; // row, and the first reason found in it
    const auto erro =
        EmFaixasParalelas(memoria.Linhas(), [&](qsizetype de, qsizetype ate) -> std::optional<QString> {
            size_t ultimaRecusada = SIZE_MAX;
            for (size_t i = size_t(de) * colunas; i < size_t(ate) * colunas; ++i) {
                const ColunaLocal& coluna = estrutura.colunas.at(qsizetype(i % colunas));
                if (!ConverteParaLocal(valores[i], coluna))
                    return QStringLiteral("Valor inválido \"%1\" na coluna %2.")
                        .arg(valores[i].toString(), coluna.nome);
                if (QString motivo = ForaDoIntervalo(valores[i], coluna);
                    !motivo.isEmpty() && i / colunas != ultimaRecusada) {
                    ultimaRecusada = i / colunas;
                    const std::lock_guard guarda(trava);
                    recusadas.emplace_back(ultimaRecusada, std::move(motivo));
                }
            }
            return std::nullopt;
        });
    if (erro)
        throw Falha(*erro);
    if (!recusadas.empty())
        recusas.resize(size_t(memoria.Linhas()));
    for (auto& [linha, motivo] : recusadas)
        recusas[linha] = std::move(motivo);
}

} // namespace

TabelaRecebida RecebeTabela(const QJsonValue& valor, const QStringList& pedidas,
                            qsizetype limiteDescompactado) {
    TabelaRecebida recebida;
    const QJsonObject elemento = valor.toObject();
    recebida.tabela = elemento.value(QLatin1String("Tabela")).toString();
    std::optional<PacoteTabela> pacote;
    try {
        QByteArray texto;
        { // the packed text is let go before the unpacked one is parsed
            const QString compac = elemento.value(QLatin1String("Compac")).toString();
            if (recebida.tabela.isEmpty() || compac.isEmpty()) {
                recebida.problema = QStringLiteral("a resposta não traz \"Tabela\" e \"Compac\".");
                return recebida;
            }
            texto = DescompactaBytes(compac, limiteDescompactado);
        }
        pacote.emplace(std::move(texto));
    } catch (const FalhaTamanhoDescompactado& falha) {
        recebida.utilizavel = true; // refused for its size alone: the next tables go on
        recebida.recusa = falha.Mensagem();
        return recebida;
    } catch (const Falha& falha) {
        recebida.problema = falha.Mensagem();
        return recebida;
    }
    if (pacote->Texto(QLatin1String("Tabela")).isEmpty() || !pacote->TemEstrutura()) {
        recebida.problema = QStringLiteral("o pacote não traz \"Tabela\" e \"Structure\".");
        return recebida;
    }
    recebida.utilizavel = true;
    recebida.tabela = pacote->Texto(QLatin1String("Tabela"));
    try {
        auto memoria = std::make_unique<TabelaMemoria>();
        memoria->CriaCamposTabela(pacote->Estrutura());
        auto validacao =
            ValidaTabela(recebida.tabela, memoria->Campos(), pacote->Texto(QLatin1String("Index")), pedidas,
                         ColunasLocais::DoPrograma());
        if (const QString* motivo = std::get_if<QString>(&validacao))
            throw Falha(*motivo);
        recebida.estrutura = std::move(std::get<EstruturaMescla>(validacao));
        memoria->CarregaDadosTabela(*pacote);
        pacote.reset(); // the parsed text is no longer needed while the rows are converted
        recebida.tiposDiferentes = !TiposConferem(*memoria, recebida.estrutura);
        ConverteValores(*memoria, recebida.estrutura, recebida.recusas);
        recebida.compactos = Compacta(recebida.estrutura.colunas, memoria->Valores());
        recebida.memoria = std::move(memoria);
    } catch (const Falha& falha) {
        recebida.recusa = falha.Mensagem();
    }
    return recebida;
}

} // namespace orvik
