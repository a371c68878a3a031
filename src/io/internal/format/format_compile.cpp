#include "io/internal/format/format_compile.h"

namespace zav {

namespace {

// More than the program's statements have texts.
constexpr std::size_t most_listed = 256;

struct compiled_list {
  std::array<const format_view*, most_listed> formats{};
  std::size_t count = 0;
};

// Filled before main, in no fixed order, while the list itself needs no
// construction of its own.
constinit compiled_list listed_formats;

}  // namespace

std::span<const format_view* const> compiled_formats() {
  return {listed_formats.formats.data(), listed_formats.count};
}

bool list_compiled_format(const format_view& format) {
  if (listed_formats.count == most_listed) return false;
  listed_formats.formats[listed_formats.count++] = &format;
  return true;
}

}  // namespace zav
