#pragma once

#include "support/InstalacaoTeste.h"
#include "support/MensageiroRoteirizado.h"
#include "support/ServidorTeste.h"
#include "sync/AtualizacaoTabelas.h"
#include "sync/PassosAtualizacao.h"

#include <QJsonArray>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

namespace orvik::testes {

// Records the refresh's steps as short texts ("Texto: ...", "Progresso 250/300", "AbreFaltas", ...).
class PassosGravados final : public PassosAtualizacao {
public:
    QStringList passos;
    std::function<void(const QString&)> aoPasso; // runs after each recorded step

    void TextoAtualizacao(const QString& texto) override { Grava(QStringLiteral("Texto: ") + texto); }
    void DefineProgresso(int maximo, int posicao) override {
        Grava(QStringLiteral("Progresso %1/%2").arg(posicao).arg(maximo));
    }
    void AbreDescontoAdicional() override { Grava(QStringLiteral("AbreDescontoAdicional")); }
    void AbreCupons() override { Grava(QStringLiteral("AbreCupons")); }
    void AbreFaltas() override { Grava(QStringLiteral("AbreFaltas")); }

private:
    void Grava(const QString& passo) {
        passos.append(passo);
        if (aoPasso)
            aoPasso(passo);
    }
};

// The real exchange with a running substitute server, its methods below `metodos` (ServidorTeste::Metodo of
// an empty name): the envelope of a 200 answer.
ChamadaServidor ChamadaHttp(const QString& metodos);
QString TokenServidor(const QString& metodos, const QString& usuarioId = QStringLiteral("1001"));
// The unpacked rows of one table as the server answers the catalogue's request.
QJsonArray LinhasServidor(const QString& metodos, const QString& tabela);

// A server table as the answer carries it unpacked.
QJsonObject CampoServidor(const QString& nome, const QString& tag, int tamanho = 0);
QJsonObject TabelaServidor(const QString& tabela, const QJsonArray& estrutura, const QJsonArray& dados,
                           const QString& indice);
// An answer made of the given tables, each packed; `corpos` receives every request body.
ChamadaServidor ChamadaFixa(const QList<QJsonObject>& tabelas, QList<QJsonObject>* corpos = nullptr);

// A migrated database copied for one test, with a connection of the calling thread.
class BancoTeste final {
public:
    BancoTeste();
    ~BancoTeste();
    Q_DISABLE_COPY_MOVE(BancoTeste)

    QSqlDatabase Banco() const;
    QString Arquivo() const { return instalacao_.Caminho(QStringLiteral("db/DB.FBD")); }
    void Abre();
    void Fecha();

    void Executa(const QString& sql, const QVariantList& parametros = {}) const;
    QList<QVariantList> Linhas(const QString& sql) const;
    QVariant Valor(const QString& sql) const;

private:
    InstalacaoTeste instalacao_;
    QString nomeConexao_;
};

} // namespace orvik::testes
