#pragma once
// The longest record the program takes from any of its inputs (a line of a
// case file, of a load curve, an answer of the dialogue): far above the 80
// columns any of them needs, so that a long title is read whole, and low
// enough that an input whose line never ends is given up at once.
#include <cstddef>

namespace zav {

constexpr std::size_t longest_record = std::size_t{1} << 20;  // 1 MiB

}  // namespace zav
