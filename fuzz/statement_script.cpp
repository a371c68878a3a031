/*
 * Turns raw input bytes into a statement script, and its items into the form the engine takes.
 * Parsing has no failure result: missing parts stay empty, bad numbers become 0 and unknown items
 * are dropped. The parts are cut from the front of one shrinking view, so their order in the input
 * is fixed.
 */
#include "statement_script.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace zav::fuzzing {

namespace {

// The text up to the next LF, which is consumed with it.
std::string_view take_line(std::string_view& input) {
  std::size_t end = input.find('\n');
  std::string_view line = input.substr(0, end);
  input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  return line;
}

// Keeps the low 32 bits: 4294967295 gives -1. Text without a leading number, or with one too large
// for 64 bits, leaves the 0.
std::int32_t wrapped_integer(std::string_view text) {
  std::int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// A count of 300 gives 256, but one too large for size_t fails to parse and gives 0, not the cap.
std::size_t count_of(std::string_view text) {
  std::size_t count = 0;
  std::from_chars(text.data(), text.data() + text.size(), count);
  return std::min(count, max_text_length);
}

bool make_item(char letter, std::string_view value, script_item& item) {
  std::string copy(value);  // strtod wants a terminated text
  switch (letter) {
    case 'i':
      item.type = item_type::integer4;
      item.integer = wrapped_integer(value);
      return true;
    case 'd':
      item.type = item_type::real8;
      item.real8 = std::strtod(copy.c_str(), nullptr);
      return true;
    case 'f':
      item.type = item_type::real4;
      item.real4 = std::strtof(copy.c_str(), nullptr);
      return true;
    case 'a':
      item.type = item_type::character;
      item.text = copy.substr(0, max_text_length);
      return true;
    case 'b':
      item.type = item_type::character;
      item.text.assign(count_of(value), ' ');
      return true;
    default:
      return false;
  }
}

// Empty entries and unknown letters take no place among the max_items: "i5;;x1;aab" gives the
// integer 5 and the text "ab". A text cannot hold a ";", which always ends its entry.
std::vector<script_item> read_items(std::string_view line) {
  std::vector<script_item> items;
  while (!line.empty() && items.size() < max_items) {
    std::size_t end = line.find(';');
    std::string_view entry = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end + 1);
    if (entry.empty()) continue;
    script_item item;
    if (make_item(entry.front(), entry.substr(1), item)) items.push_back(std::move(item));
  }
  return items;
}

}  // namespace

// The script's items must stay alive and in place while a statement uses the result.
input_item script_item::engine_item() {
  switch (type) {
    case item_type::integer4:
      return integer_item(integer);
    case item_type::real8:
      return real_item(real8);
    case item_type::real4:
      return real_item(real4);
    case item_type::character:
      return character_item(text.data(), text.size());
  }
  return integer_item(integer);
}

std::size_t statement_script::longest_text() const {
  // A numeric item given to an A descriptor counts with its byte size.
  std::size_t longest = sizeof(double);
  for (const script_item& item : items) longest = std::max(longest, item.text.size());
  return longest;
}

// A first byte of 38 (bits 1, 2 and 5) gives two list-directed statements, a write and then a
// read. Later line feeds stay in the records.
statement_script read_script(std::string_view input) {
  statement_script script;
  if (input.empty()) return script;
  script.control = static_cast<std::uint8_t>(input.front());
  input.remove_prefix(1);
  script.format = take_line(input);
  script.items = read_items(take_line(input));
  script.records = input;
  return script;
}

}  // namespace zav::fuzzing
