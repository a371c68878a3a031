#include "check/line_causes.h"

#include <algorithm>
#include <utility>

#include "check/messages.h"
#include "check/typed_columns.h"
#include "dispatch/case_data.h"
#include "io/number_text.h"
#include "io/text_scan.h"

namespace zav::check {

namespace {

// `text` between backquotes, built by appending: GCC 12 at -O3 warns
// falsely on a text put in front of another.
std::string quoted(std::string_view text) {
  std::string result(1, '`');
  result += text;
  result += '`';
  return result;
}

constexpr int widest_shift = 3;

std::string columns_word(int count) {
  return count == 1 ? say(message::one_column)
                    : say(message::many_columns, {std::to_string(count)});
}

std::string blanks_word(int count) {
  return count == 1 ? say(message::one_blank) : say(message::many_blanks, {std::to_string(count)});
}

// The field a comma at `column` cut short, if any.
std::optional<std::size_t> field_cut_at(const data_line& line, int column) {
  for (std::size_t index = 0; index < line.placed.fields.size(); ++index) {
    const placed_field& field = line.placed.fields[index];
    if (field.first_column + static_cast<int>(field.text.size()) == column) return index;
  }
  return std::nullopt;
}

// A value typed in its columns with a comma for its point after its digits
// («  500,» in a field's last column, or «  400, »): the comma ends the
// field there, so the field's implied decimals take the last digits.
std::optional<warning> comma_after_digits(const data_line& line, std::size_t comma) {
  int column = static_cast<int>(comma) + 1;
  std::optional<std::size_t> field = field_cut_at(line, column);
  if (!field || line.layout[*field].kind != field_kind::real) return std::nullopt;
  const placed_field& placed = line.placed.fields[*field];
  const field_shape& shape = line.layout[*field];
  std::string_view before = placed.text;
  skip_leading_spaces(before);
  if (before.empty() || before.find_first_not_of("+-0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  std::string with_points = line.text;
  std::replace(with_points.begin(), with_points.end(), ',', '.');
  if (!sits_in_columns(with_points, line.layout, 0, alignment::inside)) return std::nullopt;
  std::optional<double> read = field_value(placed.text, shape);
  return warning{line.number, column,
                 say(message::decimal_comma_at_end,
                     {shape.name, read ? shown(*read, shape) : say(message::nothing_convertible)})};
}

// A line typed in columns with a comma for the decimal point: with points
// in place of its commas every value sits in its field.
std::optional<warning> decimal_comma(const data_line& line) {
  std::size_t comma = line.text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  if (comma + 1 == line.text.size() || !is_digit(line.text[comma + 1])) {
    return comma_after_digits(line, comma);
  }
  std::string with_points = line.text;
  std::replace(with_points.begin(), with_points.end(), ',', '.');
  if (!sits_in_columns(with_points, line.layout, 0, alignment::inside)) return std::nullopt;
  int column = static_cast<int>(comma) + 1;
  std::optional<std::size_t> field = field_cut_at(line, column);
  if (!field || line.layout[*field].kind != field_kind::real) return std::nullopt;
  // The whole part of a number: digits, perhaps signed, without a point.
  std::vector<typed_value> typed = typed_values(line.placed.fields[*field].text);
  if (typed.empty()) return std::nullopt;
  std::string_view before = typed.back().text;
  if (!is_plain_number(before, false) || before.find_first_not_of("+-0123456789") != before.npos) {
    return std::nullopt;
  }
  const field_shape& shape = line.layout[*field];
  std::optional<double> read = field_value(line.placed.fields[*field].text, shape);
  std::string text =
      say(message::decimal_comma, {read ? shown(*read, shape) : say(message::nothing_convertible)});
  auto commas = std::count(line.text.begin(), line.text.end(), ',');
  if (commas > 1) text += say(message::decimal_comma_count, {std::to_string(commas)});
  return warning{line.number, column, text};
}

// Two values as their field shows them, or in their shortest text when
// that shows them alike (50.002 and 50.00 in an F6.2 field).
std::pair<std::string, std::string> told_apart(double read, double typed,
                                               const field_shape& shape) {
  std::string read_text = shown(read, shape), typed_text = shown(typed, shape);
  if (read_text != typed_text) return {read_text, typed_text};
  return {shortest_text(read), shortest_text(typed)};
}

// "PGMIN as 150.00 instead of 50.00, A as ..." for the fields that a line
// moved back into its columns would give differently.
std::string misread_fields(const data_line& line, std::string_view corrected,
                           std::size_t used_fields) {
  std::vector<std::string_view> meant = fields_by_width(corrected, line.layout);
  std::string listed;
  int count = 0;
  for (std::size_t index = 0; index < used_fields; ++index) {
    const field_shape& shape = line.layout[index];
    std::optional<double> value = field_value(meant[index], shape);
    if (!value || *value == line.values[index]) continue;
    if (++count > 2) continue;
    if (!listed.empty()) listed += ", ";
    auto [read, typed] = told_apart(line.values[index], *value, shape);
    listed += say(message::misread_field, {shape.name, read, typed});
    // The plant count read as 0: nothing to dispatch.
    if (index == 0 && shape.name == "N" && line.values[index] == 0.0) {
      listed += say(message::without_plants);
    }
  }
  if (count > 2) listed += say(message::and_more, {std::to_string(count - 2)});
  return listed;
}

// A line typed in columns, but starting one or more columns late or early:
// every value ends the same distance from its field's last column. Beyond
// three columns, only a line indented by blanks typed before it (a block
// copied with the indent that set it apart in a text).
std::optional<line_cause_found> shifted_line(const data_line& line, std::size_t used_fields) {
  if (line.text.find(',') != std::string::npos || typed_values(line.text).size() < 2) {
    return std::nullopt;
  }
  if (sits_in_columns(line.text, line.layout, 0, alignment::right_aligned)) return std::nullopt;
  auto indent = static_cast<int>(std::min(line.text.find_first_not_of(' '), line.text.size()));
  for (int distance = 1; distance <= std::max(widest_shift, indent); ++distance) {
    for (int shift : {distance, -distance}) {
      if (distance > widest_shift && shift < 0) continue;
      if (!sits_in_columns(line.text, line.layout, shift, alignment::right_aligned)) continue;
      std::string corrected = shift > 0
                                  ? line.text.substr(static_cast<std::size_t>(shift))
                                  : std::string(static_cast<std::size_t>(-shift), ' ') + line.text;
      std::string consequence = say(message::shift_unconvertible);
      if (line.converted) {
        std::string misread = misread_fields(line, corrected, used_fields);
        if (misread.empty()) return line_cause_found{};
        consequence = say(message::shift_misreads, {misread});
      }
      message side = shift < 0                 ? message::shifted_left
                     : distance > widest_shift ? message::indented_line
                                               : message::shifted_right;
      return line_cause_found{warning{
          line.number, 1, say(side, {columns_word(distance), consequence, blanks_word(distance)})}};
    }
  }
  return std::nullopt;
}

// Where the program looks for each used field: "N in columns 1 to 8, ...",
// or, for the eight loss coefficients, "each value in its own 10 columns".
std::string field_columns(const data_line& line, std::size_t used_fields) {
  if (line.layout.size() == max_plants)
    return say(message::each_value_in_its_columns, {columns_word(line.layout.front().width)});
  std::string listed;
  int first = 1;
  for (std::size_t index = 0; index < used_fields; ++index) {
    int last = first + line.layout[index].width - 1;
    listed += (index == 0 ? "" : ", ") +
              say(message::field_in_columns,
                  {line.layout[index].name, std::to_string(first), std::to_string(last)});
    first = last + 1;
  }
  return listed;
}

// A value as its field wants it typed: a real without a point gets one.
std::string with_its_point(std::string_view value, const field_shape& shape) {
  std::string typed(value);
  if (shape.kind == field_kind::real && !is_plain_number(value, true)) typed += '.';
  return typed;
}

// The typed values placed in their columns, each ending in its field's last
// column. A value wider than its field can be placed only when its first
// characters, all the field takes, read as the whole would (trailing zeros
// of decimals); otherwise the finding says so instead.
struct placed_values {
  std::string columns;
  std::optional<warning> too_wide;
};

placed_values line_in_columns(const data_line& line, const std::vector<typed_value>& values) {
  placed_values placed;
  for (std::size_t index = 0; index < values.size(); ++index) {
    const field_shape& shape = line.layout[index];
    std::string value = with_its_point(values[index].text, shape);
    auto width = static_cast<std::size_t>(shape.width);
    if (value.size() > width) {
      std::string taken = value.substr(0, width);
      std::optional<double> whole = field_value(value, shape);
      std::optional<double> read = field_value(taken, shape);
      if (!whole || !read || *whole != *read) {
        placed.too_wide =
            warning{line.number, values[index].first_column,
                    say(message::wider_than_field,
                        {quoted(values[index].text), shape.name, columns_word(shape.width),
                         quoted(widest_value(shape)), std::to_string(width),
                         read ? shown(*read, shape) : say(message::nothing_convertible)})};
        return placed;
      }
      value = taken;
    }
    placed.columns += std::string(width - value.size(), ' ') + value;
  }
  return placed;
}

// The last column of the first `fields` fields.
int field_end_of(const field_layout& layout, std::size_t fields) {
  int end = 0;
  for (std::size_t index = 0; index < fields; ++index) end += layout[index].width;
  return end;
}

// A line whose values are typed one after the other, separated by blanks:
// some field of the program holds two of them, and fewer than half of them
// end where a field ends.
std::optional<warning> blank_separated(const data_line& line, std::size_t used_fields) {
  if (line.text.find(',') != std::string::npos) return std::nullopt;
  std::vector<typed_value> values = typed_values(line.text);
  if (values.size() < 2 || values.size() > line.layout.size()) return std::nullopt;
  for (const typed_value& value : values) {
    if (!is_plain_number(value.text, false)) return std::nullopt;
  }
  std::vector<std::string_view> fields = fields_by_width(line.text, line.layout);
  bool shared_field = std::any_of(fields.begin(), fields.end(), [](std::string_view field) {
    return typed_values(field).size() > 1;
  });
  // A line typed in columns with one value out of place keeps most values
  // at the ends of their fields.
  std::size_t in_place = 0;
  for (std::size_t field = 0; field < line.layout.size(); ++field) {
    in_place += std::count_if(values.begin(), values.end(), [&](const typed_value& value) {
      return value.last_column == field_end_of(line.layout, field + 1);
    });
  }
  if (!shared_field || 2 * in_place >= values.size()) return std::nullopt;
  // And its values are typed close together: a single blank stands between
  // two of them, or they end before the last field they need ends.
  int last_needed_end = field_end_of(line.layout, values.size());
  bool single_blank = false;
  for (std::size_t index = 1; index < values.size(); ++index) {
    single_blank = single_blank || values[index].first_column == values[index - 1].last_column + 2;
  }
  if (!single_blank && values.back().last_column >= last_needed_end) return std::nullopt;
  placed_values placed = line_in_columns(line, values);
  if (placed.too_wide) return placed.too_wide;
  return warning{line.number, 1,
                 say(message::values_apart, {field_columns(line, used_fields), placed.columns})};
}

// A line of numbers with tabs in it, or with its values separated by
// semicolons (a spreadsheet's cells pasted, their commas decimal commas):
// the program counts a tab as one column, and a semicolon ends no field.
std::optional<warning> tabs_or_semicolons(const data_line& line) {
  std::size_t tab = line.text.find('\t');
  bool semicolons = line.text.find(';') != std::string::npos;
  if (tab == std::string::npos && !semicolons) return std::nullopt;
  std::string spaced = line.text;
  for (char& c : spaced) {
    if (c == '\t' || c == ';') c = ' ';
    if (c == ',') c = '.';
  }
  std::vector<typed_value> values = typed_values(spaced);
  if (values.empty() || values.size() > line.layout.size()) return std::nullopt;
  for (const typed_value& value : values) {
    if (!is_plain_number(value.text, false)) return std::nullopt;
  }
  placed_values placed = line_in_columns(line, values);
  if (placed.too_wide) return placed.too_wide;
  std::string columns = field_columns(line, std::min(values.size(), line.layout.size()));
  if (semicolons) {
    return warning{line.number, 1,
                   say(message::semicolon_separated_line, {columns, placed.columns})};
  }
  bool tabs_between_all = values.size() >= 2;
  for (std::size_t index = 1; index < values.size(); ++index) {
    auto gap_first = static_cast<std::size_t>(values[index - 1].last_column);
    auto gap_length = static_cast<std::size_t>(values[index].first_column - 1) - gap_first;
    tabs_between_all =
        tabs_between_all && line.text.substr(gap_first, gap_length).find('\t') != std::string::npos;
  }
  if (tabs_between_all) {
    return warning{line.number, 1, say(message::tab_separated_line, {columns, placed.columns})};
  }
  int column = static_cast<int>(tab) + 1;
  std::optional<std::size_t> field = line.field_holding(column);
  return warning{line.number, column,
                 field ? say(message::tab_inside_field,
                             {std::to_string(column), line.field_place(*field), placed.columns})
                       : say(message::tab_outside_field, {std::to_string(column), placed.columns})};
}

}  // namespace

std::optional<line_cause_found> line_cause(const data_line& line, std::size_t used_fields) {
  if (std::optional<warning> found = tabs_or_semicolons(line)) return line_cause_found{found};
  if (std::optional<warning> found = decimal_comma(line)) return line_cause_found{found};
  if (std::optional<line_cause_found> found = shifted_line(line, used_fields)) return found;
  if (std::optional<warning> found = blank_separated(line, used_fields)) {
    return line_cause_found{found};
  }
  return std::nullopt;
}

}  // namespace zav::check
