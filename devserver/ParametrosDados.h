#pragma once

#include <QDate>
#include <QString>

#include <cstdint>

namespace orvik::devserver {

// Size and seed of the demo data set.
struct ParametrosDados {
    int produtos = 5000;
    int clientes = 200;
    int tabelasPreco = 4;
    std::uint64_t semente = 1;
    QDate hoje; // the day the validity windows are built around
    QString linkCatalogo; // LINK_CATALOGO of the demo users; empty: no catalogue
};

} // namespace orvik::devserver
