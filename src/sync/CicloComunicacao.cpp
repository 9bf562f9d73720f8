/*
 * Drives the communication: Inicia runs once, then Tick repeatedly. A tick schedules periodic
 * jobs, stops if a wait is still running, and otherwise lets MantemConexao take the next step, in
 * the order address, token, job. The exchanges count useful and useless answers in the shared
 * context, and EspacaNovaTentativa turns those counts into a wait or clears it. Connection data
 * and the job queue live in contexto_.estado and can change during a call, so they are read again
 * after each step that may alter them.
 */
#include "sync/CicloComunicacao.h"

#include "app/EnderecoServidor.h"
#include "app/Falha.h"
#include "app/ValoresShell.h"
#include "platform/PastaPrograma.h"
#include "platform/Relogio.h"
#include "platform/VersaoArquivo.h"
#include "sync/AgendaPeriodica.h"
#include "sync/ContextoComunicacao.h"
#include "sync/DespachoTarefas.h"
#include "sync/DiretorioCentral.h"
#include "sync/EstadoComunicacao.h"
#include "sync/LoginServidor.h"
#include "sync/ParametrosComunicacao.h"
#include "sync/PassosInterface.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

namespace orvik {

namespace {

// At least one digit is required, so an empty text, "-5" and "12a" all fail.
bool Numero(const QString& texto) {
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    return digitos.match(texto).hasMatch();
}

QString EnderecoBaseDe(const QString& codificado) {
    const QString hostPorta = DecodificaEndereco(codificado);
    return hostPorta.isEmpty() ? QString() : QStringLiteral("http://") + hostPorta;
}

// What an unexpected error is called on the status line; no technical detail of other errors is shown.
QString TextoDoErro(const QString& tarefa, const std::exception* erro) {
    // A null erro is allowed: the cast then gives null and the general wording is used.
    const Falha* falha = dynamic_cast<const Falha*>(erro);
    const QString motivo = falha ? falha->Mensagem() : QStringLiteral("erro inesperado");
    return tarefa.isEmpty() ? QStringLiteral("Comunicação interrompida: %1").arg(motivo)
                            : QStringLiteral("Falha na tarefa %1: %2").arg(tarefa, motivo);
}

QString TextoDaEspera(const QString& tarefa, int segundos) {
    return tarefa.isEmpty()
               ? QStringLiteral("Sem resposta válida do servidor; nova tentativa em %1 s.").arg(segundos)
               : QStringLiteral("Sem resposta válida do servidor para %1; nova tentativa em %2 s.")
                     .arg(tarefa)
                     .arg(segundos);
}

} // namespace

CicloComunicacao::CicloComunicacao(ContextoComunicacao& contexto, const ExecutoresTarefas& executores,
                                   int contadorInicial)
    : contexto_(contexto), executores_(executores), contadorCiclos_(contadorInicial),
      versaoPrograma_(VersaoArquivo(QCoreApplication::applicationFilePath())) {}

bool CicloComunicacao::Encerrado() const {
    return contexto_.encerrar;
}

// The two steps are guarded separately, so unreadable parameters do not keep the check for needed
// files from running.
void CicloComunicacao::Inicia() {
    if (!contexto_.configuracao.problema.isEmpty())
        contexto_.passos.ExibeErro(contexto_.configuracao.problema);
    try {
        LeEstadoInicial();
    } catch (...) {
        contexto_.passos.AbreAtualizaEsquema();
    }
    try {
        VerificaArquivos();
    } catch (...) {
        contexto_.passos.MensagemStatus(TextoDoErro(QString(), nullptr));
    }
}

void CicloComunicacao::LeEstadoInicial() {
    const QSqlRecord parametros = LeParametros(contexto_.Banco());
    const QString endereco = TextoDe(parametros, QStringLiteral("ENDERECO_CONEXAO"));
    const QString usuario = TextoDe(parametros, QStringLiteral("USUARIO_ID"));
    // An empty column leaves the current value alone, but a user that is not a number clears the
    // session user. This comes before the checks below, so address and user are set even when one
    // of them opens a screen and returns.
    contexto_.estado.AlteraConexao([&](DadosConexao& conexao) {
        if (!endereco.isEmpty())
            conexao.EnderecoBase = EnderecoBaseDe(endereco);
        if (!usuario.isEmpty())
            conexao.UsuarioSessao = Numero(usuario) ? usuario : QString();
    });
    // Checked first, and each failed check returns, so at most one of these screens is opened
    // here.
    if (versaoPrograma_ != TextoDe(parametros, QStringLiteral("VERSAO"))) {
        contexto_.passos.AbreAtualizaEsquema();
        return;
    }
    if (usuario.isEmpty() || !Numero(usuario)) {
        contexto_.passos.AbreConfInicio();
        return;
    }
    const QDateTime geral = parametros.value(QStringLiteral("DATA_HORA_ATUALIZACAO")).toDateTime();
    if (!DoDia(geral, Relogio::Atual().Agora())) {
        const TelasBloqueio telas = contexto_.passos.TelasAbertas();
        // The general refresh is queued only when its screen really opened and neither of the
        // other two is showing.
        if (!telas.atualizaEsquema && !telas.confInicio && contexto_.passos.AbreAtualizacao())
            contexto_.estado.AdicionaTarefa(QStringLiteral("AtualizaGeral"));
    }
}

void CicloComunicacao::VerificaArquivos() {
    const QStringList& necessarios = Shell().ArquivosNecessarios;
    // An empty list of needed files counts as something missing. However many files are absent,
    // one BuscaArquivos is queued.
    bool falta = necessarios.isEmpty();
    for (const QString& arquivo : necessarios)
        falta = falta || !QFile::exists(PastaPrograma::Caminho(arquivo));
    if (falta)
        contexto_.estado.AdicionaTarefa(QStringLiteral("BuscaArquivos"));
}

void CicloComunicacao::Tick() {
    QString tarefa;
    try {
        // Runs before the head of the queue is read, so a job scheduled now can be dispatched in
        // this same tick.
        Agenda();
        if (Shell().ModoDebug)
            contexto_.estado.AlteraConexao([](DadosConexao& conexao) {
                // Written again at each tick, so in debug mode an address read from the parameters
                // or looked up does not last.
                conexao.EnderecoBase = QStringLiteral("http://127.0.0.1:6502");
            });
        tarefa = contexto_.estado.Tarefas().value(0);
        const int restante = novaTentativa_.Restante(Relogio::Atual().Agora(), AssuntoDaTentativa());
        if (restante > 0) {
            contexto_.passos.MensagemStatus(TextoDaEspera(tarefa, restante));
            return;
        }
        // Reset just before the exchanges, so that EspacaNovaTentativa judges this tick's answers
        // alone.
        contexto_.respostasUteis = 0;
        contexto_.respostasInuteis = 0;
        MantemConexao();
        EspacaNovaTentativa();
    } catch (const std::exception& erro) {
        // tarefa is the head as read before the exchanges; it is still empty when Agenda itself
        // threw.
        contexto_.passos.MensagemStatus(TextoDoErro(tarefa, &erro));
    } catch (...) {
        contexto_.passos.MensagemStatus(TextoDoErro(tarefa, nullptr));
    }
}

// The line breaks keep the parts apart: job "BuscaRetornos" for user "7" without a CNPJ gives
// "BuscaRetornos", a break, "7" and a break. A new job, user or CNPJ is therefore a different
// subject.
QString CicloComunicacao::AssuntoDaTentativa() const {
    const DadosConexao conexao = contexto_.estado.Conexao();
    return contexto_.estado.Tarefas().value(0) + QLatin1Char('\n') + conexao.UsuarioSessao +
           QLatin1Char('\n') + conexao.CnpjPendente;
}

// One useless answer outweighs any number of useful ones. With no counted answer at all, the wait
// stays as it was.
void CicloComunicacao::EspacaNovaTentativa() {
    if (contexto_.respostasInuteis > 0) {
        const int segundos = novaTentativa_.Falhou(Relogio::Atual().Agora(), AssuntoDaTentativa());
        contexto_.passos.MensagemStatus(TextoDaEspera(contexto_.estado.Tarefas().value(0), segundos));
    } else if (contexto_.respostasUteis > 0) {
        novaTentativa_.Conseguiu();
    }
}

void CicloComunicacao::Agenda() {
    const DadosConexao conexao = contexto_.estado.Conexao();
    if (conexao.UsuarioSessao.isEmpty() || conexao.TokenServidor.isEmpty() || !contexto_.estado.FilaVazia() ||
        contexto_.passos.TelasAbertas().Alguma())
        return;
    ExecutaAgenda(contexto_, contadorCiclos_);
    // Starting at the default 3600, the jobs see 3600, then 1, 2 and so on up to 3600 again. The
    // counter moves on idle ticks only, and not when ExecutaAgenda throws, so that number comes up
    // again.
    contadorCiclos_ = contadorCiclos_ >= ContadorInicial ? 1 : contadorCiclos_ + 1;
}

// Three cases: the initial setup screen is open, a session user is known, or there is none. A tick
// either logs in or dispatches one job, not both.
void CicloComunicacao::MantemConexao() {
    const TelasBloqueio telas = contexto_.passos.TelasAbertas();
    if (telas.confInicio) {
        RecuperaEndereco();
        const DadosConexao conexao = contexto_.estado.Conexao();
        if (conexao.EnderecoBase.isEmpty() || contexto_.encerrar)
            return;
        if (!conexao.UsuarioSessao.isEmpty()) {
            // "N" fills the place of the credential not given: CNPJ second, user third. A refused
            // credential is cleared, so it is not sent again at the next tick.
            if (!Login(contexto_, QStringLiteral("N"), conexao.UsuarioSessao))
                contexto_.estado.AlteraConexao([](DadosConexao& c) { c.UsuarioSessao.clear(); });
        } else if (!conexao.CnpjPendente.isEmpty()) {
            if (!Login(contexto_, conexao.CnpjPendente, QStringLiteral("N")))
                contexto_.estado.AlteraConexao([](DadosConexao& c) { c.CnpjPendente.clear(); });
        }
        return;
    }
    if (!contexto_.estado.Conexao().UsuarioSessao.isEmpty()) {
        RecuperaEndereco();
        if (contexto_.encerrar)
            return;
        const DadosConexao conexao = contexto_.estado.Conexao();
        if (!conexao.TokenServidor.isEmpty())
            DespachaTarefa(contexto_, executores_);
        else if (!conexao.EnderecoBase.isEmpty() && !contexto_.passos.TelasAbertas().atualizaEsquema)
            Login(contexto_, QStringLiteral("N"), conexao.UsuarioSessao);
        return;
    }
    // Without a user the server token is dropped, and setup is asked for unless the schema screen
    // is already open.
    contexto_.estado.AlteraConexao([](DadosConexao& conexao) { conexao.TokenServidor.clear(); });
    if (!telas.atualizaEsquema)
        contexto_.passos.AbreConfInicio();
}

void CicloComunicacao::RecuperaEndereco() {
    // Without the central service's address (told at the start) there is nobody to ask.
    if (!contexto_.estado.Conexao().EnderecoBase.isEmpty() ||
        contexto_.configuracao.enderecoCentral.isEmpty())
        return;
    // With no server token left, MantemConexao logs in at the address found here before it
    // dispatches anything.
    contexto_.estado.AlteraConexao([](DadosConexao& conexao) { conexao.TokenServidor.clear(); });
    // A central token the service no longer accepts is dropped by the lookup: one new login and lookup
    // follow at once.
    for (int vez = 0; vez < 2 && !contexto_.encerrar; ++vez) {
        if (contexto_.estado.Conexao().TokenCentral.isEmpty() && !BuscaBearrerTalcor(contexto_))
            return;
        // A second round happens only when the lookup failed and also emptied the central token. A
        // failure that keeps the token returns here, and the address stays empty until a later
        // tick.
        if (BuscaBaseURL(contexto_) || !contexto_.estado.Conexao().TokenCentral.isEmpty())
            return;
    }
}

} // namespace orvik
