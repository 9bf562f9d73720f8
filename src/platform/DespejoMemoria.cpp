/*
 * Switches core files off for the whole process with one resource-limit call.
 */
#include "platform/DespejoMemoria.h"

#include <sys/resource.h>

namespace orvik {

void DesativaDespejoMemoria() {
    // Soft limit first, then hard; an unprivileged process cannot raise the hard one again.
    const rlimit nenhum{0, 0};
    ::setrlimit(RLIMIT_CORE, &nenhum);
}

} // namespace orvik
