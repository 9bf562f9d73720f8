// orvik-admin: installation tasks on the core alone (no screens).
#include "TarefaComunicacao.h"
#include "app/Falha.h"
#include "app/Mensageiro.h"
#include "db/ConexaoFirebird.h"
#include "db/Migracao.h"
#include "db/ProgressoMigracao.h"
#include "platform/Traducao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTextStream>

namespace {

// Picks a command from the arguments and turns its outcome into the exit code: 0 for success, 1
// for failure, 2 for wrong usage, the same values as ResultadoTarefa. A known task goes to
// ExecutaTarefa, while cria-banco and migra both end in migra(), which runs the migration with a
// console messenger and a silent progress object. The messenger counts the dialogs it prints, and
// that count decides whether a run that migrated nothing was a success.
int usoCorreto(QTextStream& erro) {
    erro << "uso: orvik-admin cria-banco <arquivo.FBD>\n"
            "     orvik-admin migra <arquivo.FBD>\n"
            "     orvik-admin tarefa <pasta do programa> <tarefa>\n"
            "  cria-banco   cria um banco de dados com o esquema atual (semente DB_NOVO.FBD)\n"
            "  migra        atualiza o esquema de um banco de dados existente\n"
            "  tarefa       executa uma vez uma tarefa da comunicação (AtualizaGeral, AtualizaEstoque,\n"
            "               BuscaArquivos, EnviaPedidos, BuscaRetornos, BuscaRetornosNotas, ValidaUsuario)\n"
            "               com os servidores do Instalacao.ini da pasta; sai com 0 no sucesso, 1 na falha\n";
    return 2;
}

// With no one to ask, every dialog is written to the error output and answered with its default button.
class MensageiroConsole final : public orvik::Mensageiro {
public:
    explicit MensageiroConsole(QTextStream& saida) : saida_(saida) {}

    // Raised by ExibirMensagem alone; migra() reads it after Migrar() to tell a quiet return from
    // one that had something to report.
    int mensagens = 0;

    orvik::Botao ExibirMensagem(const QString& texto, orvik::TipoMensagem, orvik::Botoes, orvik::Botao padrao,
                                int) override {
        saida_ << texto << '\n';
        ++mensagens;
        return padrao;
    }
    // A timed message leaves mensagens unchanged, so it cannot turn a run into a failure.
    orvik::Botao ExibirMensagemTempo(const QString& texto, int, orvik::TipoMensagem, orvik::Botao, int,
                                     orvik::Botoes) override {
        saida_ << texto << '\n';
        return orvik::Botao::Cancelar;
    }
    void MostraMensagem(const QString& texto) override { saida_ << texto << '\n'; }

private:
    QTextStream& saida_;
};

class ProgressoSilencioso final : public orvik::ProgressoMigracao {
public:
    void MostraTexto(const QString&) override {}
    void DefineFaixa(int) override {}
    void DefinePosicao(int) override {}
    void Repinta() override {}
};

// Brings the database to the current schema and reports how much it took. A database already stamped with
// this version is left alone and counts as success; a fatal error is reported and counts as failure.
bool migra(const QString& arquivo, QTextStream& saida, QTextStream& erro) {
    const QString conexao = QStringLiteral("migracao");
    bool concluida = false;
    {
        // The inner block destroys banco and migracao before Fecha runs: Qt wants no QSqlDatabase
        // copy in use when its named connection is removed.
        QSqlDatabase banco = orvik::ConexaoFirebird::Abre(conexao, arquivo);
        MensageiroConsole mensageiro(erro);
        ProgressoSilencioso progresso;
        orvik::Migracao migracao(banco, mensageiro, progresso);
        QElapsedTimer tempo;
        tempo.start();
        const bool migrou = migracao.Migrar();
        // False from Migrar() has two meanings, told apart by the dialogs: false with 0 messages
        // is a database already current (exit 0), false with 1 message is a failure (exit 1). When
        // it returns true, messages do not matter.
        concluida = migrou || mensageiro.mensagens == 0;
        saida << (migrou      ? "migrado"
                  : concluida ? "já estava na versão atual"
                              : "não migrado")
              << ": " << migracao.ComandosEnviados() << " comandos em " << tempo.elapsed() << " ms\n";
    }
    orvik::ConexaoFirebird::Fecha(conexao);
    return concluida;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacao(argc, argv);
    orvik::InstalaTraducaoPortugues(aplicacao); // the workstation's regional format, as in the program
    QTextStream saida(stdout);
    QTextStream erro(stderr);
    const QStringList argumentos = QCoreApplication::arguments().mid(1);
    const QString comando = argumentos.value(0);
    if (comando == QLatin1String("tarefa")) {
        // The command itself counts, so 3 means command, folder and task; testing the size first
        // keeps at(2) within the list.
        if (argumentos.size() != 3 || !orvik::admin::TarefaConhecida(argumentos.at(2)))
            return usoCorreto(erro);
        return static_cast<int>(orvik::admin::ExecutaTarefa(argumentos.at(1), argumentos.at(2), saida, erro));
    }
    if (argumentos.size() != 2 ||
        (comando != QLatin1String("cria-banco") && comando != QLatin1String("migra")))
        return usoCorreto(erro);
    try {
        // A newly created file goes through migra() as well, so cria-banco returns 0 only if that
        // step also succeeds.
        if (comando == QLatin1String("cria-banco"))
            orvik::ConexaoFirebird::CriaBanco(argumentos.at(1));
        return migra(argumentos.at(1), saida, erro) ? 0 : 1;
    } catch (const orvik::Falha& falha) {
        erro << falha.Mensagem() << '\n';
        return 1;
    }
}
