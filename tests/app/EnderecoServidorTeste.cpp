#include "app/EnderecoServidor.h"

#include <QByteArray>

#include <gtest/gtest.h>

using namespace orvik;

TEST(DecodificaEndereco, VoltaDoCodificador) {
    const struct {
        const char* host;
        int porta;
        int chave;
    } casos[] = {
        {"127.0.0.1", 8080, 7},  {"127.0.0.1", 211, 3},   {"192.168.100.200", 443, 41},
        {"10.0.0.5", 65535, 97}, {"172.16.254.1", 1, 1},  {"200.201.202.203", 9000, 13},
    };
    for (const auto& caso : casos) {
        const QString codificado = CodificaEndereco(QString::fromLatin1(caso.host), caso.porta, caso.chave);
        ASSERT_FALSE(codificado.isEmpty()) << caso.host;
        EXPECT_EQ(DecodificaEndereco(QStringLiteral("  ") + codificado + QStringLiteral("\n")),
                  QString::fromLatin1(caso.host) + QLatin1Char(':') + QString::number(caso.porta))
            << caso.host << " chave " << caso.chave;
    }
}

TEST(DecodificaEndereco, TextoConhecido) {
    // Key 14 -> K = 7; two codes 28,42 -> points before the 4th and 6th characters; host 127001 - 49.
    const QByteArray texto = "14|2|5|28,42,#126952|56000|";
    EXPECT_EQ(DecodificaEndereco(QString::fromLatin1(texto.toBase64())), QStringLiteral("127.0.01:8000"));
}

TEST(DecodificaEndereco, VazioParaTextoMalformado) {
    const char* const decodificados[] = {
        "",                            // nothing
        "0|0|0|#5|10|",                // key 0: division by zero
        "14|2|5|28,42,",               // ends after the codes
        "14|2|5|28,#126952|56000|",    // fewer codes than the count
        "14|1|5|30,#126952|56000|",    // position with a fraction
        "14|0|5|#abc|56000|",          // host not a number
        "14|0|5|#126952|56000",        // port without its end
        "x|0|5|#126952|56000|",        // key not a number
    };
    for (const char* decodificado : decodificados)
        EXPECT_EQ(DecodificaEndereco(QString::fromLatin1(QByteArray(decodificado).toBase64())), QString()) << decodificado;

    for (const char* naoBase64 : {"isto não é base64!", "@@@@", "===="})
        EXPECT_EQ(DecodificaEndereco(QString::fromUtf8(naoBase64)), QString()) << naoBase64;
}

TEST(CodificaEndereco, RecusaHostQueNaoEhNumeroPontuado) {
    for (const char* host : {"localhost", "0.0.0.0", "", "1..2", "10.0.0.1:80"})
        EXPECT_EQ(CodificaEndereco(QString::fromLatin1(host), 80), QString()) << host;
}
