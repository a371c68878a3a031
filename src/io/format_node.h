#pragma once
// A parsed format text: its nodes in one flat sequence, in the order of the
// text. A group is followed by its elements and records where they end, so
// a walk goes through the sequence front to back and jumps only to repeat a
// group. The parsed form never changes once built; the state of a walk
// lives in a format_cursor.
#include <cstdint>
#include <string_view>
#include <vector>

namespace zav {

enum class node_kind : std::uint8_t {
  group,        // ( list ) or n( list )
  literal_run,  // n( 'text' ... ): a group of literals only, written at once
  literal,      // 'text' or "text"
  skip,         // nX
  slash,        // /
  dollar,       // $
  int_field,    // Iw
  fixed_field,  // Fw.d
  exp_field,    // Ew.d
  text_field,   // A or Aw
  stop,         // the walk's mark of reversion: ends it when no item waits
};

constexpr int no_node = -1;

// The data descriptors are the four kinds from int_field to text_field.
constexpr bool is_data_descriptor(node_kind kind) {
  return kind >= node_kind::int_field && kind <= node_kind::text_field;
}

struct format_node {
  node_kind kind = node_kind::group;
  bool doubled_delimiter = false;  // literal: holds a doubled delimiter
  int repeat = 1;
  int source_position = 0;
  int end = 0;     // index of the first node after this one and its elements
  int text = 0;    // literal: offset of its first character
  int length = 0;  // literal: characters, a doubled delimiter counted once
  int count = 0;   // skip: positions; literal run: times its literals are written
  int width = -1;  // I, F, E, A (-1: A without a width)
  int digits = -1; // F, E: d; I: -1
};

// Node 0 is the outermost group; the last node is the stop node.
struct parsed_format {
  std::string_view text;
  std::vector<format_node> nodes;
  int stop_node = no_node;
  int reversion_group = no_node;  // last group of the outermost list
  bool has_literal = false;
};

}  // namespace zav
