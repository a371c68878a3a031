#pragma once
// The engine's message texts hold placeholders for what only the failing
// statement knows: a '%' followed by a letter ("%d" for an item's or a
// unit's number, "%s" for a file name, ...). Each table of texts names its
// letters and their values; one filler serves them all.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace zav {

using placeholder = std::pair<char, std::string_view>;

// `text` with each "%X" whose letter X is among `values` replaced by its
// value; any other character, a lone '%' included, stays as it is.
std::string fill_placeholders(std::string_view text, std::initializer_list<placeholder> values);

}  // namespace zav
