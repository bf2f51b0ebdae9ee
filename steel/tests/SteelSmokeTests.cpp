#include <gtest/gtest.h>

TEST(SteelBuild, Links) { SUCCEED(); }
