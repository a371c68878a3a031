#pragma once
// Format texts compiled with the program: a text written as
// "(...)"_format is parsed while the program compiles, and its nodes are
// built into the program, so that its statements walk them with no parse
// and no cache at run time. A fault of the text stops the build.
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "io/internal/format/format_check.h"

namespace zav {

// A format text as a template argument.
template <std::size_t Size>
struct format_literal {
  char characters[Size];
  consteval format_literal(const char (&text)[Size]) { std::copy(text, text + Size, characters); }
  constexpr std::string_view text() const { return {characters, Size - 1}; }
};

namespace format_compiling {

constexpr void parse_or_stop(std::string_view text, parsed_format& format) {
  format_error error;
  if (!parse_format_into(text, format, error)) format_checking::reject(error.fault);
}

constexpr std::size_t node_count(std::string_view text) {
  parsed_format format;
  parse_or_stop(text, format);
  return format.nodes.size();
}

template <std::size_t Count>
struct node_table {
  std::array<format_node, Count> nodes;
  int stop_node;
  int reversion_group;
};

template <std::size_t Count>
constexpr node_table<Count> compile_nodes(std::string_view text) {
  parsed_format format;
  parse_or_stop(text, format);
  node_table<Count> table{};
  std::copy(format.nodes.begin(), format.nodes.end(), table.nodes.begin());
  table.stop_node = format.view.stop_node;
  table.reversion_group = format.view.reversion_group;
  return table;
}

}  // namespace format_compiling

// Every format compiled into the program, listed as the program starts, so
// that each can be compared with the run-time parse of its text.
std::span<const format_view* const> compiled_formats();
bool list_compiled_format(const format_view& format);

template <format_literal Text>
struct compiled_format {
  static constexpr std::size_t node_count = format_compiling::node_count(Text.text());
  static constexpr format_compiling::node_table<node_count> table =
      format_compiling::compile_nodes<node_count>(Text.text());
  static constexpr format_view view{Text.text(), table.nodes.data(), table.stop_node,
                                    table.reversion_group};
  static inline const bool listed = list_compiled_format(view);
};

// What "(...)"_format gives: the compiled format, to be checked against
// the items of its statement.
struct compiled_text {
  const format_view* format;
};

template <format_literal Text>
consteval compiled_text operator""_format() {
  static_cast<void>(&compiled_format<Text>::listed);
  return {&compiled_format<Text>::view};
}

}  // namespace zav
