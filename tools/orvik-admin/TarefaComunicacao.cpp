/*
 * Runs one job of the communication worker from a console, on a program folder given by the
 * caller. ExecutaTarefa checks the job name, the folder and the company, claims the single
 * instance, fills the shared Shell values and opens the database. Executa then loads the stored
 * address and representative, logs in and dispatches the job. The steps of the job go to saida and
 * failures to erro. ErroUso stands for a run that could not be set up, Falha for a login or job
 * that did not succeed.
 */
#include "TarefaComunicacao.h"

#include "PassosConsole.h"

#include "app/ArquivosInstalacao.h"
#include "app/ConfiguracaoEmpresa.h"
#include "app/EnderecoServidor.h"
#include "app/EntradaPrograma.h"
#include "app/Falha.h"
#include "app/ValoresShell.h"
#include "db/ConexaoFirebird.h"
#include "platform/InstanciaUnica.h"
#include "platform/PastaPrograma.h"
#include "sync/ContextoComunicacao.h"
#include "sync/DespachoTarefas.h"
#include "sync/DiretorioCentral.h"
#include "sync/EstadoComunicacao.h"
#include "sync/ExecutoresPrograma.h"
#include "sync/ExecutoresTarefas.h"
#include "sync/LoginServidor.h"
#include "sync/ParametrosComunicacao.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <memory>

namespace orvik::admin {

namespace {

// Abre, the context and Fecha must all use this same name to reach the same connection.
const QString NomeConexao = QStringLiteral("tarefa");

// Needs at least one ASCII digit, so an empty text, a sign or a decimal point gives false.
bool Numero(const QString& texto) {
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    return digitos.match(texto).hasMatch();
}

// What the worker knows when it starts: the order server's address and the representative.
void LeEstadoInicial(ContextoComunicacao& contexto) {
    const QSqlRecord parametros = LeParametros(contexto.Banco());
    const QString endereco = DecodificaEndereco(TextoDe(parametros, QStringLiteral("ENDERECO_CONEXAO")));
    const QString usuario = TextoDe(parametros, QStringLiteral("USUARIO_ID"));
    contexto.estado.AlteraConexao([&](DadosConexao& conexao) {
        conexao.EnderecoBase = endereco.isEmpty() ? QString() : QStringLiteral("http://") + endereco;
        // An identifier that is not a number is stored as empty, which Executa reports as an
        // installation without a representative.
        conexao.UsuarioSessao = Numero(usuario) ? usuario : QString();
    });
}

// As the worker's tick before it runs a job: an address from the central service when none is known, then
// a login.
bool Conecta(ContextoComunicacao& contexto) {
    // The two lookups leave their results in contexto.estado, so the state is read again after
    // each. The address is asked for only once a central token is there.
    if (contexto.estado.Conexao().EnderecoBase.isEmpty()) {
        if (contexto.estado.Conexao().TokenCentral.isEmpty())
            BuscaBearrerTalcor(contexto);
        if (!contexto.estado.Conexao().TokenCentral.isEmpty())
            BuscaBaseURL(contexto);
    }
    // Copied after the lookups, so that it includes an address they have just stored. Without one,
    // or when the run is being ended, Login is not tried.
    const DadosConexao conexao = contexto.estado.Conexao();
    return !contexto.encerrar && !conexao.EnderecoBase.isEmpty() &&
           Login(contexto, QStringLiteral("N"), conexao.UsuarioSessao);
}

ResultadoTarefa Executa(ContextoComunicacao& contexto, const QString& tarefa, QTextStream& erro) {
    LeEstadoInicial(contexto);
    // Checked before any contact with a server, since the login needs the representative.
    if (contexto.estado.Conexao().UsuarioSessao.isEmpty()) {
        erro << "a instalação não tem representante (PARAMETROS.USUARIO_ID)\n";
        return ResultadoTarefa::ErroUso;
    }
    if (!Conecta(contexto)) {
        erro << "não foi possível entrar no servidor de pedidos\n";
        return ResultadoTarefa::Falha;
    }
    // The login may queue refreshes; only the job asked for runs, at the head as the worker runs it.
    contexto.estado.LimpaFila();
    contexto.estado.AdicionaTarefaSempre(tarefa);
    ExecutoresTarefas executores;
    RegistraExecutoresPrograma(executores, PastaPrograma::Caminho(QStringLiteral("Orvik")));
    try {
        DespachaTarefa(contexto, executores);
    } catch (const Falha& falha) {
        erro << "Falha na tarefa " << tarefa << ": " << falha.Mensagem() << '\n';
        return ResultadoTarefa::Falha;
    } catch (const std::exception&) {
        // Other exceptions get a fixed text, while a Falha brings its own message for the user.
        erro << "Falha na tarefa " << tarefa << ": erro inesperado\n";
        return ResultadoTarefa::Falha;
    }
    // A job still at the head of the queue did not complete. After AtualizaGeral, an empty queue
    // gives an empty string and so Sucesso, while AtualizaGeral in first place gives Falha. Other
    // jobs queued meanwhile do not count against it.
    return contexto.estado.Tarefas().value(0) == tarefa ? ResultadoTarefa::Falha : ResultadoTarefa::Sucesso;
}

} // namespace

// The comparison is exact, including upper and lower case. A name outside this list ends the run
// as ErroUso before the folder is touched.
bool TarefaConhecida(const QString& tarefa) {
    static const QStringList tarefas{QStringLiteral("AtualizaGeral"), QStringLiteral("AtualizaEstoque"),
                                     QStringLiteral("BuscaArquivos"), QStringLiteral("EnviaPedidos"),
                                     QStringLiteral("BuscaRetornos"), QStringLiteral("BuscaRetornosNotas"),
                                     QStringLiteral("ValidaUsuario")};
    return tarefas.contains(tarefa);
}

ResultadoTarefa ExecutaTarefa(const QString& pasta, const QString& tarefa, QTextStream& saida,
                              QTextStream& erro) {
    if (!TarefaConhecida(tarefa)) {
        erro << "tarefa desconhecida: " << tarefa << '\n';
        return ResultadoTarefa::ErroUso;
    }
    if (!QDir(pasta).exists()) {
        erro << "pasta do programa não encontrada: " << pasta << '\n';
        return ResultadoTarefa::ErroUso;
    }
    // Comes before the calls of Caminho, which build on this folder. The absolute form keeps it
    // valid if the working directory changes.
    PastaPrograma::Define(QDir(pasta).absolutePath());
    const QString arquivoInstalacao = PastaPrograma::Caminho(QStringLiteral("Instalacao.ini"));
    const QString arquivoBanco = PastaPrograma::Caminho(QStringLiteral("db\\DB.FBD"));
    if (!QFile::exists(arquivoInstalacao) || !QFile::exists(arquivoBanco)) {
        // Names one missing file: if the database exists it must be Instalacao.ini, otherwise the
        // database is named, even when both are missing.
        erro << "a pasta não tem " << (QFile::exists(arquivoBanco) ? "Instalacao.ini" : "db/DB.FBD") << ": "
             << pasta << '\n';
        return ResultadoTarefa::ErroUso;
    }
    // The title also identifies the instance below, so it has to be known before the claim.
    const QString titulo = EntradaPrograma::TituloAplicacao();
    if (titulo.isEmpty()) {
        erro << "Falta definir a Empresa!\n";
        return ResultadoTarefa::ErroUso;
    }
    // The program's own rule: one instance per company. Held for the run, so the program does not start
    // meanwhile either.
    InstanciaUnica instancia(titulo);
    if (!instancia.Registra()) {
        erro << "Aplicativo já está aberto!\n";
        return ResultadoTarefa::ErroUso;
    }
    Shell().TituloAplicacao = titulo;
    // A company name that cannot be read becomes an empty string and does not stop the run.
    Shell().NomeEmpresa = LeNomeEmpresa().value_or(QString());
    Shell().ArquivosNecessarios = ArquivosInstalacao::Necessarios();
    Shell().ArquivosFirebird = ArquivosInstalacao::Firebird();

    ResultadoTarefa resultado = ResultadoTarefa::Falha;
    try {
        // A Falha from opening the database, or from Executa before the job is dispatched, ends in
        // the catch below as ErroUso. One thrown by the job itself is caught inside Executa and
        // counts as Falha.
        ConexaoFirebird::Abre(NomeConexao, arquivoBanco);
        EstadoComunicacao estado;
        PassosConsole passos(saida);
        ContextoComunicacao contexto{NomeConexao, estado, passos,
                                     ConfiguracaoInstalacao::Le(arquivoInstalacao)};
        resultado = Executa(contexto, tarefa, erro);
    } catch (const Falha& falha) {
        // The embedded engine lets one process hold a database: the other one is the program itself.
        erro << (falha.Mensagem().contains(QLatin1String("already opened"))
                     ? QStringLiteral("Aplicativo já está aberto!")
                     : falha.Mensagem())
             << '\n';
        resultado = ResultadoTarefa::ErroUso;
    }
    // Reached after success and after a Falha alike. The state, the steps and the context belong
    // to the block above and are gone by now, so they no longer use the connection.
    ConexaoFirebird::Fecha(NomeConexao);
    return resultado;
}

} // namespace orvik::admin
