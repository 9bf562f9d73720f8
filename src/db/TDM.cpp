#include "db/TDM.h"

#include "app/Falha.h"
#include "app/Mensageiro.h"
#include "db/ArquivoDono.h"
#include "db/ConexaoFirebird.h"
#include "db/RestauracaoPendente.h"
#include "db/ServicoBackupFirebird.h"
#include "platform/PastaPrograma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace orvik {

TDM::TDM(Mensageiro& mensageiro) : mensageiro_(mensageiro) {}

TDM::~TDM() {
    if (Conectado())
        RestauracaoPendente::Conclui(conexao());
    ConexaoFirebird::Fecha(NomeConexao);
}

QString TDM::ArquivoBanco() {
    return PastaPrograma::Caminho(QStringLiteral("db\\DB.FBD"));
}
QString TDM::ArquivoBancoRestaurado() {
    return PastaPrograma::Caminho(QStringLiteral("DB\\DB_BACKUP.FBD"));
}
QString TDM::ArquivoBancoSemente() {
    return PastaPrograma::Caminho(QStringLiteral("DB_NOVO.FBD"));
}
QString TDM::ArquivoCopiaSeguranca() {
    return PastaPrograma::Caminho(QStringLiteral("DB\\DB.FBK"));
}
QString TDM::ArquivoBancoRestauradoPendente() {
    return PastaPrograma::Caminho(QStringLiteral("DB\\DB_RESTAURADO.FBD"));
}
QString TDM::ArquivoBancoRestauradoAntigo() {
    return PastaPrograma::Caminho(QStringLiteral("DB\\DB_BACKUP_ANTIGO.FBD"));
}
QString TDM::ArquivoBancoAnterior() {
    return PastaPrograma::Caminho(QStringLiteral("DB\\DB25.FBD"));
}

bool TDM::DataModuleCreate() {
    ConexaoFirebird::Fecha(NomeConexao);
    ArquivoDono::RestringePasta(QFileInfo(ArquivoBanco()).absolutePath());
    AfastaRestauradoAntigo();
    SubstituiPorRestaurado();
    SemeiaBanco();
    if (QFileInfo::exists(ArquivoBanco())) {
        ArquivoDono::RestringeArquivo(ArquivoBanco());
        return Conecta();
    }
    mensageiro_.ExibirErro(QStringLiteral("O arquivo de Banco de Dados: \n") +
                           QDir::toNativeSeparators(ArquivoBanco()) + QStringLiteral("\", \nnão existe!"));
    return false;
}

// A restored copy still waiting means the run that made it ended before it could tell whether the live
// database was written after the backup: it may be older, so it is kept aside and never taken over.
void TDM::AfastaRestauradoAntigo() {
    const QString pendente = ArquivoBancoRestauradoPendente();
    QFile::remove(ServicoBackupFirebird::ArquivoParcial(pendente));
    if (!QFileInfo::exists(pendente))
        return;
    const QString antigo = ArquivoBancoRestauradoAntigo();
    std::error_code erro;
    std::filesystem::rename(QFile::encodeName(pendente).toStdString(),
                            QFile::encodeName(antigo).toStdString(), erro);
    QFile::remove(ArquivoCopiaSeguranca());
    mensageiro_.ExibirMensagem(
        QStringLiteral(
            "A troca do motor do banco de dados não foi aplicada: o banco de dados pode ter sido alterado "
            "depois da cópia de segurança.\nO banco de dados em uso foi mantido e a cópia restaurada "
            "foi guardada em \"") +
            QDir::toNativeSeparators(erro ? pendente : antigo) + QStringLiteral("\"."),
        TipoMensagem::Informacao, Botao::Fechar, Botao::Fechar);
}

// A database restored by the engine upgrade replaces the live one. One rename does it, so that a failed
// copy can never leave the installation with neither file; on failure both stay for the next start.
void TDM::SubstituiPorRestaurado() {
    const QString restaurado = ArquivoBancoRestaurado();
    QFile::remove(ServicoBackupFirebird::ArquivoParcial(restaurado));
    if (!QFileInfo::exists(restaurado))
        return;
    std::error_code erro;
    std::filesystem::rename(QFile::encodeName(restaurado).toStdString(),
                            QFile::encodeName(ArquivoBanco()).toStdString(), erro);
    if (!erro)
        QFile::remove(ArquivoCopiaSeguranca()); // the backup is no longer needed and holds every customer
}

void TDM::SemeiaBanco() {
    const QString semente = ArquivoBancoSemente();
    if (!QFileInfo::exists(ArquivoBanco()) && QFileInfo::exists(semente))
        QFile::copy(semente, ArquivoBanco()); // never overwrites; a failed copy leaves no partial file
}

bool TDM::Conecta() {
    // fbclient.dll beside the program stands for an engine upgrade already installed.
    bibliotecaCliente_ = QFileInfo::exists(QStringLiteral("fbclient.dll")) ? QStringLiteral("fbclient.dll")
                                                                           : QStringLiteral("gds32.dll");
    try {
        ConexaoFirebird::Abre(NomeConexao, QStringLiteral("db/DB.FBD"));
        return true;
    } catch (const Falha& falha) {
        mensageiro_.MostraMensagem(falha.Mensagem());
    }
    ConexaoFirebird::Fecha(NomeConexao);
    mensageiro_.ExibirErro(QStringLiteral("Erro ao conectar no Banco de Dados\nO arquivo \"") +
                           QDir::toNativeSeparators(ArquivoBanco()) +
                           QStringLiteral("\", \npode estar sendo utilizado em outro processo!"));
    try {
        ConexaoFirebird::Abre(NomeConexao, ArquivoBanco());
        return true;
    } catch (const Falha&) {
        ConexaoFirebird::Fecha(NomeConexao);
        return false;
    }
}

QSqlDatabase TDM::conexao() const {
    return QSqlDatabase::database(NomeConexao, false);
}

bool TDM::Conectado() const {
    return QSqlDatabase::contains(NomeConexao) && conexao().isOpen();
}

} // namespace orvik
