/*
 * Brings the database engine to a target version and clears out the client libraries of the old
 * one. The version reported by the connected engine chooses the path: when it matches, leftover
 * libraries are moved aside; otherwise the engine files are requested and written, and the
 * database is backed up and restored into a copy. Both paths set one flag when a restart is due,
 * and the restart itself happens in a single place at the end. A Falha raised while writing files
 * or copying the database is shown to the user; one from the version query or from moving old
 * libraries reaches the caller.
 */
#include "sync/TrocaMotorFirebird.h"

#include "app/Falha.h"
#include "db/ArquivoDono.h"
#include "db/RestauracaoPendente.h"
#include "db/ServicoBackupFirebird.h"
#include "db/TDM.h"
#include "db/TravaEscrita.h"
#include "platform/NomeArquivoServidor.h"
#include "platform/PastaPrograma.h"
#include "sync/CargaArquivo.h"
#include "sync/ContextoComunicacao.h"
#include "sync/EstadoComunicacao.h"
#include "sync/PassosInterface.h"
#include "sync/PedidoArquivos.h"
#include "sync/ReinicioPrograma.h"
#include "sync/RequisicaoRest.h"
#include "sync/TrataErro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QSqlQuery>

namespace orvik {

namespace {

const QString MensagemReinicio =
    QStringLiteral("É necessário reiniciar o aplicativo!.\rNada do que está sendo feito será perdido!");
const QStringList BibliotecasAntigas = {QStringLiteral("icudt30.dll"), QStringLiteral("icuin30.dll"),
                                        QStringLiteral("icuuc30.dll"), QStringLiteral("msvcp80.dll"),
                                        QStringLiteral("msvcr80.dll")};
const QString ClienteAntigo = QStringLiteral("gds32.dll");
constexpr int TamanhoNomeAfastado = 50;

// The version is that of the engine serving the open connection, not of the client library.
// RDB$DATABASE holds exactly one row, so a missing row counts as a failed read.
QString VersaoMotor(const ContextoComunicacao& contexto) {
    QSqlQuery consulta(contexto.Banco());
    if (!consulta.exec(QStringLiteral(
            "SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION')as versao FROM RDB$DATABASE")) ||
        !consulta.next())
        throw Falha(QStringLiteral("Não foi possível ler a versão do banco de dados"));
    return consulta.value(0).toString().trimmed();
}

// Moves the file, in its own folder, to "Deletar" + its name; the start-up deletes it.
void Afasta(const QString& caminho) {
    const QFileInfo arquivo(caminho);
    // A missing file is no error, so the lists may name libraries this installation does not have.
    if (!arquivo.exists())
        return;
    // Only the first 50 characters of the name follow the prefix: gds32.dll becomes
    // Deletargds32.dll.
    const QString afastado =
        arquivo.absolutePath() + QStringLiteral("/Deletar") + arquivo.fileName().left(TamanhoNomeAfastado);
    // QFile::rename does not overwrite, so a leftover of an earlier run has to go first.
    QFile::remove(afastado);
    if (!QFile::rename(caminho, afastado))
        throw Falha(QStringLiteral("Não foi possível afastar o arquivo ") + arquivo.fileName());
}

void AfastaBibliotecas(const QStringList& nomes) {
    for (const QString& nome : nomes)
        Afasta(PastaPrograma::Caminho(nome));
}

void MostraErro(ContextoComunicacao& contexto, const QString& mensagem) {
    contexto.passos.ExibeErro(QStringLiteral("Erro: \r") + mensagem);
}

} // namespace

TrocaMotorFirebird::TrocaMotorFirebird(QString versaoAlvo, QStringList arquivosMotor, QString executavel)
    : versaoAlvo_(std::move(versaoAlvo)), arquivosMotor_(std::move(arquivosMotor)),
      executavel_(std::move(executavel)) {}

bool TrocaMotorFirebird::Executa(ContextoComunicacao& contexto, const QString&) {
    if (contexto.estado.Conexao().TokenServidor.isEmpty())
        return false;
    bool reiniciar = false;
    bool sucesso = true;
    // This is plain text equality: a newer engine also counts as different and is replaced.
    if (VersaoMotor(contexto) == versaoAlvo_) {
        // The presence of gds32.dll decides whether the cleanup runs. Once it has been moved
        // aside, the next run returns here, which keeps the program from restarting over and over.
        if (!QFileInfo(PastaPrograma::Caminho(ClienteAntigo)).isFile())
            return true;
        AfastaBibliotecas(QStringList{ClienteAntigo} + BibliotecasAntigas);
        reiniciar = true;
    } else {
        sucesso = TrocaMotor(contexto, reiniciar);
    }
    // Once an engine file has been written the restart follows even if a later step failed, so
    // sucesso is the result only when no restart is due.
    if (!reiniciar)
        return sucesso;
    ReiniciaPrograma(contexto, executavel_, MensagemReinicio, 10);
    return false;
}

// The engine files come first: without them nothing is replaced, and no copy of the database is made that
// could later be taken for the live one. The copy is made once they are written, under the write lock, and
// the program restarts right after it; what is written after the backup is caught at the end of the run
// (RestauracaoPendente).
bool TrocaMotorFirebird::TrocaMotor(ContextoComunicacao& contexto, bool& reiniciar) {
    QJsonArray arquivos;
    for (const QString& nome : arquivosMotor_)
        arquivos.append(QJsonObject{{QStringLiteral("NomeArquivo"), nome}});
    contexto.passos.TextoAtualizacao(QStringLiteral("Verificando arquivos DB!"));
    const auto dados = PedeArquivos(contexto, QStringLiteral("DownloadArquivosFirebird"), arquivos);
    if (!dados)
        return false;

    QStringList recusados;
    try {
        for (const QJsonValue& elemento : *dados) {
            const QString nome = elemento.toObject().value(QLatin1String("NomeArquivo")).toString();
            const QString conteudo = elemento.toObject().value(QLatin1String("Conteudo")).toString();
            if (nome.isEmpty() || conteudo.isEmpty())
                continue;
            // Only an engine file of the list is written: never the database, the program or its settings.
            const auto caminho = CaminhoArquivoPedido(nome, arquivosMotor_);
            // A refused name does not stop the others; the refused ones are gathered and shown
            // together after the loop.
            if (!caminho) {
                recusados.append(nome);
                continue;
            }
            contexto.passos.TextoAtualizacao(QStringLiteral("Processando arquivos!"));
            QDir().mkpath(QFileInfo(*caminho).absolutePath());
            // The present file is renamed instead of overwritten, so a library in use keeps its
            // content under the new name.
            Afasta(*caminho);
            GravaArquivo(*caminho, DecodificaCarga(conteudo));
            reiniciar = true;
        }
    } catch (const Falha& falha) {
        MostraErro(contexto, falha.Mensagem());
        return false;
    }
    MostraArquivosRecusados(contexto, recusados);
    // An answer without a usable file counts as done: no backup and no restart.
    if (!reiniciar)
        return true;
    if (const QString erro = CopiaBanco(contexto); !erro.isEmpty()) {
        MostraErro(contexto, erro);
        return false;
    }
    // The old libraries go last, so they stay in place when the copy of the database fails.
    AfastaBibliotecas(BibliotecasAntigas);
    return true;
}

QString TrocaMotorFirebird::CopiaBanco(ContextoComunicacao& contexto) {
    const QString copiaSeguranca = TDM::ArquivoCopiaSeguranca();
    // Held until the function returns, on the error path too, so that backup and copy see the same
    // data.
    const QMutexLocker trava(&TravaEscrita());
    try {
        RestauracaoPendente::Registra(contexto.Banco());
        ArquivoDono::RestringePasta(QFileInfo(TDM::ArquivoBanco()).absolutePath());
        QFile::remove(copiaSeguranca);
        ServicoBackupFirebird::Copia(TDM::ArquivoBanco(), copiaSeguranca);
        // QFile::copy does not overwrite, so the previous copy must be gone before the new one is
        // made. The restored files of an earlier run are removed too, since they no longer match
        // the live database.
        QFile::remove(TDM::ArquivoBancoAnterior());
        QFile::remove(TDM::ArquivoBancoRestaurado());
        QFile::remove(TDM::ArquivoBancoRestauradoPendente());
        QFile::copy(TDM::ArquivoBanco(), TDM::ArquivoBancoAnterior());
        ArquivoDono::RestringeArquivo(TDM::ArquivoBancoAnterior());
        // The restore goes to the pending name, so a half-finished one does not stand under the
        // name of a restored database.
        ServicoBackupFirebird::Restaura(copiaSeguranca, TDM::ArquivoBancoRestauradoPendente());
    } catch (const Falha& falha) {
        QFile::remove(copiaSeguranca);
        return falha.Mensagem();
    }
    return {};
}

} // namespace orvik
