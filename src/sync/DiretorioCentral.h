#pragma once

namespace orvik {

struct ContextoComunicacao;

// The maker's central directory service: a token for it, then the order server's address for this
// distributor's region.
bool BuscaBearrerTalcor(ContextoComunicacao& contexto);
bool BuscaBaseURL(ContextoComunicacao& contexto);

} // namespace orvik
