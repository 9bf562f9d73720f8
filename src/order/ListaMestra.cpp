#include "order/ListaMestra.h"

#include "app/Falha.h"
#include "order/BancoMemoria.h"
#include "order/BloqueiosGerais.h"
#include "order/PesquisaProdutos.h"

#include <QSqlError>
#include <QSqlQuery>

namespace orvik {

namespace {

enum Coluna {
    cProdutoId, cNome, cCodigoBarra, cReferencia, cEstoq, cPrincipio, cFabricanteId, cEmbalagem, cPmc, cGrupo,
    cDescontoBloqueado, cNomeFabricante, cNomeCategoria, cImagem, cTributacao, cBloqueado, cPromocionalBloqueado,
    cMultiplo, cLimite, cFornecedor, cEstoqueNovo, cProdutoIdSt, cIvaInterno, cRedutorInterno, cRedutorInternoIcms,
    cIvaExterno, cRedutorExterno, cRedutorExternoIcms, cIcms, cIcmsInterno
};

QString ConsultaMestra(const CargaListaMestra& carga) {
    QString sql = QStringLiteral(
        "SELECT A.PRODUTO_ID, A.NOME_PRODUTO, A.CODIGO_BARRA, A.REFERENCIA, C.QUANTIDADE, A.PRINCIPIO_ATIVO, "
        "A.FABRICANTE_ID, A.EMBALAGEM_PADRAO, A.PMC, A.GRUPO_ID, A.DESCONTO_BLOQUEADO, A.NOME_FABRICANTE, "
        "E.NOME_CATEGORIA, A.IMAGEM, A.TRIBUTACAO, A.BLOQUEADO, A.PROMOCIONAL_BLOQUEADO, A.MULTIPLO_VENDA, "
        "A.QUANTIDADE_LIMITE_VENDA, A.FORNECEDOR_ID, "
        "CASE WHEN EN.DATA_HORA_ATUALIZACAO >= :novo_desde THEN 1 ELSE 0 END, "
        "ST.PRODUTO_ID, ST.IVA_INTERNO, ST.REDUTOR_INTERNO, ST.REDUTOR_INTERNO_ICMS, ST.IVA_EXTERNO, "
        "ST.REDUTOR_EXTERNO, ST.REDUTOR_EXTERNO_ICMS, ST.ICMS, ST.ICMS_INTERNO "
        "FROM PRODUTOS A "
        "JOIN ESTOQUE C ON C.PRODUTO_ID = A.PRODUTO_ID "
        "JOIN CATEGORIA E ON E.CATEGORIA_ID = A.CATEGORIA_ID "
        "LEFT JOIN ESTOQUE_NOVO EN ON EN.PRODUTO_ID = A.PRODUTO_ID "
        "LEFT JOIN PRODUTOS_ST ST ON ST.PRODUTO_ID = A.PRODUTO_ID AND ST.UF = :uf "
        "WHERE NOT EXISTS (SELECT 1 FROM PRODUTOS_BLO_CLIENTE AA "
        "WHERE AA.PRODUTO_ID = A.PRODUTO_ID AND AA.CLIENTE_ID = :cliente)");
    if (!carga.promocaoBanner.isEmpty())
        sql += QStringLiteral(" AND C.QUANTIDADE > 0 AND EXISTS (SELECT 1 FROM TABELA_PROMOCIONAL_ITEM PI "
                              "WHERE PI.PRODUTO_ID = A.PRODUTO_ID AND PI.TABELA_ID = :banner "
                              "AND PI.TIPO_PRECO = :tipo_preco)");
    if (carga.apenasPedido)
        sql += QStringLiteral(" AND A.QUANTIDADE > 0");
    return sql;
}

double Numero(const QSqlQuery& consulta, int coluna) {
    return consulta.value(coluna).toDouble();
}

QString Texto(const QSqlQuery& consulta, int coluna) {
    return consulta.value(coluna).toString();
}

} // namespace

void CarregaListaMestra(const QSqlDatabase& banco, const ContextoPesquisa& contexto, const QDateTime& agora,
                        const CargaListaMestra& carga, BancoMemoria& memoria, std::vector<LinhaProduto>& linhas) {
    const ClientePedido& cliente = contexto.cliente;
    const BloqueiosGerais bloqueios = BloqueiosGerais::Carrega(banco, cliente);
    const bool estoqueNumerico = contexto.ver_estoque == QLatin1String("S");

    memoria.Executa("DROP TABLE IF EXISTS PRODUTOS;"
                    "CREATE TABLE PRODUTOS (IDX INTEGER PRIMARY KEY, PRODUTO_ID TEXT, NOME_PRODUTO TEXT, TEXTO_BUSCA TEXT, "
                    "CODIGO_BARRA TEXT, REFERENCIA TEXT, PRINCIPIO_ATIVO TEXT, NOME_FABRICANTE TEXT, "
                    "NOME_CATEGORIA TEXT, FABRICANTE_ID TEXT, ESTOQ REAL, ESTOQUE_NOVO TEXT, PRODUTO_ID_ST TEXT);");
    ComandoMemoria insere = memoria.Prepara(QStringLiteral("INSERT INTO PRODUTOS VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"));

    QSqlQuery consulta(banco);
    consulta.setForwardOnly(true);
    consulta.prepare(ConsultaMestra(carga));
    consulta.bindValue(QStringLiteral(":novo_desde"), agora.addDays(-2));
    consulta.bindValue(QStringLiteral(":uf"), cliente.UF);
    consulta.bindValue(QStringLiteral(":cliente"), cliente.CLIENTE_ID);
    if (!carga.promocaoBanner.isEmpty()) {
        consulta.bindValue(QStringLiteral(":banner"), carga.promocaoBanner);
        consulta.bindValue(QStringLiteral(":tipo_preco"), cliente.TIPO_PRECO);
    }
    if (!consulta.exec())
        throw Falha(QStringLiteral("Erro ao carregar os produtos: %1").arg(consulta.lastError().text()));

    linhas.clear();
    memoria.Executa("BEGIN");
    while (consulta.next()) {
        LinhaProduto l;
        l.PRODUTO_ID = Texto(consulta, cProdutoId);
        l.FABRICANTE_ID = Texto(consulta, cFabricanteId);
        l.GRUPO_ID = Texto(consulta, cGrupo);
        if (!bloqueios.Liberado(l.FABRICANTE_ID, Texto(consulta, cFornecedor), l.GRUPO_ID, l.PRODUTO_ID))
            continue;
        l.NOME_PRODUTO = Texto(consulta, cNome).left(100);
        l.CODIGO_BARRA = Texto(consulta, cCodigoBarra);
        l.REFERENCIA = Texto(consulta, cReferencia);
        const QVariant estoque = consulta.value(cEstoq);
        if (!estoque.isNull())
            l.ESTOQ = estoque.toDouble();
        l.PRINCIPIO_ATIVO = Texto(consulta, cPrincipio);
        l.EMBALAGEM_PADRAO = Texto(consulta, cEmbalagem);
        l.PMC = Numero(consulta, cPmc);
        l.DESCONTO_BLOQUEADO = Numero(consulta, cDescontoBloqueado);
        l.NOME_FABRICANTE = Texto(consulta, cNomeFabricante);
        l.NOME_CATEGORIA = Texto(consulta, cNomeCategoria);
        l.IMAGEM = Texto(consulta, cImagem);
        l.TRIBUTACAO = Texto(consulta, cTributacao);
        l.BLOQUEADO = Texto(consulta, cBloqueado);
        l.PROMOCIONAL_BLOQUEADO = Texto(consulta, cPromocionalBloqueado);
        l.MULTIPLO_VENDA = Numero(consulta, cMultiplo);
        l.QUANTIDADE_LIMITE_VENDA = Numero(consulta, cLimite);
        l.PRODUTO_ID_ST = Texto(consulta, cProdutoIdSt);
        l.IVA_INTERNO = Numero(consulta, cIvaInterno);
        l.REDUTOR_INTERNO = Numero(consulta, cRedutorInterno);
        l.REDUTOR_INTERNO_ICMS = Numero(consulta, cRedutorInternoIcms);
        l.IVA_EXTERNO = Numero(consulta, cIvaExterno);
        l.REDUTOR_EXTERNO = Numero(consulta, cRedutorExterno);
        l.REDUTOR_EXTERNO_ICMS = Numero(consulta, cRedutorExternoIcms);
        l.ICMS = Numero(consulta, cIcms);
        l.ICMS_INTERNO = Numero(consulta, cIcmsInterno);
        if (estoqueNumerico)
            l.ESTOQUE = estoque.isNull() ? QString() : QString::number(estoque.toLongLong());
        else
            l.ESTOQUE = l.ESTOQ.value_or(0) > 0 ? QStringLiteral("SIM") : QStringLiteral("NAO");

        insere.Reinicia();
        insere.Liga(1, qint64(linhas.size()));
        insere.Liga(2, l.PRODUTO_ID);
        insere.Liga(3, l.NOME_PRODUTO);
        insere.Liga(4, l.NOME_PRODUTO + l.NOME_FABRICANTE + l.PRINCIPIO_ATIVO + l.REFERENCIA);
        insere.Liga(5, l.CODIGO_BARRA);
        insere.Liga(6, l.REFERENCIA);
        insere.Liga(7, l.PRINCIPIO_ATIVO);
        insere.Liga(8, l.NOME_FABRICANTE);
        insere.Liga(9, l.NOME_CATEGORIA);
        insere.Liga(10, l.FABRICANTE_ID);
        insere.Liga(11, l.ESTOQ);
        insere.Liga(12, consulta.value(cEstoqueNovo).toInt() == 1 ? QStringLiteral("S") : QStringLiteral("N"));
        insere.Liga(13, l.PRODUTO_ID_ST);
        insere.Proxima();
        linhas.push_back(std::move(l));
    }
    memoria.Executa("COMMIT; CREATE UNIQUE INDEX PRODUTOS_ID ON PRODUTOS (PRODUTO_ID);");
}

} // namespace orvik
