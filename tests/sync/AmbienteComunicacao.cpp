/*
 * Sets up and tears down the surroundings of the communication tests, and gives them short ways to
 * prepare and inspect them. The constructor copies the model database, opens it under one fixed
 * connection name, and fills the global shell values and the context, with the running server's
 * address in the configuration. The SQL helpers reach the database through that name, while the
 * fault and request helpers talk to the server's control paths.
 */
#include "AmbienteComunicacao.h"

#include "app/EnderecoServidor.h"
#include "app/ValoresShell.h"
#include "db/ConexaoFirebird.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace orvik::testes {

namespace {
const QString NomeConexao = QStringLiteral("comunica_teste");
}

// The server member is already constructed when the body runs, so its address can go into the
// configuration. The database file must be copied before the connection opens it.
AmbienteComunicacao::AmbienteComunicacao(const QStringList& argumentosServidor)
    : relogio(QDateTime(QDate(2026, 3, 2), QTime(10, 0))), servidor(argumentosServidor) {
    instalacao.DefineEmpresa(QStringLiteral("Brenal Distribuidora"));
    instalacao.CopiaBancoModelo();
    ConexaoFirebird::Abre(NomeConexao, instalacao.Caminho(QStringLiteral("db/DB.FBD")));
    Shell().NomeEmpresa = QStringLiteral("Brenal Distribuidora");
    Shell().ModoDebug = false;
    Shell().ArquivosNecessarios = {QStringLiteral("db/config.txt")};
    ConfiguracaoInstalacao configuracao;
    configuracao.enderecoCentral = servidor.Base();
    configuracao.senhaCentral = QStringLiteral("demo-central");
    configuracao.senhaApi = QStringLiteral("demo-api");
    contexto.reset(new ContextoComunicacao{NomeConexao, estado, passos, configuracao});
}

AmbienteComunicacao::~AmbienteComunicacao() {
    // The context goes first, while the connection it was given by name is still open.
    contexto.reset();
    ConexaoFirebird::Fecha(NomeConexao);
}

QDateTime AmbienteComunicacao::Hoje(int hora, int minuto) const {
    return QDateTime(relogio.Agora().date(), QTime(hora, minuto));
}

// ASSERT_TRUE in a void helper leaves only this function: the failure is recorded, but the test
// goes on with its next line.
void AmbienteComunicacao::Sql(const QString& sql, const QVariantMap& valores) const {
    QSqlQuery comando(QSqlDatabase::database(NomeConexao, false));
    ASSERT_TRUE(comando.prepare(sql)) << comando.lastError().text().toStdString();
    for (auto valor = valores.cbegin(); valor != valores.cend(); ++valor)
        comando.bindValue(QLatin1Char(':') + valor.key(), valor.value());
    ASSERT_TRUE(comando.exec()) << comando.lastError().text().toStdString();
}

// Reads the first row only; an empty table and a failed query both give an invalid QVariant.
QVariant AmbienteComunicacao::Parametro(const QString& coluna) const {
    QSqlQuery consulta(QSqlDatabase::database(NomeConexao, false));
    consulta.exec(QStringLiteral("SELECT * FROM PARAMETROS"));
    return consulta.next() ? consulta.value(coluna) : QVariant();
}

int AmbienteComunicacao::Linhas(const QString& tabela) const {
    QSqlQuery consulta(QSqlDatabase::database(NomeConexao, false));
    consulta.exec(QStringLiteral("SELECT COUNT(*) FROM ") + tabela);
    // -1 marks a query that gave no row, so it can't be mistaken for an empty table's 0.
    return consulta.next() ? consulta.value(0).toInt() : -1;
}

void AmbienteComunicacao::InstalaUsuario(const QString& usuarioId, const QString& tipoConexao,
                                         bool comEndereco) const {
    // No WHERE clause: every row of PARAMETROS is changed. An empty user id is stored as NULL.
    Sql(QStringLiteral("update parametros set usuario_id=:u, tipo_conexao=:t, endereco_conexao=:e"),
        {{QStringLiteral("u"), usuarioId.isEmpty() ? QVariant() : QVariant(usuarioId)},
         {QStringLiteral("t"), tipoConexao},
         {QStringLiteral("e"), comEndereco ? EnderecoCodificado(7) : QString()}});
}

QString AmbienteComunicacao::EnderecoCodificado(int chave) const {
    return CodificaEndereco(QStringLiteral("127.0.0.1"), servidor.Porta(), chave);
}

void AmbienteComunicacao::SessaoDe(const QString& usuarioId, bool comEndereco) {
    InstalaUsuario(usuarioId, QStringLiteral("Externa"), comEndereco);
    estado.AlteraConexao([&](DadosConexao& conexao) {
        conexao.UsuarioSessao = usuarioId;
        conexao.EnderecoBase = comEndereco ? servidor.Base() : QString();
    });
}

// falha is a copy, so adding the method leaves the caller's object as it was.
void AmbienteComunicacao::LigaFalha(const QString& metodo, QJsonObject falha) const {
    falha.insert(QStringLiteral("Metodo"), metodo);
    ASSERT_TRUE(servidor.Controle("POST", QStringLiteral("/controle/falhas"), falha)
                    .value(QLatin1String("ok"))
                    .toBool());
}

void AmbienteComunicacao::DesligaFalha(const QString& metodo) const {
    LigaFalha(metodo, {{QStringLiteral("Tipo"), QStringLiteral("nenhuma")}});
}

QJsonArray AmbienteComunicacao::Requisicoes() const {
    return servidor.Controle("GET", QStringLiteral("/controle/requisicoes"))
        .value(QLatin1String("Requisicoes"))
        .toArray();
}

QStringList AmbienteComunicacao::CaminhosPedidos() const {
    QStringList caminhos;
    for (const QJsonValue& registro : Requisicoes())
        caminhos.append(registro.toObject().value(QLatin1String("Caminho")).toString());
    return caminhos;
}

} // namespace orvik::testes
