#pragma once

#include <QString>

namespace orvik {

// The base address of the distributor's product pictures ("http://.../files/images/<folder>/produto/"),
// an installation setting: key Endereco of section Imagens in Instalacao.ini. Empty when not set, and then
// the image window shows no picture.
QString EnderecoImagens(const QString& arquivo);
QString EnderecoImagens(); // from the installation's file

} // namespace orvik
