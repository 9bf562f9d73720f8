#include "sync/DiferencaTabela.h"

#include "sync/ValorLocal.h"

#include <unordered_map>

namespace orvik {

namespace {

constexpr size_t Nenhum = SIZE_MAX;

// The distinct keys of a row set. Rows are looked up by the hash of their key columns and told apart by
// the values themselves, so a collision never merges two keys.
class IndiceChaves final {
public:
    IndiceChaves(const EstruturaMescla& e, size_t linhas) : e_(e) { porHash_.reserve(linhas); }

    static size_t Hash(const EstruturaMescla& e, const QVariant* linha) {
        size_t hash = 0;
        for (const int coluna : e.chaves)
            hash = hash * 1099511628211u ^ HashValor(linha[coluna], e.colunas.at(coluna));
        return hash;
    }

    // The key's number, or Nenhum when no row with that key was added.
    size_t Procura(const QVariant* linha, size_t hash) const {
        const auto primeira = porHash_.find(hash);
        for (size_t chave = primeira == porHash_.end() ? Nenhum : primeira->second; chave != Nenhum;
             chave = chaves_[chave].proximaMesmoHash)
            if (MesmaChave(linha, chaves_[chave].linha))
                return chave;
        return Nenhum;
    }

    // The number of the row's key, new when no row with that key was added before.
    size_t Adiciona(const QVariant* linha, size_t hash) {
        if (const size_t chave = Procura(linha, hash); chave != Nenhum)
            return chave;
        auto [primeira, nova] = porHash_.try_emplace(hash, chaves_.size());
        chaves_.push_back({linha, nova ? Nenhum : primeira->second});
        primeira->second = chaves_.size() - 1;
        return chaves_.size() - 1;
    }

    size_t Quantidade() const { return chaves_.size(); }
    const QVariant* Linha(size_t chave) const { return chaves_[chave].linha; }

private:
    bool MesmaChave(const QVariant* a, const QVariant* b) const {
        for (const int coluna : e_.chaves)
            if (!ValoresIguais(a[coluna], b[coluna], e_.colunas.at(coluna)))
                return false;
        return true;
    }

    struct Chave {
        const QVariant* linha; // the first row added with this key
        size_t proximaMesmoHash;
    };
    const EstruturaMescla& e_;
    std::vector<Chave> chaves_;
    std::unordered_map<size_t, size_t> porHash_; // hash → its last key added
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
    std::vector<size_t> hashServidor(linhasServidor);
    std::vector<size_t> chaveServidor(linhasServidor);
    std::vector<size_t> ultimaDaChave;
    for (size_t i = 0; i < linhasServidor; ++i) {
        const QVariant* linha = &servidor[i * colunas];
        hashServidor[i] = IndiceChaves::Hash(e, linha);
        chaveServidor[i] = chavesServidor.Adiciona(linha, hashServidor[i]);
        if (chaveServidor[i] == ultimaDaChave.size())
            ultimaDaChave.push_back(i);
        else
            ultimaDaChave[chaveServidor[i]] = i;
    }

    DiferencaTabela diferenca;
    for (size_t i = 0; i < linhasServidor; ++i) {
        if (ultimaDaChave[chaveServidor[i]] != i)
            continue;
        const QVariant* linha = &servidor[i * colunas];
        const size_t chave = chavesLocais.Procura(linha, hashServidor[i]);
        bool igual = false;
        for (size_t l = chave == Nenhum ? Nenhum : primeiraLocal[chave]; !igual && l != Nenhum;
             l = proximaLocal[l])
            igual = LinhasIguais(e, linha, &local[l * colunas]);
        if (!igual)
            diferenca.linhasGravar.push_back(qsizetype(i));
    }

    for (size_t chave = 0; chave < chavesLocais.Quantidade(); ++chave) {
        const QVariant* linha = chavesLocais.Linha(chave);
        if (chavesServidor.Procura(linha, IndiceChaves::Hash(e, linha)) != Nenhum)
            continue;
        for (const int coluna : e.chaves)
            diferenca.chavesApagar.push_back(linha[coluna]);
    }
    return diferenca;
}

} // namespace orvik
