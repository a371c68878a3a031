#pragma once
// The longest input record the engine reads. A record that goes on beyond
// it (a device that never ends a line, such as /dev/zero, or a pipe fed
// without line ends) ends the run with the record's number, after a bounded
// read and in bounded memory, instead of being passed over for ever. The
// bound is far above any line a case, a load curve or an answer holds: a
// title of tens of thousands of characters is read in full.
#include <cstddef>

namespace zav {

constexpr std::size_t longest_input_record = 1024 * 1024;

}  // namespace zav
