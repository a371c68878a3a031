#pragma once
// The position of one statement's walk through a parsed format: the groups
// it stands in with their repeats done, the next node, the repeats done of
// a repeated descriptor, a node handed back, whether reversion may happen
// and whether it has happened with no item waiting. The format itself is
// never changed by a walk.
#include <array>

#include "io/internal/format/format_limits.h"
#include "io/internal/format/format_node.h"

namespace zav {

// What take_format_node gives besides a node index: no_node when the format
// has nothing more to give, exhausted_format when reversion found nothing
// to restart with.
constexpr int exhausted_format = -3;

struct format_cursor {
  struct open_group {
    int node;
    int repetitions_done;
  };
  // The outermost group and every group nested in it.
  std::array<open_group, max_group_nesting + 1> open_groups;
  int depth = 0;
  int position = 0;          // the next node of the innermost open group
  int repetitions_done = 0;  // of the descriptor at `position`
  int pushed_back = no_node;
  bool reversion_allowed = false;
  // Reversion met with no item waiting: the next item starts a new record.
  bool reversion_pending = false;

  constexpr void open(int group) {
    open_groups[static_cast<std::size_t>(depth++)] = {group, 0};
    position = group + 1;
  }
  // Places the walk at the start of the format.
  constexpr void start() {
    depth = 0;
    repetitions_done = 0;
    pushed_back = no_node;
    reversion_allowed = false;
    reversion_pending = false;
    open(0);
  }
};

namespace format_walking {

// Steps to the next control node, data descriptor or literal run, counting
// repeats; returns no_node once the outermost list is used up. A literal
// run is given once, its elements passed over.
constexpr int advance(const format_view& format, format_cursor& cursor) {
  const format_node* nodes = format.nodes;
  while (cursor.depth > 0) {
    format_cursor::open_group& open =
        cursor.open_groups[static_cast<std::size_t>(cursor.depth - 1)];
    const int index = cursor.position;
    const format_node& group = nodes[open.node];
    if (index == group.end) {
      bool has_elements = group.end > open.node + 1;
      if (has_elements && ++open.repetitions_done < group.repeat) {
        cursor.position = open.node + 1;
      } else {
        --cursor.depth;
      }
      continue;
    }
    const format_node& node = nodes[index];
    if (node.kind == node_kind::group) {
      cursor.open(index);
      continue;
    }
    // Most nodes are given once: no count to keep.
    if (node.repeat > 1 && ++cursor.repetitions_done < node.repeat) return index;
    cursor.repetitions_done = 0;
    cursor.position = node.end;
    return index;
  }
  return no_node;
}

// Restarts the walk at the last group of the outermost list, or at the
// start of the format when that list holds no group.
constexpr void restart_for_reversion(const format_view& format, format_cursor& cursor) {
  cursor.depth = 0;
  cursor.repetitions_done = 0;
  cursor.open(0);
  int group = format.reversion_group;
  if (group == no_node) return;
  if (format.nodes[group].kind == node_kind::literal_run) {
    cursor.position = group;
  } else {
    cursor.open(group);
  }
}

}  // namespace format_walking

// The next node for the walk: a node index; the stop node when reversion
// has just happened; no_node when the format has nothing more to give; or
// exhausted_format when reversion found nothing to restart with. Only a
// walk that has been given a data descriptor reverts: the walk marks that.
constexpr int take_format_node(const format_view& format, format_cursor& cursor) {
  int node = cursor.pushed_back;
  if (node != no_node) {
    cursor.pushed_back = no_node;
    return node;
  }
  node = format_walking::advance(format, cursor);
  if (node != no_node) return node;
  if (!cursor.reversion_allowed) return no_node;
  cursor.reversion_allowed = false;
  format_walking::restart_for_reversion(format, cursor);
  int first = format_walking::advance(format, cursor);
  if (first == no_node) return exhausted_format;
  cursor.pushed_back = first;
  return format.stop_node;
}

// Hands `node` back; the next request returns it first.
constexpr void push_back_node(format_cursor& cursor, int node) { cursor.pushed_back = node; }

}  // namespace zav
