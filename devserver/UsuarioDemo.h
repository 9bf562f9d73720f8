#pragma once

#include <QString>

namespace orvik::devserver {

// A representative as the order server knows it.
struct UsuarioDemo {
    qint64 id = 0;
    QString nome;
    QString cnpj;          // digits only, as the client sends it
    QString status;        // "S" may work, "B" blocked
    bool cnpjAtivo = true; // the company behind the CNPJ is active
    qint64 autenticacao = 0;
    qint64 tipoPreco = 1; // price type of this representative's customers
    QString empresa;
    QString uf;
};

} // namespace orvik::devserver
