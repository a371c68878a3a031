#pragma once
// A parsed format text: a tree of nodes kept in one vector, referring to
// each other by index, and the state of its traversal by one statement.
#include <cstdint>
#include <string_view>
#include <vector>

namespace zav {

enum class node_kind : std::uint8_t {
  group,        // ( list ) or n( list )
  literal,      // 'text' or "text"
  skip,         // nX
  slash,        // /
  dollar,       // $
  int_field,    // Iw
  fixed_field,  // Fw.d
  exp_field,    // Ew.d
  text_field,   // A or Aw
  stop,         // made by reversion: ends the walk when no item waits
};

constexpr int no_node = -1;
constexpr int not_started = -2;  // current_child of a group not yet entered

// The data descriptors are the four kinds from int_field to text_field.
inline bool is_data_descriptor(node_kind kind) {
  return kind >= node_kind::int_field && kind <= node_kind::text_field;
}

struct format_node {
  node_kind kind = node_kind::group;
  int repeat = 1;
  int next = no_node;
  int source_position = 0;
  int first_child = no_node;  // group
  int text = 0;               // literal: offset of its first character
  int length = 0;             // literal: characters, a doubled delimiter counted once
  int count = 0;              // skip
  int width = -1;             // I, F, E, A (-1: A without a width)
  int digits = -1;            // F, E: d; I: -1
  // Traversal state, reset whenever a statement takes up the format.
  int repetitions_done = 0;
  int current_child = not_started;
};

struct parsed_format {
  std::string_view text;
  std::vector<format_node> nodes;
  int root = no_node;
  int stop_node = no_node;
  int reversion_group = no_node;  // last group of the root's own list
  bool has_literal = false;

  // Traversal by the current statement.
  std::vector<int> open_groups;  // path from the root to the group being walked
  int pushed_back = no_node;
  bool reversion_allowed = false;

  void reset_traversal();
};

// The next node for the walk: a node index; the stop node when reversion
// has just happened; no_node when the format has nothing more to give; or
// exhausted_format when reversion found nothing to restart with.
constexpr int exhausted_format = -3;
int next_format_node(parsed_format& format);

// Hands `node` back; the next request returns it first.
inline void push_back_node(parsed_format& format, int node) { format.pushed_back = node; }

}  // namespace zav
