#include "sync/DiferencaTabela.h"

#include <vector>

namespace orvik {

namespace {

// Key columns as the database matches keys: a row whose key differs only in blanks at its end is the row
// the database would update, and rewriting it would change nothing.
using Comparacoes = std::vector<ValoresCompactos::Comparacao>;

Comparacoes ComparacoesDasColunas(const EstruturaMescla& e) {
    Comparacoes comparacoes;
    for (int coluna = 0; coluna < e.colunas.size(); ++coluna)
        comparacoes.push_back(e.EhChave(coluna) ? ValoresCompactos::Comparacao::Chave
                                                : ValoresCompactos::Comparacao::Valor);
    return comparacoes;
}

bool LinhasIguais(const Comparacoes& comparacoes, const ValoresCompactos& a, size_t linhaA,
                  const ValoresCompactos& b, size_t linhaB) {
    const size_t largura = comparacoes.size();
    for (size_t i = 0; i < largura; ++i)
        if (!a.Iguais(linhaA * largura + i, b, linhaB * largura + i, comparacoes[i]))
            return false;
    return true;
}

} // namespace

ChavesServidor::ChavesServidor(const EstruturaMescla& e, const ValoresCompactos& servidor)
    : indice(servidor.Linhas()) {
    for (size_t i = 0; i < servidor.Linhas(); ++i) {
        const size_t chave =
            indice.Adiciona(e.chaves, servidor, i, IndiceChaves::Hash(e.chaves, servidor, i));
        if (chave == ultimas.size())
            ultimas.push_back(i);
        else
            ultimas[chave] = i;
    }
}

// Each local row is looked for among the server's keys. A key the server sends more than once counts as its
// last row: comparing the others too would rewrite the key at every refresh. A key found in several local
// rows (a table without a primary key) is current when any of them equals the server's row.
DiferencaTabela CalculaDiferenca(const EstruturaMescla& e, const ValoresCompactos& servidor,
                                 const ChavesServidor& chaves, const ValoresCompactos& local) {
    const auto colunas = size_t(e.colunas.size());
    const Comparacoes comparacoes = ComparacoesDasColunas(e);
    std::vector<quint8> atual(chaves.ultimas.size(), 0); // per server key, a local row equals its last row
    IndiceChaves ausentes;                               // local keys the server no longer sends, each once
    DiferencaTabela diferenca;
    diferenca.localVazio = local.Linhas() == 0;
    for (size_t l = 0; l < local.Linhas(); ++l) {
        const size_t hash = IndiceChaves::Hash(e.chaves, local, l);
        const size_t chave = chaves.indice.Procura(e.chaves, servidor, local, l, hash);
        if (chave != IndiceChaves::Nenhuma) {
            if (!atual[chave])
                atual[chave] = LinhasIguais(comparacoes, servidor, chaves.ultimas[chave], local, l);
            continue;
        }
        const size_t listadas = ausentes.Quantidade();
        if (ausentes.Adiciona(e.chaves, local, l, hash) < listadas)
            continue; // already listed
        for (const int coluna : e.chaves)
            diferenca.chavesApagar.push_back(local.Valor(l * colunas + size_t(coluna)));
    }

    std::vector<quint8> gravar(servidor.Linhas(), 0);
    for (size_t chave = 0; chave < chaves.ultimas.size(); ++chave)
        if (!atual[chave])
            gravar[chaves.ultimas[chave]] = 1;
    for (size_t i = 0; i < gravar.size(); ++i)
        if (gravar[i])
            diferenca.linhasGravar.push_back(qsizetype(i));
    return diferenca;
}

DiferencaTabela CalculaDiferenca(const EstruturaMescla& e, const ValoresCompactos& servidor,
                                 const ValoresCompactos& local) {
    return CalculaDiferenca(e, servidor, ChavesServidor(e, servidor), local);
}

} // namespace orvik
