#pragma once

#include "sync/ValoresCompactos.h"

#include <QList>

#include <cstdint>
#include <vector>

namespace orvik {

// The distinct keys of a row set, in an open-addressing table of key numbers. Rows are found by the hash of
// their key columns and told apart by the values themselves, so a collision never merges two keys. Keys
// compare as the database matches them: texts that differ only in blanks at their end are one key. Holds
// no reference to the rows: each call names them.
class IndiceChaves final {
public:
    static constexpr size_t Nenhuma = SIZE_MAX;

    // `previstas`: about how many keys will be added; the table grows past it.
    explicit IndiceChaves(size_t previstas = 0);

    // The hash of the key of row `linha`; `chaves`: the positions of the key columns.
    static size_t Hash(const QList<int>& chaves, const ValoresCompactos& valores, size_t linha);
    // The number of the key of row `linha` of `outras`, or Nenhuma when no row with that key was added;
    // `nossas`: the rows the keys were added from (same columns).
    size_t Procura(const QList<int>& chaves, const ValoresCompactos& nossas, const ValoresCompactos& outras,
                   size_t linha, size_t hash) const;
    // The number of the row's key; Quantidade() before the call when no row with that key was added.
    size_t Adiciona(const QList<int>& chaves, const ValoresCompactos& nossas, size_t linha, size_t hash);

    size_t Quantidade() const { return chaves_.size(); }
    // The first row added with key `chave`.
    size_t Linha(size_t chave) const { return chaves_[chave].linha; }

private:
    // Where the key is, or the free place where it would go.
    size_t Posicao(const QList<int>& chaves, const ValoresCompactos& nossas, const ValoresCompactos& outras,
                   size_t linha, size_t hash) const;
    void Dobra();

    struct Chave {
        size_t linha;
        size_t hash;
    };
    std::vector<Chave> chaves_;
    std::vector<size_t> posicoes_; // key number + 1; 0 is a free place
};

} // namespace orvik
