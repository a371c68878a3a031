#pragma once
// The check of a statement's format text against the types of its items,
// made while the program compiles. It parses the text with the engine's own
// parser and walks it with the engine's own walk, reversion included; a
// fault stops the build at the row of the fault table that names it.
#include <array>
#include <cstddef>
#include <string_view>

#include "io/format_walk.h"
#include "io/internal/format/format_parser.h"

namespace zav {

namespace format_checking {

// Never defined: reaching it while the compiler evaluates a check is the
// compile error, shown at the row of report_fault that called it.
struct stop_the_build {
  void operator()(const char* message) const;
  void operator()(const char* message, const char* run_message) const;
};

constexpr void reject(format_fault fault) { report_fault(fault, stop_the_build{}); }

// The walk as the statement will make it; the first fault stops the build.
struct check_handler : format_walk_handler {
  constexpr void fault(format_fault fault, int) const { reject(fault); }
};

template <std::size_t Count>
consteval void check_walk(const format_view& format, const std::array<item_type, Count>& items,
                          transfer_direction direction) {
  check_handler handler;
  walk_items(format, direction, items, handler);
}

template <std::size_t Count>
consteval void check_format(std::string_view text, const std::array<item_type, Count>& items,
                            transfer_direction direction) {
  parsed_format format;
  format_error error;
  if (!parse_format_into(text, format, error)) return reject(error.fault);
  check_walk(format.view, items, direction);
}

}  // namespace format_checking

}  // namespace zav
