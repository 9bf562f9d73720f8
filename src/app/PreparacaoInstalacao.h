#pragma once

namespace orvik::PreparacaoInstalacao {

// The steps of the home window's creation that prepare the program folder, in their order of use.

// Maintenance mode: this computer is the maintenance computer of the build and "Debug.txt" is in the
// working folder.
bool CalculaModoDebug();

// Leftovers of a self-update: every file of the program folder whose name contains "Deletar", then the
// update helper OrvikDeletar.exe, retried while it is still in use.
void ApagaSobrasAtualizacao();

// Leftovers of an engine replacement ("intl\Deletarfbintl.conf") and files of older installations.
void ApagaSobrasFirebird();

// The work and backup folders of the exchanges with the server, with their missing parents.
void CriaPastas();

} // namespace orvik::PreparacaoInstalacao
