#pragma once

namespace orvik {

// Registers the custom URL scheme "local" of the browsers. Must run before the application object
// exists; the handler that serves it is installed with the browser profile.
void RegistraEsquemaLocal();

} // namespace orvik
