#pragma once

#include "AmbienteComunicacao.h"

#include <QTemporaryDir>

#include <memory>

namespace orvik::testes {

// The folders the substitute server hands files out of (versions, required files, engine files, banners)
// and a worker session logged in to it.
class AmbienteArquivos final {
public:
    AmbienteArquivos();
    Q_DISABLE_COPY_MOVE(AmbienteArquivos)

    // Writes a file into one of the server's folders ("versoes", "arquivos", "firebird", "banners",
    // "promocionais").
    void Publica(const QString& pasta, const QString& nome, const QByteArray& conteudo) const;
    void Retira(const QString& pasta, const QString& nome) const;
    bool Existe(const QString& relativo) const;
    // The methods the server was asked for, without the login.
    QStringList MetodosPedidos() const;

    QTemporaryDir publicadas;
    std::unique_ptr<AmbienteComunicacao> ambiente;
};

} // namespace orvik::testes
