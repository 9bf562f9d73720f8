#pragma once

#include "db/ConexaoFirebird.h"
#include "db/InvalidacaoCatalogo.h"
#include "db/InvalidacaoPedidoAberto.h"
#include "support/InstalacaoTeste.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

namespace orvik::testes {

// A program folder with a copy of the model database open under a connection of its own.
class BancoAppTeste : public ::testing::Test {
protected:
    static inline const QString NomeConexao = QStringLiteral("app_teste");

    void SetUp() override {
        instalacao.CopiaBancoModelo();
        banco = ConexaoFirebird::Abre(NomeConexao, instalacao.Caminho(QStringLiteral("db/DB.FBD")));
        Executa(QStringLiteral("delete from parametros"));
        Executa(QStringLiteral("insert into parametros (id, versao) values ('1', '0')"));
    }
    void TearDown() override {
        banco = QSqlDatabase();
        ConexaoFirebird::Fecha(NomeConexao);
    }

    // A statement of the test's own, as another window would write it.
    void Executa(const QString& sql) const {
        QSqlQuery consulta(banco);
        EXPECT_TRUE(consulta.exec(sql))
            << sql.toStdString() << ": " << consulta.lastError().text().toStdString();
        InvalidaPedidoAberto();
        InvalidaCatalogo();
    }
    QVariant Valor(const QString& sql) const {
        QSqlQuery consulta(banco);
        EXPECT_TRUE(consulta.exec(sql) && consulta.next()) << sql.toStdString();
        return consulta.value(0);
    }
    int Conta(const QString& tabela) const {
        return Valor(QStringLiteral("select count(*) from ") + tabela).toInt();
    }

    InstalacaoTeste instalacao;
    QSqlDatabase banco;
};

} // namespace orvik::testes
