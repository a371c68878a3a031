/*
 * Builds a message in one pass over its text; inserted words are not scanned again for
 * placeholders.
 */
#include "io/edit/message_placeholders.h"

namespace zav {

std::string fill_placeholders(std::string_view text, int number, std::string_view words) {
  std::string message;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // A '%' in last place pairs with '\0' and is copied as it stands.
    char next = at + 1 < text.size() ? text[at + 1] : '\0';
    if (text[at] == '%' && next == 'd') {
      message += std::to_string(number);
      ++at;
    } else if (text[at] == '%' && (next == 'c' || next == 's')) {
      message += words;
      ++at;
    } else {
      message += text[at];
    }
  }
  return message;
}

}  // namespace zav
