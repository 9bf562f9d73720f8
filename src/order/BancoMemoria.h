#pragma once

#include <QString>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace orvik {

class ComandoMemoria;

// An in-memory SQLite database holding rows already fetched from the local database, so that the lists of
// the order form are joined and filtered without touching Firebird again. Failures throw Falha.
class BancoMemoria final {
public:
    BancoMemoria();
    ~BancoMemoria();
    Q_DISABLE_COPY_MOVE(BancoMemoria)

    void Executa(const char* sql);
    ComandoMemoria Prepara(const QString& sql);
    sqlite3* Handle() const { return banco_; }

private:
    sqlite3* banco_ = nullptr;
};

// A transaction of the memory database: rolled back unless confirmed, so a failure halfway leaves the
// tables as they were and the next transaction can start.
class TransacaoMemoria final {
public:
    explicit TransacaoMemoria(BancoMemoria& banco);
    ~TransacaoMemoria();
    Q_DISABLE_COPY_MOVE(TransacaoMemoria)

    void Confirma();

private:
    BancoMemoria& banco_;
    bool confirmada_ = false;
};

// One prepared statement; parameters are numbered from 1, columns from 0.
class ComandoMemoria final {
public:
    ComandoMemoria(BancoMemoria& banco, const QString& sql);
    ~ComandoMemoria();
    ComandoMemoria(ComandoMemoria&& outro) noexcept;
    ComandoMemoria(const ComandoMemoria&) = delete;
    ComandoMemoria& operator=(const ComandoMemoria&) = delete;
    ComandoMemoria& operator=(ComandoMemoria&&) = delete;

    void Liga(int indice, const QString& valor); // a null QString binds null
    void Liga(int indice, double valor);
    void Liga(int indice, qint64 valor);
    void Liga(int indice, const std::optional<double>& valor);
    void LigaNulo(int indice);

    // Steps once: true while a row is available. Executes statements without rows to completion.
    bool Proxima();
    // Clears the bindings' use and runs the statement again from the start.
    void Reinicia();

    bool Nulo(int coluna) const;
    QString Texto(int coluna) const;
    double Real(int coluna) const;
    qint64 Inteiro(int coluna) const;
    std::optional<double> RealOpcional(int coluna) const;

private:
    sqlite3* banco_;
    sqlite3_stmt* comando_ = nullptr;
};

} // namespace orvik
