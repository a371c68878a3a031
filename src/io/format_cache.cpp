/*
 * Keeps parsed formats by their text, one per slot: a text's hash names its only slot, find
 * compares the whole text there, and keep replaces what the slot held.
 */
#include "io/format_cache.h"

#include <cstdint>
#include <cstring>

namespace zav {

// The exclusive-or of all bytes of the text, folded eight bytes at a time.
std::size_t format_cache::entry_number(std::string_view text) {
  std::uint64_t lanes = 0;
  std::size_t at = 0;
  for (; at + sizeof lanes <= text.size(); at += sizeof lanes) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    lanes ^= word;
  }
  lanes ^= lanes >> 32;
  lanes ^= lanes >> 16;
  lanes ^= lanes >> 8;
  unsigned char folded = static_cast<unsigned char>(lanes);
  // The bytes left over go in singly: of 11 bytes, 8 went in as a word and 3 here.
  for (; at < text.size(); ++at) folded ^= static_cast<unsigned char>(text[at]);
  return folded % entry_count;
}

const parsed_format* format_cache::find(std::string_view text) const {
  const auto& slot = entries_[entry_number(text)];
  if (!slot || slot->text != text) return nullptr;
  return slot->format.get();
}

const parsed_format* format_cache::keep(std::string_view text,
                                        std::unique_ptr<parsed_format> format) {
  auto fresh = std::make_unique<entry>();
  fresh->text.assign(text);
  fresh->format = std::move(format);
  // The parsed format must view the entry's own copy, as the caller's text may not last.
  fresh->format->text = fresh->text;
  auto& slot = entries_[entry_number(text)];
  // This destroys the slot's former entry, so pointers handed out for it end here.
  slot = std::move(fresh);
  return slot->format.get();
}

void format_cache::clear() {
  for (auto& slot : entries_) slot.reset();
}

}  // namespace zav
