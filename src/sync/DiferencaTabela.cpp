#include "sync/DiferencaTabela.h"

#include <vector>

namespace orvik {

namespace {

constexpr size_t Nenhum = SIZE_MAX;

// The distinct keys of a row set, in an open-addressing table of key numbers. Rows are found by the hash
// of their key columns and told apart by the values themselves, so a collision never merges two keys.
class IndiceChaves final {
public:
    IndiceChaves(const EstruturaMescla& e, const ValoresCompactos& valores)
        : e_(e), valores_(valores), largura_(size_t(e.colunas.size())) {
        const size_t linhas = valores.Linhas();
        size_t tamanho = 16;
        while (tamanho < 2 * linhas)
            tamanho *= 2;
        posicoes_.assign(tamanho, 0);
        chaves_.reserve(linhas);
    }

    size_t Hash(size_t linha) const {
        size_t hash = 0;
        for (const int coluna : e_.chaves)
            hash = hash * 1099511628211u ^
                   valores_.Hash(linha * largura_ + size_t(coluna), ValoresCompactos::Comparacao::Chave);
        // Spread into the low bits, which pick the position.
        hash ^= hash >> 33;
        hash *= 0xff51afd7ed558ccdu;
        return hash ^ (hash >> 33);
    }

    // The number of the key of row `linha` of `outros`, or Nenhum when no row with that key was added.
    size_t Procura(const ValoresCompactos& outros, size_t linha, size_t hash) const {
        return posicoes_[Posicao(outros, linha, hash)] - 1; // a free place holds 0: Nenhum
    }

    // The number of the row's key, new when no row with that key was added before.
    size_t Adiciona(size_t linha, size_t hash) {
        size_t& posicao = posicoes_[Posicao(valores_, linha, hash)];
        if (posicao == 0) {
            chaves_.push_back({linha, hash});
            posicao = chaves_.size();
        }
        return posicao - 1;
    }

    size_t Quantidade() const { return chaves_.size(); }
    size_t Linha(size_t chave) const { return chaves_[chave].linha; }
    size_t HashDaChave(size_t chave) const { return chaves_[chave].hash; }

private:
    // Where the key is, or the free place where it would go.
    size_t Posicao(const ValoresCompactos& outros, size_t linha, size_t hash) const {
        const size_t mascara = posicoes_.size() - 1;
        size_t i = hash & mascara;
        for (; posicoes_[i] != 0; i = (i + 1) & mascara) {
            const Chave& chave = chaves_[posicoes_[i] - 1];
            if (chave.hash == hash && MesmaChave(outros, linha, chave.linha))
                break;
        }
        return i;
    }

    bool MesmaChave(const ValoresCompactos& outros, size_t linha, size_t nossa) const {
        for (const int coluna : e_.chaves)
            if (!outros.Iguais(linha * largura_ + size_t(coluna), valores_, nossa * largura_ + size_t(coluna),
                               ValoresCompactos::Comparacao::Chave))
                return false;
        return true;
    }

    struct Chave {
        size_t linha; // the first row added with this key
        size_t hash;
    };
    const EstruturaMescla& e_;
    const ValoresCompactos& valores_;
    size_t largura_;
    std::vector<Chave> chaves_;
    std::vector<size_t> posicoes_; // key number + 1; 0 is a free place
};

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

DiferencaTabela CalculaDiferenca(const EstruturaMescla& e, const ValoresCompactos& servidor,
                                 const ValoresCompactos& local) {
    const auto colunas = size_t(e.colunas.size());
    const size_t linhasServidor = servidor.Linhas();
    const size_t linhasLocais = local.Linhas();

    // Local rows by key; a key found more than once (a table without a primary key) chains its rows.
    IndiceChaves chavesLocais(e, local);
    std::vector<size_t> primeiraLocal;
    std::vector<size_t> proximaLocal(linhasLocais, Nenhum);
    for (size_t i = 0; i < linhasLocais; ++i) {
        const size_t chave = chavesLocais.Adiciona(i, chavesLocais.Hash(i));
        if (chave == primeiraLocal.size()) {
            primeiraLocal.push_back(i);
        } else {
            proximaLocal[i] = primeiraLocal[chave];
            primeiraLocal[chave] = i;
        }
    }

    // A key the server sends more than once ends as its last row, as merging them in turn would leave it;
    // comparing the others too would rewrite the key at every refresh.
    IndiceChaves chavesServidor(e, servidor);
    std::vector<size_t> chaveServidor(linhasServidor);
    std::vector<size_t> ultimaDaChave;
    for (size_t i = 0; i < linhasServidor; ++i) {
        chaveServidor[i] = chavesServidor.Adiciona(i, chavesServidor.Hash(i));
        if (chaveServidor[i] == ultimaDaChave.size())
            ultimaDaChave.push_back(i);
        else
            ultimaDaChave[chaveServidor[i]] = i;
    }

    const Comparacoes comparacoes = ComparacoesDasColunas(e);
    DiferencaTabela diferenca;
    diferenca.localVazio = linhasLocais == 0;
    for (size_t i = 0; i < linhasServidor; ++i) {
        if (ultimaDaChave[chaveServidor[i]] != i)
            continue;
        const size_t chave = chavesLocais.Procura(servidor, i, chavesServidor.HashDaChave(chaveServidor[i]));
        bool igual = false;
        for (size_t l = chave == Nenhum ? Nenhum : primeiraLocal[chave]; !igual && l != Nenhum;
             l = proximaLocal[l])
            igual = LinhasIguais(comparacoes, servidor, i, local, l);
        if (!igual)
            diferenca.linhasGravar.push_back(qsizetype(i));
    }

    for (size_t chave = 0; chave < chavesLocais.Quantidade(); ++chave) {
        const size_t linha = chavesLocais.Linha(chave);
        if (chavesServidor.Procura(local, linha, chavesLocais.HashDaChave(chave)) != Nenhum)
            continue;
        for (const int coluna : e.chaves)
            diferenca.chavesApagar.push_back(local.Valor(linha * colunas + size_t(coluna)));
    }
    return diferenca;
}

} // namespace orvik
