/*
 * Runs each pattern against each text through the search's own LIKE matcher and through the SQL
 * engine, and requires the same answer from both. No expected results are written down, so the
 * engine stays the reference for wildcards, letter case and accents.
 */
#include "order/PadraoLike.h"

#include "order/BancoMemoria.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// The in-memory SQL engine's own answer, which the search's filter must give too.
bool LikeDoMotor(BancoMemoria& motor, const QString& padrao, const QString& texto) {
    ComandoMemoria consulta = motor.Prepara(QStringLiteral("SELECT ? LIKE ?"));
    // The text stands left of LIKE and the pattern right of it, the reverse of this function's
    // parameter order.
    consulta.Liga(1, texto);
    consulta.Liga(2, padrao);
    // A query that yields no row counts as no match. Parameters are numbered from 1, result
    // columns from 0.
    return consulta.Proxima() && consulta.Inteiro(0) == 1;
}

TEST(PadraoLikeTeste, CasaComoOMotorSql) {
    const QStringList padroes = {
        QStringLiteral("%dipirona%"), QStringLiteral("%DIPI%"),   QStringLiteral("dip%"),
        QStringLiteral("%ona"),       QStringLiteral("dipirona"), QStringLiteral("%"),
        QStringLiteral("%%"),         QStringLiteral(""),         QStringLiteral("%d%p%a%%"),
        QStringLiteral("%a%a%"),      QStringLiteral("a%a"),      QStringLiteral("%aa%aa%"),
        QStringLiteral("%_%"),        QStringLiteral("_"),        QStringLiteral("d_p%"),
        QStringLiteral("%é%"),        QStringLiteral("%É%"),      QStringLiteral("%ã_%"),
        QStringLiteral("%_ç_%"),      QStringLiteral("%7891%%"),  QStringLiteral("%0%1%%"),
        QStringLiteral("%a_a%"),      QStringLiteral("__"),       QStringLiteral("%o'b%"),
        QStringLiteral("%a%a"),       QStringLiteral("a%_"),
    };
    const QStringList textos = {
        QStringLiteral("DIPIRONA SODICA 500MG"),
        QStringLiteral("dipirona"),
        QStringLiteral("a"),
        QStringLiteral("aa"),
        QStringLiteral("aaa"),
        QStringLiteral(""),
        QStringLiteral("café com AÇÚCAR"),
        QStringLiteral("CAFÉ"),
        QStringLiteral("ãé"),
        QStringLiteral("maçã"),
        QStringLiteral("7891000012345"),
        QStringLiteral("0001"),
        QStringLiteral("O'BRIEN"),
        QStringLiteral("aXa"),
        QStringLiteral("aéa"),
    };
    BancoMemoria motor;
    // The matcher gets both strings already folded by DobraLike, while the engine gets them raw,
    // so folding and matching are tested together. Folding just one side would break pairs such as
    // "%DIPI%" and "dipirona".
    for (const QString& padrao : padroes)
        for (const QString& texto : textos)
            EXPECT_EQ(CasaLike(DobraLike(padrao), DobraLike(texto)), LikeDoMotor(motor, padrao, texto))
                << "'" << texto.toStdString() << "' LIKE '" << padrao.toStdString() << "'";
}

} // namespace
