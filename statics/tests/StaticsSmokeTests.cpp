/*
 * Passes whenever the test program links, starts and runs its tests.
 */
#include <gtest/gtest.h>

TEST(StaticsBuild, Links) { SUCCEED(); }
