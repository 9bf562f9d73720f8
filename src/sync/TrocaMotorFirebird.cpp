#include "sync/TrocaMotorFirebird.h"

#include "app/Falha.h"
#include "db/ServicoBackupFirebird.h"
#include "db/TDM.h"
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
    if (!arquivo.exists())
        return;
    const QString afastado =
        arquivo.absolutePath() + QStringLiteral("/Deletar") + arquivo.fileName().left(TamanhoNomeAfastado);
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
    if (VersaoMotor(contexto) == versaoAlvo_) {
        if (!QFileInfo(PastaPrograma::Caminho(ClienteAntigo)).isFile())
            return true;
        AfastaBibliotecas(QStringList{ClienteAntigo} + BibliotecasAntigas);
        reiniciar = true;
    } else {
        sucesso = TrocaMotor(contexto, reiniciar);
    }
    if (!reiniciar)
        return sucesso;
    ReiniciaPrograma(contexto, executavel_, MensagemReinicio, 10);
    return false;
}

bool TrocaMotorFirebird::TrocaMotor(ContextoComunicacao& contexto, bool& reiniciar) {
    // The backup runs online through the services manager, so neither this thread's connection nor the
    // screens' one has to be closed for it; the restart closes the database.
    const QString copiaSeguranca = TDM::ArquivoCopiaSeguranca();
    try {
        QFile::remove(copiaSeguranca);
        ServicoBackupFirebird::Copia(TDM::ArquivoBanco(), copiaSeguranca);
    } catch (const Falha& falha) {
        // Without a backup the engine is not replaced: the database could not be brought over.
        QFile::remove(copiaSeguranca);
        MostraErro(contexto, falha.Mensagem());
        return false;
    }
    QFile::remove(TDM::ArquivoBancoAnterior());
    QFile::remove(TDM::ArquivoBancoRestaurado());
    QFile::copy(TDM::ArquivoBanco(), TDM::ArquivoBancoAnterior());

    QJsonArray arquivos;
    for (const QString& nome : arquivosMotor_)
        arquivos.append(QJsonObject{{QStringLiteral("NomeArquivo"), nome}});
    contexto.passos.TextoAtualizacao(QStringLiteral("Verificando arquivos DB!"));
    const auto dados = PedeArquivos(contexto, QStringLiteral("DownloadArquivosFirebird"), arquivos);
    if (!dados)
        return false;

    try {
        for (const QJsonValue& elemento : *dados) {
            const QString nome = elemento.toObject().value(QLatin1String("NomeArquivo")).toString();
            const QString conteudo = elemento.toObject().value(QLatin1String("Conteudo")).toString();
            if (nome.isEmpty() || conteudo.isEmpty())
                continue;
            contexto.passos.TextoAtualizacao(QStringLiteral("Processando arquivos!"));
            const auto caminho = CaminhoArquivoServidor(nome);
            if (!caminho)
                throw Falha(QStringLiteral("Arquivo recusado: ") + nome);
            QDir().mkpath(QFileInfo(*caminho).absolutePath());
            Afasta(*caminho);
            GravaArquivo(*caminho, DecodificaCarga(conteudo));
            reiniciar = true;
        }
        if (QFileInfo::exists(copiaSeguranca)) {
            ServicoBackupFirebird::Restaura(copiaSeguranca, TDM::ArquivoBancoRestaurado());
            AfastaBibliotecas(BibliotecasAntigas);
        }
    } catch (const Falha& falha) {
        MostraErro(contexto, falha.Mensagem());
        return false;
    }
    return true;
}

} // namespace orvik
