#pragma once
// Reads a format text into a parsed_format in one pass.
#include <memory>
#include <string>
#include <string_view>

#include "io/format_node.h"

namespace zav {

// The largest integer a format text may hold (count, repeat, width, digits).
constexpr int max_format_integer = 2147483647;
// Groups may nest this deep; the parser recurses once per level.
constexpr int max_group_nesting = 200;

struct format_error {
  std::string message;
  int position = 0;  // offset into the text where the error was found
};

struct parse_result {
  std::unique_ptr<parsed_format> format;  // null when the text has an error
  format_error error;
};

// The text must outlive the parsed format: literal nodes refer into it.
parse_result parse_format(std::string_view text);

// The same into `format`, whose storage is reused. Returns false, with
// `error` set, when the text has an error.
bool parse_format_into(std::string_view text, parsed_format& format, format_error& error);

// The three-line report of a format error: the message, the text around
// the point of the error, and a caret under it.
std::string format_error_report(std::string_view text, const format_error& error);

}  // namespace zav
