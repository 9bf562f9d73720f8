#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvik {

// The first line of db\config.txt: the company name. Nothing when the file is missing or unreadable;
// an empty first line is a present, empty name.
std::optional<QString> LeNomeEmpresa();

// Decodes the file's bytes: UTF-8 when they are valid UTF-8, otherwise the Windows code page of the
// installations that wrote them (1252).
QString DecodificaTextoConfiguracao(const QByteArray& bytes);

} // namespace orvik
