/*
 * Builds binary requests for the Firebird services manager, runs them and judges the result by the
 * text the service prints. Copia and Restaura each assemble an action, Executa logs in, starts it
 * and collects its lines, and VerificaSaida looks for errors and for the closing message. Restaura
 * then opens the work file, flushes it to disk and renames it over the target, in that order.
 * Failures travel as Falha.
 */
#include "db/ServicoBackupFirebird.h"

#include "ConfiguracaoBuild.h"
#include "app/Falha.h"
#include "db/ArquivoDono.h"
#include "db/ConexaoFirebird.h"
#include "db/StatusFirebird.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace orvik::ServicoBackupFirebird {

namespace {

QString MensagemMotor(const ISC_STATUS* status) {
    const QString mensagem = MensagemStatusFirebird(status);
    return mensagem.isEmpty() ? QStringLiteral("Erro do serviço do banco de dados") : mensagem;
}

// A status vector starts with the tag 1 followed by the error code; a code of 0 there means
// success or only warnings, which must not stop the action.
void Verifica(const ISC_STATUS* status) {
    if (status[0] == 1 && status[1] != 0)
        throw Falha(MensagemMotor(status));
}

// Text arguments carry a two-byte length, low byte first: 300 bytes are announced as 0x2C 0x01.
void Acrescenta(QByteArray& parametros, char codigo, const QByteArray& valor) {
    parametros.append(codigo);
    parametros.append(static_cast<char>(valor.size() & 0xff));
    parametros.append(static_cast<char>((valor.size() >> 8) & 0xff));
    parametros.append(valor);
}

// Numbers have no length prefix, just four bytes, lowest first: 0x1000 becomes 00 10 00 00.
void AcrescentaNumero(QByteArray& parametros, char codigo, quint32 valor) {
    parametros.append(codigo);
    for (int deslocamento = 0; deslocamento < 32; deslocamento += 8)
        parametros.append(static_cast<char>((valor >> deslocamento) & 0xff));
}

// Unlike in the action block, lengths here take a single byte, so user name and password may have
// at most 255 bytes each.
QByteArray Login() {
    const QByteArray usuario("SYSDBA");
    const QByteArray senha(build::SenhaSysdba);
    QByteArray spb;
    spb.append(static_cast<char>(isc_spb_version));
    spb.append(static_cast<char>(isc_spb_current_version));
    spb.append(static_cast<char>(isc_spb_user_name));
    spb.append(static_cast<char>(usuario.size()));
    spb.append(usuario);
    spb.append(static_cast<char>(isc_spb_password));
    spb.append(static_cast<char>(senha.size()));
    spb.append(senha);
    return spb;
}

// Starts the action and reads the service's output until it ends; the engine reports a failure of the
// action in the status of the reading. Returns the output's lines.
QStringList Executa(const QByteArray& acao) {
    ISC_STATUS_ARRAY status{};
    isc_svc_handle servico = 0;
    const QByteArray spb = Login();
    char nome[] = "service_mgr";
    isc_service_attach(status, 0, nome, &servico, static_cast<unsigned short>(spb.size()), spb.constData());
    Verifica(status);
    // Detaches on every way out, also when Verifica throws in the reading loop. It uses a status
    // array of its own, leaving the outer one untouched.
    struct Desliga {
        isc_svc_handle& servico;
        ~Desliga() {
            ISC_STATUS_ARRAY s{};
            isc_service_detach(s, &servico);
        }
    } desliga{servico};

    isc_service_start(status, &servico, nullptr, static_cast<unsigned short>(acao.size()), acao.constData());
    Verifica(status);
    const char pedido[] = {isc_info_svc_line};
    char resposta[4096];
    QStringList linhas;
    for (;;) {
        isc_service_query(status, &servico, nullptr, 0, nullptr, sizeof pedido, pedido, sizeof resposta,
                          resposta);
        Verifica(status);
        if (resposta[0] != isc_info_svc_line)
            return linhas;
        // The answer is an item byte, a two-byte length with the low byte first, then the text.
        // The length is capped at 4093, the room left in the 4096-byte buffer after those three
        // bytes.
        const int tamanho = std::min<int>(static_cast<unsigned char>(resposta[1]) |
                                              (static_cast<unsigned char>(resposta[2]) << 8),
                                          static_cast<int>(sizeof resposta) - 3);
        // An empty line normally marks the end of the output; with the truncation mark behind it
        // more text follows, so reading goes on.
        if (tamanho == 0 && resposta[3] != isc_info_truncated)
            return linhas;
        linhas.append(QString::fromUtf8(resposta + 3, tamanho));
    }
}

// Matches the word at the start of a line or after a blank or colon, as in "gbak: ERROR: text",
// but not as the tail of a longer word such as "MYERROR:".
const QRegularExpression ErroNaSaida(QStringLiteral("(^|[\\s:])ERROR:"));

// Some failures end the service normally: a backup cut short ends the restore half-way with its message
// on the console only. The action is done only when its output shows no error and, for a restore, ends
// with the last step of a complete one.
void VerificaSaida(const QStringList& linhas, const QString& conclusao) {
    // Errors are searched first, so a closing message elsewhere in the output can't hide one.
    for (const QString& linha : linhas)
        if (linha.contains(ErroNaSaida))
            throw Falha(QStringLiteral("A cópia do banco de dados falhou: ") + linha.trimmed());
    for (const QString& linha : linhas)
        if (linha.contains(conclusao))
            return;
    throw Falha(QStringLiteral("A cópia do banco de dados não foi concluída: ") +
                (linhas.isEmpty() ? QString() : linhas.constLast().trimmed()));
}

// A restored file is trusted only once the engine opens it and reads from it.
void VerificaAbertura(const QString& banco) {
    // The thread id keeps checks running on different threads from sharing one Qt connection name.
    const QString nome = QStringLiteral("verificacao_restauracao_") +
                         QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()));
    try {
        bool leu = false;
        {
            // The inner block destroys the query before Fecha runs, so no query still uses the
            // connection when it is closed.
            QSqlQuery consulta(ConexaoFirebird::Abre(nome, banco));
            leu = consulta.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS")) && consulta.next() &&
                  consulta.value(0).toInt() > 0;
        }
        ConexaoFirebird::Fecha(nome);
        if (!leu)
            throw Falha(QStringLiteral("O banco de dados restaurado não pôde ser lido."));
    } catch (const Falha&) {
        ConexaoFirebird::Fecha(nome);
        throw;
    }
}

} // namespace

void Copia(const QString& banco, const QString& copiaSeguranca) {
    QByteArray acao;
    acao.append(static_cast<char>(isc_action_svc_backup));
    Acrescenta(acao, isc_spb_dbname, QFile::encodeName(banco));
    Acrescenta(acao, isc_spb_bkp_file, QFile::encodeName(copiaSeguranca));
    // Verbose output is required: without it the closing message that VerificaSaida looks for
    // would not arrive and a good backup would count as failed.
    acao.append(static_cast<char>(isc_spb_verbose));
    VerificaSaida(Executa(acao), QStringLiteral("closing file, committing, and finishing"));
    ArquivoDono::RestringeArquivo(copiaSeguranca);
}

QString ArquivoParcial(const QString& banco) {
    return banco + QStringLiteral(".parcial");
}

void Restaura(const QString& copiaSeguranca, const QString& banco) {
    const QString parcial = ArquivoParcial(banco);
    // Clears what a stopped run may have left, so that the file checked below comes from this
    // restore.
    QFile::remove(parcial);
    QByteArray acao;
    acao.append(static_cast<char>(isc_action_svc_restore));
    Acrescenta(acao, isc_spb_bkp_file, QFile::encodeName(copiaSeguranca));
    Acrescenta(acao, isc_spb_dbname, QFile::encodeName(parcial));
    AcrescentaNumero(acao, isc_spb_options, isc_spb_res_replace);
    acao.append(static_cast<char>(isc_spb_verbose));
    try {
        VerificaSaida(Executa(acao), QStringLiteral("finishing, closing, and going home"));
        ArquivoDono::RestringeArquivo(parcial);
        VerificaAbertura(parcial);
        // The contents go to disk before the rename, so the final name does not point at data
        // still waiting to be written.
        ArquivoDono::GravaNoDisco(parcial);
        std::error_code erro;
        std::filesystem::rename(QFile::encodeName(parcial).toStdString(),
                                QFile::encodeName(banco).toStdString(), erro);
        // Rename reports through the error code; turning it into Falha sends it through the
        // handler below, which removes the work file.
        if (erro)
            throw Falha(QStringLiteral("Não foi possível gravar o banco de dados restaurado: ") +
                        QString::fromStdString(erro.message()));
    } catch (const Falha&) {
        QFile::remove(parcial);
        throw;
    }
}

} // namespace orvik::ServicoBackupFirebird
