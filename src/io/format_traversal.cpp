#include "io/format_node.h"

namespace zav {

namespace {

// Steps depth-first to the next control node or data descriptor, counting
// repeats; returns no_node once the root's list is used up.
int advance(parsed_format& format) {
  auto& nodes = format.nodes;
  while (!format.open_groups.empty()) {
    int group_index = format.open_groups.back();
    format_node& group = nodes[group_index];
    int child = group.current_child == not_started ? group.first_child : group.current_child;
    if (child == no_node) {
      if (group.first_child != no_node && ++group.repetitions_done < group.repeat) {
        group.current_child = not_started;
        continue;
      }
      group.repetitions_done = 0;
      group.current_child = not_started;
      format.open_groups.pop_back();
      if (!format.open_groups.empty()) nodes[format.open_groups.back()].current_child = group.next;
      continue;
    }
    group.current_child = child;
    format_node& node = nodes[child];
    if (node.kind == node_kind::group) {
      format.open_groups.push_back(child);
      continue;
    }
    if (++node.repetitions_done >= node.repeat) {
      node.repetitions_done = 0;
      group.current_child = node.next;
    }
    return child;
  }
  return no_node;
}

// Restarts the traversal at the last group of the root's list, or at the
// start of the root when it holds no group.
void restart_for_reversion(parsed_format& format) {
  format.open_groups.assign(1, format.root);
  if (format.reversion_group == no_node) return;
  format.nodes[format.root].current_child = format.reversion_group;
  format.open_groups.push_back(format.reversion_group);
}

}  // namespace

void parsed_format::reset_traversal() {
  for (format_node& node : nodes) {
    node.repetitions_done = 0;
    node.current_child = not_started;
  }
  open_groups.assign(1, root);
  pushed_back = no_node;
  reversion_allowed = false;
}

int next_format_node(parsed_format& format) {
  int node = format.pushed_back;
  if (node != no_node) {
    format.pushed_back = no_node;
  } else {
    node = advance(format);
  }
  if (node != no_node) {
    if (is_data_descriptor(format.nodes[node].kind)) format.reversion_allowed = true;
    return node;
  }
  if (!format.reversion_allowed) return no_node;
  format.reversion_allowed = false;
  restart_for_reversion(format);
  int first = advance(format);
  if (first == no_node) return exhausted_format;
  format.pushed_back = first;
  return format.stop_node;
}

}  // namespace zav
