#include "sync/DiferencaTabela.h"

#include "sync/ValorLocal.h"

#include <vector>

namespace orvik {

namespace {

constexpr size_t Nenhum = SIZE_MAX;

// The distinct keys of a row set, in an open-addressing table of key numbers. Rows are found by the hash
// of their key columns and told apart by the values themselves, so a collision never merges two keys.
class IndiceChaves final {
public:
    IndiceChaves(const EstruturaMescla& e, size_t linhas) : e_(e) {
        size_t tamanho = 16;
        while (tamanho < 2 * linhas)
            tamanho *= 2;
        posicoes_.assign(tamanho, 0);
        chaves_.reserve(linhas);
    }

    static size_t Hash(const EstruturaMescla& e, const QVariant* linha) {
        size_t hash = 0;
        for (const int coluna : e.chaves)
            hash = hash * 1099511628211u ^ HashValor(linha[coluna], e.colunas.at(coluna));
        // Spread into the low bits, which pick the position.
        hash ^= hash >> 33;
        hash *= 0xff51afd7ed558ccdu;
        return hash ^ (hash >> 33);
    }

    // The key's number, or Nenhum when no row with that key was added.
    size_t Procura(const QVariant* linha, size_t hash) const {
        return posicoes_[Posicao(linha, hash)] - 1; // a free place holds 0: Nenhum
    }

    // The number of the row's key, new when no row with that key was added before.
    size_t Adiciona(const QVariant* linha, size_t hash) {
        size_t& posicao = posicoes_[Posicao(linha, hash)];
        if (posicao == 0) {
            chaves_.push_back({linha, hash});
            posicao = chaves_.size();
        }
        return posicao - 1;
    }

    size_t Quantidade() const { return chaves_.size(); }
    const QVariant* Linha(size_t chave) const { return chaves_[chave].linha; }
    size_t HashDaChave(size_t chave) const { return chaves_[chave].hash; }

private:
    // Where the key is, or the free place where it would go.
    size_t Posicao(const QVariant* linha, size_t hash) const {
        const size_t mascara = posicoes_.size() - 1;
        size_t i = hash & mascara;
        for (; posicoes_[i] != 0; i = (i + 1) & mascara) {
            const Chave& chave = chaves_[posicoes_[i] - 1];
            if (chave.hash == hash && MesmaChave(linha, chave.linha))
                break;
        }
        return i;
    }

    bool MesmaChave(const QVariant* a, const QVariant* b) const {
        for (const int coluna : e_.chaves)
            if (!ValoresIguais(a[coluna], b[coluna], e_.colunas.at(coluna)))
                return false;
        return true;
    }

    struct Chave {
        const QVariant* linha; // the first row added with this key
        size_t hash;
    };
    const EstruturaMescla& e_;
    std::vector<Chave> chaves_;
    std::vector<size_t> posicoes_; // key number + 1; 0 is a free place
};

bool LinhasIguais(const EstruturaMescla& e, const QVariant* a, const QVariant* b) {
    for (int i = 0; i < e.colunas.size(); ++i)
        if (!ValoresIguais(a[i], b[i], e.colunas.at(i)))
            return false;
    return true;
}

} // namespace

DiferencaTabela CalculaDiferenca(const EstruturaMescla& e, const std::vector<QVariant>& servidor,
                                 const std::vector<QVariant>& local) {
    const auto colunas = size_t(e.colunas.size());
    const size_t linhasServidor = colunas ? servidor.size() / colunas : 0;
    const size_t linhasLocais = colunas ? local.size() / colunas : 0;

    // Local rows by key; a key found more than once (a table without a primary key) chains its rows.
    IndiceChaves chavesLocais(e, linhasLocais);
    std::vector<size_t> primeiraLocal;
    std::vector<size_t> proximaLocal(linhasLocais, Nenhum);
    for (size_t i = 0; i < linhasLocais; ++i) {
        const QVariant* linha = &local[i * colunas];
        const size_t chave = chavesLocais.Adiciona(linha, IndiceChaves::Hash(e, linha));
        if (chave == primeiraLocal.size()) {
            primeiraLocal.push_back(i);
        } else {
            proximaLocal[i] = primeiraLocal[chave];
            primeiraLocal[chave] = i;
        }
    }

    // A key the server sends more than once ends as its last row, as merging them in turn would leave it;
    // comparing the others too would rewrite the key at every refresh.
    IndiceChaves chavesServidor(e, linhasServidor);
    std::vector<size_t> chaveServidor(linhasServidor);
    std::vector<size_t> ultimaDaChave;
    for (size_t i = 0; i < linhasServidor; ++i) {
        const QVariant* linha = &servidor[i * colunas];
        chaveServidor[i] = chavesServidor.Adiciona(linha, IndiceChaves::Hash(e, linha));
        if (chaveServidor[i] == ultimaDaChave.size())
            ultimaDaChave.push_back(i);
        else
            ultimaDaChave[chaveServidor[i]] = i;
    }

    DiferencaTabela diferenca;
    diferenca.localVazio = local.empty();
    for (size_t i = 0; i < linhasServidor; ++i) {
        if (ultimaDaChave[chaveServidor[i]] != i)
            continue;
        const QVariant* linha = &servidor[i * colunas];
        const size_t chave = chavesLocais.Procura(linha, chavesServidor.HashDaChave(chaveServidor[i]));
        bool igual = false;
        for (size_t l = chave == Nenhum ? Nenhum : primeiraLocal[chave]; !igual && l != Nenhum;
             l = proximaLocal[l])
            igual = LinhasIguais(e, linha, &local[l * colunas]);
        if (!igual)
            diferenca.linhasGravar.push_back(qsizetype(i));
    }

    for (size_t chave = 0; chave < chavesLocais.Quantidade(); ++chave) {
        const QVariant* linha = chavesLocais.Linha(chave);
        if (chavesServidor.Procura(linha, chavesLocais.HashDaChave(chave)) != Nenhum)
            continue;
        for (const int coluna : e.chaves)
            diferenca.chavesApagar.push_back(linha[coluna]);
    }
    return diferenca;
}

} // namespace orvik
