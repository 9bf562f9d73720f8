#include "platform/DespejoMemoria.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Nothing the process does later, nor a process it starts, can bring core files back.
TEST(DespejoMemoria, CoreFilesAreOffAndCannotBeTurnedBackOn) {
    orvik::DesativaDespejoMemoria();
    rlimit limite{};
    ASSERT_EQ(::getrlimit(RLIMIT_CORE, &limite), 0);
    EXPECT_EQ(limite.rlim_cur, 0u);
    EXPECT_EQ(limite.rlim_max, 0u);
    const rlimit semLimite{RLIM_INFINITY, RLIM_INFINITY};
    if (::geteuid() != 0) { // root may raise a hard limit again; a user may not
        EXPECT_NE(::setrlimit(RLIMIT_CORE, &semLimite), 0);
    }
}

} // namespace
