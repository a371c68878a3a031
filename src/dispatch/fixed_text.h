#pragma once
// Character values of fixed length: blank-padded, no terminator.
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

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
  // The length without trailing blanks.
  std::size_t trimmed_length() const {
    std::size_t length = Length;
    while (length > 0 && chars[length - 1] == ' ') --length;
    return length;
  }
  std::string_view trimmed() const { return view().substr(0, trimmed_length()); }
};

}  // namespace zav
