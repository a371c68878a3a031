#pragma once
// The one working type for intermediate results: the x87 extended format
// with a 64-bit significand. Values are rounded to double or float only
// where the program stores them.
#include <limits>

namespace zav {

using extended = long double;

static_assert(std::numeric_limits<extended>::digits == 64,
              "intermediate results need a 64-bit significand");

}  // namespace zav
