#pragma once
// The engine's message texts hold placeholders for what only the failing
// statement knows: "%d" for a number (an item's or a unit's), "%c" and "%s"
// for a text (an unexpected element, a file name). One filler serves every
// table of texts.
#include <string>
#include <string_view>

namespace zav {

std::string fill_placeholders(std::string_view text, int number, std::string_view words);

}  // namespace zav
