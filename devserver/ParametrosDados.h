#pragma once

#include <QDate>

#include <cstdint>

namespace orvik::devserver {

// Size and seed of the demo data set.
struct ParametrosDados {
    int produtos = 5000;
    int clientes = 200;
    int tabelasPreco = 4;
    std::uint64_t semente = 1;
    QDate hoje; // the day the validity windows are built around
};

} // namespace orvik::devserver
