#pragma once

#include <gtest/gtest.h>

#include <array>

namespace tintora::test_support {

// Each component of a colour triple within `tolerance` of the expected one; a failure names the
// component (and SCOPED_TRACE the case).
inline void expect_near(const std::array<double, 3>& actual, const std::array<double, 3>& expected,
                        double tolerance)
{
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
    }
}

}  // namespace tintora::test_support
