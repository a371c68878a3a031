/*
 * Carries a formatted read or write forward one item at a time, taking nodes from the parsed
 * format and applying each to the unit's record. formatted_transfer is the entry point; the
 * helpers above it each handle one kind of node and share the data_transfer, which keeps the
 * cursor, the pending skip, the pending reversion and the outcome between calls. On output,
 * skipped positions are only counted and become blanks when something is written after them. On
 * input, they move through the record at once.
 */
#include "io/formatted_transfer.h"

#include <cstdint>
#include <limits>
#include <string>

#include "io/input_record.h"
#include "io/io_unit.h"
#include "io/numeric_fields.h"
#include "io/text_fields.h"
#include "io/transfer_failure.h"

namespace zav {

namespace {

bool is_output(const data_transfer& transfer) {
  return transfer.direction == transfer_direction::write;
}

// Copies a literal into the record, each doubled delimiter once.
void write_literal(data_transfer& transfer, const format_node& node) {
  std::string_view text = transfer.format->text;
  record_buffer& record = transfer.unit->record;
  const char* at = text.data() + node.text;
  if (!node.doubled_delimiter) {
    record.append(at, static_cast<std::size_t>(node.length));
    return;
  }
  // The delimiter is the character just before the literal's text. node.length counts a doubled
  // delimiter once: for 'it''s' it is 4, so the loop copies "it", adds one quote while stepping
  // over two, then copies "s".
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

// Writes the literals of a run as many times as the run says.
void write_literal_run(data_transfer& transfer, int run_index) {
  const node_list& nodes = transfer.format->nodes;
  const format_node& run = nodes[static_cast<std::size_t>(run_index)];
  record_buffer& record = transfer.unit->record;
  // Marks where this run begins, so that only its own bytes are repeated and not what the record
  // already held.
  std::size_t start = record.size();
  for (int index = run_index + 1; index < run.end; ++index) {
    write_literal(transfer, nodes[static_cast<std::size_t>(index)]);
  }
  std::size_t once = record.size() - start;
  // A run that yields one character needs no block copy: with a count of 5, one is already written
  // and four more are filled in.
  if (once == 1) {
    record.append(static_cast<std::size_t>(run.count - 1), record.back());
    return;
  }
  record.repeat_tail(start, static_cast<std::size_t>(run.count - 1));
}

void write_pending_skip(data_transfer& transfer) {
  // The blanks must go in before the text or field that follows; the count is then cleared so they
  // are not written twice.
  transfer.unit->record.append(static_cast<std::size_t>(transfer.pending_skip), ' ');
  transfer.pending_skip = 0;
}

void end_record_as_slash(data_transfer& transfer) {
  if (!is_output(transfer)) return skip_to_record_end(transfer);
  // Positions skipped at the end of a record are dropped, so trailing skips leave no blanks and do
  // not carry over into the next record.
  transfer.pending_skip = 0;
  if (!transfer.unit->end_record()) raise_stream_failure(transfer);
}

// The type of item a data descriptor edits.
item_type expected_type(node_kind kind) {
  if (kind == node_kind::int_field) return item_type::integer4;
  if (kind == node_kind::text_field) return item_type::character;
  return item_type::real8;
}

// A edits the bytes of any item; I needs an integer, F and E a real of
// either width.
bool item_suits(node_kind kind, item_type type) {
  if (kind == node_kind::text_field) return true;
  item_type expected = expected_type(kind);
  return type == expected || (expected == item_type::real8 && type == item_type::real4);
}

void edit_item(data_transfer& transfer, const format_node& node, const statement_item& item) {
  // The check comes before any editing, so an unsuitable item raises an error that names its
  // number and the descriptor's position, and no field is read or written.
  if (!item_suits(node.kind, item.type)) {
    std::string message = std::string("Expected ") + type_name(expected_type(node.kind)) +
                          " for item " + std::to_string(transfer.item_count) +
                          " in formatted transfer, got " + type_name(item.type);
    return raise_format_error(transfer, message, node.source_position);
  }
  bool text = node.kind == node_kind::text_field;
  if (is_output(transfer)) {
    return text ? write_text_field(transfer, node, item)
                : write_numeric_field(transfer, node, item);
  }
  return text ? read_text_field(transfer, node, item) : read_numeric_field(transfer, node, item);
}

void carry_out_literal(data_transfer& transfer, const format_node& node) {
  if (!is_output(transfer)) {
    return raise_format_error(transfer, "Constant string in input format", node.source_position);
  }
  if (transfer.pending_skip > 0) write_pending_skip(transfer);
  // Most literals hold no doubled delimiter: one copy.
  if (!node.doubled_delimiter) {
    const char* text = transfer.format->text.data() + node.text;
    return transfer.unit->record.append(text, static_cast<std::size_t>(node.length));
  }
  write_literal(transfer, node);
}

void carry_out_literal_run(data_transfer& transfer, int run) {
  if (is_output(transfer)) return write_literal_run(transfer, run);
  const format_node& first = transfer.format->nodes[static_cast<std::size_t>(run + 1)];
  raise_format_error(transfer, "Constant string in input format", first.source_position);
}

void carry_out_skip(data_transfer& transfer, const format_node& node) {
  if (is_output(transfer)) {
    // Repeated skips may owe more positions than any record holds; the
    // count stops growing at the largest it can hold.
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    std::int64_t& pending = transfer.pending_skip;
    // Comparing against most - count keeps the sum from overflowing: with pending at most - 2 and
    // a count of 5, the result is most.
    pending = pending > most - node.count ? most : pending + node.count;
  } else {
    skip_positions(transfer, node.count);
  }
}

// The format has no node to give: the walk ends, unless an item is still
// waiting for a data descriptor.
void end_of_format(data_transfer& transfer, int next, bool item_waiting) {
  // Both errors point just past the last character of the format, since no single node is at
  // fault.
  int text_end = static_cast<int>(transfer.format->text.size());
  if (next == exhausted_format) {
    return raise_format_error(transfer, "Exhausted data descriptors in format", text_end);
  }
  if (!item_waiting) return;
  raise_format_error(transfer, "Insufficient data descriptors in format after reversion", text_end);
}

}  // namespace

// With no item, carries out nodes up to the next data descriptor. With an item, goes through the
// descriptor that takes it and on to the one after, so literals following a field are written in
// the same call.
void formatted_transfer(data_transfer& transfer, const statement_item* item) {
  const parsed_format& format = *transfer.format;
  // Reversion met before this item: the item starts a new record.
  if (item != nullptr && transfer.reversion_pending) {
    transfer.reversion_pending = false;
    end_record_as_slash(transfer);
  }
  while (transfer.outcome == transfer_outcome::ok) {
    int next = next_format_node(format, transfer.cursor);
    if (next < 0) return end_of_format(transfer, next, item != nullptr);
    const format_node& node = format.nodes[static_cast<std::size_t>(next)];
    switch (node.kind) {
      case node_kind::int_field:
      case node_kind::fixed_field:
      case node_kind::exp_field:
      case node_kind::text_field:
        // The descriptor goes back to the cursor so that the call bringing the next item meets it
        // again.
        if (item == nullptr) return push_back_node(transfer.cursor, next);
        if (transfer.pending_skip > 0) write_pending_skip(transfer);
        edit_item(transfer, node, *item);
        // Clearing the item marks it as used; the next data descriptor then ends the call instead
        // of editing it again.
        item = nullptr;
        break;
      case node_kind::literal:
        carry_out_literal(transfer, node);
        break;
      case node_kind::literal_run:
        if (transfer.pending_skip > 0) write_pending_skip(transfer);
        carry_out_literal_run(transfer, next);
        break;
      case node_kind::skip:
        carry_out_skip(transfer, node);
        break;
      case node_kind::slash:
        end_record_as_slash(transfer);
        break;
      case node_kind::dollar:
        transfer.record_held_open = true;
        break;
      case node_kind::stop:
        // With no item waiting, the record end is put off until another item arrives, so a
        // statement that ends here does not start an extra record. With one waiting, the record
        // ends now and the walk goes on to find its descriptor.
        if (item == nullptr) {
          transfer.reversion_pending = true;
          return;
        }
        end_record_as_slash(transfer);
        break;
      case node_kind::group:
        break;
    }
  }
}

}  // namespace zav
