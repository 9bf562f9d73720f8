#include "order/FontesPreco.h"

#include "app/Falha.h"
#include "order/Arredondamento.h"
#include "order/BancoMemoria.h"
#include "order/PesquisaProdutos.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace orvik {

namespace {

// The two cascading commercial discounts as one percentage.
double DescontoCombinado(double desconto1, double desconto2) {
    return 100.0 - (100.0 - desconto1) * (1.0 - desconto2 / 100.0);
}

double Liquido(double preco, double desconto) {
    return Arredonda2(preco - preco * desconto / 100.0);
}

QSqlQuery Executa(const QSqlDatabase& banco, const QString& sql, const QVariantHash& parametros,
                  const char* oQue) {
    QSqlQuery consulta(banco);
    consulta.setForwardOnly(true);
    consulta.prepare(sql);
    for (auto p = parametros.cbegin(); p != parametros.cend(); ++p)
        consulta.bindValue(p.key(), p.value());
    if (!consulta.exec())
        throw Falha(QStringLiteral("Erro ao carregar %1: %2").arg(QLatin1String(oQue), consulta.lastError().text()));
    return consulta;
}

const char* kFiltroPedido = " AND EXISTS (SELECT 1 FROM PRODUTOS P WHERE P.PRODUTO_ID = I.PRODUTO_ID "
                            "AND P.QUANTIDADE > 0)";

void CarregaItensTabela(const QSqlDatabase& banco, const ContextoPesquisa& contexto, bool apenasPedido,
                        BancoMemoria& memoria) {
    QString sql = QStringLiteral(
        "SELECT I.PRODUTO_ID, I.TABELA_ID, I.PRECO, I.PRECO_MINIMO, I.PRAZO, G.PRAZO, I.DESCONTO1, I.DESCONTO2, "
        "I.DESCONTO3 FROM TABELA_PRECO_ITEM I "
        "JOIN PRODUTOS A ON A.PRODUTO_ID = I.PRODUTO_ID "
        "LEFT JOIN GRUPO_PRODUTO_PRAZO G ON G.GRUPO_ID = A.GRUPO_ID AND G.TABELA_ID = I.TABELA_ID "
        "WHERE I.TABELA_ID = :tabela AND I.TIPO_PRECO = :tipo_preco");
    if (apenasPedido)
        sql += QLatin1String(kFiltroPedido);
    QSqlQuery consulta = Executa(banco, sql,
                                 {{QStringLiteral(":tabela"), contexto.tabela.TABELA_ID},
                                  {QStringLiteral(":tipo_preco"), contexto.cliente.TIPO_PRECO}},
                                 "a tabela de preços");

    memoria.Executa("CREATE TABLE ITENS_TABELA (PRODUTO_ID TEXT PRIMARY KEY, TABELA_ID TEXT, PRECO_TABELA REAL, "
                    "PRECO_MINIMO_TABELA REAL, PRAZO_TABELA REAL, DESCONTO_TABELA REAL, PRECO_LIQUIDO_TABELA REAL, "
                    "DESCONTO3_TABELA REAL, LIQUIDO_COMPARACAO REAL)");
    ComandoMemoria insere =
        memoria.Prepara(QStringLiteral("INSERT OR REPLACE INTO ITENS_TABELA VALUES (?,?,?,?,?,?,?,?,?)"));
    while (consulta.next()) {
        const double preco = consulta.value(2).toDouble();
        const QVariant minimoLido = consulta.value(3);
        const double minimo = minimoLido.isNull() ? 0.01 : minimoLido.toDouble();
        const double prazoGrupo = consulta.value(5).toDouble();
        const double desconto = DescontoCombinado(consulta.value(6).toDouble(), consulta.value(7).toDouble());
        insere.Reinicia();
        insere.Liga(1, consulta.value(0).toString());
        insere.Liga(2, consulta.value(1).toString());
        insere.Liga(3, preco);
        insere.Liga(4, minimo);
        insere.Liga(5, prazoGrupo > 0 ? prazoGrupo : consulta.value(4).toDouble());
        insere.Liga(6, Arredonda2(desconto));
        insere.Liga(7, std::max(Liquido(preco, Arredonda2(desconto)), minimo));
        insere.Liga(8, consulta.value(8).toDouble());
        insere.Liga(9, std::max(Liquido(preco, Arredonda4(desconto)), minimo));
        insere.Proxima();
    }
}

QString ConsultaPromocoes(const ContextoPesquisa& contexto, bool apenasPedido) {
    QString sql = QStringLiteral(
        "SELECT I.PRODUTO_ID, I.TABELA_ID, B.TIPO, I.BRINDE, I.PRAZO, I.QUANTIDADE, I.QUANTIDADE_MAXIMA, I.PRECO, "
        "I.PRECO_MINIMO, I.DESCONTO1, I.DESCONTO2, I.DESCONTO3 "
        "FROM TABELA_PROMOCIONAL_ITEM I JOIN TABELA_PROMOCIONAL B ON B.TABELA_ID = I.TABELA_ID "
        "WHERE B.TIPO IN ('A', 'F') AND B.DATA_INICIAL <= :data_inicial AND B.DATA_FINAL >= :data_final "
        "AND I.TIPO_PRECO = :tipo_preco AND ("
        "(NOT EXISTS (SELECT 1 FROM TABELA_PROMOCIONAL_CLIENTE X WHERE X.TABELA_ID = B.TABELA_ID "
        "AND X.BLOQUEADO = 'N') "
        "AND NOT EXISTS (SELECT 1 FROM TABELA_PROMOCIONAL_CLIENTE Y WHERE Y.TABELA_ID = B.TABELA_ID "
        "AND Y.CLIENTE_ID = :cliente AND Y.BLOQUEADO = 'S')) "
        "OR EXISTS (SELECT 1 FROM TABELA_PROMOCIONAL_CLIENTE Z WHERE Z.TABELA_ID = B.TABELA_ID "
        "AND Z.CLIENTE_ID = :cliente AND Z.BLOQUEADO = 'N'))");
    if (contexto.vinculo_prom_tabela == QLatin1String("S"))
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM TABELA_PROMOCIONAL_TABELA T "
                              "WHERE T.TABELA_PROMOCIONAL_ID = B.TABELA_ID AND T.TABELA_ID = :tabela)");
    if (contexto.vinculo_prom_tabela_tipo == QLatin1String("S"))
        sql += QStringLiteral(" AND B.CONDICAO_PGTO = :condicao");
    if (apenasPedido)
        sql += QLatin1String(kFiltroPedido);
    return sql;
}

void CarregaItensPromocionais(const QSqlDatabase& banco, const ContextoPesquisa& contexto,
                              const CargaFontesPreco& carga, BancoMemoria& memoria) {
    QVariantHash parametros{
        {QStringLiteral(":data_inicial"), contexto.hoje.addDays(contexto.DIF_DATA_INICIAL_PROMO)},
        {QStringLiteral(":data_final"), contexto.hoje.addDays(contexto.DIF_DATA_FINAL_PROMO)},
        {QStringLiteral(":tipo_preco"), contexto.cliente.TIPO_PRECO},
        {QStringLiteral(":cliente"), contexto.cliente.CLIENTE_ID}};
    if (contexto.vinculo_prom_tabela == QLatin1String("S"))
        parametros.insert(QStringLiteral(":tabela"), contexto.tabela.TABELA_ID);
    if (contexto.vinculo_prom_tabela_tipo == QLatin1String("S"))
        parametros.insert(QStringLiteral(":condicao"), contexto.tabela.CONDICAO_PGTO);
    QSqlQuery consulta =
        Executa(banco, ConsultaPromocoes(contexto, carga.apenasPedido), parametros, "as promoções");

    memoria.Executa("CREATE TABLE ITENS_PROMO (PRODUTO_ID TEXT, TABELA_ID TEXT, TIPO TEXT, BRINDE TEXT, "
                    "PRAZO_PROMO REAL, QUANTIDADE REAL, QUANTIDADE_MAXIMA REAL, PRECO_PROMO REAL, "
                    "PRECO_MINIMO_PROMO REAL, DESCONTO3_PROMO REAL, DESCONTO_PROMO REAL, LIQUIDO REAL, "
                    "LIQUIDO_PISO REAL, LIQUIDO_COMPARACAO REAL)");
    ComandoMemoria insere =
        memoria.Prepara(QStringLiteral("INSERT INTO ITENS_PROMO VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    while (consulta.next()) {
        const QString tabelaId = consulta.value(1).toString();
        const QString tipo = consulta.value(2).toString().trimmed();
        if (tipo == QLatin1String("F") && carga.combosIndisponiveis.contains(tabelaId))
            continue;
        const double preco = consulta.value(7).toDouble();
        const QVariant minimoLido = consulta.value(8);
        const double piso = minimoLido.isNull() ? -1e300 : minimoLido.toDouble();
        const double desconto = DescontoCombinado(consulta.value(9).toDouble(), consulta.value(10).toDouble());
        const double liquido = Liquido(preco, Arredonda2(desconto));
        insere.Reinicia();
        insere.Liga(1, consulta.value(0).toString());
        insere.Liga(2, tabelaId);
        insere.Liga(3, tipo);
        insere.Liga(4, consulta.value(3).toString());
        insere.Liga(5, consulta.value(4).toDouble());
        insere.Liga(6, consulta.value(5).toDouble());
        insere.Liga(7, consulta.value(6).toDouble());
        insere.Liga(8, preco);
        insere.Liga(9, minimoLido.isNull() ? 0.0 : piso);
        insere.Liga(10, consulta.value(11).toDouble());
        insere.Liga(11, Arredonda2(desconto));
        insere.Liga(12, liquido);
        insere.Liga(13, std::max(liquido, piso));
        insere.Liga(14, std::max(Liquido(preco, Arredonda4(desconto)), piso));
        insere.Proxima();
    }
}

// The applicable range: at least its minimum and, when it has one, at most its maximum; a product outside
// the open order counts as one unit.
constexpr const char* kVisoes = R"SQL(
CREATE TABLE PEDIDO_ABERTO (PRODUTO_ID TEXT PRIMARY KEY, QUANTIDADE INTEGER, TABELA_PROMOCIONAL_ID TEXT,
                            DATA_HORA_ALTERACAO TEXT);
CREATE INDEX ITENS_PROMO_PRODUTO ON ITENS_PROMO (PRODUTO_ID);
CREATE VIEW FAIXAS_APLICAVEIS AS
  SELECT I.* FROM ITENS_PROMO I LEFT JOIN PEDIDO_ABERTO Q ON Q.PRODUTO_ID = I.PRODUTO_ID
  WHERE I.QUANTIDADE <= COALESCE(Q.QUANTIDADE, 1)
    AND (I.QUANTIDADE_MAXIMA = 0 OR I.QUANTIDADE_MAXIMA >= COALESCE(Q.QUANTIDADE, 1));
CREATE VIEW PROMOCAOCOMBO AS
  SELECT PRODUTO_ID, TABELA_ID, BRINDE, PRAZO_PROMO, QUANTIDADE, QUANTIDADE_MAXIMA, PRECO_PROMO,
         PRECO_MINIMO_PROMO, DESCONTO3_PROMO, DESCONTO_PROMO, MIN(LIQUIDO) AS PRECO_LIQUIDO_PROMO
  FROM FAIXAS_APLICAVEIS WHERE TIPO = 'F' GROUP BY PRODUTO_ID;
CREATE VIEW PROMOCAO AS
  SELECT PRODUTO_ID, TABELA_ID, BRINDE, PRAZO_PROMO, QUANTIDADE, QUANTIDADE_MAXIMA, PRECO_PROMO,
         PRECO_MINIMO_PROMO, DESCONTO3_PROMO, DESCONTO_PROMO, MIN(LIQUIDO_PISO) AS PRECO_LIQUIDO_PROMO
  FROM FAIXAS_APLICAVEIS WHERE TIPO = 'A' GROUP BY PRODUTO_ID;
CREATE VIEW TABELA AS
  SELECT T.*, Q.QUANTIDADE FROM ITENS_TABELA T LEFT JOIN PEDIDO_ABERTO Q ON Q.PRODUTO_ID = T.PRODUTO_ID;
CREATE TABLE EXISTE_PROMO_COMBO AS SELECT DISTINCT PRODUTO_ID, 'S' AS COMBO FROM ITENS_PROMO WHERE TIPO = 'F';
CREATE TABLE EXISTE_PROMO AS
  SELECT DISTINCT I.PRODUTO_ID, 'S' AS PROMOCAO FROM ITENS_PROMO I
  JOIN ITENS_TABELA T ON T.PRODUTO_ID = I.PRODUTO_ID
  WHERE I.TIPO = 'A' AND I.LIQUIDO_COMPARACAO < T.LIQUIDO_COMPARACAO;
CREATE UNIQUE INDEX EXISTE_PROMO_COMBO_ID ON EXISTE_PROMO_COMBO (PRODUTO_ID);
CREATE UNIQUE INDEX EXISTE_PROMO_ID ON EXISTE_PROMO (PRODUTO_ID);
)SQL";

} // namespace

void CarregaFontesPreco(const QSqlDatabase& banco, const ContextoPesquisa& contexto, const CargaFontesPreco& carga,
                        BancoMemoria& memoria) {
    memoria.Executa("DROP VIEW IF EXISTS TABELA; DROP VIEW IF EXISTS PROMOCAO; DROP VIEW IF EXISTS PROMOCAOCOMBO;"
                    "DROP VIEW IF EXISTS FAIXAS_APLICAVEIS; DROP TABLE IF EXISTS EXISTE_PROMO;"
                    "DROP TABLE IF EXISTS EXISTE_PROMO_COMBO; DROP TABLE IF EXISTS PEDIDO_ABERTO;"
                    "DROP TABLE IF EXISTS ITENS_PROMO; DROP TABLE IF EXISTS ITENS_TABELA; BEGIN");
    CarregaItensTabela(banco, contexto, carga.apenasPedido, memoria);
    CarregaItensPromocionais(banco, contexto, carga, memoria);
    memoria.Executa(kVisoes);
    memoria.Executa("COMMIT");
}

void CarregaPedidoAberto(const QSqlDatabase& banco, BancoMemoria& memoria) {
    QSqlQuery consulta = Executa(banco,
                                 QStringLiteral("SELECT PRODUTO_ID, QUANTIDADE, TABELA_PROMOCIONAL_ID, "
                                                "DATA_HORA_ALTERACAO FROM PRODUTOS WHERE QUANTIDADE IS NOT NULL"),
                                 {}, "o pedido aberto");
    memoria.Executa("BEGIN; DELETE FROM PEDIDO_ABERTO");
    ComandoMemoria insere = memoria.Prepara(QStringLiteral("INSERT INTO PEDIDO_ABERTO VALUES (?,?,?,?)"));
    while (consulta.next()) {
        insere.Reinicia();
        insere.Liga(1, consulta.value(0).toString());
        insere.Liga(2, consulta.value(1).toLongLong());
        insere.Liga(3, consulta.value(2).toString());
        insere.Liga(4, consulta.value(3).toDateTime().toString(Qt::ISODateWithMs));
        insere.Proxima();
    }
    memoria.Executa("COMMIT");
}

QSet<QString> IdsCitados(const QString& lista) {
    QSet<QString> ids;
    for (QString parte : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        parte = parte.trimmed();
        if (parte.size() >= 2 && parte.startsWith(QLatin1Char('\'')) && parte.endsWith(QLatin1Char('\'')))
            parte = parte.mid(1, parte.size() - 2);
        if (!parte.isEmpty())
            ids.insert(parte);
    }
    return ids;
}

} // namespace orvik
