#include "io/internal/edit/short_copy.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace zav {
namespace {

// Every count up to past the longest short run: the bytes in front of and
// behind the run stay as they were, and the run holds what the library's
// copy and fill would put there.
TEST(ShortCopy, CopiesAndFillsExactlyTheRun) {
  constexpr std::size_t margin = 8;
  std::array<char, 64> source;
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char>('a' + i % 26);
  for (std::size_t count = 0; count <= 40; ++count) {
    SCOPED_TRACE(count);
    std::array<char, 64> copied;
    std::array<char, 64> expected;
    copied.fill('#');
    expected.fill('#');
    copy_bytes(copied.data() + margin, source.data(), count);
    std::memcpy(expected.data() + margin, source.data(), count);
    EXPECT_EQ(copied, expected);

    std::array<char, 64> filled;
    filled.fill('#');
    expected.fill('#');
    fill_bytes(filled.data() + margin, '*', count);
    std::memset(expected.data() + margin, '*', count);
    EXPECT_EQ(filled, expected);
  }
}

}  // namespace
}  // namespace zav
