/*
 * Base fixture for tests that need a home window over a real database. SetUp prepares the folder
 * before it creates the window and then replaces the parameters with one known row, so derived
 * fixtures call it first and call TearDown last.
 */
#pragma once

#include "app/ui/UHome.h"
#include "db/InvalidacaoCatalogo.h"
#include "db/InvalidacaoPedidoAberto.h"
#include "db/TDM.h"

#include "support/InstalacaoTeste.h"
#include "support/MensageiroRoteirizado.h"
#include "support/RelogioTeste.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

namespace orvik::testes {

// A program folder with the model database and a company, and its home window (not shown yet).
class HomeTeste : public ::testing::Test {
protected:
    void SetUp() override {
        instalacao.DefineEmpresa(QStringLiteral("Brenal Distribuidora"));
        instalacao.CopiaBancoModelo();
        home = std::make_unique<TFHome>(mensageiro);
        ASSERT_TRUE(home->Pronta());
        Executa(QStringLiteral("delete from parametros"));
        // Status S makes the representative active, and the window title shows user 42, Ana.
        Executa(QStringLiteral("insert into parametros (id, versao, status, usuario_id, nome_usuario) "
                               "values ('1', '0', 'S', 42, 'Ana')"));
    }
    void TearDown() override { home.reset(); }

    // A statement of the test's own, as another window would write it.
    void Executa(const QString& sql) const {
        QSqlQuery consulta(home->DM().conexao());
        EXPECT_TRUE(consulta.exec(sql))
            << sql.toStdString() << ": " << consulta.lastError().text().toStdString();
        // The statement bypasses the program's own writers, so cached data is marked stale here;
        // otherwise the window could go on using old values.
        InvalidaPedidoAberto();
        InvalidaCatalogo();
    }
    // Gives the first column of the first row; with no row the expectation fails and the value is
    // invalid.
    QVariant Valor(const QString& sql) const {
        QSqlQuery consulta(home->DM().conexao());
        EXPECT_TRUE(consulta.exec(sql) && consulta.next()) << sql.toStdString();
        return consulta.value(0);
    }
    // Asks about visibility relative to the home, so it works before the window is shown.
    bool Visivel(const char* item) const {
        return home->ItemMenu(QLatin1String(item))->isVisibleTo(home.get());
    }

    InstalacaoTeste instalacao;
    MensageiroRoteirizado mensageiro;
    // Dates in the tests are chosen around this fixed moment.
    RelogioTeste relogio{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
    std::unique_ptr<TFHome> home;
};

} // namespace orvik::testes
