/*
 * Makes signed copies of an executable in memory: the body without its old trailer, then a
 * detached Ed25519 signature of that body, then the marker. The two signing functions differ only
 * in where the secret key comes from. Both cut the old trailer first, so signing again replaces a
 * signature instead of stacking a second one.
 */
#include "support/AssinaturaTeste.h"

#include "platform/FormatoAssinatura.h"

#include <QFile>

#include <sodium.h>

#include <stdexcept>

namespace orvik::testes {

namespace {

QByteArray Assina(const QByteArray& executavel, const unsigned char* secreta) {
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium");
    const QByteArray corpo = SemAssinatura(executavel);
    unsigned char assinatura[assinatura::TamanhoAssinatura];
    crypto_sign_detached(assinatura, nullptr, reinterpret_cast<const unsigned char*>(corpo.constData()),
                         static_cast<unsigned long long>(corpo.size()), secreta);
    return corpo + QByteArray(reinterpret_cast<const char*>(assinatura), sizeof assinatura) +
           QByteArray(assinatura::Marca, sizeof assinatura::Marca);
}

} // namespace

QByteArray SemAssinatura(const QByteArray& executavel) {
    const auto final = static_cast<qsizetype>(assinatura::TamanhoFinal);
    // The marker comes last, so finding it stands for the whole trailer; bytes without it come
    // back unchanged.
    if (executavel.size() >= final &&
        executavel.endsWith(QByteArray(assinatura::Marca, sizeof assinatura::Marca)))
        return executavel.left(executavel.size() - final);
    return executavel;
}

QByteArray AssinadoPelaChaveDoBuild(const QByteArray& executavel) {
    QFile arquivo(QStringLiteral(ORVIK_CHAVE_SECRETA_TESTES));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error("chave secreta do build ausente");
    const QByteArray secreta = QByteArray::fromHex(arquivo.readAll().trimmed());
    // libsodium reads this many bytes through a bare pointer, so a shorter key would be read past
    // its end. The file holds hex: 64 bytes take 128 digits.
    if (secreta.size() != crypto_sign_SECRETKEYBYTES)
        throw std::runtime_error("chave secreta do build inválida");
    return Assina(executavel, reinterpret_cast<const unsigned char*>(secreta.constData()));
}

QByteArray AssinadoPorOutraChave(const QByteArray& executavel) {
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium");
    unsigned char publica[crypto_sign_PUBLICKEYBYTES];
    unsigned char secreta[crypto_sign_SECRETKEYBYTES];
    // A new pair on each call, its public half dropped: the signature is well formed but does not
    // match the build's key.
    crypto_sign_keypair(publica, secreta);
    return Assina(executavel, secreta);
}

} // namespace orvik::testes
