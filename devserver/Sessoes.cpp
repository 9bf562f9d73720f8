/*
 * Keeps the tokens in a hash guarded by trava_, each with its user and end time. Abre adds an
 * entry and Verifica looks one up; expired entries stay until Limpa, which lets Verifica tell an
 * expired token from an unknown one.
 */
#include "Sessoes.h"

#include <QByteArray>

#include <random>

namespace orvik::devserver {

QString Sessoes::Abre(qint64 usuarioId) {
    // Tokens must not be guessable from the data set's seed: they come from the system's entropy.
    static thread_local std::random_device entropia;
    // 24 bytes make exactly 32 base64 characters, in the alphabet that needs no escaping in URLs.
    QByteArray bytes(24, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = static_cast<char>(entropia() & 0xff);
    const QString token =
        QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    const std::lock_guard trava(trava_);
    sessoes_.insert(token, {usuarioId, std::chrono::steady_clock::now() + validade_});
    return token;
}

Sessoes::Situacao Sessoes::Verifica(const std::string& autorizacao, qint64& usuarioId) const {
    const QString texto = QString::fromStdString(autorizacao);
    if (!texto.startsWith(QLatin1String("Bearer ")))
        return Situacao::Desconhecida;
    const std::lock_guard trava(trava_);
    const auto sessao = sessoes_.constFind(texto.mid(7));
    if (sessao == sessoes_.cend())
        return Situacao::Desconhecida;
    // The end itself counts as expired, so ExpiraTodas takes effect even within the same clock
    // tick.
    if (std::chrono::steady_clock::now() >= sessao->fim)
        return Situacao::Expirada;
    // Written only for a valid session; otherwise the caller's variable is untouched.
    usuarioId = sessao->usuarioId;
    return Situacao::Valida;
}

void Sessoes::ExpiraTodas() {
    const std::lock_guard trava(trava_);
    for (Sessao& sessao : sessoes_)
        sessao.fim = std::chrono::steady_clock::now();
}

void Sessoes::Limpa() {
    const std::lock_guard trava(trava_);
    sessoes_.clear();
}

} // namespace orvik::devserver
