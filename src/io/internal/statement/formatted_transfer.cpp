#include "io/internal/statement/formatted_transfer.h"

#include <cstdint>
#include <limits>

#include "io/format_walk.h"
#include "io/internal/statement/input_record.h"
#include "io/internal/statement/numeric_fields.h"
#include "io/internal/statement/text_fields.h"
#include "io/internal/statement/transfer_failure.h"
#include "io/internal/units/io_unit.h"

namespace zav {

namespace {

// Copies a literal holding a doubled delimiter into the record, each
// doubled delimiter once.
void write_doubled_literal(std::string_view text, record_buffer& record, const format_node& node) {
  const char* at = text.data() + node.text;
  char delimiter = text[node.text - 1];
  int left = node.length;
  while (left > 0) {
    const char* run = at;
    while (left > 0 && *at != delimiter) {
      ++at;
      --left;
    }
    record.append(run, static_cast<std::size_t>(at - run));
    if (left == 0) break;
    record.push_back(delimiter);
    at += 2;
    --left;
  }
}

// Most literals hold no doubled delimiter: one copy.
inline void write_literal(std::string_view text, record_buffer& record, const format_node& node) {
  if (node.doubled_delimiter) return write_doubled_literal(text, record, node);
  record.append(text.data() + node.text, static_cast<std::size_t>(node.length));
}

// The statement's side of the walk: on output it writes into the unit's
// record, on input it takes fields from the unit's input.
class statement_handler {
 public:
  statement_handler(data_transfer& transfer, const statement_item* item)
      : transfer_(transfer), item_(item) {}

  bool goes_on() const { return transfer_.outcome == transfer_outcome::ok; }

  void literal(const format_node& node) {
    write_pending_skip();
    write_literal(transfer_.format->text, transfer_.unit->record, node);
  }

  // Writes the literals of a run as many times as the run says.
  void literal_run(const format_view& format, int run_index) {
    write_pending_skip();
    const format_node& run = format.nodes[run_index];
    record_buffer& record = transfer_.unit->record;
    // A run of one character, as 14('*'): filled at once.
    const format_node& first = format.nodes[run_index + 1];
    if (run.end == run_index + 2 && first.length == 1) {
      return record.append(static_cast<std::size_t>(run.count), format.text[first.text]);
    }
    std::size_t start = record.size();
    for (int index = run_index + 1; index < run.end; ++index) {
      write_literal(format.text, record, format.nodes[index]);
    }
    std::size_t once = record.size() - start;
    if (once == 1) {
      record.append(static_cast<std::size_t>(run.count - 1), record.back());
      return;
    }
    record.repeat_tail(start, static_cast<std::size_t>(run.count - 1));
  }

  void skip(const format_node& node) {
    if (!is_output()) return skip_positions(transfer_, node.count);
    // Repeated skips may owe more positions than any record holds; the
    // count stops growing at the largest it can hold.
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    std::int64_t& pending = transfer_.pending_skip;
    pending = pending > most - node.count ? most : pending + node.count;
  }

  void record_end() {
    if (!is_output()) return skip_to_record_end(transfer_);
    transfer_.pending_skip = 0;
    if (!transfer_.unit->end_record()) raise_stream_failure(transfer_);
  }

  void hold_record() { transfer_.record_held_open = true; }

  void descriptor(const format_node& node) {
    const statement_item& item = *item_;
    bool text = node.kind == node_kind::text_field;
    if (is_output()) {
      write_pending_skip();
      return text ? write_text_field(transfer_, node, item)
                  : write_numeric_field(transfer_, node, item);
    }
    return text ? read_text_field(transfer_, node, item)
                : read_numeric_field(transfer_, node, item);
  }

  void fault(format_fault fault, int position) {
    raise_format_error(transfer_, fault_message(fault, transfer_.item_count, '\0'), position);
  }

 private:
  bool is_output() const { return transfer_.direction == transfer_direction::write; }

  void write_pending_skip() {
    if (transfer_.pending_skip == 0) return;
    transfer_.unit->record.append(static_cast<std::size_t>(transfer_.pending_skip), ' ');
    transfer_.pending_skip = 0;
  }

  data_transfer& transfer_;
  const statement_item* item_;
};

}  // namespace

void formatted_transfer(data_transfer& transfer, const statement_item* item) {
  statement_handler handler(transfer, item);
  std::optional<item_type> type;
  if (item != nullptr) type = item->type;
  walk_format(*transfer.format, transfer.cursor, transfer.direction, type, handler);
}

}  // namespace zav
