#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace orvik {

// The text as the in-memory SQL engine's LIKE compares it: UTF-8 with the ASCII letters in lower case
// (other letters keep their case, as that LIKE does).
std::string DobraLike(const QString& texto);

// Whether `texto` matches `padrao` as LIKE matches it, both already folded by DobraLike: "%" stands for any
// characters, "_" for exactly one, everything else for itself; no escape character.
bool CasaLike(std::string_view padrao, std::string_view texto);

} // namespace orvik
