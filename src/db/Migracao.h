#pragma once

#include "db/ListasEsquema.h"
#include "db/ParametrosEsquema.h"

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace orvik {

class Mensageiro;
class ProgressoMigracao;

// Brings the database to the schema of the lists: empties the refreshed tables (keeping the open order),
// drops and re-creates keys and indexes, creates and converts columns, recreates the domain and the views,
// repairs order columns and stamps PARAMETROS with the program's version. Every statement runs in its own
// transaction under the write lock, so each piece of DDL is committed before the next statement relies on
// it and no other writer meets it half-way.
class Migracao final {
public:
    Migracao(QSqlDatabase banco, Mensageiro& mensageiro, ProgressoMigracao& progresso,
             QString versaoPrograma = VersaoPrograma(),
             const ListasEsquema& listas = ListasEsquema::DoPrograma());
    Q_DISABLE_COPY_MOVE(Migracao)

    // True when the migration ran to its end; false when the stamp already matched or a fatal error stopped
    // it (the stamp is then left as it was, so the next start tries again).
    bool Migrar();

    // Statements and catalogue queries sent to the database by the last Migrar.
    int ComandosEnviados() const { return comandosEnviados_; }

    static const QStringList& TabelasLimpas();
    static const QStringList& IndicesAntigos();

private:
    struct DescricaoColuna {
        QString tipo;
        QString tamanho;
        QString nulo;
    };

    bool VersaoAtualizada();
    void LimpaTabelas();
    void GuardaPedidoAberto();
    void RemoveRestricoes();
    void AjustaColuna(const ColunaEsquema& coluna);
    void ConverteTipo(const ColunaEsquema& coluna);
    void LeColunasX();
    bool TemColunaTemporaria(const ColunaEsquema& coluna);
    void TerminaConversao(const ColunaEsquema& coluna);
    void ExigePreenchida(const ColunaEsquema& coluna);
    void CriaRestricoes();
    void CriaDominio();
    void CriaVisoes();
    void ReparaPedidos();
    void GravaVersao();

    // Fatal: throws Falha with the database's message. Takes the write lock, like every write.
    void Executa(const QString& sql, const QVariantMap& parametros = {});
    // The same inside a transaction that holds the lock already.
    void Envia(const QString& sql, const QVariantMap& parametros);
    // The failure is part of the plan; true when it ran.
    bool Tenta(const QString& sql, const QVariantMap& parametros = {});
    bool ExisteTabela(const QString& tabela);
    std::optional<DescricaoColuna> DescreveColuna(const QString& tabela, const QString& coluna);
    bool TemLinha(const QString& sql);

    QSqlDatabase banco_;
    Mensageiro& mensageiro_;
    ProgressoMigracao& progresso_;
    const QString versaoPrograma_;
    const ListasEsquema& listas_;
    int comandosEnviados_ = 0;
    QSet<QString> colunasX_; // "TABELA.XCOLUNA" columns of the database before the column pass
};

} // namespace orvik
