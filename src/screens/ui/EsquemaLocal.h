#pragma once

namespace orvik {

// Registers the custom URL scheme "local" of the catalogue browser. Must run before the application object
// exists; the handler that serves it is installed with the browser profile.
void RegistraEsquemaLocal();

} // namespace orvik
