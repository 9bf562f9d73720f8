#pragma once

#include <QSqlDatabase>
#include <QString>

namespace orvik {

class Mensageiro;

// The data module: decides which database file is live at start-up and owns the user-interface thread's
// connection "conexao" to it for the whole run.
class TDM final {
public:
    static inline const QString NomeConexao = QStringLiteral("conexao");

    explicit TDM(Mensageiro& mensageiro);
    ~TDM(); // hands a waiting restored copy on (RestauracaoPendente) and closes the connection
    Q_DISABLE_COPY_MOVE(TDM)

    // Swaps in a restored database, seeds a missing one and connects. False when the application must end.
    bool DataModuleCreate();

    QSqlDatabase conexao() const;
    bool Conectado() const;

    // The client library the original platform would load. Here the Firebird driver is linked against the
    // system's libfbclient, which serves both names; the engine upgrade reads the choice.
    QString BibliotecaCliente() const { return bibliotecaCliente_; }

    // The files of the database and of the engine upgrade, as real paths.
    static QString ArquivoBanco();           // db\DB.FBD
    static QString ArquivoBancoRestaurado(); // DB\DB_BACKUP.FBD
    // A restored copy waiting for the end of the run that made it, and one that was set aside because the
    // live database changed after its backup.
    static QString ArquivoBancoRestauradoPendente(); // DB\DB_RESTAURADO.FBD
    static QString ArquivoBancoRestauradoAntigo();   // DB\DB_BACKUP_ANTIGO.FBD
    static QString ArquivoBancoSemente();            // DB_NOVO.FBD
    static QString ArquivoCopiaSeguranca();          // DB\DB.FBK
    static QString ArquivoBancoAnterior();           // DB\DB25.FBD

private:
    void AfastaRestauradoAntigo();
    void SubstituiPorRestaurado();
    void SemeiaBanco();
    bool Conecta();

    Mensageiro& mensageiro_;
    QString bibliotecaCliente_;
};

} // namespace orvik
