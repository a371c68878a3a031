/*
 * Splits a line at its blanks into values with their columns, and tests those values against the
 * last column of each field. The test places one value after another and marks the fields it uses
 * in a shared list, so a later value cannot share a field with an earlier one; the first value
 * that does not fit ends the test. Apart from that, a line can be cut by the fields' widths alone,
 * and a field's characters can be judged by their form or converted by the number readers.
 */
#include "check/typed_columns.h"

#include <cstdint>
#include <cstring>

#include "io/read_number.h"
#include "io/text_scan.h"

namespace zav::check {

namespace {

// The last column of each field.
std::vector<int> field_ends(const field_layout& layout) {
  std::vector<int> ends;
  int end = 0;
  // A running sum: widths 4 and 8 give the ends 4 and 12.
  for (const field_shape& field : layout) ends.push_back(end += field.width);
  return ends;
}

// The field holding `column`, or the number of fields past the last.
std::size_t field_of(int column, const std::vector<int>& ends) {
  // With ends 4 and 12, column 4 gives index 0, column 5 gives 1, and column 13 gives 2, which is
  // no field and must not be used as an index.
  std::size_t index = 0;
  while (index < ends.size() && column > ends[index]) ++index;
  return index;
}

// Places one value, starting at `first`, in fields not yet taken.
bool place_value(std::string_view text, int first, const field_layout& layout,
                 const std::vector<int>& ends, alignment how, std::vector<bool>& taken) {
  int last = first + static_cast<int>(text.size()) - 1;
  std::size_t from = field_of(first, ends), to = field_of(last, ends);
  // A shift can move a value left of column 1, where field_of would still answer 0. Since `from`
  // is at most `to`, testing `to` keeps both inside the arrays.
  if (first < 1 || to >= ends.size()) return false;
  if (how == alignment::right_aligned && last != ends[to]) return false;
  for (std::size_t index = from; index <= to; ++index) {
    if (taken[index]) return false;
    taken[index] = true;
    // A value within one field is accepted whatever its characters are.
    if (from == to) break;
    // Packed values: the piece inside each field is a whole value.
    int piece_first = std::max(first, ends[index] - layout[index].width + 1);
    int piece_last = std::min(last, ends[index]);
    // With two fields of width 4, "125.50" from column 3 is cut into "12" (columns 3 to 4) and
    // "5.50" (columns 5 to 8).
    std::string_view piece = text.substr(static_cast<std::size_t>(piece_first - first),
                                         static_cast<std::size_t>(piece_last - piece_first + 1));
    if (!is_whole_value(piece, layout[index])) return false;
  }
  return true;
}

}  // namespace

std::vector<typed_value> typed_values(std::string_view line) {
  std::vector<typed_value> values;
  std::size_t at = 0;
  while ((at = line.find_first_not_of(' ', at)) != std::string_view::npos) {
    std::size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    // `end` is the zero-based index just after the value, which is the same number as its last
    // column counted from 1.
    values.push_back({static_cast<int>(at) + 1, static_cast<int>(end), line.substr(at, end - at)});
    at = end;
  }
  return values;
}

bool is_plain_number(std::string_view text, bool with_point) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  int digits = 0, points = 0;
  for (; at < text.size(); ++at) {
    char c = text[at];
    if (is_digit(c)) {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      break;
    }
  }
  // "5." passes, "." fails for want of a digit, and "15" fails where the point is required.
  if (digits == 0 || points > 1 || (with_point && points == 0)) return false;
  if (at == text.size()) return true;
  if (std::strchr("EeDd", text[at]) == nullptr) return false;
  ++at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  // An exponent letter needs at least one digit after it: "1.5E" and "1.5E+" both end here.
  if (at == text.size()) return false;
  for (; at < text.size(); ++at) {
    if (!is_digit(text[at])) return false;
  }
  return true;
}

bool is_whole_value(std::string_view text, const field_shape& shape) {
  return is_plain_number(text, shape.kind == field_kind::real);
}

bool sits_in_columns(std::string_view line, const field_layout& layout, int shift, alignment how) {
  std::vector<int> ends = field_ends(layout);
  std::vector<bool> taken(layout.size(), false);
  for (const typed_value& value : typed_values(line)) {
    if (!place_value(value.text, value.first_column - shift, layout, ends, how, taken)) {
      return false;
    }
  }
  return true;
}

std::vector<std::string_view> fields_by_width(std::string_view line, const field_layout& layout) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  for (const field_shape& field : layout) {
    // substr throws for a start beyond the end of the text, so the start is held at the line's
    // size and such fields come out empty.
    std::size_t from = std::min(at, line.size());
    fields.push_back(line.substr(from, static_cast<std::size_t>(field.width)));
    at += static_cast<std::size_t>(field.width);
  }
  return fields;
}

std::optional<double> field_value(std::string_view text, const field_shape& shape) {
  if (shape.kind == field_kind::integer) {
    std::int32_t value = 0;
    if (read_integer_field(text, value) != read_status::ok) return std::nullopt;
    // A double holds each 32-bit integer exactly, so nothing is lost in the common result type.
    return double(value);
  }
  double value = 0.0;
  if (read_real_field(text, shape.digits, value) != read_status::ok) return std::nullopt;
  return value;
}

}  // namespace zav::check
