#pragma once
// Reads a format text into its flat sequence of nodes in one pass. The
// parser runs at run time on the statements' texts, and at compile time on
// the program's own texts, where a fault stops the build.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "io/format_node.h"

namespace zav {

// The largest integer a format text may hold (count, repeat, width, digits).
constexpr int max_format_integer = 2147483647;
// Groups may nest this deep within the outermost group.
constexpr int max_group_nesting = 200;

enum class format_fault : std::uint8_t {
  none,
  missing_left_parenthesis,
  unexpected_element,
  unexpected_end,
  unterminated_constant,
  integer_too_large,
  zero_repeat,
  nested_too_deeply,
  zero_text_width,
  positive_width_required,
  period_required,
  digits_required,
};

// The message of a fault; an unexpected element is named in it.
constexpr const char* fault_message(format_fault fault) {
  switch (fault) {
    case format_fault::missing_left_parenthesis:
      return "Missing initial left parenthesis in format";
    case format_fault::unexpected_element:
      return "Unexpected element in format";
    case format_fault::unexpected_end:
      return "Unexpected end of format string";
    case format_fault::unterminated_constant:
      return "Unterminated character constant in format";
    case format_fault::integer_too_large:
      return "Integer too large in format";
    case format_fault::zero_repeat:
      return "Zero repeat count in format";
    case format_fault::nested_too_deeply:
      return "Groups nested too deeply in format";
    case format_fault::zero_text_width:
      return "Zero width in format descriptor";
    case format_fault::positive_width_required:
      return "Positive width required in format";
    case format_fault::period_required:
      return "Period required in format";
    case format_fault::digits_required:
      return "Nonnegative width required in format";
    case format_fault::none:
      break;
  }
  return "";
}

struct format_error {
  format_fault fault = format_fault::none;
  char element = '\0';  // the unexpected element
  int position = 0;     // offset into the text where the fault was found
};

namespace format_parsing {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }

class parser {
 public:
  constexpr parser(std::string_view text, parsed_format& format)
      : text_(text), length_(static_cast<int>(text.size())), format_(format) {
    format_.text = text;
    format_.nodes.clear();
    format_.has_literal = false;
    format_.reversion_group = no_node;
    format_.stop_node = no_node;
  }

  constexpr bool run(format_error& error) {
    skip_blanks();
    if (peek() != '(') {
      fail(format_fault::missing_left_parenthesis);
    } else {
      open_list(add_node(node_kind::group, position_));
      consume();
      parse_lists();
      if (!failed()) format_.stop_node = add_node(node_kind::stop, position_);
    }
    error = error_;
    return !failed();
  }

 private:
  // A group being parsed: whether it has an element yet, whether a comma
  // was just passed, and whether all its elements so far are literals.
  struct open_group {
    int node;
    bool empty;
    bool after_comma;
    bool literals_only;
  };

  constexpr bool failed() const { return error_.fault != format_fault::none; }
  constexpr void fail(format_fault fault) {
    if (failed()) return;
    error_.fault = fault;
    error_.position = position_;
  }
  constexpr void fail_unexpected_or_end() {
    if (at_end()) return fail(format_fault::unexpected_end);
    fail(format_fault::unexpected_element);
    error_.element = text_[position_];
  }

  constexpr bool at_end() const { return position_ >= length_; }
  // Letters are classified in upper case; the text itself is never changed.
  constexpr char peek() const {
    if (at_end()) return '\0';
    char c = text_[position_];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  // Format texts carry long runs of blanks between their elements; at run
  // time such a run is passed eight blanks at a time.
  constexpr void skip_blanks() {
    if (at_end() || !is_blank(text_[position_])) return;
    ++position_;
    if (!std::is_constant_evaluated()) {
      constexpr std::uint64_t eight_blanks = 0x2020202020202020;
      while (length_ - position_ >= 8) {
        std::uint64_t word;
        std::memcpy(&word, text_.data() + position_, sizeof word);
        if (word != eight_blanks) break;
        position_ += 8;
      }
    }
    while (!at_end() && is_blank(text_[position_])) ++position_;
  }
  // Passes the character of a token and the blanks after it, so that the
  // parser always stands on a significant character or at the end.
  constexpr void consume() {
    ++position_;
    skip_blanks();
  }

  constexpr int add_node(node_kind kind, int source_position, int repeat = 1) {
    format_node& node = format_.nodes.emplace_back();
    node.kind = kind;
    node.repeat = repeat;
    node.source_position = source_position;
    node.end = static_cast<int>(format_.nodes.size());
    return node.end - 1;
  }
  constexpr format_node& node(int index) { return format_.nodes[static_cast<std::size_t>(index)]; }

  constexpr void open_list(int group) { groups_[static_cast<std::size_t>(depth_++)] = {group, true, false, group != 0}; }

  // An unsigned decimal integer; blanks and tabs between its digits are
  // skipped. -1 when no digit stands here.
  constexpr int read_integer() {
    if (!is_digit(peek())) return -1;
    long long value = 0;
    for (;;) {
      skip_blanks();
      if (at_end() || !is_digit(text_[position_])) break;
      value = value * 10 + (text_[position_] - '0');
      if (value > max_format_integer) {
        fail(format_fault::integer_too_large);
        return -1;
      }
      ++position_;
    }
    return static_cast<int>(value);
  }

  // Parses the elements of the open groups, each up to its closing
  // parenthesis, nested groups in turn, with no recursion.
  constexpr void parse_lists() {
    while (!failed()) {
      open_group& group = groups_[static_cast<std::size_t>(depth_ - 1)];
      char c = peek();
      if (at_end()) return fail(format_fault::unexpected_end);
      if (c == ')' && !group.after_comma) {
        consume();
        if (close_group(group)) return;
        continue;
      }
      if (c == ',' && !group.empty && !group.after_comma) {
        consume();
        group.after_comma = true;
        continue;
      }
      int element = parse_element();
      if (element != no_node) element_done(group, element);
    }
  }

  // Records where the group's elements end; a group within the format that
  // holds literals only becomes a literal run. True when the outermost
  // group closed.
  constexpr bool close_group(const open_group& group) {
    format_node& closed = node(group.node);
    closed.end = static_cast<int>(format_.nodes.size());
    if (--depth_ == 0) return true;
    if (group.literals_only && !group.empty) {
      closed.kind = node_kind::literal_run;
      closed.count = closed.repeat;
      closed.repeat = 1;
    }
    element_done(groups_[static_cast<std::size_t>(depth_ - 1)], group.node);
    return false;
  }

  constexpr void element_done(open_group& group, int element) {
    node_kind kind = node(element).kind;
    if (group.node == 0 && (kind == node_kind::group || kind == node_kind::literal_run)) {
      format_.reversion_group = element;
    }
    group.literals_only = group.literals_only && kind == node_kind::literal;
    group.empty = false;
    group.after_comma = false;
  }

  // One element; a group is opened and its elements follow. no_node when
  // the element is not complete yet (a group) or on a fault.
  constexpr int parse_element() {
    int start = position_;
    int count = is_digit(peek()) ? read_integer() : -1;
    if (failed()) return no_node;
    switch (peek()) {
      case '(':
        open_nested_group(start, count);
        return no_node;
      case 'X':
        consume();
        return add_skip(start, count < 0 ? 1 : count);
      case 'I':
      case 'F':
      case 'E':
      case 'A':
        return parse_data_descriptor(start, count);
      default:
        break;
    }
    if (count >= 0) {
      fail_unexpected_or_end();
      return no_node;
    }
    switch (peek()) {
      case '\'':
      case '"':
        return parse_literal();
      case '/':
        return add_control_node(node_kind::slash);
      case '$':
        return add_control_node(node_kind::dollar);
      default:
        fail_unexpected_or_end();
        return no_node;
    }
  }

  constexpr bool check_repeat(int count) {
    if (count == 0) fail(format_fault::zero_repeat);
    return count != 0;
  }

  constexpr void open_nested_group(int start, int count) {
    if (!check_repeat(count)) return;
    if (depth_ > max_group_nesting) return fail(format_fault::nested_too_deeply);
    consume();
    open_list(add_node(node_kind::group, start, count < 0 ? 1 : count));
  }

  constexpr int add_skip(int start, int positions) {
    int skip = add_node(node_kind::skip, start);
    node(skip).count = positions;
    return skip;
  }

  constexpr int add_control_node(node_kind kind) {
    int control = add_node(kind, position_);
    consume();
    return control;
  }

  // A literal runs to the next delimiter that is not doubled; a doubled
  // delimiter stands for one character of the text. The run up to each
  // delimiter is found with one search.
  constexpr int parse_literal() {
    char delimiter = text_[position_];
    int start = position_++;
    int first = position_;
    int length = 0;
    bool doubled = false;
    for (;;) {
      std::size_t found = text_.find(delimiter, static_cast<std::size_t>(position_));
      if (found == std::string_view::npos) {
        position_ = length_;
        fail(format_fault::unterminated_constant);
        return no_node;
      }
      int at = static_cast<int>(found);
      length += at - position_;
      position_ = at + 1;
      if (position_ >= length_ || text_[position_] != delimiter) break;
      ++length;
      ++position_;
      doubled = true;
    }
    skip_blanks();
    format_node& literal = node(add_node(node_kind::literal, start));
    literal.text = first;
    literal.length = length;
    literal.doubled_delimiter = doubled;
    format_.has_literal = true;
    return literal.end - 1;
  }

  constexpr int parse_data_descriptor(int start, int count) {
    if (!check_repeat(count)) return no_node;
    char letter = peek();
    int letter_position = position_;
    consume();
    node_kind kind = letter == 'I'   ? node_kind::int_field
                     : letter == 'F' ? node_kind::fixed_field
                     : letter == 'E' ? node_kind::exp_field
                                     : node_kind::text_field;
    int descriptor = add_node(kind, count >= 0 ? start : letter_position, count < 0 ? 1 : count);
    if (kind == node_kind::text_field) {
      read_text_width(descriptor);
    } else {
      read_numeric_width(descriptor, kind != node_kind::int_field);
    }
    return failed() ? no_node : descriptor;
  }

  constexpr void read_text_width(int descriptor) {
    int width = read_integer();
    if (width == 0) return fail(format_fault::zero_text_width);
    node(descriptor).width = width;
  }

  constexpr void read_numeric_width(int descriptor, bool takes_digits) {
    int width = read_integer();
    if (failed()) return;
    if (width <= 0) return fail(format_fault::positive_width_required);
    node(descriptor).width = width;
    if (!takes_digits) return;
    if (peek() != '.') return fail(format_fault::period_required);
    consume();
    int digits = read_integer();
    if (failed()) return;
    if (digits < 0) return fail(format_fault::digits_required);
    node(descriptor).digits = digits;
  }

  std::string_view text_;
  int length_;
  int position_ = 0;
  parsed_format& format_;
  format_error error_;
  // The outermost group and the groups nested in it, innermost last.
  std::array<open_group, max_group_nesting + 1> groups_;
  int depth_ = 0;
};

}  // namespace format_parsing

// Parses `text` into `format`, whose storage is reused. Returns false, with
// `error` set, when the text has a fault. The text must outlive the parsed
// format: literal nodes refer into it.
constexpr bool parse_format_into(std::string_view text, parsed_format& format,
                                 format_error& error) {
  return format_parsing::parser(text, format).run(error);
}

// The three-line report of a format error: the message, the text around
// the point of the error, and a caret under it.
std::string format_error_report(std::string_view text, const format_error& error);
// The same for a fault the walk finds at `point`.
std::string format_error_report(std::string_view text, std::string_view message, int point);

}  // namespace zav
