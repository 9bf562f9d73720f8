/*
 * Builds one page of product cards in the constructor and serves those same bytes for GET
 * /catalogo. ProdutosDaPagina picks the rows, and the constructor writes their cards between
 * kInicio and kFim. As the page is made in advance, later changes to the data do not show in it.
 * The card markup and the script in kFim depend on each other: the script finds cards by the class
 * "cartao" and takes the code from data-codigo.
 */
#include "ServicoCatalogo.h"

#include <QLocale>
#include <QSet>
#include <QString>

#include <vector>

namespace orvik::devserver {

namespace {

// Upper limit of cards on the page. Half of them, 24, go to the first products whether promotional
// or not.
constexpr int kCartoes = 48;

// A negative column or a cell of another type gives an empty text instead of an exception. A
// column that is not negative must lie within the row, as the upper end is not checked.
QString Texto(const Linha& linha, int coluna) {
    const auto* texto = coluna >= 0 ? std::get_if<QString>(&linha[size_t(coluna)]) : nullptr;
    return texto ? *texto : QString();
}

// The same rule as in Texto, with 0 as the fallback.
double Numero(const Linha& linha, int coluna) {
    const auto* numero = coluna >= 0 ? std::get_if<double>(&linha[size_t(coluna)]) : nullptr;
    return numero ? *numero : 0;
}

// Leaves the main element open for the cards; kFim closes it. The script needs the form's id and
// the input inside it to find the place for the chosen code.
constexpr const char* kInicio = R"HTML(<!DOCTYPE html>
<html lang="pt-BR">
<head>
<meta charset="utf-8">
<title>Catálogo Digital - Brenal Distribuidora</title>
<style>
body { font-family: sans-serif; margin: 0; background: #f3f5f8; color: #1f2a37; }
header { background: #1d4e89; color: white; padding: 14px 24px; font-size: 20px; font-weight: bold; }
main { display: grid; grid-template-columns: repeat(auto-fill, minmax(190px, 1fr)); gap: 14px; padding: 18px 24px 160px; }
.cartao { background: white; border: 2px solid #d5dbe3; border-radius: 8px; padding: 10px; cursor: pointer; }
.cartao:hover { border-color: #7aa7d9; }
.cartao.selecionado { border-color: #e07b00; box-shadow: 0 0 0 3px #ffd59a; }
.cartao img { width: 100%; height: 110px; object-fit: contain; background: #eef2f6; border-radius: 4px; }
.codigo { color: #6b7785; font-size: 12px; margin-top: 6px; }
.nome { font-weight: bold; font-size: 13px; min-height: 48px; }
.preco { color: #1d4e89; font-size: 15px; font-weight: bold; }
</style>
</head>
<body>
<header>Brenal Distribuidora · Produtos</header>
<form id="formProdutoSelecionado">
<input type="hidden" name="produto" value=""></form>
<main>
)HTML";

// The value attribute itself changes (not only the property), so that the page source shows it.
constexpr const char* kFim = R"HTML(</main>
<script>
function seleciona(cartao) {
  document.querySelectorAll('.cartao.selecionado').forEach(function (c) { c.classList.remove('selecionado'); });
  cartao.classList.add('selecionado');
  document.querySelector('#formProdutoSelecionado input').setAttribute('value', cartao.dataset.codigo);
}
document.querySelectorAll('.cartao').forEach(function (c) {
  c.addEventListener('click', function () { seleciona(c); });
});
</script>
</body>
</html>
)HTML";

// The ampersand has to come first. Replaced last, it would escape the entities just inserted, and
// "a<b" would end as "a&amp;lt;b".
QString Escapa(QString texto) {
    return texto.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"))
        .replace(QLatin1Char('"'), QStringLiteral("&quot;"));
}

// The first products, then products with promotional ranges, so that the demo shows both.
std::vector<const Linha*> ProdutosDaPagina(const DadosDemo& dados, int id) {
    const auto produtos = dados.tabelas.find(QStringLiteral("PRODUTOS"));
    if (produtos == dados.tabelas.end())
        return {};
    const Tabela& tabela = produtos->second;
    QSet<QString> promocionais;
    const auto itens = dados.tabelas.find(QStringLiteral("TABELA_PROMOCIONAL_ITEM"));
    // Without this table the set stays empty, and the page holds no more than the first 24
    // products.
    if (itens != dados.tabelas.end()) {
        const int produto = itens->second.Coluna(QStringLiteral("PRODUTO_ID"));
        for (const Linha& item : itens->second.Linhas())
            promocionais.insert(Texto(item, produto));
    }
    // These point into the table's rows and hold just as long as the table is neither changed nor
    // destroyed.
    std::vector<const Linha*> escolhidos;
    for (const Linha& linha : tabela.Linhas()) {
        // One pass in table order covers both groups, so no row is taken twice. With 30 products
        // of which the 3rd and the 28th are promotional, the first 24 and the 28th are chosen, 25
        // cards in all. The ids are compared as text, so both tables must write them alike,
        // leading zeros included.
        if (int(escolhidos.size()) < kCartoes / 2 || promocionais.contains(Texto(linha, id)))
            escolhidos.push_back(&linha);
        if (int(escolhidos.size()) >= kCartoes)
            break;
    }
    return escolhidos;
}

} // namespace

ServicoCatalogo::ServicoCatalogo(const DadosDemo& dados) {
    QString pagina = QString::fromUtf8(kInicio);
    const auto produtos = dados.tabelas.find(QStringLiteral("PRODUTOS"));
    if (produtos != dados.tabelas.end()) {
        const Tabela& tabela = produtos->second;
        const int id = tabela.Coluna(QStringLiteral("PRODUTO_ID"));
        const int nome = tabela.Coluna(QStringLiteral("NOME_PRODUTO"));
        const int preco = tabela.Coluna(QStringLiteral("PRECO_VENDA"));
        // Prices follow Brazilian usage: 1234.5 is shown as 1.234,50.
        const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
        for (const Linha* linha : ProdutosDaPagina(dados, id)) {
            // The catalogue writes its codes without the leading zeros.
            const QString codigo = QString::number(Texto(*linha, id).toLongLong());
            // The arguments are filled in together, so a product name that contains "%3" is not
            // taken for a placeholder. The name is escaped because it is free text, whereas the
            // code comes from a number. The image path has the form that ServicoImagensProdutos
            // serves, and onerror hides a picture that does not load.
            pagina +=
                QStringLiteral(
                    "<div class=\"cartao\" id=\"produto-%1\" data-codigo=\"%1\">"
                    "<img src=\"/files/images/4f9c2a7e1b8d3c6a5e0f9b2d7c4a1e8b3f6d0c5a/produto/%1\" "
                    "alt=\"\" onerror=\"this.style.visibility='hidden'\">"
                    "<div class=\"codigo\">Código %1</div><div class=\"nome\">%2</div>"
                    "<div class=\"preco\">R$ %3</div></div>\n")
                    .arg(codigo, Escapa(Texto(*linha, nome)), brasil.toString(Numero(*linha, preco), 'f', 2));
        }
    }
    pagina += QString::fromUtf8(kFim);
    pagina_ = pagina.toUtf8();
}

// The page is not changed after construction, so requests can read it at the same time without a
// lock.
void ServicoCatalogo::Registra(Rotas& rotas) {
    rotas.Get("/catalogo", [this](const httplib::Request&, httplib::Response& resposta) {
        resposta.set_content(pagina_.constData(), std::size_t(pagina_.size()), "text/html; charset=utf-8");
    });
}

} // namespace orvik::devserver
