#include "db/TDM.h"

#include "app/Falha.h"
#include "app/Mensageiro.h"
#include "db/ArquivoDono.h"
#include "db/ConexaoFirebird.h"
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
QString TDM::ArquivoBancoAnterior() {
    return PastaPrograma::Caminho(QStringLiteral("DB\\DB25.FBD"));
}

bool TDM::DataModuleCreate() {
    ConexaoFirebird::Fecha(NomeConexao);
    ArquivoDono::RestringePasta(QFileInfo(ArquivoBanco()).absolutePath());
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
