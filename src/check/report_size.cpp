#include "check/report_size.h"

#include <array>
#include <cstddef>

#include "dispatch/report/iteration_formats.h"
#include "io/format_walk.h"

namespace zav::check {

namespace {

constexpr std::int64_t line_end = 2;  // CR LF

// The program's walk of a write statement, counting the bytes it writes:
// literals, fields, record ends, and blanks of skips only where something
// follows them in the same record.
struct byte_counter : format_walk_handler {
  std::int64_t bytes = 0;
  std::int64_t pending_skip = 0;
  bool held_open = false;

  constexpr void literal(const format_node& node) {
    settle_skip();
    bytes += node.length;
  }
  constexpr void literal_run(const format_view& format, int run) {
    settle_skip();
    const format_node& group = format.nodes[run];
    for (int index = run + 1; index < group.end; ++index) {
      bytes += static_cast<std::int64_t>(group.count) * format.nodes[index].length;
    }
  }
  constexpr void skip(const format_node& node) { pending_skip += node.count; }
  constexpr void record_end() {
    pending_skip = 0;
    bytes += line_end;
  }
  constexpr void hold_record() { held_open = true; }
  // The iteration's items are numbers: every field is as wide as its
  // descriptor.
  constexpr void descriptor(const format_node& node) {
    settle_skip();
    bytes += node.width;
  }
  constexpr void fault(format_fault fault, int) const { format_checking::reject(fault); }

  constexpr void settle_skip() {
    bytes += pending_skip;
    pending_skip = 0;
  }
};

// The bytes one statement writes with items of these types, its own record
// end included; counted while the checker compiles.
template <std::size_t Count>
consteval std::int64_t statement_bytes(compiled_text text, std::array<item_type, Count> items) {
  byte_counter counter;
  walk_items(*text.format, transfer_direction::write, items, counter);
  return counter.bytes + (counter.held_open ? 0 : line_end);
}

constexpr item_type integer = item_type::integer4;
constexpr item_type real = item_type::real8;
constexpr item_type real4 = item_type::real4;

constexpr std::int64_t heading_bytes =
    statement_bytes(iteration_heading_format, std::array{integer, real4});
constexpr std::int64_t plant_bytes =
    statement_bytes(iteration_plant_format, std::array{integer, real});
constexpr std::int64_t balance_bytes =
    statement_bytes(iteration_balance_format, std::array{real, real, real});
constexpr std::int64_t correction_bytes =
    statement_bytes(lambda_correction_format, std::array{real});

}  // namespace

std::int64_t iteration_report_bytes(int N) {
  return heading_bytes + N * plant_bytes + balance_bytes + correction_bytes;
}

}  // namespace zav::check
