// One pass over the format is bounded node by node: a node with repeat r
// counts r times, a group counts its children's sum r times over, so repeat
// counts multiply through nested groups while widths, skip counts and
// literal lengths add. A statement makes several passes: the walk restarts
// (reversion) only after handing out a data descriptor, and it hands one out
// at most twice per call (once pushed back, once taken by an item), with
// one call at the start and one per item. So a statement makes at most
// 2 * items + 2 passes, each followed by at most one record end.
#include "format_work_bound.h"

#include <algorithm>

namespace zav::fuzzing {

namespace {

constexpr std::uint64_t saturation = std::uint64_t{1} << 62;
constexpr std::uint64_t record_end_characters = 2;  // CR LF

std::uint64_t add(std::uint64_t a, std::uint64_t b) { return std::min(a + b, saturation); }

std::uint64_t multiply(std::uint64_t a, std::uint64_t b) {
  if (a == 0 || b == 0) return 0;
  return a > saturation / b ? saturation : a * b;
}

format_work repeated(const format_work& work, std::uint64_t times) {
  return {multiply(work.characters, times), multiply(work.visits, times)};
}

format_work sum(const format_work& a, const format_work& b) {
  return {add(a.characters, b.characters), add(a.visits, b.visits)};
}

class pass_bound {
 public:
  pass_bound(const parsed_format& format, std::size_t item_count, std::size_t longest_text)
      : format_(format), longest_text_(longest_text) {
    // Skipped positions become blanks only in front of a literal, or of a
    // data descriptor given an item; with neither they are dropped unseen.
    bool has_data =
        std::any_of(format.nodes.begin(), format.nodes.end(),
                    [](const format_node& node) { return is_data_descriptor(node.kind); });
    skips_written_ = format.has_literal || (has_data && item_count > 0);
  }

  format_work of(int index) const {
    const format_node& node = format_.nodes[static_cast<std::size_t>(index)];
    // A literal run is one visit that writes its literals `count` times.
    if (node.kind == node_kind::literal_run) {
      return {multiply(group_once(index).characters, static_cast<std::uint64_t>(node.count)), 1};
    }
    format_work once = node.kind == node_kind::group ? group_once(index) : single(node);
    return repeated(once, static_cast<std::uint64_t>(std::max(node.repeat, 1)));
  }

 private:
  // The elements of a group follow it in the sequence, each followed by
  // its own elements.
  format_work group_once(int group) const {
    format_work total{0, 1};
    int end = format_.nodes[static_cast<std::size_t>(group)].end;
    for (int child = group + 1; child < end;
         child = format_.nodes[static_cast<std::size_t>(child)].end) {
      total = sum(total, of(child));
    }
    return total;
  }

  format_work single(const format_node& node) const { return {characters(node), 1}; }

  std::uint64_t characters(const format_node& node) const {
    switch (node.kind) {
      case node_kind::literal:
        return static_cast<std::uint64_t>(node.length);
      case node_kind::skip:
        return skips_written_ ? static_cast<std::uint64_t>(node.count) : 0;
      case node_kind::slash:
        return record_end_characters;
      case node_kind::int_field:
      case node_kind::fixed_field:
      case node_kind::exp_field:
        return static_cast<std::uint64_t>(node.width);
      case node_kind::text_field:
        return node.width < 0 ? longest_text_ : static_cast<std::uint64_t>(node.width);
      default:
        return 0;
    }
  }

  const parsed_format& format_;
  std::uint64_t longest_text_;
  bool skips_written_ = true;
};

}  // namespace

format_work statement_work_bound(const parsed_format& format, std::size_t item_count,
                                 std::size_t longest_text) {
  format_work pass = pass_bound(format, item_count, longest_text).of(0);
  std::uint64_t passes = 2 * static_cast<std::uint64_t>(item_count) + 2;
  format_work per_pass{add(pass.characters, record_end_characters), add(pass.visits, 1)};
  format_work all = repeated(per_pass, passes);
  all.characters = add(all.characters, record_end_characters);  // the statement's own end
  return all;
}

}  // namespace zav::fuzzing
