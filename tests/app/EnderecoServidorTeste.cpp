/*
 * Checks the text form of a server address: CodificaEndereco turns host, port and key into Base64
 * text, and DecodificaEndereco turns that back into "host:port". Both answer bad input with an
 * empty text, so the tests read emptiness as refusal. Round trips show that the two agree, one
 * hand-made text pins the format itself, and the remaining cases probe the limits at which either
 * side must refuse.
 */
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
        {"127.0.0.1", 8080, 7},  {"127.0.0.1", 211, 3},  {"192.168.100.200", 443, 41},
        {"10.0.0.5", 65535, 97}, {"172.16.254.1", 1, 1}, {"200.201.202.203", 9000, 13},
    };
    for (const auto& caso : casos) {
        const QString codificado = CodificaEndereco(QString::fromLatin1(caso.host), caso.porta, caso.chave);
        // An empty result means refusal, so it is ruled out first; otherwise a mismatch below
        // would not tell which of the two functions failed.
        ASSERT_FALSE(codificado.isEmpty()) << caso.host;
        // Blanks before the text and a line break after it must not matter to the decoder.
        EXPECT_EQ(DecodificaEndereco(QStringLiteral("  ") + codificado + QStringLiteral("\n")),
                  QString::fromLatin1(caso.host) + QLatin1Char(':') + QString::number(caso.porta))
            << caso.host << " chave " << caso.chave;
    }
}

TEST(DecodificaEndereco, TextoConhecido) {
    // Key 14 -> K = 7; two codes 28,42 -> points before the 4th and 6th characters; host 127001 - 49.
    const QByteArray texto = "14|2|5|28,42,#126952|56000|";
    // The second position counts the point already put in: 127001 becomes 127.001, and a point
    // before its 6th character gives 127.0.01. The port was multiplied by K, so 56000 / 7 = 8000.
    EXPECT_EQ(DecodificaEndereco(QString::fromLatin1(texto.toBase64())), QStringLiteral("127.0.01:8000"));
}

TEST(DecodificaEndereco, VazioParaTextoMalformado) {
    // The row with key 2^32 shows why overflow must be caught: wrapped to 64 bits the square is 0,
    // which would leave the believable host 127001 and port 4294967296000 / 2^32 = 1000.
    const char* const decodificados[] = {
        "",                                                 // nothing
        "0|0|0|#5|10|",                                     // key 0: division by zero
        "14|2|5|28,42,",                                    // ends after the codes
        "14|2|5|28,#126952|56000|",                         // fewer codes than the count
        "14|1|5|30,#126952|56000|",                         // position with a fraction
        "14|0|5|#abc|56000|",                               // host not a number
        "14|0|5|#126952|56000",                             // port without its end
        "x|0|5|#126952|56000|",                             // key not a number
        "8589934592|0|5|#127001|4294967296000|",            // key 2^32: its square does not fit 64 bits
        "200000000|0|5|#-9999999999872999|10000000000000|", // key 10^8: the host would lose digits
    };
    for (const char* decodificado : decodificados)
        EXPECT_EQ(DecodificaEndereco(QString::fromLatin1(QByteArray(decodificado).toBase64())), QString())
            << decodificado;

    for (const char* naoBase64 : {"isto não é base64!", "@@@@", "===="})
        EXPECT_EQ(DecodificaEndereco(QString::fromUtf8(naoBase64)), QString()) << naoBase64;

    // A last character that completes no group of a Base64 text that needs no padding.
    const QString valido = QString::fromLatin1(QByteArray("14|2|5|28,42,#126952|56000|").toBase64());
    // The intact text must decode, or the refusals below would prove nothing about the added
    // characters. Its 27 bytes make exactly 36 Base64 characters.
    ASSERT_FALSE(DecodificaEndereco(valido).isEmpty());
    for (const char* sobra : {"Q", "Q=", " A"})
        EXPECT_EQ(DecodificaEndereco(valido + QLatin1String(sobra)), QString()) << sobra;
}

// Hosts are digits with points, not strictly IPv4: nine parts pass, and so does a 15-digit number
// without a point.
TEST(CodificaEndereco, CadaChaveAceitaVoltaAoMesmoEndereco) {
    // The square of 94906265 is 9007199136250225, still below 2^53; that of 94906266, refused in
    // the next test, is above it.
    for (const int chave : {1, 2, 997, 69273667, 94906265})
        for (const char* host : {"127.0.0.1", "200.201.202.203", "1.2.3.4.5.6.7.8.9", "999999999999999"})
            for (const int porta : {1, 8080, 65535}) {
                const QString codificado = CodificaEndereco(QString::fromLatin1(host), porta, chave);
                ASSERT_FALSE(codificado.isEmpty()) << host << " chave " << chave;
                EXPECT_EQ(DecodificaEndereco(codificado),
                          QString::fromLatin1(host) + QLatin1Char(':') + QString::number(porta))
                    << host << ":" << porta << " chave " << chave;
            }
}

TEST(CodificaEndereco, RecusaChavePortaEHostQueNaoVoltariam) {
    const struct {
        const char* host;
        int porta;
        int chave;
    } casos[] = {
        {"127.0.0.1", 80, 0},         {"127.0.0.1", 80, -1},         {"127.0.0.1", 80, 94906266},
        {"127.0.0.1", 80, 100000000}, {"127.0.0.1", 80, 2147483647}, {"127.0.0.1", 0, 7},
        {"127.0.0.1", 65536, 7},      {"1234567890123456", 80, 7},   {"12345678901234567890", 80, 7},
    };
    // The rows include the nearest values outside the limits: keys 0 and 94906266, ports 0 and
    // 65536, and a host of 16 digits, one more than the longest accepted above.
    for (const auto& caso : casos)
        EXPECT_EQ(CodificaEndereco(QString::fromLatin1(caso.host), caso.porta, caso.chave), QString())
            << caso.host << ":" << caso.porta << " chave " << caso.chave;
}

TEST(CodificaEndereco, RecusaHostQueNaoEhNumeroPontuado) {
    for (const char* host : {"localhost", "0.0.0.0", "", "1..2", "10.0.0.1:80"})
        EXPECT_EQ(CodificaEndereco(QString::fromLatin1(host), 80), QString()) << host;
}
