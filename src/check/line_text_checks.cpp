/*
 * Inspects the text of one data line and appends a warning for each suspect way its values were
 * typed. Control characters are looked for first, then the fields the case uses are examined one
 * by one and each with its right neighbour, and last the fields the case does not use and the text
 * beyond the columns read. The checks share only the line, which they never change, and the
 * caller's warning list, so findings come out in the order the checks run. A warning that quotes a
 * value the program read needs a line that converted, or at least a value stored for that field.
 */
#include "check/line_text_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "check/messages.h"
#include "check/typed_columns.h"
#include "io/text_scan.h"

namespace zav::check {

namespace {

std::string quoted(std::string_view text) {
  std::string result;
  result.reserve(text.size() + 2);
  result.append(1, '`').append(text).append(1, '`');
  return result;
}

std::string_view trimmed(std::string_view text) {
  skip_leading_spaces(text);
  return without_trailing_spaces(text);
}

// Taking the byte as unsigned keeps the hexadecimal form to two digits, so it fits the buffer: 7
// gives 07.
std::string character_name(unsigned char c) {
  if (c == '\t') return say(message::tab_character);
  char text[8];
  std::snprintf(text, sizeof text, "%02X", c);
  return say(message::control_character, {text});
}

void check_control_characters(const data_line& line, warning_list& warnings) {
  for (std::size_t at = 0; at < line.text.size(); ++at) {
    // As unsigned values, bytes from 0x80 up pass the test below as ordinary text; left as a
    // signed char they would be negative and look like control characters.
    unsigned char c = static_cast<unsigned char>(line.text[at]);
    // A lone carriage return is reported for the whole file.
    if ((c >= 0x20 && c != 0x7F) || c == '\r') continue;
    int column = static_cast<int>(at) + 1;
    std::string where = std::to_string(column);
    std::optional<std::size_t> field = line.field_holding(column);
    std::string text = field ? say(message::control_inside_field,
                                   {character_name(c), where, line.field_place(*field)})
                             : say(message::control_outside_field, {character_name(c), where});
    warnings.push_back({line.number, column, text});
    return;  // the first one is enough to show the line needs retyping
  }
}

// The last field taken whole, with more of its number right after it: the
// value typed is wider than the field, which takes only its width.
bool check_wider_value(const data_line& line, std::string_view rest, warning_list& warnings) {
  // A blank here means the number ended with its field, so whatever follows is separate text.
  if (line.placed.fields.empty() || rest.empty() || rest.front() == ' ') return false;
  std::size_t index = line.placed.fields.size() - 1;
  const placed_field& last = line.placed.fields[index];
  const field_shape& shape = line.layout[index];
  // A field cut short did not take its full width, and without a stored value there is nothing to
  // show as read.
  if (last.cut_short || index >= line.values.size()) return false;
  std::string_view taken = trimmed(last.text);
  // In a field 8 wide, 12345.6789 is taken as 12345.67 with 89 left over; joining them up to the
  // next blank or comma gives back the number as typed.
  std::string typed = std::string(taken) + std::string(rest.substr(0, rest.find_first_of(" ,")));
  if (!is_plain_number(typed, false)) return false;
  warnings.push_back(
      {line.number, line.column_of(index) + static_cast<int>(last.text.find_first_not_of(' ')),
       say(message::wider_than_field,
           {quoted(typed), shape.name, say(message::many_columns, {std::to_string(shape.width)}),
            quoted(widest_value(shape)), std::to_string(shape.width),
            shown(line.values[index], shape)})});
  // True tells the caller that these leftover characters are already explained.
  return true;
}

void check_unread_characters(const data_line& line, warning_list& warnings) {
  // A line the program cannot convert is skipped from the failing field on.
  if (line.placed.record_ended || !line.converted) return;
  // The number of columns read, which is also the zero-based index of the first unread one: first
  // unread column 41 gives 40.
  std::size_t from = static_cast<std::size_t>(line.placed.first_unread_column - 1);
  // The bound matters for a line shorter than its fields, since substr throws when it starts past
  // the end.
  std::string_view rest = std::string_view(line.text).substr(std::min(from, line.text.size()));
  if (check_wider_value(line, rest, warnings)) return;
  std::size_t first = rest.find_first_not_of(' ');
  if (first == std::string_view::npos) return;
  std::string_view shown_text = trimmed(rest);
  if (shown_text.size() > 24) shown_text = shown_text.substr(0, 24);
  // The length is measured again because the excerpt may already be cut to 24 characters, and only
  // then do the dots follow it.
  warnings.push_back(
      {line.number, static_cast<int>(from + first) + 1,
       say(message::unread_characters,
           {quoted(shown_text) + (trimmed(rest).size() > 24 ? "..." : ""), std::to_string(from)})});
}

void check_unused_fields(const data_line& line, std::size_t used_fields, warning_list& warnings) {
  // Blank unused fields are passed over and the first filled one ends the search, so a line gets
  // at most one such warning.
  for (std::size_t index = used_fields; index < line.placed.fields.size(); ++index) {
    std::string_view text = trimmed(line.placed.fields[index].text);
    if (text.empty()) continue;
    warnings.push_back({line.number, line.column_of(index),
                        say(message::unused_field,
                            {quoted(text), line.field_place(index), std::to_string(used_fields)})});
    return;
  }
}

// Tells words such as INF or NAN from digits by their first letter after signs and blanks; they
// have no decimals to imply.
bool is_number_word(std::string_view text) {
  std::size_t at = text.find_first_not_of("+- ");
  return at != std::string_view::npos && std::strchr("IiNn", text[at]) != nullptr;
}

// Stops at the exponent letter because its digits cannot make a zero mantissa anything else: 0E5
// is still zero.
bool has_digit_other_than_zero(std::string_view text) {
  for (char c : text) {
    if (c >= '1' && c <= '9') return true;
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') return false;
  }
  return false;
}

// With two implied decimals, 500 is read as 5.00. A zero is left alone, since moving its point
// changes nothing.
void check_implied_point(const data_line& line, std::size_t index, warning_list& warnings) {
  const field_shape& shape = line.layout[index];
  std::string_view text = line.placed.fields[index].text;
  if (shape.kind != field_kind::real || shape.digits == 0 || !line.converted) return;
  if (text.find('.') != std::string_view::npos || is_number_word(text)) return;
  if (!has_digit_other_than_zero(text)) return;
  warnings.push_back(
      {line.number, line.column_of(index) + static_cast<int>(text.find_first_not_of(' ')),
       say(message::implied_point, {quoted(text), shape.name, shown(line.values[index], shape),
                                    std::to_string(shape.digits)})});
}

void check_inner_blanks(const data_line& line, std::size_t index, warning_list& warnings) {
  // Trimming first leaves only blanks between characters, so the padding around a value does not
  // count; the column is still taken from the untrimmed text.
  std::string_view text = trimmed(line.placed.fields[index].text);
  if (text.find(' ') == std::string_view::npos || !line.converted) return;
  const field_shape& shape = line.layout[index];
  warnings.push_back(
      {line.number,
       line.column_of(index) +
           static_cast<int>(line.placed.fields[index].text.find_first_not_of(' ')),
       say(message::inner_blanks, {quoted(text), shape.name, shown(line.values[index], shape)})});
}

// A number typed across the boundary of two fields: the characters on
// both sides of the boundary form one number, and at least one side is
// not a whole value of its own field (two full-width values typed back to
// back, «50.00250.00», are whole values each).
void check_boundary(const data_line& line, std::size_t index, warning_list& warnings) {
  const placed_field& left = line.placed.fields[index];
  const placed_field& right = line.placed.fields[index + 1];
  // A field cut short ends before the boundary, so its text does not touch the next field's.
  if (left.cut_short || right.text.empty() || left.text.empty()) return;
  std::size_t left_start = left.text.find_last_of(' ');
  left_start = left_start == std::string::npos ? 0 : left_start + 1;
  // The piece after the last blank on the left meets the piece before the first blank on the
  // right: 150 ending one field and .00 starting the next join as 150.00. A blank on either side
  // of the boundary leaves an empty piece, and nothing is reported.
  std::string_view left_piece = std::string_view(left.text).substr(left_start);
  std::string_view right_piece = std::string_view(right.text).substr(0, right.text.find(' '));
  if (left_piece.empty() || right_piece.empty()) return;
  std::string joined = std::string(left_piece) + std::string(right_piece);
  const field_shape& left_shape = line.layout[index];
  const field_shape& right_shape = line.layout[index + 1];
  if (!is_plain_number(joined, false)) return;
  if (is_whole_value(left_piece, left_shape) && is_whole_value(right_piece, right_shape)) return;
  // The values read can be quoted only when the line converted; otherwise the warning names just
  // the number and its two fields.
  std::string text =
      line.converted ? say(message::runs_into_next_read,
                           {quoted(joined), line.field_place(index), line.field_place(index + 1),
                            left_shape.name, shown(line.values[index], left_shape),
                            right_shape.name, shown(line.values[index + 1], right_shape)})
                     : say(message::runs_into_next,
                           {quoted(joined), line.field_place(index), line.field_place(index + 1)});
  warnings.push_back({line.number, line.column_of(index) + static_cast<int>(left_start), text});
}

}  // namespace

void check_line_text(const data_line& line, std::size_t used_fields, warning_list& warnings) {
  check_control_characters(line, warnings);
  // After a field it cannot convert, the program takes no more.
  std::size_t taken = std::min(used_fields, line.placed.fields.size());
  for (std::size_t index = 0; index < taken; ++index) {
    check_implied_point(line, index, warnings);
    check_inner_blanks(line, index, warnings);
    // Both fields of a pair must be used and present, so the last one taken is not compared with
    // an unused neighbour.
    if (index + 1 < taken) check_boundary(line, index, warnings);
  }
  check_unused_fields(line, used_fields, warnings);
  check_unread_characters(line, warnings);
}

}  // namespace zav::check
