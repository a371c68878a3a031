#pragma once
// Character values of fixed length: blank-padded, no terminator.
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "io/text_scan.h"

namespace zav {

template <std::size_t Length>
struct fixed_text {
  std::array<char, Length> chars;

  fixed_text() { chars.fill(' '); }
  // The first Length characters of `text`, padded with blanks.
  explicit fixed_text(std::string_view text) : fixed_text() {
    std::copy_n(text.begin(), std::min(text.size(), Length), chars.begin());
  }

  std::string_view view() const { return {chars.data(), Length}; }
  std::span<char> span() { return chars; }
  // The text without trailing blanks, and its length.
  std::string_view trimmed() const { return without_trailing_spaces(view()); }
  std::size_t trimmed_length() const { return trimmed().size(); }
};

}  // namespace zav
