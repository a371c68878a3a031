#include "io/format_cache.h"

namespace zav {

std::size_t format_cache::entry_number(std::string_view text) {
  unsigned char folded = 0;
  for (char c : text) folded ^= static_cast<unsigned char>(c);
  return folded % entry_count;
}

parsed_format* format_cache::find(std::string_view text) {
  const auto& slot = entries_[entry_number(text)];
  if (!slot || slot->text != text) return nullptr;
  slot->format->reset_traversal();
  return slot->format.get();
}

parsed_format* format_cache::keep(std::string_view text, std::unique_ptr<parsed_format> format) {
  auto fresh = std::make_unique<entry>();
  fresh->text.assign(text);
  fresh->format = std::move(format);
  fresh->format->text = fresh->text;
  auto& slot = entries_[entry_number(text)];
  slot = std::move(fresh);
  return slot->format.get();
}

void format_cache::clear() {
  for (auto& slot : entries_) slot.reset();
}

}  // namespace zav
