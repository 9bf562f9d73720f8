#include "sync/DiferencaTabela.h"

#include "sync/ValorLocal.h"

#include <QHash>

namespace orvik {

namespace {

QString ChaveIndice(const EstruturaMescla& e, const QVariant* linha) {
    QString chave;
    for (const int coluna : e.chaves)
        AcrescentaComparacao(chave, linha[coluna], e.colunas.at(coluna));
    return chave;
}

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
    QHash<QString, size_t> primeiraLocal;
    primeiraLocal.reserve(qsizetype(linhasLocais));
    std::vector<size_t> proximaLocal(linhasLocais, SIZE_MAX);
    for (size_t i = 0; i < linhasLocais; ++i) {
        const QString chave = ChaveIndice(e, &local[i * colunas]);
        const auto anterior = primeiraLocal.find(chave);
        if (anterior == primeiraLocal.end()) {
            primeiraLocal.insert(chave, i);
        } else {
            proximaLocal[i] = anterior.value();
            anterior.value() = i;
        }
    }

    // A key the server sends more than once ends as its last row, as merging them in turn would leave it;
    // comparing the others too would rewrite the key at every refresh.
    std::vector<QString> chavesServidor(linhasServidor);
    QHash<QString, size_t> ultimaDaChave;
    ultimaDaChave.reserve(qsizetype(linhasServidor));
    for (size_t i = 0; i < linhasServidor; ++i) {
        chavesServidor[i] = ChaveIndice(e, &servidor[i * colunas]);
        ultimaDaChave.insert(chavesServidor[i], i);
    }

    DiferencaTabela diferenca;
    for (size_t i = 0; i < linhasServidor; ++i) {
        if (ultimaDaChave.value(chavesServidor[i]) != i)
            continue;
        const QVariant* linha = &servidor[i * colunas];
        bool igual = false;
        for (size_t l = primeiraLocal.value(chavesServidor[i], SIZE_MAX); !igual && l != SIZE_MAX;
             l = proximaLocal[l])
            igual = LinhasIguais(e, linha, &local[l * colunas]);
        if (!igual)
            diferenca.linhasGravar.push_back(qsizetype(i));
    }

    for (auto entrada = primeiraLocal.cbegin(); entrada != primeiraLocal.cend(); ++entrada) {
        if (ultimaDaChave.contains(entrada.key()))
            continue;
        for (const int coluna : e.chaves)
            diferenca.chavesApagar.push_back(local[entrada.value() * colunas + size_t(coluna)]);
    }
    return diferenca;
}

} // namespace orvik
