#pragma once

namespace orvik {

// Registers the custom URL scheme "local" of the browsers. Must run before the kit makes its first
// browser; the handler that serves it is installed with the browser profile.
void RegistraEsquemaLocal();

} // namespace orvik
