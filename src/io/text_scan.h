#pragma once
// The character classes and the blank handling shared by the format
// parser, the numeric input editors and the names of files.
#include <string_view>

namespace zav {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Blanks between the elements of a format text: spaces and tabs.
constexpr bool is_format_blank(char c) { return c == ' ' || c == '\t'; }

// Passes the spaces at the front of an input field.
constexpr void skip_leading_spaces(std::string_view& text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
}

// A name or a character value without its trailing spaces.
constexpr std::string_view without_trailing_spaces(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace zav
