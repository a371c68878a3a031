/*
 * Builds the message in one left-to-right pass, copying or substituting as it goes.
 */
#include "io/internal/edit/message_placeholders.h"

namespace zav {

std::string fill_placeholders(std::string_view text, std::initializer_list<placeholder> values) {
  std::string message;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const placeholder* filled = nullptr;
    if (text[at] == '%' && at + 1 < text.size()) {
      for (const placeholder& value : values) {
        // With duplicate letters the last entry wins.
        if (value.first == text[at + 1]) filled = &value;
      }
    }
    if (filled) {
      // Inserted text is not rescanned, so a "%d" inside a value stays literal.
      message += filled->second;
      ++at;
    } else {
      message += text[at];
    }
  }
  return message;
}

}  // namespace zav
