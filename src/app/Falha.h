#pragma once

#include <QString>

#include <exception>

namespace orvik {

// A failure whose text may be shown to the user as it stands (Portuguese, no secrets).
class Falha : public std::exception {
public:
    explicit Falha(QString mensagem) : mensagem_(std::move(mensagem)), bytes_(mensagem_.toUtf8()) {}
    const QString& Mensagem() const noexcept { return mensagem_; }
    const char* what() const noexcept override { return bytes_.constData(); }

private:
    QString mensagem_;
    QByteArray bytes_;
};

} // namespace orvik
