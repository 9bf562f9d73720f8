/*
 * Finds users by scanning the vector and tables by map key, with a null pointer for a miss. The
 * results point into the containers, so adding users can invalidate a user pointer.
 */
#include "DadosDemo.h"

namespace orvik::devserver {

const UsuarioDemo* DadosDemo::UsuarioPorId(qint64 id) const {
    for (const UsuarioDemo& usuario : usuarios)
        if (usuario.id == id)
            return &usuario;
    return nullptr;
}

const UsuarioDemo* DadosDemo::UsuarioPorCnpj(const QString& digitos) const {
    for (const UsuarioDemo& usuario : usuarios)
        if (usuario.cnpj == digitos)
            return &usuario;
    return nullptr;
}

const Tabela* DadosDemo::TabelaPorNome(const QString& nome) const {
    const auto encontrada = tabelas.find(nome);
    return encontrada == tabelas.end() ? nullptr : &encontrada->second;
}

} // namespace orvik::devserver
