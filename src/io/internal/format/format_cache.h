#pragma once
// Parsed formats kept by a unit, so that a format without literals (the
// input formats) is parsed once per unit.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "io/internal/format/format_node.h"

namespace zav {

class format_cache {
 public:
  static constexpr std::size_t entry_count = 16;

  // The cached parsed format for exactly this text; nullptr when the entry
  // holds another text or nothing.
  const parsed_format* find(std::string_view text) const;

  // Keeps a copy of `text` with its parsed format in the text's entry,
  // releasing what the entry held. Returns the kept format, which refers
  // to the cache's own copy of the text.
  const parsed_format* keep(std::string_view text, std::unique_ptr<parsed_format> format);

  void clear();

 private:
  struct entry {
    std::string text;
    std::unique_ptr<parsed_format> format;
  };
  static std::size_t entry_number(std::string_view text);

  std::array<std::unique_ptr<entry>, entry_count> entries_;
};

}  // namespace zav
