/*
 * Works out once, in the constructor, which customers, states, cities, price tables, promotions,
 * campaigns and coupons concern one representative. Para then turns those sets into a row test for
 * a given table, chosen by the table's name. Customers come first because price tables and
 * promotions are derived from them. The sets are not changed after construction, so the tests can
 * refer to them directly.
 */
#include "FiltroUsuario.h"

namespace orvik::devserver {

namespace {

// A cell of another type reads as empty text instead of throwing; the two helpers below likewise
// give 0 and an invalid date.
QString Texto(const Linha& linha, int coluna) {
    const auto* texto = std::get_if<QString>(&linha[static_cast<size_t>(coluna)]);
    return texto ? *texto : QString();
}
qint64 Numero(const Linha& linha, int coluna) {
    const auto* numero = std::get_if<qint64>(&linha[static_cast<size_t>(coluna)]);
    return numero ? *numero : 0;
}
QDate Dia(const Linha& linha, int coluna) {
    const auto* dia = std::get_if<QDate>(&linha[static_cast<size_t>(coluna)]);
    return dia ? *dia : QDate();
}

} // namespace

// The tables named here are dereferenced without a test, so the data set must be fully generated
// before a filter is built.
FiltroUsuario::FiltroUsuario(const DadosDemo& dados, qint64 usuarioId)
    : dados_(dados), usuarioId_(usuarioId) {
    const Tabela& clientes = *dados.TabelaPorNome(QStringLiteral("CLIENTES"));
    const int id = clientes.Coluna(QStringLiteral("CLIENTE_ID"));
    const int uf = clientes.Coluna(QStringLiteral("UF"));
    const int cidade = clientes.Coluna(QStringLiteral("CIDADE_ID"));
    const int tipo = clientes.Coluna(QStringLiteral("TIPO_PRECO"));
    for (const Linha& linha : clientes.Linhas()) {
        const QString cliente = Texto(linha, id);
        // An unlinked customer looks up as 0 and therefore belongs to no user with a non-zero id.
        if (dados.usuarioDoCliente.value(cliente) != usuarioId)
            continue;
        clientes_.insert(cliente);
        // Inactive customers still contribute their city and price type, but not their state,
        // which is added only for active ones.
        cidades_.insert(Texto(linha, cidade));
        tiposPreco_.insert(Numero(linha, tipo));
        if (!dados.clientesInativos.contains(cliente)) {
            clientesAtivos_.insert(cliente);
            ufs_.insert(Texto(linha, uf));
        }
    }
    // Uses all linked customers, so the price table of an inactive one is included too.
    const Tabela& porCliente = *dados.TabelaPorNome(QStringLiteral("TABELA_PRECO_CLIENTE"));
    for (const Linha& linha : porCliente.Linhas())
        if (clientes_.contains(Texto(linha, porCliente.Coluna(QStringLiteral("CLIENTE_ID")))))
            tabelasPreco_.insert(Texto(linha, porCliente.Coluna(QStringLiteral("TABELA_ID"))));

    // Promotions in their window that are open to every customer or linked to one of this user's.
    const Tabela& promocoes = *dados.TabelaPorNome(QStringLiteral("TABELA_PROMOCIONAL"));
    const Tabela& promocaoCliente = *dados.TabelaPorNome(QStringLiteral("TABELA_PROMOCIONAL_CLIENTE"));
    // A promotion with no link row is open to everyone. One linked only to other users' customers
    // lands in restritas but not in minhas, and is dropped.
    QSet<QString> restritas;
    QSet<QString> minhas;
    for (const Linha& linha : promocaoCliente.Linhas()) {
        const QString tabela = Texto(linha, promocaoCliente.Coluna(QStringLiteral("TABELA_ID")));
        restritas.insert(tabela);
        if (clientes_.contains(Texto(linha, promocaoCliente.Coluna(QStringLiteral("CLIENTE_ID")))))
            minhas.insert(tabela);
    }
    for (const Linha& linha : promocoes.Linhas()) {
        const QString tabela = Texto(linha, promocoes.Coluna(QStringLiteral("TABELA_ID")));
        if (PromocaoVigente(linha, promocoes) && (!restritas.contains(tabela) || minhas.contains(tabela)))
            promocoes_.insert(tabela);
    }

    const Tabela& descontos = *dados.TabelaPorNome(QStringLiteral("DESC_ADICIONAL"));
    for (const Linha& linha : descontos.Linhas()) {
        const qint64 desconto = Numero(linha, descontos.Coluna(QStringLiteral("DESC_ID")));
        // Both ends are inclusive: a campaign that starts or ends today is valid.
        const bool vigente = Dia(linha, descontos.Coluna(QStringLiteral("DATA_INICIAL"))) <= dados.hoje &&
                             Dia(linha, descontos.Coluna(QStringLiteral("DATA_FINAL"))) >= dados.hoje;
        // No entry means the campaign is for everyone; an entry limits it to the users it lists.
        const auto donos = dados.usuariosDoDesconto.constFind(desconto);
        if (vigente && (donos == dados.usuariosDoDesconto.cend() || donos->contains(usuarioId)))
            descontos_.insert(desconto);
    }
    const Tabela& cupons = *dados.TabelaPorNome(QStringLiteral("CUPONS"));
    for (const Linha& linha : cupons.Linhas()) {
        const qint64 cupom = Numero(linha, cupons.Coluna(QStringLiteral("CUPONS_ID")));
        // Unlike a campaign, a coupon needs an owner: without an entry the lookup gives 0 and the
        // coupon goes to nobody with a non-zero id.
        if (Dia(linha, cupons.Coluna(QStringLiteral("DATA_INICIAL"))) <= dados.hoje &&
            Dia(linha, cupons.Coluna(QStringLiteral("DATA_FINAL"))) >= dados.hoje &&
            dados.usuarioDoCupom.value(cupom) == usuarioId)
            cupons_.insert(cupom);
    }
}

// The two offsets shift the ends of the window separately. With today as day 10 and offsets 2 and
// -3, a promotion passes if it starts by day 12 and ends on day 7 or later.
bool FiltroUsuario::PromocaoVigente(const Linha& linha, const Tabela& promocoes) const {
    return Dia(linha, promocoes.Coluna(QStringLiteral("DATA_INICIAL"))) <=
               dados_.hoje.addDays(dados_.difDataInicialPromo) &&
           Dia(linha, promocoes.Coluna(QStringLiteral("DATA_FINAL"))) >=
               dados_.hoje.addDays(dados_.difDataFinalPromo);
}

// The returned test may refer to this filter's sets, so the filter must outlive it. The table is
// needed only during this call, to find column positions.
std::function<bool(const Linha&)> FiltroUsuario::Para(const Tabela& tabela) const {
    const QString& nome = tabela.Nome();
    // Resolves the column position once, when the test is built, instead of once per row.
    const auto textoEm = [&tabela](const char* coluna, const QSet<QString>& conjunto) {
        const int posicao = tabela.Coluna(QString::fromLatin1(coluna));
        return [posicao, &conjunto](const Linha& linha) { return conjunto.contains(Texto(linha, posicao)); };
    };
    const auto numeroEm = [&tabela](const char* coluna, const QSet<qint64>& conjunto) {
        const int posicao = tabela.Coluna(QString::fromLatin1(coluna));
        return [posicao, &conjunto](const Linha& linha) { return conjunto.contains(Numero(linha, posicao)); };
    };
    // Holds copies of both tests, since the originals are temporaries of the calling expression.
    const auto ambos = [](auto a, auto b) {
        return [a, b](const Linha& linha) { return a(linha) && b(linha); };
    };

    if (nome == QLatin1String("PARAMETROS")) {
        const int usuario = tabela.Coluna(QStringLiteral("USUARIO_ID"));
        return [usuario, this](const Linha& linha) { return Numero(linha, usuario) == usuarioId_; };
    }
    if (nome == QLatin1String("BLOQUEIOS_GERAIS")) {
        const int autorizado = tabela.Coluna(QStringLiteral("AUTORIZADO"));
        const int codigo = tabela.Coluna(QStringLiteral("CODIGO_ID"));
        const int tipo = tabela.Coluna(QStringLiteral("TIPO"));
        // A row marked "X" goes to everyone. Otherwise its code is matched against the set its
        // scope names, and a row with any other scope is left out.
        return [=, this](const Linha& linha) {
            const QString escopo = Texto(linha, tipo);
            const QString valor = Texto(linha, codigo);
            return Texto(linha, autorizado) == QLatin1String("X") ||
                   (escopo == QLatin1String("CLIENTE") && clientes_.contains(valor)) ||
                   (escopo == QLatin1String("CIDADE") && cidades_.contains(valor)) ||
                   (escopo == QLatin1String("UF") && ufs_.contains(valor));
        };
    }
    // The only table limited to active customers; titles, pending sales and price links below use
    // every linked customer, so they may mention one that is not sent here.
    if (nome == QLatin1String("CLIENTES"))
        return textoEm("CLIENTE_ID", clientesAtivos_);
    if (nome == QLatin1String("ESTADOS") || nome == QLatin1String("PRODUTOS_ST"))
        return textoEm("UF", ufs_);
    if (nome == QLatin1String("GRUPO_PRODUTO_PRAZO") || nome == QLatin1String("TABELA_PRECO"))
        return textoEm("TABELA_ID", tabelasPreco_);
    if (nome == QLatin1String("PRODUTOS_BLO_CLIENTE") || nome == QLatin1String("TABELA_PRECO_CLIENTE") ||
        nome == QLatin1String("TITULOS") || nome == QLatin1String("VENDAS_PENDENTES"))
        return textoEm("CLIENTE_ID", clientes_);
    // The two conditions are checked independently: the price table and the price type may come
    // from different customers of the user.
    if (nome == QLatin1String("TABELA_PRECO_ITEM"))
        return ambos(textoEm("TABELA_ID", tabelasPreco_), numeroEm("TIPO_PRECO", tiposPreco_));
    if (nome == QLatin1String("TABELA_PROMOCIONAL"))
        return textoEm("TABELA_ID", promocoes_);
    if (nome == QLatin1String("TABELA_PROMOCIONAL_CLIENTE"))
        return ambos(textoEm("TABELA_ID", promocoes_), textoEm("CLIENTE_ID", clientes_));
    if (nome == QLatin1String("TABELA_PROMOCIONAL_ITEM") ||
        nome == QLatin1String("TABELA_PROMOCIONAL_ITEM_BRINDE"))
        return ambos(textoEm("TABELA_ID", promocoes_), numeroEm("TIPO_PRECO", tiposPreco_));
    // Here TABELA_ID is the ordinary price table, and the promotion is in TABELA_PROMOCIONAL_ID,
    // unlike in the other promotional tables.
    if (nome == QLatin1String("TABELA_PROMOCIONAL_TABELA"))
        return ambos(textoEm("TABELA_ID", tabelasPreco_), textoEm("TABELA_PROMOCIONAL_ID", promocoes_));
    if (nome == QLatin1String("DESC_ADICIONAL") || nome == QLatin1String("DESC_ADICIONAL_ITEM"))
        return numeroEm("DESC_ID", descontos_);
    // All three tables are selected by coupon alone; the customer column of CUPONS_USUARIO is not
    // tested again.
    if (nome == QLatin1String("CUPONS") || nome == QLatin1String("CUPONS_USUARIO") ||
        nome == QLatin1String("CUPONS_ITENS"))
        return numeroEm("CUPONS_ID", cupons_);
    // Catalogue tables, stock and the exclusion lists are the same for everyone.
    return [](const Linha&) { return true; };
}

} // namespace orvik::devserver
