#include "sync/MesclaTabela.h"

#include "app/Mensageiro.h"
#include "db/GeracaoDados.h"
#include "db/MensagemBanco.h"
#include "db/TransacaoEscrita.h"
#include "sync/PassosAtualizacao.h"

#include <QSqlError>
#include <QSqlQuery>

namespace orvik {

namespace {

// The rows with the structure's columns in its order; nothing when another table or not every column was
// read.
std::optional<std::vector<QVariant>> Projeta(LinhasLocais& lidas, const EstruturaMescla& e) {
    if (lidas.tabela != e.tabela)
        return std::nullopt;
    std::vector<qsizetype> origem;
    for (const ColunaLocal& coluna : e.colunas) {
        qsizetype i = 0;
        while (i < lidas.colunas.size() && lidas.colunas.at(i).nome != coluna.nome)
            ++i;
        if (i == lidas.colunas.size())
            return std::nullopt;
        origem.push_back(i);
    }
    const auto largura = size_t(lidas.colunas.size());
    const size_t linhas = largura ? lidas.valores.size() / largura : 0;
    std::vector<QVariant> valores;
    valores.reserve(linhas * origem.size());
    for (size_t l = 0; l < linhas; ++l)
        for (const qsizetype i : origem)
            valores.push_back(std::move(lidas.valores[l * largura + size_t(i)]));
    lidas.valores.clear();
    return valores;
}

} // namespace

MesclaTabela::MesclaTabela(QSqlDatabase banco, PassosAtualizacao& passos, Mensageiro& mensageiro)
    : banco_(std::move(banco)), passos_(passos), mensageiro_(mensageiro) {}

DiferencaTabela MesclaTabela::Compara(const EstruturaMescla& e, const std::vector<QVariant>& servidor,
                                      std::optional<LinhasLocais> lidas) {
    std::optional<std::vector<QVariant>> local;
    if (lidas)
        local = Projeta(*lidas, e);
    if (!local)
        local = std::move(LeLinhasLocais(banco_, e.tabela, e.colunas).valores);
    return CalculaDiferenca(e, servidor, *local);
}

ResultadoMescla MesclaTabela::Grava(const EstruturaMescla& e, const std::vector<QVariant>& servidor,
                                    const DiferencaTabela& diferenca) {
    const auto colunas = size_t(e.colunas.size());
    const auto linha = [&](qsizetype i) {
        return &servidor[size_t(diferenca.linhasGravar[size_t(i)]) * colunas];
    };
    const ComandoLote merge{TextoMerge(e),
                            [&](QSqlQuery& comando, qsizetype i) { VinculaMerge(comando, e, linha(i)); }};
    // Into a table that had no rows plain inserts are faster. A key the database holds equal to one
    // inserted before (trailing blanks, collation) fails its batch, which is then merged as usual.
    const ComandoLote insercao{TextoInsert(e),
                               [&](QSqlQuery& comando, qsizetype i) { VinculaInsert(comando, e, linha(i)); }};
    ResultadoMescla resultado;
    resultado.gravadas =
        ExecutaLotes(qsizetype(diferenca.linhasGravar.size()), diferenca.localVazio ? insercao : merge,
                     diferenca.localVazio ? &merge : nullptr, resultado.lotesComFalha);

    const auto chaves = size_t(e.chaves.size());
    const ComandoLote exclusao{TextoDelete(e), [&](QSqlQuery& comando, qsizetype i) {
                                   VinculaDelete(comando, &diferenca.chavesApagar[size_t(i) * chaves],
                                                 qsizetype(chaves));
                               }};
    resultado.apagadas = ExecutaLotes(qsizetype(diferenca.chavesApagar.size() / chaves), exclusao, nullptr,
                                      resultado.lotesComFalha);
    return resultado;
}

qsizetype MesclaTabela::ExecutaLotes(qsizetype quantidade, const ComandoLote& comando,
                                     const ComandoLote* alternativo, int& lotesComFalha) {
    if (quantidade == 0)
        return 0;
    passos_.DefineProgresso(int(quantidade), 0);
    qsizetype feitas = 0;
    for (qsizetype inicio = 0; inicio < quantidade; inicio += LinhasPorLote) {
        const qsizetype fim = qMin(quantidade, inicio + LinhasPorLote);
        QString erro = ExecutaLote(comando, inicio, fim);
        if (!erro.isEmpty() && alternativo)
            erro = ExecutaLote(*alternativo, inicio, fim);
        // The dialog and the progress bar wait for the user-interface thread: never under the lock.
        if (erro.isEmpty()) {
            feitas += fim - inicio;
            AvancaGeracaoDados();
        } else {
            ++lotesComFalha;
            mensageiro_.ExibirErro(erro);
        }
        passos_.DefineProgresso(int(quantidade), int(fim));
    }
    return feitas;
}

QString MesclaTabela::ExecutaLote(const ComandoLote& lote, qsizetype inicio, qsizetype fim) {
    return EscreveEmTransacao(banco_, [&] {
        QSqlQuery comando(banco_);
        if (!comando.prepare(lote.texto))
            return MensagemBanco(comando.lastError());
        for (qsizetype i = inicio; i < fim; ++i) {
            lote.vincula(comando, i);
            if (!comando.exec())
                return MensagemBanco(comando.lastError());
        }
        return QString();
    });
}

} // namespace orvik
