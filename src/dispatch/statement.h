#pragma once
// The program's statements: each call is one data transfer statement of the
// engine, carrying its own place in the source for the diagnostic.
#include <cstdint>
#include <optional>
#include <source_location>
#include <span>
#include <string_view>

#include "io/data_transfer.h"
#include "io/open_file.h"

namespace zav {

// A format text together with the place of the statement that uses it.
struct located_format {
  located_format(const char* format_text,
                 std::source_location where = std::source_location::current())
      : text(format_text), location{where.file_name(), where.line()} {}
  std::string_view text;
  statement_location location;
};

// The list-directed form, likewise located.
struct list_directed {
  explicit list_directed(std::source_location where = std::source_location::current())
      : location{where.file_name(), where.line()} {}
  statement_location location;
};

inline io_item output_item(const std::int32_t& value) { return integer_item(value); }
inline io_item output_item(const double& value) { return real_item(value); }
inline io_item output_item(const float& value) { return real_item(value); }
inline io_item output_item(std::string_view text) { return character_item(text); }

inline io_item input_item(std::int32_t& value) { return integer_item(value); }
inline io_item input_item(double& value) { return real_item(value); }
inline io_item input_item(std::span<char> text) { return character_item(text.data(), text.size()); }

// WRITE without an error branch.
template <class... Items>
void write(int unit, located_format format, const Items&... items) {
  data_transfer transfer =
      start_transfer(unit, transfer_direction::write, format.text, false, format.location);
  (transfer_item(transfer, output_item(items)), ...);
  finish_transfer(transfer);
}

// List-directed WRITE without an error branch.
template <class... Items>
void write(int unit, list_directed form, const Items&... items) {
  data_transfer transfer =
      start_transfer(unit, transfer_direction::write, std::nullopt, false, form.location);
  (transfer_item(transfer, output_item(items)), ...);
  finish_transfer(transfer);
}

// READ without an error branch: every failure ends the run.
template <class... Items>
void read(int unit, located_format format, Items&&... items) {
  data_transfer transfer =
      start_transfer(unit, transfer_direction::read, format.text, false, format.location);
  (transfer_item(transfer, input_item(items)), ...);
  finish_transfer(transfer);
}

// READ with an error branch: the outcome says whether to take it. An end of
// file still ends the run.
template <class... Items>
transfer_outcome read_or_error(int unit, located_format format, Items&&... items) {
  data_transfer transfer =
      start_transfer(unit, transfer_direction::read, format.text, true, format.location);
  (transfer_item(transfer, input_item(items)), ...);
  return finish_transfer(transfer);
}

inline transfer_outcome open(int unit, std::string_view file_name, open_status status,
                             bool has_error_branch,
                             std::source_location where = std::source_location::current()) {
  return new_unit(unit, file_name, status, has_error_branch, {where.file_name(), where.line()});
}

}  // namespace zav
