#include "platform/ArenasMemoria.h"

#include <cstdlib> // defines __GLIBC__ on the C library that has arenas

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace orvik {

void LimitaArenasMemoria() {
#if defined(__GLIBC__)
    ::mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace orvik
