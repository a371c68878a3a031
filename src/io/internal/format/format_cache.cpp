#include "io/internal/format/format_cache.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace zav {

// The exclusive-or of all bytes of the text, folded eight bytes at a time.
// The last partial word is read as the text's last eight bytes, with the
// bytes already folded shifted out.
std::size_t format_cache::entry_number(std::string_view text) {
  std::uint64_t lanes = 0;
  std::size_t at = 0;
  for (; at + sizeof lanes <= text.size(); at += sizeof lanes) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    lanes ^= word;
  }
  std::size_t left = text.size() - at;
  if (left > 0 && at > 0 && std::endian::native == std::endian::little) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + text.size() - sizeof word, sizeof word);
    lanes ^= word >> (8 * (sizeof word - left));
    at = text.size();
  }
  lanes ^= lanes >> 32;
  lanes ^= lanes >> 16;
  lanes ^= lanes >> 8;
  unsigned char folded = static_cast<unsigned char>(lanes);
  for (; at < text.size(); ++at) folded ^= static_cast<unsigned char>(text[at]);
  return folded % entry_count;
}

const parsed_format* format_cache::find(std::string_view text) const {
  const auto& slot = entries_[entry_number(text)];
  // Most misses are told by the length alone.
  if (!slot || slot->text.size() != text.size()) return nullptr;
  if (std::memcmp(slot->text.data(), text.data(), text.size()) != 0) return nullptr;
  return slot->format.get();
}

const parsed_format* format_cache::keep(std::string_view text,
                                        std::unique_ptr<parsed_format> format) {
  auto fresh = std::make_unique<entry>();
  fresh->text.assign(text);
  fresh->format = std::move(format);
  fresh->format->view.text = fresh->text;
  auto& slot = entries_[entry_number(text)];
  slot = std::move(fresh);
  return slot->format.get();
}

void format_cache::clear() {
  for (auto& slot : entries_) slot.reset();
}

}  // namespace zav
