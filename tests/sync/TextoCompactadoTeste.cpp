#include "app/Falha.h"
#include "sync/TextoCompactado.h"

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

namespace orvik {
namespace {

TEST(TextoCompactado, IsZlibInBase64AsOtherPeersWriteIt) {
    // Written by an independent zlib binding at the default level.
    const QString deFora = QStringLiteral("eJxzPLz88OJ8K4Wi1NzDK1My8wFEJAfH");
    EXPECT_EQ(DescompactaTexto(deFora), QStringLiteral("Ação: remédio"));
    EXPECT_EQ(CompactaTexto(QStringLiteral("Ação: remédio")), deFora);
    EXPECT_EQ(CompactaTexto(QString()), QStringLiteral("eJwDAAAAAAE="));
    EXPECT_EQ(DescompactaTexto(QStringLiteral("eJwDAAAAAAE=")), QString());
}

TEST(TextoCompactado, RoundTripsTextsThatUnpackFarBeyondTheirPackedSize) {
    // A very repetitive text packs to a tiny stream, so the unpacking buffer has to grow several times.
    const QString repetido = QStringLiteral("SELECT 'ç' FROM RDB$DATABASE\r\n").repeated(200000);
    const QString compactado = CompactaTexto(repetido);
    ASSERT_LT(compactado.size(), repetido.size() / 100);
    EXPECT_EQ(DescompactaTexto(compactado), repetido);
}

TEST(TextoCompactado, RejectsWhatIsNotAPackedText) {
    const QByteArray valido =
        QByteArray::fromBase64(CompactaTexto(QStringLiteral("x").repeated(5000)).toLatin1());
    QByteArray corrompido = valido;
    corrompido[corrompido.size() / 2] = static_cast<char>(corrompido[corrompido.size() / 2] ^ 0x5a);
    const QStringList invalidos = {
        QString(),
        QStringLiteral("não é base64!"),
        QString::fromLatin1(valido.left(valido.size() - 6).toBase64()), // truncated stream
        QString::fromLatin1(corrompido.toBase64()),                     // damaged in the middle
        QString::fromLatin1(qCompress(QByteArray("abc")).toBase64()),   // Qt's length prefix
        QString::fromLatin1(QByteArray("texto puro").toBase64()),
    };
    for (const QString& texto : invalidos)
        EXPECT_THROW(DescompactaTexto(texto), Falha) << texto.toStdString();
}

} // namespace
} // namespace orvik
