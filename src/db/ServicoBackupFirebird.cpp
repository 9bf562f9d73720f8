#include "db/ServicoBackupFirebird.h"

#include "ConfiguracaoBuild.h"
#include "app/Falha.h"
#include "db/StatusFirebird.h"

#include <QByteArray>
#include <QFile>


namespace orvik::ServicoBackupFirebird {

namespace {

QString MensagemMotor(const ISC_STATUS* status) {
    const QString mensagem = MensagemStatusFirebird(status);
    return mensagem.isEmpty() ? QStringLiteral("Erro do serviço do banco de dados") : mensagem;
}

void Verifica(const ISC_STATUS* status) {
    if (status[0] == 1 && status[1] != 0)
        throw Falha(MensagemMotor(status));
}

void Acrescenta(QByteArray& parametros, char codigo, const QByteArray& valor) {
    parametros.append(codigo);
    parametros.append(static_cast<char>(valor.size() & 0xff));
    parametros.append(static_cast<char>((valor.size() >> 8) & 0xff));
    parametros.append(valor);
}

void AcrescentaNumero(QByteArray& parametros, char codigo, quint32 valor) {
    parametros.append(codigo);
    for (int deslocamento = 0; deslocamento < 32; deslocamento += 8)
        parametros.append(static_cast<char>((valor >> deslocamento) & 0xff));
}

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
// action in the status of the reading.
void Executa(const QByteArray& acao) {
    ISC_STATUS_ARRAY status{};
    isc_svc_handle servico = 0;
    const QByteArray spb = Login();
    char nome[] = "service_mgr";
    isc_service_attach(status, 0, nome, &servico, static_cast<unsigned short>(spb.size()), spb.constData());
    Verifica(status);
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
    for (;;) {
        isc_service_query(status, &servico, nullptr, 0, nullptr, sizeof pedido, pedido, sizeof resposta,
                          resposta);
        Verifica(status);
        if (resposta[0] != isc_info_svc_line)
            return;
        const int tamanho =
            static_cast<unsigned char>(resposta[1]) | (static_cast<unsigned char>(resposta[2]) << 8);
        if (tamanho == 0 && resposta[3] != isc_info_truncated)
            return;
    }
}

} // namespace

void Copia(const QString& banco, const QString& copiaSeguranca) {
    QByteArray acao;
    acao.append(static_cast<char>(isc_action_svc_backup));
    Acrescenta(acao, isc_spb_dbname, QFile::encodeName(banco));
    Acrescenta(acao, isc_spb_bkp_file, QFile::encodeName(copiaSeguranca));
    Executa(acao);
}

void Restaura(const QString& copiaSeguranca, const QString& banco) {
    QByteArray acao;
    acao.append(static_cast<char>(isc_action_svc_restore));
    Acrescenta(acao, isc_spb_bkp_file, QFile::encodeName(copiaSeguranca));
    Acrescenta(acao, isc_spb_dbname, QFile::encodeName(banco));
    AcrescentaNumero(acao, isc_spb_options, isc_spb_res_replace);
    Executa(acao);
}

} // namespace orvik::ServicoBackupFirebird
