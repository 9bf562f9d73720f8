/*
 * Brings a local database to the listed schema when its stored version differs from the program's.
 * Migrar empties the downloaded tables, drops keys and indexes, compares each listed column with
 * Firebird's system tables and alters what differs, then rebuilds constraints, domain and views
 * and fills gaps in the orders. The version is written last, so a run stopped earlier starts over
 * next time. Tenta is for steps that may fail, Executa for those whose failure ends the run.
 */
#include "db/Migracao.h"

#include "app/Falha.h"
#include "app/Mensageiro.h"
#include "db/InvalidacaoCatalogo.h"
#include "db/InvalidacaoPedidoAberto.h"
#include "db/MensagemBanco.h"
#include "db/ProgressoMigracao.h"
#include "db/TextosEsquema.h"
#include "db/TransacaoEscrita.h"
#include "db/TravaEscrita.h"
#include "platform/Relogio.h"

#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace orvik {

namespace {

// Reads a column's definition from the catalogue and writes its type and size the way the column list does,
// so that the comparison is plain text. A CASE of text literals alone would be CHAR and come back padded:
// one VARCHAR branch keeps every result as written.
const QString ConsultaDescricaoColuna = QStringLiteral(
    "SELECT TRIM(RF.RDB$FIELD_NAME) AS NOME, "
    " CASE F.RDB$FIELD_TYPE "
    "  WHEN 7 THEN CASE COALESCE(F.RDB$FIELD_SUB_TYPE, 0) WHEN 0 THEN 'SMALLINT' WHEN 1 THEN 'NUMERIC' WHEN "
    "2 THEN "
    "'DECIMAL' END "
    "  WHEN 8 THEN CASE COALESCE(F.RDB$FIELD_SUB_TYPE, 0) WHEN 0 THEN 'INTEGER' WHEN 1 THEN 'NUMERIC' WHEN 2 "
    "THEN "
    "'DECIMAL' END "
    "  WHEN 16 THEN CASE COALESCE(F.RDB$FIELD_SUB_TYPE, 0) WHEN 0 THEN 'BIGINT' WHEN 1 THEN 'NUMERIC' WHEN 2 "
    "THEN "
    "'DECIMAL' END "
    "  WHEN 9 THEN 'QUAD' WHEN 10 THEN 'FLOAT' WHEN 12 THEN 'DATE' WHEN 13 THEN 'TIME' WHEN 14 THEN 'CHAR' "
    "  WHEN 27 THEN 'DOUBLE' WHEN 35 THEN 'TIMESTAMP' WHEN 37 THEN 'VARCHAR' WHEN 40 THEN 'CSTRING' "
    "  WHEN 45 THEN 'BLOB_ID' WHEN 261 THEN 'BLOB SUB_TYPE ' ELSE CAST('' AS VARCHAR(20)) END AS TIPO, "
    " CASE "
    "  WHEN F.RDB$FIELD_TYPE IN (7, 8, 16) AND F.RDB$FIELD_SUB_TYPE = 1 THEN "
    "   '(' || F.RDB$FIELD_PRECISION || ',' || (-F.RDB$FIELD_SCALE) || ')' "
    "  WHEN F.RDB$FIELD_TYPE = 37 THEN '(' || (F.RDB$FIELD_LENGTH / COALESCE(CS.RDB$BYTES_PER_CHARACTER, 1)) "
    "|| ')' "
    "  WHEN F.RDB$FIELD_TYPE = 14 THEN '(' || (F.RDB$FIELD_LENGTH / COALESCE(CS.RDB$BYTES_PER_CHARACTER, 1)) "
    "|| ') ' "
    "  WHEN F.RDB$FIELD_TYPE = 40 THEN (F.RDB$FIELD_LENGTH / COALESCE(CS.RDB$BYTES_PER_CHARACTER, 1)) || ')' "
    "  WHEN F.RDB$FIELD_TYPE = 45 THEN 'BLOB_ID' "
    "  WHEN F.RDB$FIELD_TYPE = 261 THEN 'BLOB SUB_TYPE ' || F.RDB$FIELD_SUB_TYPE "
    "  ELSE CAST('' AS VARCHAR(40)) END AS TAMANHO, "
    " CASE WHEN RF.RDB$NULL_FLAG = 1 THEN 'NOT NULL' ELSE CAST('' AS VARCHAR(8)) END AS NULO "
    "FROM RDB$RELATION_FIELDS RF "
    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
    "LEFT JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
    "WHERE RF.RDB$RELATION_NAME = :TABELA AND RF.RDB$FIELD_NAME = :CAMPO AND COALESCE(RF.RDB$SYSTEM_FLAG, 0) "
    "= 0");

bool comecaComVw(const QString& nome) {
    return nome.startsWith(QLatin1String("VW"));
}

} // namespace

Migracao::Migracao(QSqlDatabase banco, Mensageiro& mensageiro, ProgressoMigracao& progresso,
                   QString versaoPrograma, const ListasEsquema& listas)
    : banco_(std::move(banco)), mensageiro_(mensageiro), progresso_(progresso),
      versaoPrograma_(std::move(versaoPrograma)), listas_(listas) {}

// Views come first because Firebird refuses to drop a column a view depends on, which ConverteTipo
// has to do. PRODUTOS comes last and is not simply deleted: it may hold the open order.
const QStringList& Migracao::TabelasLimpas() {
    static const QStringList tabelas = {
        QStringLiteral("VW_TABELA_PROMOCIONAL_BRINDE"),
        QStringLiteral("VW_TABELA_PROMOCIONAL"),
        QStringLiteral("BLOQUEIOS_GERAIS"),
        QStringLiteral("CATEGORIA"),
        QStringLiteral("CLIENTES"),
        QStringLiteral("DESC_ADICIONAL"),
        QStringLiteral("DESC_ADICIONAL_ITEM"),
        QStringLiteral("DESC_ADICIONAL_ITEM_BLOQUEIO"),
        QStringLiteral("ESTADOS"),
        QStringLiteral("ESTOQUE"),
        QStringLiteral("FABRICANTE"),
        QStringLiteral("GRUPO_PRODUTO"),
        QStringLiteral("GRUPO_PRODUTO_PRAZO"),
        QStringLiteral("PRODUTOS_BLO_CLIENTE"),
        QStringLiteral("PRODUTOS_ST"),
        QStringLiteral("TABELA_PRECO"),
        QStringLiteral("TABELA_PRECO_CLIENTE"),
        QStringLiteral("TABELA_PRECO_ITEM"),
        QStringLiteral("TABELA_PROMOCIONAL"),
        QStringLiteral("TABELA_PROMOCIONAL_CLIENTE"),
        QStringLiteral("TABELA_PROMOCIONAL_ITEM"),
        QStringLiteral("TABELA_PROMOCIONAL_ITEM_BRINDE"),
        QStringLiteral("TABELA_PROMOCIONAL_TABELA"),
        QStringLiteral("TITULOS"),
        QStringLiteral("VENDAS_PENDENTES"),
        QStringLiteral("PRODUTOS"),
    };
    return tabelas;
}

// Dropped by name in addition to the listed constraints. Names such as ESTOQUE_NOVO_IDX1 do not
// start with IDX, so EhIndice would not recognise them.
const QStringList& Migracao::IndicesAntigos() {
    static const QStringList indices = {QStringLiteral("ESTOQUE_NOVO_IDX1"), QStringLiteral("IDX_PRODUTOS"),
                                        QStringLiteral("IDX_TABELA_PROMOCIONAL_ITEM"),
                                        QStringLiteral("TABELA_PROMOCIONAL_ITEM_IDX1")};
    return indices;
}

// Returns true only when the passes ran to the end. False means either that the version already
// matched or that a Falha stopped the run, which the user has then been shown.
bool Migracao::Migrar() {
    comandosEnviados_ = 0;
    const auto& linhas = listas_.LinhasColunas();
    // The range counts blank lines too, since the position set below is a line number.
    progresso_.DefineFaixa(static_cast<int>(linhas.size()));
    progresso_.DefinePosicao(0);
    bool concluida = false;
    try {
        // The order matters: keys and indexes go before the columns they cover are altered, and
        // the X columns are read before the loop that looks them up.
        if (!VersaoAtualizada()) {
            LimpaTabelas();
            RemoveRestricoes();
            LeColunasX();
            for (qsizetype i = 0; i < linhas.size(); ++i) {
                QThread::msleep(1);
                if (!linhas.at(i))
                    continue;
                // Counted from 1 over all lines: with three lines and the second blank, the texts
                // read "1 de 3" and then "3 de 3".
                const int k = static_cast<int>(i + 1);
                progresso_.DefinePosicao(k);
                progresso_.MostraTexto(QStringLiteral("Atualizando ") + QString::number(k) +
                                       QStringLiteral(" de ") + QString::number(linhas.size()));
                progresso_.Repinta();
                AjustaColuna(*linhas.at(i));
            }
            // Constraints and views need their columns in place, and a primary key also needs them
            // NOT NULL, so these steps follow the whole column pass.
            CriaRestricoes();
            CriaDominio();
            CriaVisoes();
            ReparaPedidos();
            // The browser-emulation value of the original platform's web view has no counterpart here: the
            // embedded browser is Chromium, which needs no compatibility setting.
            GravaVersao();
            concluida = true;
        }
    } catch (const Falha& falha) {
        mensageiro_.ExibirErro(
            QStringLiteral("Tivemos um probleminha.\nEntre em contato com o suporte.\nErro: \n") +
            falha.Mensagem());
    }
    // Emptied, copied aside and rebuilt: whatever the order form kept is out of date.
    InvalidaPedidoAberto();
    // Both counts advance even after a skipped or stopped run, because statements that ran before
    // a failure may already be committed.
    InvalidaCatalogo();
    progresso_.DefinePosicao(0);
    return concluida;
}

// Plain text equality, not an ordering: a stored version newer than the program's also starts the
// migration. A missing state or an empty version counts as outdated.
bool Migracao::VersaoAtualizada() {
    ++comandosEnviados_;
    const auto estado = LeEstadoParametros(banco_);
    return estado && !estado->versao.isEmpty() && estado->versao == versaoPrograma_;
}

void Migracao::LimpaTabelas() {
    const QStringList& tabelas = TabelasLimpas();
    for (qsizetype i = 0; i < tabelas.size(); ++i) {
        const QString& nome = tabelas.at(i);
        progresso_.MostraTexto(QStringLiteral("Limpando ") + QString::number(i + 1) + QStringLiteral(" de ") +
                               QString::number(tabelas.size()) + QStringLiteral("!"));
        progresso_.Repinta();
        // Failures of the plain deletes and view drops are swallowed, as a new database has none
        // of these objects yet.
        if (nome == QLatin1String("PRODUTOS"))
            GuardaPedidoAberto();
        else if (comecaComVw(nome))
            Tenta(QStringLiteral("DROP VIEW ") + nome + QStringLiteral(";"));
        else
            Tenta(QStringLiteral("DELETE FROM ") + nome);
    }
}

// The open order lives in PRODUTOS, which is about to be emptied: its lines wait in PRODUTOS_TEMP until the
// data refresh brings the products back. PRODUTOS_TEMP is refilled only while PRODUTOS still holds the
// order, and in the same transaction that empties PRODUTOS: after a migration stopped past that point,
// PRODUTOS_TEMP holds the only copy and is left alone. Should neither copy succeed while an order is open
// (a database older than PRODUTOS_TEMP), the products are kept rather than the order lost.
void Migracao::GuardaPedidoAberto() {
    // Uses Envia instead of Tenta, whose Executa would take the write lock from inside the
    // transaction's work.
    const auto tenta = [this](const QString& sql) {
        try {
            Envia(sql, {});
            return true;
        } catch (const Falha&) {
            return false;
        }
    };
    // Envia does not count, so the deletes and copies below count together as this one; TemLinha
    // adds its own.
    ++comandosEnviados_;
    EscreveEmTransacao(banco_, [&] {
        // Also false when the query itself fails, for instance because PRODUTOS does not exist
        // yet. On this path PRODUTOS_TEMP is not touched, which keeps a copy left by a stopped
        // migration.
        if (!TemLinha(QStringLiteral("SELECT FIRST 1 PRODUTO_ID FROM PRODUTOS WHERE QUANTIDADE>0"))) {
            tenta(QStringLiteral("DELETE FROM PRODUTOS"));
            return QString();
        }
        // Clears the lines of an earlier order, which would otherwise mix with the ones copied
        // next.
        tenta(QStringLiteral("DELETE FROM PRODUTOS_TEMP"));
        // The second INSERT runs only if the first fails, and leaves out TABELA_PROMOCIONAL_ID for
        // databases without that column. A failed statement leaves no rows behind, so lines cannot
        // be copied twice.
        const bool guardado =
            tenta(QStringLiteral(
                "INSERT INTO PRODUTOS_TEMP (PRODUTO_ID,QUANTIDADE,BLOQUEADO, "
                "TABELA_PROMOCIONAL_ID,DATA_HORA_ALTERACAO)  SELECT PRODUTO_ID,QUANTIDADE,BLOQUEADO, "
                "TABELA_PROMOCIONAL_ID,DATA_HORA_ALTERACAO   FROM PRODUTOS WHERE QUANTIDADE>0 AND "
                "QUANTIDADE IS NOT NULL")) ||
            tenta(QStringLiteral(
                "INSERT INTO PRODUTOS_TEMP (PRODUTO_ID,QUANTIDADE,BLOQUEADO, DATA_HORA_ALTERACAO)  "
                "SELECT PRODUTO_ID,QUANTIDADE,BLOQUEADO, DATA_HORA_ALTERACAO   FROM PRODUTOS WHERE "
                "QUANTIDADE>0 AND QUANTIDADE IS NOT NULL"));
        // PRODUTOS is emptied only once a copy has succeeded. The text returned is empty when the
        // order is absent or copied, and filled when PRODUTOS must keep it.
        if (!guardado || !tenta(QStringLiteral("DELETE FROM PRODUTOS")))
            return QStringLiteral("pedido aberto mantido em PRODUTOS");
        return QString();
    });
}

// A line "PK_T|T|(A)" gives "ALTER TABLE T DROP CONSTRAINT PK_T". Names starting with neither IDX
// nor PK are passed over here and in CriaRestricoes alike. Dropping something that does not exist
// fails and is ignored.
void Migracao::RemoveRestricoes() {
    for (const RestricaoEsquema& restricao : listas_.Restricoes()) {
        if (restricao.EhIndice())
            Tenta(QStringLiteral("DROP INDEX ") + restricao.nome + QStringLiteral(" "));
        else if (restricao.EhChavePrimaria())
            Tenta(QStringLiteral("ALTER TABLE ") + restricao.tabela + QStringLiteral(" DROP CONSTRAINT ") +
                  restricao.nome);
    }
    for (const QString& indice : IndicesAntigos())
        Tenta(QStringLiteral("DROP INDEX ") + indice + QStringLiteral(" "));
}

// Works on one listed column. Type, size and null rule are compared in that order, and the first
// difference found decides which change is made.
void Migracao::AjustaColuna(const ColunaEsquema& c) {
    // Must come first: otherwise a missing new column would be added empty below while its values
    // stayed behind in the X column.
    if (TemColunaTemporaria(c))
        TerminaConversao(c);
    // The table starts with just this column; the following lines of the same table find it
    // existing and add theirs.
    if (!ExisteTabela(c.tabela))
        Executa(QStringLiteral("CREATE TABLE ") + c.tabela + QStringLiteral(" (") + c.coluna +
                QLatin1Char(' ') + c.tipo + c.tamanho + QLatin1Char(' ') + c.nulo + QStringLiteral(")"));
    // Sizes are compared in characters: a UTF8 VARCHAR stored with 160 bytes at 4 per character
    // reads "(40)" and equals a listed "(40)". A NUMERIC of precision 15 and scale -2 reads
    // "(15,2)".
    const auto atual = DescreveColuna(c.tabela, c.coluna);
    if (!atual)
        Executa(QStringLiteral("ALTER TABLE ") + c.tabela + QStringLiteral(" ADD ") + c.coluna +
                QLatin1Char(' ') + c.tipo + c.tamanho + QLatin1Char(' ') + c.nulo);
    else if (atual->tipo != c.tipo)
        ConverteTipo(c);
    else if (atual->tamanho != c.tamanho)
        Executa(QStringLiteral("ALTER TABLE ") + c.tabela + QStringLiteral(" ALTER ") + c.coluna +
                QStringLiteral(" TYPE ") + c.tipo + c.tamanho);
    else if (atual->nulo != c.nulo) {
        // Requiring values means filling the nulls first; lifting the rule needs no preparation
        // and may fail without stopping the run.
        if (c.nulo == QLatin1String("NOT NULL"))
            ExigePreenchida(c);
        else
            Tenta(QStringLiteral("ALTER TABLE ") + c.tabela + QStringLiteral(" ALTER ") + c.coluna +
                  QStringLiteral(" DROP NOT NULL"));
    }
}

// The old column is renamed X + name and the values it can give are copied into the new one. Copy and drop
// are tried independently: values the database cannot convert are lost, but the temporary column never
// stays behind to block the next conversion of the same column.
void Migracao::ConverteTipo(const ColunaEsquema& c) {
    // For column A of table T: A is renamed XA, a new A is added, A is set from XA, and XA is
    // dropped. A stop between these statements leaves XA behind for TerminaConversao.
    Executa(QStringLiteral("ALTER TABLE ") + c.tabela + QStringLiteral(" ALTER ") + c.coluna +
            QStringLiteral(" TO X") + c.coluna);
    // Added without its null rule, because existing rows have no value in it until the copy below.
    Executa(QStringLiteral("ALTER TABLE ") + c.tabela + QStringLiteral(" ADD ") + c.coluna +
            QLatin1Char(' ') + c.tipo + c.tamanho);
    Tenta(QStringLiteral("UPDATE ") + c.tabela + QStringLiteral(" SET ") + c.coluna + QStringLiteral(" = X") +
          c.coluna + QStringLiteral(" "));
    Tenta(QStringLiteral("ALTER TABLE ") + c.tabela + QStringLiteral(" DROP X") + c.coluna +
          QStringLiteral(" "));
    // Left until after the copy, so that only rows that received no value are filled with 0.
    if (c.nulo == QLatin1String("NOT NULL"))
        ExigePreenchida(c);
}

// A column X + name that the schema does not list is the old column of a conversion stopped before it was
// copied back and dropped: it may hold the only values of the column.
bool Migracao::TemColunaTemporaria(const ColunaEsquema& c) {
    // The key has the form LeColunasX stores, table and column joined by a dot: column A of T is
    // looked up as "T.XA".
    const QString temporaria = QStringLiteral("X") + c.coluna;
    if (!colunasX_.contains(c.tabela + u'.' + temporaria))
        return false;
    // If the schema lists both YZ and XYZ for a table, XYZ is a column in its own right and must
    // not be copied into YZ and dropped.
    for (const auto& linha : listas_.LinhasColunas())
        if (linha && linha->tabela == c.tabela && linha->coluna == temporaria)
            return false;
    return true;
}

// One query for all tables, so the column loop only searches a set. TRIM removes the padding of
// the catalogue's fixed-width names, without which no key would match. A failed query throws,
// since an empty set would hide conversions left unfinished.
void Migracao::LeColunasX() {
    ++comandosEnviados_;
    colunasX_.clear();
    QSqlQuery consulta(banco_);
    consulta.setForwardOnly(true);
    if (!consulta.exec(QStringLiteral(
            "SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE "
            "RDB$FIELD_NAME STARTING WITH 'X' AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        throw Falha(MensagemBanco(consulta.lastError()));
    while (consulta.next())
        colunasX_.insert(consulta.value(0).toString() + u'.' + consulta.value(1).toString());
}

// Finishes the stopped conversion as it would have ended; the usual pass then brings the column to its
// null rule.
void Migracao::TerminaConversao(const ColunaEsquema& c) {
    // The stop may have come right after the rename, in which case the new column is still
    // missing. If it came later, only the copy and the drop remain.
    if (!DescreveColuna(c.tabela, c.coluna))
        Executa(QStringLiteral("ALTER TABLE ") + c.tabela + QStringLiteral(" ADD ") + c.coluna +
                QLatin1Char(' ') + c.tipo + c.tamanho);
    Tenta(QStringLiteral("UPDATE ") + c.tabela + QStringLiteral(" SET ") + c.coluna + QStringLiteral(" = X") +
          c.coluna + QStringLiteral(" "));
    Tenta(QStringLiteral("ALTER TABLE ") + c.tabela + QStringLiteral(" DROP X") + c.coluna +
          QStringLiteral(" "));
}

// Nulls are replaced first, because rows still holding null would stand against the rule. A failed
// UPDATE ends the migration; a failed SET NOT NULL leaves the column nullable, to be tried again
// by a later run.
void Migracao::ExigePreenchida(const ColunaEsquema& c) {
    Executa(QStringLiteral("UPDATE ") + c.tabela + QStringLiteral(" SET ") + c.coluna +
            QStringLiteral("=0 WHERE ") + c.coluna + QStringLiteral(" IS NULL "));
    Tenta(QStringLiteral("ALTER TABLE ") + c.tabela + QStringLiteral(" ALTER ") + c.coluna +
          QStringLiteral(" SET NOT NULL"));
}

// A line "IDX_T|T|(A,B)" gives "CREATE INDEX IDX_T ON T (A,B)". A failure, such as duplicate keys
// in a table that was not emptied, leaves that constraint out and the run goes on.
void Migracao::CriaRestricoes() {
    for (const RestricaoEsquema& restricao : listas_.Restricoes()) {
        if (restricao.EhIndice())
            Tenta(QStringLiteral("CREATE INDEX ") + restricao.nome + QStringLiteral(" ON ") +
                  restricao.tabela + QLatin1Char(' ') + restricao.colunas + QLatin1Char(' '));
        else if (restricao.EhChavePrimaria())
            Tenta(QStringLiteral("ALTER TABLE ") + restricao.tabela + QStringLiteral(" ADD CONSTRAINT ") +
                  restricao.nome + QStringLiteral(" PRIMARY KEY ") + restricao.colunas + QLatin1Char(' '));
    }
}

// The drop fails unnoticed when the domain does not exist yet; the text is shown only if the
// creation succeeds.
void Migracao::CriaDominio() {
    Tenta(QStringLiteral("DROP DOMAIN T_BOOLEAN_INT;"));
    if (Tenta(TextosEsquema::CriaDominioBooleano()))
        progresso_.MostraTexto(QStringLiteral("Domain criado!"));
}

// Puts back the views LimpaTabelas dropped. The first may fail, but a failure of the second throws
// and keeps the version from being written.
void Migracao::CriaVisoes() {
    Tenta(TextosEsquema::VisaoTabelaPromocionalBrinde());
    Executa(TextosEsquema::VisaoTabelaPromocional());
}

// Each update touches only null fields, so running it again leaves filled orders as they are. The
// subquery must yield a single value, which treats PARAMETROS as a table of one row.
void Migracao::ReparaPedidos() {
    Tenta(QStringLiteral(
        "update pedido set autenticacao=(select autenticacao from parametros) where autenticacao is "
        "null "));
    Tenta(QStringLiteral("update PEDIDO set total_liquido_estoque=0 where total_liquido_estoque is null"));
    // The time is read once and bound, so all orders filled by this statement get the same moment.
    Tenta(QStringLiteral("update pedido set data_hora_envio=:data_hora_envio where data_hora_envio is null "),
          {{QStringLiteral(":data_hora_envio"), Relogio::Atual().Agora()}});
}

// A failed insert reaches Migrar and ends the run as an error. A failed update is only shown here:
// the stored version stays as it was, while Migrar still returns true.
void Migracao::GravaVersao() {
    const QVariantMap valores = {{QStringLiteral(":versao"), versaoPrograma_},
                                 {QStringLiteral(":ID"), QStringLiteral("1")}};
    // A failed query also reads as no row and leads to the insert, which then reports the problem
    // by throwing.
    if (!TemLinha(QStringLiteral("SELECT FIRST 1 ID FROM PARAMETROS"))) {
        Executa(QStringLiteral("insert into parametros (versao,ID) values(:versao,:ID)"), valores);
        return;
    }
    try {
        Executa(QStringLiteral("update PARAMETROS set versao=:versao, ID=:ID "), valores);
    } catch (const Falha& falha) {
        mensageiro_.ExibirErro(falha.Mensagem());
    }
}

// The lock is held for one statement, so other writers can get in between two steps. No
// transaction is opened either: what earlier statements changed stays when a later one fails.
void Migracao::Executa(const QString& sql, const QVariantMap& parametros) {
    ++comandosEnviados_;
    const QMutexLocker trava(&TravaEscrita());
    Envia(sql, parametros);
}

// Takes no lock and does not count, which lets it run inside a transaction too. Preparing can
// already fail, for example on a missing table, and throws the same way as executing.
void Migracao::Envia(const QString& sql, const QVariantMap& parametros) {
    QSqlQuery comando(banco_);
    bool executou = comando.prepare(sql);
    if (executou) {
        for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
            comando.bindValue(it.key(), it.value());
        executou = comando.exec();
    }
    if (!executou)
        throw Falha(MensagemBanco(comando.lastError()));
}

// Catches only Falha; any other exception passes through. The result tells callers such as
// CriaDominio whether the statement took effect.
bool Migracao::Tenta(const QString& sql, const QVariantMap& parametros) {
    try {
        Executa(sql, parametros);
        return true;
    } catch (const Falha&) {
        return false;
    }
}

// Firebird stores unquoted names in capitals and compares them exactly, so the lists must write
// them in capitals. Trailing padding does not count in the comparison.
bool Migracao::ExisteTabela(const QString& tabela) {
    ++comandosEnviados_;
    QSqlQuery consulta(banco_);
    consulta.setForwardOnly(true);
    consulta.prepare(QStringLiteral(
        "select RDB$RELATION_NAME AS NOME from RDB$RELATIONs where RDB$RELATION_NAME=:tabela"));
    consulta.bindValue(QStringLiteral(":tabela"), tabela);
    if (!consulta.exec())
        throw Falha(MensagemBanco(consulta.lastError()));
    return consulta.next();
}

// An empty result means the column does not exist, which makes AjustaColuna add it.
std::optional<Migracao::DescricaoColuna> Migracao::DescreveColuna(const QString& tabela,
                                                                  const QString& coluna) {
    ++comandosEnviados_;
    QSqlQuery consulta(banco_);
    consulta.setForwardOnly(true);
    consulta.prepare(ConsultaDescricaoColuna);
    consulta.bindValue(QStringLiteral(":TABELA"), tabela);
    consulta.bindValue(QStringLiteral(":CAMPO"), coluna);
    // Thrown rather than returned as nullopt, since a failed read would otherwise be taken for a
    // missing column.
    if (!consulta.exec())
        throw Falha(MensagemBanco(consulta.lastError()));
    if (!consulta.next())
        return std::nullopt;
    return DescricaoColuna{consulta.value(QStringLiteral("TIPO")).toString(),
                           consulta.value(QStringLiteral("TAMANHO")).toString(),
                           consulta.value(QStringLiteral("NULO")).toString()};
}

// Unlike ExisteTabela, it reports a failed query as false, so a missing table and an empty one
// look the same to callers.
bool Migracao::TemLinha(const QString& sql) {
    ++comandosEnviados_;
    QSqlQuery consulta(banco_);
    consulta.setForwardOnly(true);
    return consulta.exec(sql) && consulta.next();
}

} // namespace orvik
