// Representatives, their customers, receivables, pending sales, settings rows and sales blocks.
#include "ContextoGeracao.h"

namespace orvik::devserver {

namespace {

struct Cidade {
    const char* nome;
    const char* uf;
    const char* id;
};

// GeraEstadosClientes draws a city for each customer from here, so adding or moving a row changes
// the generated customers. The first entry has a second use: GeraBloqueios blocks a product in
// that city.
const Cidade Cidades[] = {
    {"SAO PAULO", "SP", "3550308"},      {"CAMPINAS", "SP", "3509502"},
    {"RIBEIRAO PRETO", "SP", "3543402"}, {"SANTOS", "SP", "3548500"},
    {"BELO HORIZONTE", "MG", "3106200"}, {"UBERLANDIA", "MG", "3170206"},
    {"JUIZ DE FORA", "MG", "3136702"},   {"RIO DE JANEIRO", "RJ", "3304557"},
    {"NITEROI", "RJ", "3303302"},        {"CURITIBA", "PR", "4106902"},
    {"LONDRINA", "PR", "4113700"},       {"MARINGA", "PR", "4115200"},
    {"FLORIANOPOLIS", "SC", "4205407"},  {"JOINVILLE", "SC", "4209102"},
    {"PORTO ALEGRE", "RS", "4314902"},   {"CAXIAS DO SUL", "RS", "4305108"},
    {"GOIANIA", "GO", "5208707"},        {"ANAPOLIS", "GO", "5201108"},
    {"SALVADOR", "BA", "2927408"},       {"FEIRA DE SANTANA", "BA", "2910800"},
};

const char* const Estados[][2] = {
    {"AC", "ACRE"},
    {"AL", "ALAGOAS"},
    {"AP", "AMAPA"},
    {"AM", "AMAZONAS"},
    {"BA", "BAHIA"},
    {"CE", "CEARA"},
    {"DF", "DISTRITO FEDERAL"},
    {"ES", "ESPIRITO SANTO"},
    {"GO", "GOIAS"},
    {"MA", "MARANHAO"},
    {"MT", "MATO GROSSO"},
    {"MS", "MATO GROSSO DO SUL"},
    {"MG", "MINAS GERAIS"},
    {"PA", "PARA"},
    {"PB", "PARAIBA"},
    {"PR", "PARANA"},
    {"PE", "PERNAMBUCO"},
    {"PI", "PIAUI"},
    {"RJ", "RIO DE JANEIRO"},
    {"RN", "RIO GRANDE DO NORTE"},
    {"RS", "RIO GRANDE DO SUL"},
    {"RO", "RONDONIA"},
    {"RR", "RORAIMA"},
    {"SC", "SANTA CATARINA"},
    {"SP", "SAO PAULO"},
    {"SE", "SERGIPE"},
    {"TO", "TOCANTINS"},
};

const QStringList NomesFarmacias{"DROGARIA SAO JOAO",  "FARMACIA POPULAR DO BAIRRO",
                                 "DROGA VIDA",         "FARMACIA SANTA LUZIA",
                                 "DROGARIA BEM ESTAR", "FARMACIA DO TRABALHADOR",
                                 "DROGARIA PRECO BOM", "FARMACIA NOSSA SENHORA",
                                 "DROGARIA ESPERANCA", "FARMACIA CENTRAL"};
const QStringList Ruas{"RUA DAS FLORES",       "AV. BRASIL",     "RUA XV DE NOVEMBRO", "AV. GETULIO VARGAS",
                       "RUA SETE DE SETEMBRO", "RUA TIRADENTES", "AV. DOS ESTADOS",    "RUA DOM PEDRO II"};
const QStringList Bairros{"CENTRO",     "JARDIM AMERICA", "VILA NOVA",
                          "SANTA CRUZ", "BOA VISTA",      "SAO FRANCISCO"};

// The two check digits of a CNPJ whose first twelve digits are given.
QString ComDigitos(const QString& doze) {
    // The result is the twelve given digits followed by the two check digits. The caller must pass
    // twelve characters, all digits: at() needs a valid index, and digitValue() gives -1 for
    // anything else.
    QString digitos = doze;
    // The first pass covers the twelve given digits, the second thirteen, including the digit just
    // appended, so the order is fixed.
    for (const int tamanho : {12, 13}) {
        int soma = 0;
        // Weights start at 5 for twelve digits and at 6 for thirteen, fall to 2, then go on from
        // 9. The last digit is weighted 2 in both passes.
        int peso = tamanho - 7;
        for (int i = 0; i < tamanho; ++i) {
            soma += digitos.at(i).digitValue() * peso;
            peso = peso == 2 ? 9 : peso - 1;
        }
        // For 112223330001 the first sum is 102, the remainder 3 and the digit 8; the second sum
        // is 120, the remainder 10 and the digit 1, giving 11222333000181. Remainders 0 and 1
        // would yield 11 and 10, two characters instead of one, so they become 0.
        const int resto = soma % 11;
        digitos += QString::number(resto < 2 ? 0 : 11 - resto);
    }
    return digitos;
}

// Expects the fourteen bare digits from ComDigitos: 11222333000181 becomes 11.222.333/0001-81,
// which is 18 characters, as the CNPJ column of CLIENTES declares.
QString FormataCnpj(const QString& d) {
    return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') +
           d.mid(8, 4) + QLatin1Char('-') + d.mid(12, 2);
}

// Writes one settings row per user, so GeraUsuarios must have filled the list. ID is 1 in each row
// and USUARIO_ID tells them apart. Values go to columns by position: a new column needs its value
// at the same place in the row below.
void GeraParametros(ContextoGeracao& c) {
    Tabela& parametros = c.Nova("PARAMETROS", {Txt("ID", 1),
                                               Txt("VALOR_MINIMO_PED_PARAM", 1),
                                               Num("VALOR_MINIMO_PEDIDO"),
                                               Num("VALOR_MINIMO_PARCELAS"),
                                               Txt("ESTOQUE_ZERADO", 1),
                                               Txt("VER_ESTOQUE", 1),
                                               Num("PERC_EMB_PADRAO"),
                                               Txt("PRAZO_PARAM", 1),
                                               Num("PRAZO"),
                                               Gde("QTDE_PARCELAS"),
                                               Txt("PRAZO_TIPO", 1),
                                               Gde("PRAZO_MULTIPLO"),
                                               Gde("PRAZO_LIMITE"),
                                               Txt("CAMPOS_DEFAULT", 1),
                                               Txt("RESPEITA_PRECO_MIN_PRODUTO", 1),
                                               Txt("UF", 2),
                                               Txt("CONEXAO_REMOTA", 1),
                                               Txt("CATALOGO", 1),
                                               Txt("PORTIFOLIO", 1),
                                               Txt("LINK_CATALOGO", 500),
                                               Gde("QTD_ESTOQUE_POPUP"),
                                               Gde("USUARIO_ID"),
                                               Txt("VINCULO_PROM_TABELA_TIPO", 1),
                                               Txt("VINCULO_PROM_TABELA", 1),
                                               Txt("TABELA_PROMO_BRINDE_SEPARADA", 1),
                                               Txt("PROPORCAO_BRINDE", 1),
                                               Int("DIF_DATA_INICIAL_PROMO"),
                                               Int("DIF_DATA_FINAL_PROMO"),
                                               Txt("NOME_USUARIO", 200),
                                               Txt("EMPRESA", 200),
                                               Txt("STATUS", 1),
                                               Txt("COR_PADRAO", 20),
                                               Txt("COR_BACKGROUND", 20),
                                               Txt("TABELA_PROMO_COMBO_SEPARADA", 1),
                                               Txt("VARIOS_COMBOS", 1)});
    for (const UsuarioDemo& u : c.dados.usuarios) {
        // Price type 1 gets 4 instalments, PRAZO_TIPO F, a limit of 90, and S in
        // VINCULO_PROM_TABELA and VARIOS_COMBOS. Other types get 6, M, 0 and N; among the users
        // from GeraUsuarios that is 1002.
        const bool primeiro = u.tipoPreco == 1;
        parametros.Adiciona({V("1"),
                             V("S"),
                             V(150.0),
                             V(100.0),
                             V("N"),
                             V("S"),
                             V(10.0),
                             V("S"),
                             V(45.0),
                             V(primeiro ? 4 : 6),
                             V(primeiro ? "F" : "M"),
                             V(7),
                             V(primeiro ? 90 : 0),
                             V("S"),
                             V("S"),
                             V(u.uf),
                             V("S"),
                             V(c.parametros.linkCatalogo.isEmpty() ? "N" : "S"),
                             V("S"),
                             V(c.parametros.linkCatalogo),
                             V(10),
                             V(u.id),
                             V("S"),
                             V(primeiro ? "S" : "N"),
                             V("N"),
                             V("S"),
                             V(c.dados.difDataInicialPromo),
                             V(c.dados.difDataFinalPromo),
                             V(u.nome),
                             V(u.empresa),
                             V(u.status),
                             V("clSkyBlue"),
                             V("clWhite"),
                             V("N"),
                             V(primeiro ? "S" : "N")});
    }
}

// Besides writing its two tables it fills c.clientes, the list that GeraFinanceiro, GeraBloqueios,
// GeraTabelas and GeraPromocoes work from. The users and the reference date must be set first.
void GeraEstadosClientes(ContextoGeracao& c) {
    Tabela& estados = c.Nova("ESTADOS", {Txt("UF", 2), Txt("ESTADO", 50)});
    for (const auto& estado : Estados)
        estados.Adiciona({V(estado[0]), V(estado[1])});

    Tabela& clientes =
        c.Nova("CLIENTES", {Txt("CLIENTE_ID", 10), Txt("BAIRRO", 100), Txt("CIDADE", 50),
                            Txt("CIDADE_ID", 10), Txt("CNPJ", 18), Dia("DATA_ALVARA"), Dia("DATA_ANVISA"),
                            Dia("DATA_VIGILANCIA"), Txt("ENDERECO", 100), Num("LIMITE_CREDITO"),
                            Gde("PRAZO_MEDIO_MAXIMO"), Txt("RAZAO_SOCIAL", 100), Txt("ST", 1), Txt("UF", 2),
                            Gde("TIPO_PRECO"), Txt("SEGMENTO_ID", 10)});
    Aleatorio& s = c.sorteio;
    constexpr int totalCidades = static_cast<int>(sizeof(Cidades) / sizeof(Cidades[0]));
    for (int i = 0; i < c.parametros.clientes; ++i) {
        // Ids run from 5001 without gaps, so index 4 is customer 5005.
        const QString id = QString::number(5001 + i);
        // Of three customers in a row, two go to the first user and one to the second: 5001 and
        // 5002 to 1001, 5003 to 1002. The users list therefore needs at least two entries.
        const UsuarioDemo& dono = c.dados.usuarios.at(i % 3 == 2 ? 1 : 0);
        const Cidade& cidade = Cidades[s.Inteiro(0, totalCidades - 1)];
        // The offset of 10000000 keeps the random part at eight digits, so with 0001 it makes the
        // twelve that ComDigitos needs.
        const QString cnpj =
            ComDigitos(QString::number(10000000 + s.Inteiro(0, 89999999)) + QStringLiteral("0001"));
        const QDate hoje = c.dados.hoje;
        // A braced list is evaluated left to right, so the columns draw in this order and moving
        // one changes the values of others. The three dates run from 30 days ago to 700 ahead, so
        // some can have passed. TIPO_PRECO comes from the customer's user.
        clientes.Adiciona({V(id), V(s.Escolhe(Bairros)), V(cidade.nome), V(cidade.id), V(FormataCnpj(cnpj)),
                           V(hoje.addDays(s.Inteiro(-30, 700))), V(hoje.addDays(s.Inteiro(-30, 700))),
                           V(hoje.addDays(s.Inteiro(-30, 700))),
                           V(s.Escolhe(Ruas) + QStringLiteral(", ") + QString::number(s.Inteiro(10, 3000))),
                           V(s.Valor(2000, 80000)), V(s.Escolhe(QList<qint64>{28, 35, 42, 56, 70})),
                           V(s.Escolhe(NomesFarmacias) + QStringLiteral(" ") + QString::number(i + 1) +
                             QStringLiteral(" LTDA")),
                           V(s.Chance(70) ? "S" : "N"), V(cidade.uf), V(dono.tipoPreco),
                           V(QString::number(s.Inteiro(1, 4)))});
        c.clientes.append(id);
        c.ufDoCliente.insert(id, QString::fromLatin1(cidade.uf));
        c.cidadeDoCliente.insert(id, QString::fromLatin1(cidade.id));
        c.dados.usuarioDoCliente.insert(id, dono.id);
        // Customers 5025, 5050 and so on are marked inactive in c.dados alone: their CLIENTES row
        // doesn't show it, and they still get invoices and blocks.
        if (i % 25 == 24)
            c.dados.clientesInativos.insert(id);
    }
}

void GeraFinanceiro(ContextoGeracao& c) {
    Tabela& titulos = c.Nova("TITULOS", {Txt("CLIENTE_ID", 10), Txt("DOCUMENTO", 50), Dia("EMISSAO"),
                                         Num("VALOR"), Dia("VENCIMENTO")});
    Tabela& pendentes = c.Nova("VENDAS_PENDENTES", {Txt("CLIENTE_ID", 10), Num("VALOR")});
    Aleatorio& s = c.sorteio;
    // One counter runs through all customers and is raised before use, so no document number
    // repeats: the first is NF300001-1, and that customer's next would be NF300002-2.
    qint64 documento = 300000;
    for (const QString& cliente : std::as_const(c.clientes)) {
        const qint64 quantos = s.Inteiro(0, 4);
        for (qint64 j = 0; j < quantos; ++j) {
            // Issued up to 90 days ago at 28 to 84 days: some are overdue.
            const QDate emissao = c.dados.hoje.addDays(-s.Inteiro(1, 90));
            // An invoice issued 90 days ago at 28 days is 62 days overdue; one issued 10 days ago
            // at 42 is due in 32.
            titulos.Adiciona({V(cliente), V(QStringLiteral("NF%1-%2").arg(++documento).arg(j + 1)),
                              V(emissao), V(s.Valor(80, 6000)),
                              V(emissao.addDays(s.Escolhe(QList<qint64>{28, 42, 56, 84})))});
        }
        if (s.Chance(30))
            pendentes.Adiciona({V(cliente), V(s.Valor(50, 3000))});
    }
}

// Reads manufacturers, groups and products, so GeraCatalogo must have run. The BLOQUEIOS_GERAIS
// rows are fixed; the customer and product pairs are partly drawn.
void GeraBloqueios(ContextoGeracao& c) {
    Tabela& gerais =
        c.Nova("BLOQUEIOS_GERAIS", {Txt("AUTORIZADO", 1), Txt("CODIGO_ID", 20), Txt("ORIGEM_ID", 20),
                                    Txt("ORIGEM_TIPO", 30), Txt("TIPO", 30)});
    Aleatorio& s = c.sorteio;
    // Manufacturers not sold in some states, one authorised again for a single customer.
    gerais.Adiciona({V("N"), V("BA"), V(c.fabricantes.at(0)), V("FABRICANTE"), V("UF")});
    // Same manufacturer as the row above, but authorised for customer 5005. value() gives an empty
    // id when there are fewer customers, whereas at() requires the index to exist.
    gerais.Adiciona({V("S"), V(c.clientes.value(4)), V(c.fabricantes.at(0)), V("FABRICANTE"), V("CLIENTE")});
    // The catalogue has to supply at least thirteen groups for index 12 to exist.
    gerais.Adiciona({V("N"), V("RS"), V(c.grupos.at(12)), V("GRUPO_PRODUTO"), V("UF")});
    gerais.Adiciona(
        {V("N"), V(QString::fromLatin1(Cidades[0].id)), V(c.produtos.value(7)), V("PRODUTO"), V("CIDADE")});
    gerais.Adiciona({V("N"), V(c.clientes.value(2)), V(c.fabricantes.at(1)), V("FORNECEDOR"), V("CLIENTE")});
    gerais.Adiciona({V("X"), V("TODOS"), V(c.produtos.value(9)), V("PRODUTO"), V("UF")});

    Tabela& porCliente = c.Nova("PRODUTOS_BLO_CLIENTE", {Txt("CLIENTE_ID", 10), Txt("PRODUTO_ID", 10)});
    QSet<QString> vistos;
    // The single random block and the manufacturer block can hit the same pair, so pairs already
    // written are remembered and skipped. The | keeps the two ids apart: without it, 50 with 12
    // and 501 with 2 would both give 5012.
    const auto bloqueia = [&](const QString& cliente, const QString& produto) {
        if (!vistos.contains(cliente + QLatin1Char('|') + produto)) {
            vistos.insert(cliente + QLatin1Char('|') + produto);
            porCliente.Adiciona({V(cliente), V(produto)});
        }
    };
    for (qsizetype i = 0; i < c.clientes.size(); ++i) {
        const QString& cliente = c.clientes.at(i);
        if (s.Chance(10))
            bloqueia(cliente, s.Escolhe(c.produtos));
        if (i % 20 == 3) { // a customer block by manufacturer ("FAB"), expanded to its products
            // Reached for customers 5004, 5024, 5044 and so on. PRODUTOS_BLO_CLIENTE has no
            // manufacturer column, so the block becomes one row per product.
            const QString fabricante = s.Escolhe(c.fabricantes);
            for (const QString& produto : std::as_const(c.produtos))
                if (c.fabricanteDoProduto.value(produto) == fabricante)
                    bloqueia(cliente, produto);
        }
    }
}

} // namespace

// Must run before GeraClientes, which takes both the settings rows and the customers' owners from
// this list. It draws nothing from c.sorteio.
void GeraUsuarios(ContextoGeracao& c) {
    // ComDigitos completes the twelve digits, and the CNPJ stays without punctuation, unlike that
    // of the customers. 480000 + id makes 481001 for user 1001.
    const auto usuario = [](qint64 id, const char* nome, const char* doze, const char* status, bool ativo,
                            qint64 tipo, const char* uf) {
        return UsuarioDemo{id,
                           QString::fromUtf8(nome),
                           ComDigitos(QString::fromLatin1(doze)),
                           QString::fromLatin1(status),
                           ativo,
                           480000 + id,
                           tipo,
                           QStringLiteral("BRENAL DISTRIBUIDORA DE MEDICAMENTOS LTDA"),
                           QString::fromLatin1(uf)};
    };
    // Order matters: customers belong to the first two entries, which have price types 1 and 2.
    // The last two own no customers and cover other states, one with status B, one with status S
    // but ativo false.
    c.dados.usuarios = {
        usuario(1001, "ANA PAULA RIBEIRO", "112223330001", "S", true, 1, "SP"),
        usuario(1002, "CARLOS EDUARDO LIMA", "223334440001", "S", true, 2, "MG"),
        usuario(1003, "MARCOS VINICIUS PRADO", "334445550001", "B", true, 1, "PR"),
        usuario(1004, "JULIANA MENDES COSTA", "445556660001", "S", false, 1, "RJ"),
    };
}

// GeraEstadosClientes has to come before the two calls below it, which read c.clientes. Those two
// also share c.sorteio, so swapping them changes the generated rows.
void GeraClientes(ContextoGeracao& contexto) {
    GeraParametros(contexto);
    GeraEstadosClientes(contexto);
    GeraFinanceiro(contexto);
    GeraBloqueios(contexto);
}

} // namespace orvik::devserver
