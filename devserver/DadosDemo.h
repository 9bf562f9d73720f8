#pragma once

#include "Tabela.h"
#include "UsuarioDemo.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <map>
#include <vector>

namespace orvik::devserver {

// The distributor's data as the substitute server holds it: the tables the client asks for, plus the
// server-side links its queries filter through (representative's customers, campaign and coupon owners).
struct DadosDemo {
    QDate hoje;
    std::vector<UsuarioDemo> usuarios;
    std::map<QString, Tabela> tabelas;
    QHash<QString, qint64> usuarioDoCliente;        // TV_USUARIO_CLIENTE
    QSet<QString> clientesInativos;                 // not sent in CLIENTES, still linked
    QHash<qint64, QSet<qint64>> usuariosDoDesconto; // DESC_ADICIONAL_USUARIO; a campaign absent is for all
    QHash<qint64, qint64> usuarioDoCupom;           // TV_CUPONS.USUARIO_ID
    int difDataInicialPromo = 0;
    int difDataFinalPromo = 0;

    const UsuarioDemo* UsuarioPorId(qint64 id) const;
    const UsuarioDemo* UsuarioPorCnpj(const QString& digitos) const;
    const Tabela* TabelaPorNome(const QString& nome) const;
};

} // namespace orvik::devserver
