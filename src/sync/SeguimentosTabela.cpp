/*
 * Does the extra work that some tables need around a refresh: Prepara clears old marks and keeps
 * the previous stock, and Conclui compares, restores values and opens windows for what is new.
 * Both choose by table name and do nothing for other names. They share state through the database,
 * in the NOVO columns and in estoque_temp, so Prepara has to run before the new rows are written
 * and Conclui after. Long writes are split into transactions of at most LinhasPorPasso rows, and
 * error dialogs are shown between transactions.
 */
#include "sync/SeguimentosTabela.h"

#include "app/Mensageiro.h"
#include "db/InvalidacaoPedidoAberto.h"
#include "db/MensagemBanco.h"
#include "db/TransacaoEscrita.h"
#include "platform/Relogio.h"
#include "sync/PassosAtualizacao.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace orvik {

namespace {

// Copies four columns from produtos_temp back onto the products with the same id. Products without
// a row there keep their values, and none is inserted.
const QString RetornoPedidoAberto =
    QStringList{
        QStringLiteral(" merge into produtos a"),
        QStringLiteral(
            "  using (select produto_id,quantidade,bloqueado,TABELA_PROMOCIONAL_ID,DATA_HORA_ALTERACAO "
            "from produtos_temp ) b"),
        QStringLiteral("  on (a.PRODUTO_ID=b.PRODUTO_ID )"),
        QStringLiteral("  when matched then"),
        QStringLiteral("  update set a.QUANTIDADE=b.quantidade,"),
        QStringLiteral("  a.TABELA_PROMOCIONAL_ID=b.TABELA_PROMOCIONAL_ID,"),
        QStringLiteral("  a.bloqueado=b.bloqueado,"),
        QStringLiteral("  a.DATA_HORA_ALTERACAO=B.DATA_HORA_ALTERACAO")}
        .join(QLatin1String("\r\n"));

// A product arrived when its stock rose from below 10; its earlier arrival row is replaced.
const QString CondicaoChegada = QStringLiteral(
    "from estoque a,estoque_temp b where a.produto_id=b.produto_id and a.quantidade>b.quantidade and "
    "b.quantidade<10");

} // namespace

SeguimentosTabela::SeguimentosTabela(QSqlDatabase banco, PassosAtualizacao& passos, Mensageiro& mensageiro)
    : banco_(std::move(banco)), passos_(passos), mensageiro_(mensageiro) {}

// The value of mudancas must be the one later given to Conclui: without changes estoque_temp keeps
// an older snapshot, which must not be compared.
void SeguimentosTabela::Prepara(const QString& tabela, bool mudancas) {
    if (tabela == QLatin1String("DESC_ADICIONAL")) {
        // IS DISTINCT FROM also catches a null NOVO, which <> would miss. Rows already at 'N' no
        // longer match, which is what lets the stepped update reach its end.
        ExecutaEmPassos(QStringLiteral("UPDATE DESC_ADICIONAL SET NOVO='N' WHERE NOVO IS DISTINCT FROM 'N'"));
    } else if (tabela == QLatin1String("CUPONS")) {
        ExecutaEmPassos(QStringLiteral("UPDATE CUPONS SET NOVO='N' WHERE NOVO IS DISTINCT FROM 'N'"));
    } else if (tabela == QLatin1String("ESTOQUE")) {
        // Unchanged stock brings no arrivals: the snapshot would only be copied for nothing.
        if (mudancas && ExecutaEmPassos(QStringLiteral("delete from estoque_temp")))
            CopiaEstoqueAnterior();
        // Runs even without changes, so arrivals expire after seven days whether or not the stock
        // moves.
        ExecutaEmPassos(QStringLiteral("delete from estoque_novo where data_hora_atualizacao<=:data"),
                        Relogio::Atual().Agora().addDays(-7));
    }
}

void SeguimentosTabela::Conclui(const QString& tabela, bool mudancas) {
    if (tabela == QLatin1String("PRODUTOS")) {
        // One transaction holds both statements, in this order: the merge reads the rows that the
        // delete then removes.
        Executa({{RetornoPedidoAberto, {}}, {QStringLiteral(" DELETE FROM PRODUTOS_TEMP"), {}}});
        InvalidaPedidoAberto();
    } else if (tabela == QLatin1String("DESC_ADICIONAL")) {
        if (ExisteNovoVigente(tabela))
            passos_.AbreDescontoAdicional();
    } else if (tabela == QLatin1String("CUPONS")) {
        if (ExisteNovoVigente(tabela))
            passos_.AbreCupons();
    } else if (tabela == QLatin1String("ESTOQUE")) {
        ConcluiEstoque(mudancas);
    }
}

// Runs the commands in order within one transaction and stops at the first that fails. Each takes
// at most one parameter, and an invalid QVariant, written {}, means none.
bool SeguimentosTabela::Executa(const QList<std::pair<QString, QVariant>>& comandos) {
    const QString erro = EscreveEmTransacao(banco_, [&] {
        for (const auto& [texto, parametro] : comandos) {
            QSqlQuery comando(banco_);
            bool executou = comando.prepare(texto);
            if (executou && parametro.isValid())
                comando.bindValue(0, parametro);
            if (!executou || !comando.exec())
                return MensagemBanco(comando.lastError());
        }
        return QString();
    });
    // The dialog waits for the user-interface thread: never under the write lock.
    if (!erro.isEmpty())
        mensageiro_.ExibirErro(erro);
    return erro.isEmpty();
}

// Repeats one update or delete, each step in its own transaction, until a step affects fewer rows
// than the limit. The statement must be one that ROWS can follow, and its condition must stop
// matching the rows it has handled, or the loop would not end.
bool SeguimentosTabela::ExecutaEmPassos(const QString& texto, const QVariant& parametro) {
    const QString comandoPasso = texto + QStringLiteral(" ROWS ") + QString::number(LinhasPorPasso);
    for (;;) {
        int afetadas = 0;
        const QString erro = EscreveEmTransacao(banco_, [&] {
            QSqlQuery comando(banco_);
            bool executou = comando.prepare(comandoPasso);
            if (executou && parametro.isValid())
                comando.bindValue(0, parametro);
            if (!executou || !comando.exec())
                return MensagemBanco(comando.lastError());
            afetadas = comando.numRowsAffected();
            return QString();
        });
        if (!erro.isEmpty()) {
            mensageiro_.ExibirErro(erro);
            return false;
        }
        // With a limit of 500, 1200 rows take steps of 500, 500 and 200; exactly 1000 rows need a
        // third step that affects 0.
        if (afetadas < LinhasPorPasso)
            return true;
    }
}

// Runs one statement for each row of values, a group of rows per transaction. Groups finished
// before an error are not undone here, and an empty list succeeds without a transaction.
bool SeguimentosTabela::EscreveEmPassos(const QString& texto, const std::vector<QVariantList>& linhas) {
    for (size_t inicio = 0; inicio < linhas.size(); inicio += size_t(LinhasPorPasso)) {
        const size_t fim = qMin(linhas.size(), inicio + size_t(LinhasPorPasso));
        const QString erro = EscreveEmTransacao(banco_, [&] {
            QSqlQuery comando(banco_);
            if (!comando.prepare(texto))
                return MensagemBanco(comando.lastError());
            for (size_t i = inicio; i < fim; ++i) {
                // Values are bound by position, so a row must hold them in the order of the
                // statement's placeholders.
                for (qsizetype c = 0; c < linhas[i].size(); ++c)
                    comando.bindValue(int(c), linhas[i].at(c));
                if (!comando.exec())
                    return MensagemBanco(comando.lastError());
            }
            return QString();
        });
        if (!erro.isEmpty()) {
            mensageiro_.ExibirErro(erro);
            return false;
        }
    }
    return true;
}

// Reads the whole result into memory, so no query stays open while the caller writes. An empty
// vector means no rows; nullopt means the query failed and the error was shown.
std::optional<std::vector<QVariantList>> SeguimentosTabela::Le(const QString& texto, int colunas) {
    std::vector<QVariantList> linhas;
    QSqlQuery consulta(banco_);
    consulta.setForwardOnly(true);
    if (!consulta.exec(texto)) {
        mensageiro_.ExibirErro(MensagemBanco(consulta.lastError()));
        return std::nullopt;
    }
    while (consulta.next()) {
        QVariantList linha;
        for (int c = 0; c < colunas; ++c)
            linha.append(consulta.value(c));
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

// Copied inside the engine, a step of rows at a time in key order: one statement over the whole stock held
// the write lock too long, and a row at a time through the driver was slow.
void SeguimentosTabela::CopiaEstoqueAnterior() {
    // ROWS counts from 1 and includes both ends: with a limit of 500 the steps are 1 to 500, then
    // 501 to 1000. The order by produto_id keeps these ranges from overlapping or leaving gaps.
    for (int inicio = 1;; inicio += LinhasPorPasso) {
        int copiadas = 0;
        const QString erro = EscreveEmTransacao(banco_, [&] {
            QSqlQuery comando(banco_);
            if (!comando.prepare(QStringLiteral("insert into estoque_temp(produto_id,quantidade) select "
                                                "produto_id,quantidade from estoque order by produto_id "
                                                "rows ? to ?")))
                return MensagemBanco(comando.lastError());
            comando.bindValue(0, inicio);
            comando.bindValue(1, inicio + LinhasPorPasso - 1);
            if (!comando.exec())
                return MensagemBanco(comando.lastError());
            copiadas = comando.numRowsAffected();
            return QString();
        });
        if (!erro.isEmpty()) {
            mensageiro_.ExibirErro(erro);
            return;
        }
        if (copiadas < LinhasPorPasso)
            return;
    }
}

// The table name becomes part of the SQL text, so it must come from fixed names, as in Conclui.
// Both end dates count as valid days, and a failed query reads as no new row, without a dialog.
bool SeguimentosTabela::ExisteNovoVigente(const QString& tabela) {
    QSqlQuery consulta(banco_);
    consulta.prepare(QStringLiteral("SELECT * FROM ") + tabela +
                     QStringLiteral(" WHERE NOVO='S' AND DATA_INICIAL<=? AND DATA_FINAL>=?"));
    const QDate hoje = Relogio::Atual().Agora().date();
    consulta.bindValue(0, hoje);
    consulta.bindValue(1, hoje);
    return consulta.exec() && consulta.next();
}

void SeguimentosTabela::ConcluiEstoque(bool mudancas) {
    // Taken once, so the arrival stamps, both time windows and the recorded opening share the same
    // instant.
    const QDateTime agora = Relogio::Atual().Agora();
    if (mudancas) {
        // Found by a read, which holds no lock, and written in short steps: over a large stock one
        // statement joining the tables held the write lock for many seconds.
        auto chegadas = Le(QStringLiteral("select a.produto_id,a.quantidade ") + CondicaoChegada, 2);
        if (!chegadas)
            return;
        // Stock going from 4 to 12 is an arrival; from 10 to 50 or from 4 to 3 is not. A product
        // missing from the snapshot is not joined and so does not count either.
        std::vector<QVariantList> produtos;
        for (QVariantList& chegada : *chegadas) {
            produtos.push_back({chegada.first()});
            // Completes the row as id, quantity and time, the order of the three placeholders in
            // the insert.
            chegada.append(agora);
        }
        // The delete goes first so that a product's new row replaces its old one; if it fails, the
        // insert is not tried and no window opens.
        if (!EscreveEmPassos(QStringLiteral("delete from estoque_novo where produto_id=?"), produtos) ||
            !EscreveEmPassos(QStringLiteral("insert into estoque_novo (produto_id,quantidade,"
                                            "data_hora_atualizacao) values (?, ?, ?)"),
                             *chegadas))
            return;
    }
    // Counted with or without changes, so arrivals of the last two days can still open the window
    // on a later refresh. A failed count leaves 0, which opens nothing.
    qint64 chegadas = 0;
    QDateTime aberturaAnterior;
    {
        QSqlQuery consulta(banco_);
        consulta.prepare(QStringLiteral("select count(produto_id) as qtd_produto from estoque_novo where "
                                        "quantidade>0 and data_hora_atualizacao>=:limite"));
        consulta.bindValue(0, agora.addDays(-2));
        if (consulta.exec() && consulta.next())
            chegadas = consulta.value(0).toLongLong();
        QSqlQuery parametros(banco_);
        if (parametros.exec(QStringLiteral("select data_hora_abertura_estoque_novo from parametros")) &&
            parametros.next())
            aberturaAnterior = parametros.value(0).toDateTime();
    }
    // The limit is 21,600,000 ms, six hours. After an opening at 08:00 the window stays shut up to
    // and including 14:00, and may open from the next millisecond. With no recorded opening it may
    // open at once.
    const bool janelaAntiga =
        !aberturaAnterior.isValid() || aberturaAnterior.msecsTo(agora) > 6 * 3600 * 1000;
    if (chegadas <= 0 || !janelaAntiga)
        return;
    passos_.AbreFaltas();
    // Records this opening, which starts the next six-hour wait.
    Executa({{QStringLiteral(
                  "update parametros set data_hora_abertura_estoque_novo=:data_hora_abertura_estoque_novo"),
              agora}});
}

} // namespace orvik
