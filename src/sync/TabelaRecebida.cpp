/*
 * Takes one element of the server's answer from packed text to rows and keys ready for merging. It
 * unpacks and parses the text, builds the column list, validates it against the local columns,
 * then converts the rows and indexes them by key. Failures are returned in the result and not
 * thrown as Falha: `problema` says the element cannot be used, `recusa` that this table alone is
 * refused.
 */
#include "sync/TabelaRecebida.h"

#include "app/Falha.h"
#include "sync/ColunasLocais.h"
#include "sync/PacoteTabela.h"
#include "sync/TabelaMemoria.h"
#include "sync/TextoCompactado.h"
#include "sync/ValidacaoTabela.h"
#include "sync/ValorLocal.h"

#include <QJsonArray>
#include <QJsonObject>

#include <utility>

namespace orvik {

namespace {

bool TiposConferem(const TabelaMemoria& memoria, const EstruturaMescla& estrutura) {
    // Fields and local columns are compared by position, so this relies on the validation having
    // paired them one to one.
    for (int i = 0; i < estrutura.colunas.size(); ++i)
        if (!TiposCompativeis(memoria.Campos().at(i).tipo, estrutura.colunas.at(i).tipo))
            return false;
    return true;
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
    // From here on a Falha refuses the table through `recusa`, but the element stays usable.
    recebida.utilizavel = true;
    // The name inside the package replaces the outer one, and it is the one validated against the
    // requested tables.
    recebida.tabela = pacote->Texto(QLatin1String("Tabela"));
    try {
        TabelaMemoria memoria;
        memoria.CriaCamposTabela(pacote->Estrutura());
        auto validacao =
            ValidaTabela(recebida.tabela, memoria.Campos(), pacote->Texto(QLatin1String("Index")), pedidas,
                         ColunasLocais::DoPrograma());
        if (const QString* motivo = std::get_if<QString>(&validacao))
            throw Falha(*motivo);
        recebida.estrutura = std::move(std::get<EstruturaMescla>(validacao));
        // A type mismatch is just noted here. The rows are still read, and the table is refused
        // only if a value cannot be converted.
        recebida.tiposDiferentes = !TiposConferem(memoria, recebida.estrutura);
        recebida.valores = memoria.CarregaDadosTabela(*pacote, recebida.estrutura.colunas, recebida.recusas);
        // The keys are built last because they index the converted values, not the server's raw
        // ones.
        recebida.chaves = ChavesServidor(recebida.estrutura, recebida.valores);
    } catch (const Falha& falha) {
        recebida.recusa = falha.Mensagem();
    }
    return recebida;
}

} // namespace orvik
