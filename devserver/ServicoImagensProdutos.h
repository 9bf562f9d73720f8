#pragma once

#include "PastaPublicada.h"

#include "Rotas.h"

namespace orvik::devserver {

// The distributor's catalogue image server: GET /files/images/<40 hex digits>/produto/<id> answers the
// picture <id>.png of the folder, 404 when there is none.
class ServicoImagensProdutos final {
public:
    explicit ServicoImagensProdutos(const QString& pasta) : pasta_(pasta) {}
    Q_DISABLE_COPY_MOVE(ServicoImagensProdutos)

    void Registra(Rotas& rotas);

private:
    PastaPublicada pasta_;
};

} // namespace orvik::devserver
