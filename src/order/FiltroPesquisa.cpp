/*
 * Selects products by scanning compact rows prepared in advance, one for each master-list line and
 * at the same position. Prepara folds the searchable texts and works out the flags once; Filtra
 * then tests each row against the search and returns the positions that pass. Both must receive
 * the same master list, because the position is the only link between a row and its line. After
 * the list or the set of sold products changes, Prepara has to run again.
 */
#include "order/FiltroPesquisa.h"

#include "order/BancoMemoria.h"
#include "order/ListaMestra.h"
#include "order/PadraoLike.h"
#include "order/PesquisaProdutos.h"

#include <QSet>

namespace orvik {

namespace {

// A text column compared with "=" or IN: a null value equals nothing.
bool Entre(const QString& valor, const QSet<QString>& aceitos) {
    return !valor.isNull() && aceitos.contains(valor);
}

// A null text stays absent instead of becoming an empty one, because an empty text would still
// match a pattern made only of '%'.
std::optional<std::string> Dobrado(const QString& texto) {
    if (texto.isNull())
        return std::nullopt;
    return DobraLike(texto);
}

bool Casa(const std::string& padrao, const std::optional<std::string>& texto) {
    return texto && CasaLike(padrao, *texto);
}

QSet<QString> SemNulos(const QStringList& lista) {
    QSet<QString> valores;
    for (const QString& valor : lista)
        if (!valor.isNull())
            valores.insert(valor);
    return valores;
}

// The typed words and, for the codes, the pattern in which every space stands for any characters.
struct Texto {
    std::vector<std::string> palavras; // each as '%word%'
    std::string padraoCodigo;
};

// Typing "dip 500" gives the words %dip% and %500% and the code pattern %dip%500%%, each folded.
// Blank text gives no words, which the search takes as no text condition.
Texto Separa(const QString& valor) {
    Texto texto;
    const QStringList palavras = valor.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (palavras.isEmpty())
        return texto;
    for (const QString& palavra : palavras)
        texto.palavras.push_back('%' + DobraLike(palavra) + '%');
    texto.padraoCodigo = DobraLike(QLatin1Char('%') + palavras.join(QLatin1Char('%')) + QStringLiteral("%%"));
    return texto;
}

} // namespace

void FiltroPesquisa::Prepara(const ListaMestra& mestra, BancoMemoria& memoria) {
    // Replaces the old rows entirely, so no sold flag survives from an earlier list.
    produtos_.assign(mestra.linhas.size(), {});
    for (size_t i = 0; i < mestra.linhas.size(); ++i) {
        const LinhaProduto& l = mestra.linhas[i];
        Produto& p = produtos_[i];
        p.texto = Dobrado(l.NOME_PRODUTO + l.NOME_FABRICANTE + l.PRINCIPIO_ATIVO + l.REFERENCIA);
        p.codigo = Dobrado(l.PRODUTO_ID);
        p.barra = Dobrado(l.CODIGO_BARRA);
        p.estoqueNovo = mestra.estoqueNovo[i];
        p.comSt = !l.PRODUTO_ID_ST.isEmpty();
        // An unknown stock sets neither flag: the product is left out when only stocked products
        // are wanted and kept when zero stock is allowed.
        p.comEstoque = l.ESTOQ && *l.ESTOQ > 0;
        p.estoqueNoPiso = l.ESTOQ && *l.ESTOQ < -100000;
    }
    // IDX is used directly as a position in produtos_, so TABELA must have been filled from this
    // same master list.
    for (ComandoMemoria c = memoria.Prepara(QStringLiteral("SELECT IDX FROM TABELA")); c.Proxima();)
        produtos_[size_t(c.Inteiro(0))].vendido = true;
}

std::vector<qint64> FiltroPesquisa::Filtra(const ListaMestra& mestra, const ContextoPesquisa& contexto,
                                           const FiltrosPesquisa& filtros, TipoPesquisa tipo,
                                           const QString& valor) const {
    // Products without stock are listed only when the setting is "S" and the user has not asked
    // for stocked ones.
    const bool soComEstoque = contexto.estoque_zerado != QLatin1String("S") || filtros.produtosComEstoque;
    const QSet<QString> fabricantes = SemNulos(filtros.fabricantes);
    const QSet<QString> categorias = SemNulos(filtros.categorias);
    const Texto texto = tipo == TipoPesquisa::Edit ? Separa(valor) : Texto();
    const QString igual = valor.isNull() ? QStringLiteral("") : valor;

    const auto passaTexto = [&](const Produto& p) {
        // Only an Edit search fills the words, so the other search types always pass here.
        if (texto.palavras.empty())
            return true;
        bool todas = true;
        for (const std::string& palavra : texto.palavras)
            if (!Casa(palavra, p.texto)) {
                todas = false;
                break;
            }
        return todas || Casa(texto.padraoCodigo, p.codigo) || Casa(texto.padraoCodigo, p.barra);
    };

    std::vector<qint64> idxs;
    for (size_t i = 0; i < produtos_.size(); ++i) {
        const Produto& p = produtos_[i];
        // The flags are tested first, so most of the text matching and the visits to the larger
        // master row are spared for products already ruled out.
        if (!p.vendido || (filtros.produtosEmFalta && !p.estoqueNovo) || (filtros.produtosSemSt && p.comSt))
            continue;
        if (soComEstoque ? !p.comEstoque : p.estoqueNoPiso)
            continue;
        const LinhaProduto& l = mestra.linhas[i];
        // Whether a filter is on depends on the list as given, nulls included. A list holding only
        // nulls therefore admits no product, as IN (NULL) would.
        if ((!filtros.fabricantes.isEmpty() && !Entre(l.NOME_FABRICANTE, fabricantes)) ||
            (!filtros.categorias.isEmpty() && !Entre(l.NOME_CATEGORIA, categorias)))
            continue;
        if ((tipo == TipoPesquisa::Referencia && l.REFERENCIA != igual) ||
            (tipo == TipoPesquisa::Principio && l.PRINCIPIO_ATIVO != igual) || !passaTexto(p))
            continue;
        idxs.push_back(qint64(i));
    }
    return idxs;
}

} // namespace orvik
