/*
 * Wraps an in-memory SQLite database in owning objects for the connection, its statements and a
 * transaction, turning SQLite errors into Falha. A statement is bound with Liga, stepped with
 * Proxima until false, and put through Reinicia before it is bound again. Statements and
 * transactions keep the raw handle or a reference, so they must be destroyed before their
 * BancoMemoria.
 */
#include "order/BancoMemoria.h"

#include "app/Falha.h"

#include <sqlite3.h>

namespace orvik {

namespace {

// sqlite3_errmsg describes the connection's latest call, so this must come right after the
// failure.
[[noreturn]] void FalhaMemoria(sqlite3* banco) {
    throw Falha(QStringLiteral("Erro na consulta em memória: %1").arg(QString::fromUtf8(sqlite3_errmsg(banco))));
}

} // namespace

BancoMemoria::BancoMemoria() {
    // NOMUTEX leaves the connection without SQLite's own locking: it must not be used by two
    // threads at once.
    if (sqlite3_open_v2(":memory:", &banco_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually supplies a handle even when opening fails, and the destructor does not
        // run for a constructor that throws, so it is closed here.
        sqlite3_close(banco_);
        banco_ = nullptr;
        throw Falha(QStringLiteral("Não foi possível abrir o banco em memória."));
    }
    // LIKE must tell nothing apart by case beyond ASCII letters, as the search always did.
    Executa("PRAGMA case_sensitive_like = OFF");
}

BancoMemoria::~BancoMemoria() {
    sqlite3_close(banco_);
}

void BancoMemoria::Executa(const char* sql) {
    if (sqlite3_exec(banco_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        FalhaMemoria(banco_);
}

ComandoMemoria BancoMemoria::Prepara(const QString& sql) {
    return ComandoMemoria(*this, sql);
}

TransacaoMemoria::TransacaoMemoria(BancoMemoria& banco) : banco_(banco) {
    banco_.Executa("BEGIN");
}

TransacaoMemoria::~TransacaoMemoria() {
    // Calls SQLite directly because Executa throws, which a destructor must not do.
    if (!confirmada_)
        sqlite3_exec(banco_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void TransacaoMemoria::Confirma() {
    banco_.Executa("COMMIT");
    // Set only after COMMIT succeeds; if that throws, the destructor still rolls back.
    confirmada_ = true;
}

ComandoMemoria::ComandoMemoria(BancoMemoria& banco, const QString& sql) : banco_(banco.Handle()) {
    const QByteArray texto = sql.toUtf8();
    // Only the first statement in sql is compiled; text after it is ignored, as no tail pointer is
    // passed.
    if (sqlite3_prepare_v2(banco_, texto.constData(), int(texto.size()), &comando_, nullptr) != SQLITE_OK)
        FalhaMemoria(banco_);
}

ComandoMemoria::~ComandoMemoria() {
    sqlite3_finalize(comando_);
}

ComandoMemoria::ComandoMemoria(ComandoMemoria&& outro) noexcept : banco_(outro.banco_), comando_(outro.comando_) {
    // Leaves one owner, so the statement is finalized once; finalizing null does nothing.
    outro.comando_ = nullptr;
}

// Parameters count from 1, while the columns read below count from 0. A null QString becomes SQL
// NULL, but an empty one that is not null is bound as empty text.
void ComandoMemoria::Liga(int indice, const QString& valor) {
    if (valor.isNull()) {
        LigaNulo(indice);
        return;
    }
    const QByteArray texto = valor.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since texto dies when this method returns.
    if (sqlite3_bind_text(comando_, indice, texto.constData(), int(texto.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        FalhaMemoria(banco_);
}

void ComandoMemoria::Liga(int indice, double valor) {
    if (sqlite3_bind_double(comando_, indice, valor) != SQLITE_OK)
        FalhaMemoria(banco_);
}

void ComandoMemoria::Liga(int indice, qint64 valor) {
    if (sqlite3_bind_int64(comando_, indice, valor) != SQLITE_OK)
        FalhaMemoria(banco_);
}

void ComandoMemoria::Liga(int indice, const std::optional<double>& valor) {
    if (valor)
        Liga(indice, *valor);
    else
        LigaNulo(indice);
}

void ComandoMemoria::LigaNulo(int indice) {
    if (sqlite3_bind_null(comando_, indice) != SQLITE_OK)
        FalhaMemoria(banco_);
}

// True means a row is ready; its columns can be read until the next Proxima or Reinicia.
bool ComandoMemoria::Proxima() {
    const int resultado = sqlite3_step(comando_);
    if (resultado == SQLITE_ROW)
        return true;
    if (resultado != SQLITE_DONE)
        FalhaMemoria(banco_);
    return false;
}

void ComandoMemoria::Reinicia() {
    // Bindings survive the reset. The result is ignored because it only repeats an error that
    // Proxima already threw.
    sqlite3_reset(comando_);
}

bool ComandoMemoria::Nulo(int coluna) const {
    return sqlite3_column_type(comando_, coluna) == SQLITE_NULL;
}

QString ComandoMemoria::Texto(int coluna) const {
    const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(comando_, coluna));
    if (!texto)
        return {};
    // The byte count is asked for after sqlite3_column_text, which may convert the value to UTF-8
    // and change its length.
    return QString::fromUtf8(texto, sqlite3_column_bytes(comando_, coluna));
}

double ComandoMemoria::Real(int coluna) const {
    // SQL NULL reads as 0 here and in Inteiro; use RealOpcional or Nulo where the difference
    // matters.
    return sqlite3_column_double(comando_, coluna);
}

qint64 ComandoMemoria::Inteiro(int coluna) const {
    return sqlite3_column_int64(comando_, coluna);
}

std::optional<double> ComandoMemoria::RealOpcional(int coluna) const {
    if (Nulo(coluna))
        return std::nullopt;
    return Real(coluna);
}

} // namespace orvik
