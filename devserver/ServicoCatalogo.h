#pragma once

#include "DadosDemo.h"
#include "Rotas.h"

#include <QByteArray>

namespace orvik::devserver {

// The distributor's digital catalogue site, as far as the program meets it: GET /catalogo answers a page
// of product cards for the first demo products. Clicking a card writes its code into the hidden input of
// the form "formProdutoSelecionado", which the program finds in the page source.
class ServicoCatalogo final {
public:
    explicit ServicoCatalogo(const DadosDemo& dados);
    Q_DISABLE_COPY_MOVE(ServicoCatalogo)

    void Registra(Rotas& rotas);

private:
    QByteArray pagina_;
};

} // namespace orvik::devserver
