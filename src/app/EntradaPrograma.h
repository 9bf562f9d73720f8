#pragma once

#include <QString>

namespace orvik {

class InstanciaUnica;
class Mensageiro;

namespace EntradaPrograma {

constexpr int TentativasInstanciaUnica = 10;
constexpr int EsperaEntreTentativasMs = 1000;

// "Torvane " followed by the company name; empty when db\config.txt cannot be read.
QString TituloAplicacao();

// The checks before anything is created: a company must be set and no other instance of it may run.
// False when the start is refused (the user has been told why).
bool PodeIniciar(const QString& titulo, InstanciaUnica& instancia, Mensageiro& mensageiro);

} // namespace EntradaPrograma
} // namespace orvik
