/*
 * Caches finished search rows in a vector indexed by master list position, where a null pointer
 * means not computed. Reinicia sizes it for a new master list, EsqueceAlterados empties the slots
 * of changed products, Completa fills the requested empty ones and Linhas hands them out. Completa
 * and Linhas index without a range check, so positions must be below the size last given to
 * Reinicia.
 */
#include "order/LinhasPrecificadas.h"

#include "order/BancoMemoria.h"
#include "order/CalculoPreco.h"
#include "order/LinhasListadas.h"

namespace orvik {

void LinhasPrecificadas::Reinicia(size_t produtos) {
    linhas_.clear();
    // After the clear every slot is null; resize alone would keep old rows.
    linhas_.resize(produtos);
    prazoMedioMaximo_.reset();
}

void LinhasPrecificadas::EsqueceAlterados(BancoMemoria& memoria) {
    ComandoMemoria alterados = memoria.Prepara(QStringLiteral("SELECT IDX FROM ALTERADOS"));
    while (alterados.Proxima()) {
        const auto idx = size_t(alterados.Inteiro(0));
        if (idx < linhas_.size())
            linhas_[idx].reset();
    }
}

void LinhasPrecificadas::Completa(BancoMemoria& memoria, const ListaMestra& mestra,
                                  const std::vector<qint64>& idxs, double prazoMedioMaximo) {
    // An unset term differs from any number, so this also runs on the first call after Reinicia.
    // The term is stored afterwards because Reinicia erases it.
    if (prazoMedioMaximo_ != prazoMedioMaximo) {
        Reinicia(linhas_.size());
        prazoMedioMaximo_ = prazoMedioMaximo;
    }
    std::vector<qint64> faltam;
    for (const qint64 idx : idxs)
        if (!linhas_[size_t(idx)])
            faltam.push_back(idx);
    if (faltam.empty())
        return;
    TransacaoMemoria transacao(memoria);
    // The temporary table outlives the call, so it is emptied before use. Its primary key refuses
    // a missing position listed twice in `idxs`.
    memoria.Executa(
        "CREATE TEMP TABLE IF NOT EXISTS PENDENTES (IDX INTEGER PRIMARY KEY); DELETE FROM PENDENTES");
    {
        ComandoMemoria insere = memoria.Prepara(QStringLiteral("INSERT INTO PENDENTES VALUES (?)"));
        for (const qint64 idx : faltam) {
            insere.Reinicia();
            insere.Liga(1, idx);
            insere.Proxima();
        }
    }
    ComandoMemoria consulta = memoria.Prepara(ConsultaLinhasListadas() +
                                              QStringLiteral(" AND M.IDX IN (SELECT IDX FROM PENDENTES)"));
    LeLinhasListadas(consulta, mestra, [&](qint64 idx, LinhaProduto&& linha) {
        CalculaLinhaPesquisa(linha, prazoMedioMaximo);
        // A product the query leaves out, such as one without a TABELA row, keeps a null slot and
        // is queried again next time.
        linhas_[size_t(idx)] = std::make_shared<const LinhaProduto>(std::move(linha));
    });
    transacao.Confirma();
}

LinhasProduto LinhasPrecificadas::Linhas(const std::vector<qint64>& idxs) const {
    LinhasProduto linhas;
    linhas.reserve(idxs.size());
    // A product the lists' query did not give back has no row to show.
    for (const qint64 idx : idxs)
        if (const auto& linha = linhas_[size_t(idx)])
            linhas.push_back(linha);
    return linhas;
}

} // namespace orvik
