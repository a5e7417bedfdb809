#pragma once

#include <array>

namespace tintora::conversion {

// One colour in one system, in the order of the system's letters (for Yxy: Y, x, y).
using Triple = std::array<double, 3>;

}  // namespace tintora::conversion
