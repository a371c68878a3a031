#pragma once
// An upper bound of the work one formatted statement can do, read from its
// parsed format before the statement runs.
//
// The engine caps nothing: widths, skip counts and repeat counts go up to
// 2147483647, so "(999(999(999'ab')))" legitimately writes two thousand
// million characters and "(999(999(999X)))" makes a thousand million node
// visits. A fuzz input must stay cheap, so the harness computes, from the
// nodes alone, how many characters and node visits a statement can at most
// produce, and skips the input when either passes its limit.
#include <cstddef>
#include <cstdint>

#include "io/internal/format/format_node.h"

namespace zav::fuzzing {

struct format_work {
  std::uint64_t characters = 0;  // characters written (or fields taken)
  std::uint64_t visits = 0;      // nodes handed out by the traversal
};

// The bound for one statement with `item_count` items, the longest
// character item being `longest_text` characters (an A without a width
// takes the item's length). Counts saturate far above any useful limit.
format_work statement_work_bound(const parsed_format& format, std::size_t item_count,
                                 std::size_t longest_text);

}  // namespace zav::fuzzing
