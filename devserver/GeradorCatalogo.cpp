// Catalogue of the demo distributor: categories, groups, manufacturers, products, stock, tax rows.
#include "ContextoGeracao.h"

namespace orvik::devserver {

namespace {

// The dose may be empty, which GeraProdutos allows for when it builds the product name.
struct Principio {
    const char* nome;
    const char* dose;
    int grupo; // position in the group list
};

// A category's code is its position plus 1, so reordering the list changes which code a name has.
const QStringList NomesCategorias{"MEDICAMENTOS GENERICOS",
                                  "MEDICAMENTOS SIMILARES",
                                  "MEDICAMENTOS DE REFERENCIA",
                                  "DERMOCOSMETICOS",
                                  "HIGIENE PESSOAL",
                                  "VITAMINAS E SUPLEMENTOS",
                                  "LINHA INFANTIL",
                                  "MEDICAMENTOS ISENTOS",
                                  "CONTROLADOS",
                                  "CORRELATOS"};

// The order matters twice: Principio.grupo is a position in this list, and the group code is 101
// plus that position. Position 18, HIPOLIPEMIANTES, has code 119.
const QStringList NomesGrupos{"ANALGESICOS",    "ANTIBIOTICOS",    "ANTI-INFLAMATORIOS", "ANTI-HIPERTENSIVOS",
                              "ANTIDIABETICOS", "ANTIALERGICOS",   "ANTIACIDOS",         "VITAMINAS",
                              "DERMATOLOGICOS", "OFTALMOLOGICOS",  "ANTIGRIPAIS",        "CONTRACEPTIVOS",
                              "ANSIOLITICOS",   "ANTIDEPRESSIVOS", "HIDRATANTES",        "PROTETORES SOLARES",
                              "FRALDAS",        "CURATIVOS",       "HIPOLIPEMIANTES",    "XAROPES"};

// Products draw a row by position, so adding or moving rows changes the catalogue an unchanged
// seed gives. Each group number must stay below the number of groups.
const Principio Principios[] = {
    {"DIPIRONA SODICA", "500MG", 0},
    {"PARACETAMOL", "750MG", 0},
    {"IBUPROFENO", "600MG", 2},
    {"AMOXICILINA", "500MG", 1},
    {"AZITROMICINA", "500MG", 1},
    {"LOSARTANA POTASSICA", "50MG", 3},
    {"OMEPRAZOL", "20MG", 6},
    {"METFORMINA", "850MG", 4},
    {"SINVASTATINA", "20MG", 18},
    {"ATENOLOL", "25MG", 3},
    {"CAPTOPRIL", "25MG", 3},
    {"LORATADINA", "10MG", 5},
    {"DEXCLORFENIRAMINA", "2MG", 5},
    {"NIMESULIDA", "100MG", 2},
    {"DICLOFENACO SODICO", "50MG", 2},
    {"CEFALEXINA", "500MG", 1},
    {"PREDNISOLONA", "20MG", 2},
    {"HIDROCLOROTIAZIDA", "25MG", 3},
    {"ENALAPRIL", "10MG", 3},
    {"FLUCONAZOL", "150MG", 8},
    {"CLONAZEPAM", "2MG", 12},
    {"SERTRALINA", "50MG", 13},
    {"FLUOXETINA", "20MG", 13},
    {"LEVOTIROXINA", "50MCG", 4},
    {"ACIDO ACETILSALICILICO", "100MG", 0},
    {"BUDESONIDA", "32MCG", 5},
    {"SALBUTAMOL", "100MCG", 5},
    {"ACIDO ASCORBICO", "1G", 7},
    {"COMPLEXO B", "", 7},
    {"CETOCONAZOL", "20MG/G", 8},
    {"DEXAMETASONA", "4MG", 2},
    {"ESCITALOPRAM", "10MG", 13},
    {"PANTOPRAZOL", "40MG", 6},
    {"ROSUVASTATINA", "10MG", 18},
    {"ANLODIPINO", "5MG", 3},
    {"GLIBENCLAMIDA", "5MG", 4},
    {"METRONIDAZOL", "400MG", 1},
    {"CIPROFLOXACINO", "500MG", 1},
    {"TADALAFILA", "5MG", 3},
    {"GUAIFENESINA", "13,33MG/ML", 19},
    {"CARBOCISTEINA", "50MG/ML", 19},
    {"COLECALCIFEROL", "2000UI", 7},
    {"UREIA", "10%", 14},
    {"OXIDO DE ZINCO", "", 16},
    {"FILTRO SOLAR", "FPS50", 15},
    {"TIMOLOL", "0,5%", 9},
    {"LEVONORGESTREL", "0,15MG", 11},
    {"ALPRAZOLAM", "0,5MG", 12},
};

const QStringList Apresentacoes{"C/10 CPR", "C/20 CPR", "C/30 CPR", "C/60 CPR", "C/14 CAPS", "C/28 CAPS",
                                "FR 100ML", "FR 120ML", "GTS 20ML", "BG 30G",   "TB 60G",    "C/4 CPR"};

// The 10 prefixes and 8 suffixes give 80 distinct names before a number has to be added.
const QStringList PrefixosFabricante{"VITA",   "BIO",  "FARMA", "NEO",  "MEDI",
                                     "PHARMA", "CURA", "SANA",  "LUMI", "TERRA"};
const QStringList SufixosFabricante{"LIS", "GEN", "QUIMICA", "LAB", "MED", "VIDA", "SUL", "NOVA"};

// EAN-13 of the Brazilian prefix 789 with its check digit.
QString CodigoBarras(qint64 numero) {
    // Pads to nine digits and keeps the last nine, so numbers that differ by a multiple of
    // 1,000,000,000 would share a code.
    QString digitos =
        QStringLiteral("789") + QString::number(numero).rightJustified(9, QLatin1Char('0')).right(9);
    // Digits are weighted 1 and 3 in turn from the left. For number 7919 the digits are
    // 789000007919, the sum is 102 and the check digit is 8.
    int soma = 0;
    for (int i = 0; i < 12; ++i)
        soma += digitos.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
    return digitos + QString::number((10 - soma % 10) % 10);
}

// Leaves the codes "1" to "10" and "101" to "120" in the context, in the order of the name lists,
// for the products to refer to.
void GeraCategoriasGrupos(ContextoGeracao& c) {
    Tabela& categorias = c.Nova("CATEGORIA", {Txt("CATEGORIA_ID", 10), Txt("NOME_CATEGORIA", 100)});
    for (int i = 0; i < NomesCategorias.size(); ++i) {
        c.categorias.append(QString::number(i + 1));
        categorias.Adiciona({V(c.categorias.last()), V(NomesCategorias.at(i))});
    }
    Tabela& grupos = c.Nova("GRUPO_PRODUTO", {Txt("GRUPO_ID", 10), Txt("NOME_GRUPO", 50)});
    for (int i = 0; i < NomesGrupos.size(); ++i) {
        c.grupos.append(QString::number(101 + i));
        grupos.Adiciona({V(c.grupos.last()), V(NomesGrupos.at(i))});
    }
}

void GeraFabricantes(ContextoGeracao& c, QStringList& nomes) {
    Tabela& fabricantes = c.Nova("FABRICANTE", {Txt("FABRICANTE_ID", 10), Txt("NOME_FABRICANTE", 100)});
    // One manufacturer per 150 products, but at least 12: 1000 products give 12 and 3000 give 20.
    const int quantidade = qMax(12, c.parametros.produtos / 150);
    for (int i = 0; i < quantidade; ++i) {
        // The prefix changes with each step and the suffix after every ten, so position 0 joins
        // VITA with LIS and position 10 joins VITA with GEN.
        QString nome = PrefixosFabricante.at(i % PrefixosFabricante.size()) +
                       SufixosFabricante.at((i / PrefixosFabricante.size()) % SufixosFabricante.size());
        // From position 80 on the pairs repeat, so a number tells them apart: position 80 adds 2
        // and position 160 adds 3.
        if (i >= PrefixosFabricante.size() * SufixosFabricante.size())
            nome += QLatin1Char(' ') +
                    QString::number(i / (PrefixosFabricante.size() * SufixosFabricante.size()) + 1);
        nome += i % 3 == 0 ? QStringLiteral(" FARMACEUTICA LTDA") : QStringLiteral(" LABORATORIOS S.A.");
        c.fabricantes.append(QString::number(201 + i));
        // Names and codes are appended together, so one position refers to the same manufacturer
        // in both lists; GeraProdutos relies on that.
        nomes.append(nome);
        fabricantes.Adiciona({V(c.fabricantes.last()), V(nome)});
    }
}

void GeraProdutos(ContextoGeracao& c, const QStringList& nomesFabricantes) {
    // Rows are given by position, so a column added or moved here needs the same change in the
    // value list in the loop.
    Tabela& produtos = c.Nova("PRODUTOS", {Txt("PRODUTO_ID", 10),
                                           Txt("CATEGORIA_ID", 10),
                                           Txt("CODIGO_BARRA", 30),
                                           Gde("EMBALAGEM_PADRAO"),
                                           Txt("FABRICANTE_ID", 10),
                                           Txt("NOME_FABRICANTE", 100),
                                           Txt("FERIR_PRECO_MINIMO", 1),
                                           Txt("FORNECEDOR_ID", 10),
                                           Txt("GRUPO_ID", 10),
                                           Gde("MULTIPLO_VENDA"),
                                           Txt("NOME_PRODUTO", 100),
                                           Num("PMC"),
                                           Num("PRECO"),
                                           Num("PRECO_FABRICA"),
                                           Num("PRECO_MINIMO"),
                                           Num("PRECO_VENDA"),
                                           Txt("PRINCIPIO_ATIVO", 200),
                                           Gde("QUANTIDADE_LIMITE_VENDA"),
                                           Txt("REFERENCIA", 100),
                                           Txt("TRIBUTACAO", 1)});
    Tabela& estoque = c.Nova("ESTOQUE", {Txt("PRODUTO_ID", 10), Gde("QUANTIDADE")});
    // All draws come from the context's single sequence. Adding, removing or reordering one
    // changes the data generated after it, also in later steps, for the same seed.
    Aleatorio& s = c.sorteio;
    constexpr int totalPrincipios = static_cast<int>(sizeof(Principios) / sizeof(Principios[0]));
    for (int i = 0; i < c.parametros.produtos; ++i) {
        const Principio& principio = Principios[s.Inteiro(0, totalPrincipios - 1)];
        const int posicaoFabricante = static_cast<int>(s.Inteiro(0, c.fabricantes.size() - 1));
        // Seven digits, as the distributor writes its product codes (the catalogue page pads to seven).
        const QString id = QStringLiteral("%1").arg(10001 + i, 7, 10, QLatin1Char('0'));
        const QString apresentacao = s.Escolhe(Apresentacoes);
        // Trimming removes the space left over when the dose is empty, as for COMPLEXO B.
        const QString substancia = QString(QString::fromLatin1(principio.nome) + QLatin1Char(' ') +
                                           QString::fromLatin1(principio.dose))
                                       .trimmed();
        // Only the first word of the manufacturer's name is used, which is the joined prefix and
        // suffix without the company form.
        const QString nome = substancia + QLatin1Char(' ') + apresentacao + QLatin1Char(' ') +
                             nomesFabricantes.at(posicaoFabricante).section(QLatin1Char(' '), 0, 0);
        const double fabrica = s.Valor(2.5, 180.0);
        // Each price is rounded to cents before the next is derived from it. A factory price of
        // 100.00 gives a sale price of 92.00 and a minimum of 78.20, so the minimum stays below
        // the sale price.
        const double venda = qRound64(fabrica * 0.92 * 100) / 100.0;
        const double minimo = qRound64(venda * 0.85 * 100) / 100.0;
        const QString ferir = s.Chance(12) ? QStringLiteral("N") : QStringLiteral("S");
        const qint64 embalagem = s.Escolhe(QList<qint64>{12, 20, 24, 50, 60, 100});
        // Whether the Escolhe draw happens depends on the chance before it, so products do not all
        // use up the same number of draws.
        const qint64 multiplo = s.Chance(80) ? 1 : s.Escolhe(QList<qint64>{2, 5, 10});
        const qint64 limite = s.Chance(85) ? 0 : s.Escolhe(QList<qint64>{30, 50, 100});
        // A reference into the list is fine here because the loop never adds manufacturers.
        const QString& fabricante = c.fabricantes.at(posicaoFabricante);
        const QString grupo = c.grupos.at(principio.grupo);
        // The manufacturer's code also serves as supplier, and the sale price fills both PRECO and
        // PRECO_VENDA. The name is cut to its column's 100 characters. Values in braces are
        // evaluated left to right, so the category is drawn before the tax letter and the result
        // is repeatable.
        produtos.Adiciona({V(id),
                           V(s.Escolhe(c.categorias)),
                           V(CodigoBarras(c.parametros.semente * 7919 + i)),
                           V(embalagem),
                           V(fabricante),
                           V(nomesFabricantes.at(posicaoFabricante)),
                           V(ferir),
                           V(fabricante),
                           V(grupo),
                           V(multiplo),
                           V(nome.left(100)),
                           V(qRound64(fabrica * 1.38 * 100) / 100.0),
                           V(venda),
                           V(fabrica),
                           V(minimo),
                           V(venda),
                           V(QString::fromLatin1(principio.nome)),
                           V(limite),
                           V(QStringLiteral("REF. ") + QString::fromLatin1(principio.nome)),
                           V(s.Escolhe(QStringList{"P", "N", "T"}))});
        // Stock: some products sold out, some nearly, most plentiful.
        const int faixa = static_cast<int>(s.Inteiro(1, 100));
        // Draws 1 to 8 mean no stock, 9 to 18 a quantity from 1 to 9, and 19 to 100 a quantity
        // from 10 to 5000.
        const qint64 quantidade = faixa <= 8 ? 0 : faixa <= 18 ? s.Inteiro(1, 9) : s.Inteiro(10, 5000);
        estoque.Adiciona({V(id), V(quantidade)});
        // The code joins the list together with its entries in the five maps, so later steps can
        // look up any listed product without falling back to a default value.
        c.produtos.append(id);
        c.fabricanteDoProduto.insert(id, fabricante);
        c.grupoDoProduto.insert(id, grupo);
        c.precoDoProduto.insert(id, venda);
        c.precoMinimoDoProduto.insert(id, minimo);
        c.ferirMinimoDoProduto.insert(id, ferir);
    }
}

// Tax-substitution rates for a third of the products in every state the customers are in.
void GeraSubstituicaoTributaria(ContextoGeracao& c) {
    // The state column is what FiltroUsuario tests, so a representative gets only rows for states
    // of active customers.
    Tabela& st = c.Nova("PRODUTOS_ST",
                        {Txt("PRODUTO_ID", 10), Txt("UF", 2), Num("ICMS"), Num("ICMS_INTERNO"),
                         Num("IVA_EXTERNO"), Num("IVA_INTERNO"), Num("REDUTOR_EXTERNO"),
                         Num("REDUTOR_EXTERNO_ICMS"), Num("REDUTOR_INTERNO"), Num("REDUTOR_INTERNO_ICMS")});
    // Takes positions 0, 3, 6 and so on, with one row per state: 10 products give 4 of them and 32
    // rows.
    for (qsizetype i = 0; i < c.produtos.size(); i += 3)
        for (const QString& uf : c.ufsClientes) {
            // SP and MG use 18 percent as the internal rate; the other states in the list use 17.
            const double interno = uf == QLatin1String("SP") || uf == QLatin1String("MG") ? 18.0 : 17.0;
            // The random rates are drawn in column order for each product and state, so the list
            // of states also affects how far the sequence advances.
            st.Adiciona({V(c.produtos.at(i)), V(uf), V(12.0), V(interno), V(c.sorteio.Valor(25, 45)),
                         V(c.sorteio.Valor(20, 40)), V(0.0), V(0.0), V(c.sorteio.Chance(20) ? 10.0 : 0.0),
                         V(0.0)});
        }
}

} // namespace

// The order is required: products index into the category, group and manufacturer lists, and the
// tax rows go over the finished product list. The names are passed along separately because the
// context keeps only the codes.
void GeraCatalogo(ContextoGeracao& contexto) {
    QStringList nomesFabricantes;
    GeraCategoriasGrupos(contexto);
    GeraFabricantes(contexto, nomesFabricantes);
    GeraProdutos(contexto, nomesFabricantes);
    GeraSubstituicaoTributaria(contexto);
}

} // namespace orvik::devserver
