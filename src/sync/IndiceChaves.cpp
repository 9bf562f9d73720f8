/*
 * Numbers the distinct keys of a row set from 0, in the order they are first added, by linear
 * probing over a table whose size is a power of two. A caller hashes a row with Hash and hands
 * that hash to Procura or Adiciona; both rely on Posicao, which stops at the key's place or at the
 * first free one. The rows stay with the caller, so later calls must pass the same key columns and
 * the rows the keys were added from.
 */
#include "sync/IndiceChaves.h"

namespace orvik {

namespace {

// At least 16 and at least twice the keys: 8 keys give 16 places, 9 give 32. A power of two lets a
// mask replace the remainder.
size_t TamanhoPara(size_t chaves) {
    size_t tamanho = 16;
    while (tamanho < 2 * chaves)
        tamanho *= 2;
    return tamanho;
}

bool MesmaChave(const QList<int>& chaves, const ValoresCompactos& a, size_t linhaA, const ValoresCompactos& b,
                size_t linhaB) {
    // Values lie row after row, so one width serves both sides only while they have the same
    // columns: with 4 columns, column 2 of row 3 is value 14.
    const auto largura = size_t(a.Colunas().size());
    for (const int coluna : chaves)
        if (!a.Iguais(linhaA * largura + size_t(coluna), b, linhaB * largura + size_t(coluna),
                      ValoresCompactos::Comparacao::Chave))
            return false;
    return true;
}

} // namespace

IndiceChaves::IndiceChaves(size_t previstas) : posicoes_(TamanhoPara(previstas), 0) {
    chaves_.reserve(previstas);
}

size_t IndiceChaves::Hash(const QList<int>& chaves, const ValoresCompactos& valores, size_t linha) {
    const auto largura = size_t(valores.Colunas().size());
    size_t hash = 0;
    // Must hash under the same comparison MesmaChave uses, or equal keys could start from
    // different places and be added twice.
    for (const int coluna : chaves)
        hash = hash * 1099511628211u ^
               valores.Hash(linha * largura + size_t(coluna), ValoresCompactos::Comparacao::Chave);
    // Spread into the low bits, which pick the position.
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdu;
    return hash ^ (hash >> 33);
}

size_t IndiceChaves::Procura(const QList<int>& chaves, const ValoresCompactos& nossas,
                             const ValoresCompactos& outras, size_t linha, size_t hash) const {
    return posicoes_[Posicao(chaves, nossas, outras, linha, hash)] - 1; // a free place holds 0: Nenhuma
}

size_t IndiceChaves::Adiciona(const QList<int>& chaves, const ValoresCompactos& nossas, size_t linha,
                              size_t hash) {
    const size_t posicao = Posicao(chaves, nossas, nossas, linha, hash);
    if (posicoes_[posicao] != 0)
        return posicoes_[posicao] - 1;
    // Pushed first, so that the new size is already the key number plus 1.
    chaves_.push_back({linha, hash});
    posicoes_[posicao] = chaves_.size();
    // Keeps at least half the places free, which is what ends the search in Posicao: the ninth key
    // turns 16 places into 32.
    if (posicoes_.size() < 2 * chaves_.size())
        Dobra();
    return chaves_.size() - 1;
}

size_t IndiceChaves::Posicao(const QList<int>& chaves, const ValoresCompactos& nossas,
                             const ValoresCompactos& outras, size_t linha, size_t hash) const {
    const size_t mascara = posicoes_.size() - 1;
    size_t i = hash & mascara;
    for (; posicoes_[i] != 0; i = (i + 1) & mascara) {
        const Chave& chave = chaves_[posicoes_[i] - 1];
        if (chave.hash == hash && MesmaChave(chaves, outras, linha, nossas, chave.linha))
            break;
    }
    return i;
}

// Keys already added are distinct: each goes to the first free place of its hash.
void IndiceChaves::Dobra() {
    // A place depends on the mask, so every key is placed again, from its stored hash and without
    // reading the rows.
    posicoes_.assign(posicoes_.size() * 2, 0);
    const size_t mascara = posicoes_.size() - 1;
    for (size_t chave = 0; chave < chaves_.size(); ++chave) {
        size_t i = chaves_[chave].hash & mascara;
        while (posicoes_[i] != 0)
            i = (i + 1) & mascara;
        posicoes_[i] = chave + 1;
    }
}

} // namespace orvik
