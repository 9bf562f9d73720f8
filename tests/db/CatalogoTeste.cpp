/*
 * Turns a Firebird database's system tables into short texts that a test can compare with a
 * literal. The column queries share one SELECT template, and descreve reads its result by
 * position, so the two must change together. Coluna and Colunas use that pair, Indice and
 * TabelasEVisoes run queries of their own, and Retrato joins them with its own view, index and
 * domain queries into one sorted list. Two databases with the same schema can then be compared by
 * comparing two lists. Executa is the part that runs whatever statement the test hands it.
 */
#include "db/CatalogoTeste.h"

#include "support/LinhasConsulta.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace orvik::testes::Catalogo {

namespace {

// %1 takes the table and %2 an optional further condition, left empty to get the whole table. The
// row positions are 0 name, 1 type, 2 subtype, 3 precision, 4 scale, 5 length in characters and 6
// null flag. TRIM removes the blank padding of system names.
const QString DescricaoColunas =
    QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SUB_TYPE, 0), "
                   "F.RDB$FIELD_PRECISION, "
                   " F.RDB$FIELD_SCALE, F.RDB$CHARACTER_LENGTH, COALESCE(RF.RDB$NULL_FLAG, 0) "
                   "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                   "WHERE RF.RDB$RELATION_NAME = '%1' %2 ORDER BY RF.RDB$FIELD_POSITION");

QString descreve(const QVariantList& linha) {
    const int tipo = linha.at(1).toInt();
    QString texto;
    // Firebird keeps a NUMERIC as a scaled integer, marked by subtype 1 and a negative scale.
    // Precision 10 with scale -2 gives "NUMERIC(10,2)", and scale 0 gives "NUMERIC(10)". Without
    // the subtype the same codes fall through to the plain integer names below.
    if ((tipo == 7 || tipo == 8 || tipo == 16) && linha.at(2).toInt() == 1) {
        const int escala = -linha.at(4).toInt();
        texto = QStringLiteral("NUMERIC(%1").arg(linha.at(3).toInt()) +
                (escala ? QStringLiteral(",%1)").arg(escala) : QStringLiteral(")"));
    } else if (tipo == 37) {
        texto = QStringLiteral("VARCHAR(%1)").arg(linha.at(5).toInt());
    } else {
        static const QMap<int, QString> nomes = {{7, QStringLiteral("SMALLINT")},
                                                 {8, QStringLiteral("INTEGER")},
                                                 {12, QStringLiteral("DATE")},
                                                 {16, QStringLiteral("BIGINT")},
                                                 {35, QStringLiteral("TIMESTAMP")}};
        // A type outside the map is shown by its number, as in "tipo 14", so a failed comparison
        // still tells what was found.
        texto = nomes.value(tipo, QStringLiteral("tipo %1").arg(tipo));
    }
    return linha.at(6).toInt() ? texto + QStringLiteral(" NOT NULL") : texto;
}

} // namespace

void Executa(const QSqlDatabase& banco, const QString& sql) {
    QSqlQuery comando(banco);
    // A failed statement is recorded with its SQL and the database's message, but the calling test
    // goes on to its next line.
    EXPECT_TRUE(comando.exec(sql)) << sql.toStdString() << ": " << comando.lastError().text().toStdString();
}

QStringList Texto(const QSqlDatabase& banco, const QString& sql) {
    QStringList texto;
    for (const auto& linha : Linhas(banco, sql)) {
        QStringList campos;
        // Null is tested first because a null QVariant would turn into an empty text, and the
        // result could not tell the two apart.
        for (const QVariant& valor : linha)
            campos.append(valor.isNull()                           ? QStringLiteral("NULL")
                          : valor.typeId() == QMetaType::QDateTime ? valor.toDateTime().toString(Qt::ISODate)
                                                                   : valor.toString());
        texto.append(campos.join(QLatin1Char('|')));
    }
    return texto;
}

QString Coluna(const QSqlDatabase& banco, const QString& tabela, const QString& coluna) {
    // The two-argument arg() fills both places in one pass, so a "%1" inside an inserted text
    // would not be replaced again.
    const auto linhas = Linhas(
        banco, DescricaoColunas.arg(tabela, QStringLiteral("AND RF.RDB$FIELD_NAME = '%1'").arg(coluna)));
    return linhas.isEmpty() ? QString() : descreve(linhas.constFirst());
}

QStringList Colunas(const QSqlDatabase& banco, const QString& tabela) {
    QStringList colunas;
    // Rows come in column position order, so a test can rely on an index in this list, such as
    // at(2) for the third column.
    for (const auto& linha : Linhas(banco, DescricaoColunas.arg(tabela, QString())))
        colunas.append(linha.at(0).toString() + QLatin1Char(' ') + descreve(linha));
    return colunas;
}

QString Indice(const QSqlDatabase& banco, const QString& nome) {
    const auto linhas =
        Linhas(banco, QStringLiteral("SELECT TRIM(I.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME) "
                                     "FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON "
                                     "S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$INDEX_NAME = "
                                     "'%1' ORDER BY S.RDB$FIELD_POSITION")
                          .arg(nome));
    // A missing index gives no rows, and constFirst() below needs at least one. With rows, each
    // segment repeats the relation name, so the first row is enough for it.
    if (linhas.isEmpty())
        return QString();
    QStringList colunas;
    for (const auto& linha : linhas)
        colunas.append(linha.at(1).toString());
    return linhas.constFirst().at(0).toString() + QStringLiteral(" (") + colunas.join(QLatin1Char(',')) +
           QLatin1Char(')');
}

QStringList TabelasEVisoes(const QSqlDatabase& banco) {
    QStringList nomes;
    // Firebird lists views in RDB$RELATIONS beside the tables, so one query gives both.
    for (const auto& linha :
         Linhas(banco, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                                      "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1")))
        nomes.append(linha.at(0).toString());
    return nomes;
}

QStringList Retrato(const QSqlDatabase& banco) {
    QStringList retrato;
    for (const QString& tabela : TabelasEVisoes(banco))
        for (const QString& coluna : Colunas(banco, tabela))
            retrato.append(tabela + QLatin1Char(' ') + coluna);
    for (const auto& linha :
         Linhas(banco, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME), RDB$UNIQUE_FLAG FROM "
                                      "RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        retrato.append(QStringLiteral("indice ") + linha.at(0).toString() + QLatin1Char(' ') +
                       Indice(banco, linha.at(0).toString()) + QLatin1Char(' ') + linha.at(1).toString());
    for (const auto& linha :
         Linhas(banco, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), RDB$VIEW_SOURCE FROM "
                                      "RDB$RELATIONS WHERE RDB$VIEW_BLR IS NOT NULL AND "
                                      "COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        retrato.append(QStringLiteral("visao ") + linha.at(0).toString() + QLatin1Char(' ') +
                       linha.at(1).toString());
    // The prefixes leave out system domains and the RDB$ ones that Firebird generates for columns
    // declared with a plain type. Their generated numbers can differ between two databases whose
    // schemas are otherwise the same.
    for (const auto& linha :
         Linhas(banco, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME), RDB$FIELD_TYPE, "
                                      "RDB$NULL_FLAG, RDB$DEFAULT_SOURCE, RDB$VALIDATION_SOURCE "
                                      "FROM RDB$FIELDS WHERE RDB$FIELD_NAME NOT STARTING 'RDB$' "
                                      "AND RDB$FIELD_NAME NOT STARTING 'MON$' "
                                      "AND RDB$FIELD_NAME NOT STARTING 'SEC$'")))
        retrato.append(QStringLiteral("dominio ") + linha.at(0).toString() + QLatin1Char(' ') +
                       linha.at(1).toString() + QLatin1Char(' ') + linha.at(2).toString() + QLatin1Char(' ') +
                       linha.at(3).toString() + QLatin1Char(' ') + linha.at(4).toString());
    // The index, view and domain queries have no ORDER BY, so without this sort the engine's row
    // order could make equal schemas look different.
    retrato.sort();
    return retrato;
}

} // namespace orvik::testes::Catalogo
