#pragma once
// The typed statements of the engine, as the program, the checker and the
// command line write them: each call is one statement on the engine's seam
// (OPEN, the write-out of a unit, a READ or a WRITE), carrying its own
// place in the source for the diagnostic. A format text is checked against
// the types of the statement's items when the program compiles.
#include <array>
#include <cstdint>
#include <source_location>
#include <span>
#include <string_view>
#include <type_traits>

#include "io/internal/format/format_compile.h"
#include "io/internal/statement/open_file.h"
#include "io/internal/statement/transfer.h"
#include "io/internal/units/engine_startup.h"

namespace zav {

namespace statements {

template <class Item>
constexpr item_type item_type_of() {
  using plain = std::remove_cvref_t<Item>;
  if constexpr (std::is_same_v<plain, std::int32_t>) return item_type::integer4;
  if constexpr (std::is_same_v<plain, double>) return item_type::real8;
  if constexpr (std::is_same_v<plain, float>) return item_type::real4;
  return item_type::character;
}

inline output_item output_item_of(const std::int32_t& value) { return integer_item(value); }
inline output_item output_item_of(const double& value) { return real_item(value); }
inline output_item output_item_of(const float& value) { return real_item(value); }
inline output_item output_item_of(std::string_view text) { return character_item(text); }

inline input_item input_item_of(std::int32_t& value) { return integer_item(value); }
inline input_item input_item_of(double& value) { return real_item(value); }
inline input_item input_item_of(std::span<char> text) {
  return character_item(text.data(), text.size());
}

}  // namespace statements

// A format text together with the place of the statement that uses it,
// checked while the program compiles against the items that follow it. A
// text written "(...)"_format is also compiled: the statement walks its
// built-in nodes. A plain text is parsed when the statement runs.
template <transfer_direction Direction, class... Items>
struct statement_format {
  static constexpr std::array<item_type, sizeof...(Items)> item_types{
      statements::item_type_of<Items>()...};

  consteval statement_format(compiled_text compiled_text,
                             std::source_location where = std::source_location::current())
      : text(compiled_text.format->text),
        compiled(compiled_text.format),
        location{where.file_name(), where.line()} {
    format_checking::check_walk(*compiled, item_types, Direction);
  }
  template <std::size_t Size>
  consteval statement_format(const char (&format_text)[Size],
                             std::source_location where = std::source_location::current())
      : text(format_text, Size - 1), location{where.file_name(), where.line()} {
    format_checking::check_format(text, item_types, Direction);
  }
  std::string_view text;
  const format_view* compiled = nullptr;
  statement_location location;
};

template <class... Items>
using output_format = statement_format<transfer_direction::write, std::type_identity_t<Items>...>;
template <class... Items>
using input_format = statement_format<transfer_direction::read, std::type_identity_t<Items>...>;

// The list-directed form, likewise located.
struct list_directed {
  explicit list_directed(std::source_location where = std::source_location::current())
      : location{where.file_name(), where.line()} {}
  statement_location location;
};

namespace statements {

// One statement: starts it, hands over each item, finishes it.
template <class... Items>
transfer_outcome run(int unit, transfer_direction direction, std::optional<std::string_view> format,
                     bool has_error_branch, const statement_location& where,
                     const Items&... items) {
  transfer_statement transfer = start_transfer(unit, direction, format, has_error_branch, where);
  (transfer_item(transfer, items), ...);
  return finish_transfer(transfer);
}

// A formatted statement, on its compiled nodes when it has them.
template <transfer_direction Direction, class... Formatted, class... Items>
transfer_outcome run(int unit, const statement_format<Direction, Formatted...>& format,
                     bool has_error_branch, const Items&... items) {
  if (format.compiled == nullptr) {
    return run(unit, Direction, format.text, has_error_branch, format.location, items...);
  }
  transfer_statement transfer =
      start_transfer(unit, Direction, *format.compiled, has_error_branch, format.location);
  (transfer_item(transfer, items), ...);
  return finish_transfer(transfer);
}

}  // namespace statements

// WRITE without an error branch.
template <class... Items>
void write(int unit, output_format<Items...> format, const Items&... items) {
  statements::run(unit, format, false, statements::output_item_of(items)...);
}

// List-directed WRITE without an error branch.
template <class... Items>
void write(int unit, list_directed form, const Items&... items) {
  statements::run(unit, transfer_direction::write, std::nullopt, false, form.location,
                  statements::output_item_of(items)...);
}

// READ without an error branch: every failure ends the run, and an end of
// file too unless the unit reports it (the outcome says which).
template <class... Items>
transfer_outcome read(int unit, input_format<Items...> format, Items&&... items) {
  return statements::run(unit, format, false, statements::input_item_of(items)...);
}

// READ with an error branch: the outcome says whether to take it. An end of
// file still ends the run.
template <class... Items>
transfer_outcome read_or_error(int unit, input_format<Items...> format, Items&&... items) {
  return statements::run(unit, format, true, statements::input_item_of(items)...);
}

inline transfer_outcome open(int unit, std::string_view file_name, open_status status,
                             open_claim claim, bool has_error_branch,
                             std::source_location where = std::source_location::current()) {
  return new_unit(unit, file_name, status, claim, has_error_branch,
                  {where.file_name(), where.line()});
}

// Writes out and commits what the unit's file still holds back; a failure
// ends the run.
inline void write_out(int unit, std::source_location where = std::source_location::current()) {
  write_out_unit(unit, {where.file_name(), where.line()});
}

}  // namespace zav
