/*
 * Checks the running executable against the server and, when it is outdated, downloads a new one,
 * swaps it in and restarts. Executa drives the path: CheckVersao asks, the payload is decoded into
 * the versions folder, then Substitui installs it or ReiniciaComProblema records the refusal, and
 * both end in a restart. marcaAtual_ must be set before either is called, because the digest it
 * holds is what the next run compares through UltimaRecusada. A true result lets the update chain
 * go on.
 */
#include "sync/AtualizacaoVersao.h"

#include "ConfiguracaoBuild.h"
#include "app/Falha.h"
#include "platform/ExecutavelValido.h"
#include "platform/NomeArquivoServidor.h"
#include "platform/PastaPrograma.h"
#include "platform/Relogio.h"
#include "platform/VersaoArquivo.h"
#include "sync/CargaArquivo.h"
#include "sync/ContextoComunicacao.h"
#include "sync/EstadoComunicacao.h"
#include "sync/PassosInterface.h"
#include "sync/PedidoArquivos.h"
#include "sync/ReinicioPrograma.h"
#include "sync/RequisicaoRest.h"
#include "sync/TrataErro.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace orvik {

namespace {

// Sent as the program's name and also the one name accepted in the answer. The local file may be
// called something else, so disk operations on the running program use executavel_.
const QString NomeNoServidor = QStringLiteral("Orvik.exe");
const QString PastaVersoes = QStringLiteral("Conexoes\\Versoes");
const QString PastaBackup = QStringLiteral("Conexoes\\Versoes\\Backup");
// What the last refused download was (a digest of its payload), kept across the restart that follows.
const QString ArquivoRecusada = QStringLiteral("Conexoes\\Versoes\\Recusada.txt");
constexpr int PausaMs = 1000;

const QString MensagemNovaVersao = QStringLiteral(
    "Existe uma nova versão para atualizar!\rFique tranquilo nada do que está fazendo será perdido!");
const QString MensagemProblema = QStringLiteral(
    "Houve um problema ao tentar atualizar a versão!\rO Torvane será reiniciado para realizar uma nova "
    "tentativa. \rFique tranquilo nada do que está fazendo será perdido!");

QString Token(const ContextoComunicacao& contexto) {
    return contexto.estado.Conexao().TokenServidor;
}

// An empty token makes Executa and CheckVersao return at once, and makes CicloComunicacao log in
// before it dispatches another job.
void EsvaziaToken(ContextoComunicacao& contexto) {
    contexto.estado.AlteraConexao([](DadosConexao& conexao) { conexao.TokenServidor.clear(); });
}

PedidoRest Pedido(const ContextoComunicacao& contexto, const QString& metodo, const QByteArray& corpo) {
    PedidoRest pedido;
    pedido.verbo = "POST";
    pedido.endereco = EnderecoMetodo(contexto.estado.Conexao().EnderecoBase, metodo);
    pedido.token = Token(contexto);
    pedido.corpo = corpo;
    return pedido;
}

// Only the program asked for is written, into the versions folder.
std::optional<QString> ArquivoEmVersoes(const QString& nome) {
    // The comparison is exact and case-sensitive, so a name that carries path parts never becomes
    // part of the destination.
    if (nome != NomeNoServidor)
        return std::nullopt;
    return CaminhoArquivoServidor(PastaVersoes + QLatin1Char('\\') + nome);
}

// SHA-256 of the packed text as received, as 64 hex characters. It is taken before decoding, so a
// payload that fails to decode can still be recognised.
QByteArray Marca(const QString& carga) {
    return QCryptographicHash::hash(carga.toUtf8(), QCryptographicHash::Sha256).toHex();
}

// A missing or unreadable file gives an empty array, which never equals a 64-character mark, so
// nothing then counts as refused.
QByteArray UltimaRecusada() {
    QFile arquivo(PastaPrograma::Caminho(ArquivoRecusada));
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll().trimmed() : QByteArray();
}

bool ApropriadoParaInstalar(const QString& arquivo) {
    return QFileInfo(arquivo).size() >= build::TamanhoMinimoExecutavel && ExecutavelValido(arquivo);
}

} // namespace

AtualizacaoVersao::AtualizacaoVersao(QString executavel) : executavel_(std::move(executavel)) {}

// False covers "up to date" as well as no token, a client error and an unusable answer. Executa
// treats them all alike: nothing to install.
bool AtualizacaoVersao::CheckVersao(ContextoComunicacao& contexto, const QByteArray& corpo) {
    if (Token(contexto).isEmpty())
        return false;
    contexto.passos.TextoAtualizacao(QStringLiteral("Verificando versão do aplicativo!"));
    const RespostaRest resposta = Requisita(contexto, Pedido(contexto, QStringLiteral("CheckVersao"), corpo));
    if (resposta.ErroCliente()) {
        EsvaziaToken(contexto);
        MostraErroResposta(contexto, resposta);
        contexto.passos.DefineIndicador(CorIndicador::Vermelho);
        return false;
    }
    if (!resposta.Status(200) || !resposta.envelope.value(QLatin1String("Dados")).isArray())
        return false;
    bool atualizar = false;
    // The last element carrying "Atualizar" decides: "S" followed by "N" gives false. Elements
    // without the member leave the earlier result standing, and any value but "S" counts as no.
    for (const QJsonValue& elemento : resposta.envelope.value(QLatin1String("Dados")).toArray()) {
        const QJsonObject objeto = elemento.toObject();
        if (!objeto.contains(QLatin1String("Atualizar")))
            continue;
        atualizar = objeto.value(QLatin1String("Atualizar")).toString() == QLatin1String("S");
        contexto.passos.TextoAtualizacao(atualizar ? QStringLiteral("Aplicativo desatualizado!")
                                                   : QStringLiteral("Aplicativo atualizado!"));
    }
    return atualizar;
}

bool AtualizacaoVersao::Executa(ContextoComunicacao& contexto, const QString&) {
    if (Token(contexto).isEmpty())
        return false;
    // After a failed or repeated download this run asks the server nothing more and lets the chain
    // continue.
    if (desistiu_)
        return true;
    const QJsonObject aplicativo{{QStringLiteral("Nome"), NomeNoServidor},
                                 {QStringLiteral("Versao"), VersaoArquivo(executavel_)}};
    const QByteArray corpo =
        QJsonDocument(QJsonObject{{QStringLiteral("Aplicativos"), QJsonArray{aplicativo}}})
            .toJson(QJsonDocument::Compact);
    if (!CheckVersao(contexto, corpo))
        return true;

    contexto.passos.TextoAtualizacao(QStringLiteral("Download versão!"));
    const RespostaRest resposta =
        Requisita(contexto, Pedido(contexto, QStringLiteral("DownloadVersao"), corpo));
    // Without an answer the token is kept, so another attempt needs no new login. Past this point
    // it is dropped, whatever the server answered.
    if (resposta.falhaTransporte)
        return false;
    EsvaziaToken(contexto);
    contexto.passos.TextoAtualizacao(QStringLiteral("Download concluído!"));
    if (resposta.ErroCliente()) {
        MostraErroResposta(contexto, resposta);
        return false;
    }
    if (!resposta.Status(200) || !resposta.envelope.value(QLatin1String("Dados")).isArray())
        return false;

    QStringList recusados;
    for (const QJsonValue& elemento : resposta.envelope.value(QLatin1String("Dados")).toArray()) {
        const QString nome = elemento.toObject().value(QLatin1String("Nome")).toString();
        const QString carga = elemento.toObject().value(QLatin1String("ArquivoBase64")).toString();
        if (nome.isEmpty() || carga.isEmpty() || carga == QLatin1String("Atualizado"))
            continue;
        const auto destino = ArquivoEmVersoes(nome);
        if (!destino) {
            recusados.append(nome);
            continue;
        }
        // The same refused file again, after the restart: the chain goes on without it for this run.
        marcaAtual_ = Marca(carga);
        // Compared before the disk is touched. The mark was written by an earlier run, so a match
        // means this payload has already failed once.
        if (marcaAtual_ == UltimaRecusada()) {
            desistiu_ = true;
            return true;
        }
        // The backup folder lies inside the versions folder, so one call creates both.
        // GravaArquivo needs its folder to exist.
        QDir().mkpath(PastaPrograma::Caminho(PastaBackup));
        QFile::remove(*destino);
        Relogio::Atual().Espera(PausaMs);
        try {
            // A payload that does not decode and a file that cannot be written both raise Falha
            // and take the same exit.
            GravaArquivo(*destino, DecodificaCarga(carga));
        } catch (const Falha&) {
            ReiniciaComProblema(contexto);
            return false;
        }
        Relogio::Atual().Espera(PausaMs);
        Relogio::Atual().Espera(PausaMs);
        // Substitui ends in a restart whether or not it succeeds, so the first accepted file ends
        // the loop and later elements are not looked at.
        Substitui(contexto, *destino);
        return false;
    }
    // A refusal alone lets the chain go on: retrying it would only bring the same answer again.
    MostraArquivosRecusados(contexto, recusados);
    // An answer with nothing to install and nothing refused gives false; one that held just a
    // refused name gives true.
    return !recusados.isEmpty();
}

// The order matters: check the download, back up, move the running file aside, copy the new one
// in. Windows lets a running executable be renamed but not overwritten, hence the move.
void AtualizacaoVersao::Substitui(ContextoComunicacao& contexto, const QString& baixado) {
    if (!ApropriadoParaInstalar(baixado))
        return ReiniciaComProblema(contexto);
    contexto.passos.TextoAtualizacao(QStringLiteral("Subistituindo aplicativo!"));
    const QString nomeLocal = QFileInfo(executavel_).fileName();
    const QString backup = PastaPrograma::Caminho(PastaBackup) + QLatin1Char('/') + nomeLocal;
    // QFile::copy does not overwrite, so an older backup is first renamed to its own name plus 14
    // digits of date and time and ".exe".
    if (QFileInfo::exists(backup))
        QFile::rename(backup, backup + Relogio::Atual().Agora().toString(QStringLiteral("ddMMyyyyHHmmss")) +
                                  QStringLiteral(".exe"));
    QFile::copy(executavel_, backup);

    const QString afastado = PastaPrograma::Caminho(QStringLiteral("OrvikDeletar.exe"));
    // QFile::rename refuses an existing target, so the file left by an earlier swap has to go
    // first.
    QFile::remove(afastado);
    if (!QFile::rename(executavel_, afastado))
        return ReiniciaComProblema(contexto);
    if (!QFile::copy(baixado, executavel_)) {
        // Gives the running program its name back, so that the restart below finds a file to
        // start.
        QFile::rename(afastado, executavel_);
        return ReiniciaComProblema(contexto);
    }
    // The copy takes its permissions from the download, which was written as plain data; the
    // execute bits are added to whatever is there.
    QFile::setPermissions(executavel_, QFile::permissions(executavel_) | QFile::ExeOwner | QFile::ExeGroup |
                                           QFile::ExeOther);
    // After a successful swap the old refusal no longer applies.
    QFile::remove(PastaPrograma::Caminho(ArquivoRecusada));
    ReiniciaPrograma(contexto, executavel_, MensagemNovaVersao, 10);
}

// The mark must be on disk before the restart, since the restarted program reads it to recognise
// the same payload.
void AtualizacaoVersao::ReiniciaComProblema(ContextoComunicacao& contexto) {
    desistiu_ = true;
    try {
        GravaArquivo(PastaPrograma::Caminho(ArquivoRecusada), marcaAtual_);
    } catch (const Falha&) {
        // without the mark the restarted program tries once more; nothing else is lost
    }
    ReiniciaPrograma(contexto, executavel_, MensagemProblema, 5);
}

} // namespace orvik
