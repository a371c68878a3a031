#pragma once
// Reads a format text into its flat sequence of nodes in one pass. The
// parser runs at run time on the statements' texts, and at compile time on
// the program's own texts, where a fault stops the build.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "io/format_node.h"
#include "io/text_scan.h"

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

// Letters are classified in upper case; the text itself is never changed.
constexpr char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A group being parsed: whether it has an element yet, whether a comma was
// just passed, and whether all its elements so far are literals.
struct open_group {
  int node;
  bool empty;
  bool after_comma;
  bool literals_only;
};

// The parser's state lives in locals of one function, so that the
// position stays in a register while nodes are stored.
class parser {
 public:
  constexpr parser(std::string_view text, parsed_format& format)
      : text_(text.data()), length_(static_cast<int>(text.size())), format_(format) {
    format_.text = text;
    format_.nodes.clear();
    format_.has_literal = false;
    format_.reversion_group = no_node;
    format_.stop_node = no_node;
  }

  constexpr bool run(format_error& error) {
    int p = 0;
    skip_blanks(p);
    if (character(p) != '(') {
      fail(format_fault::missing_left_parenthesis, p);
    } else {
      open_list(add_node(node_kind::group, p, 1));
      skip_blanks(++p);
      p = parse_lists(p);
      if (!failed()) format_.stop_node = add_node(node_kind::stop, p, 1);
    }
    error = error_;
    return !failed();
  }

 private:
  constexpr bool failed() const { return error_.fault != format_fault::none; }
  constexpr void fail(format_fault fault, int at) {
    if (failed()) return;
    error_.fault = fault;
    error_.position = at;
  }
  constexpr void fail_unexpected_or_end(int at) {
    if (at >= length_) return fail(format_fault::unexpected_end, at);
    fail(format_fault::unexpected_element, at);
    error_.element = text_[at];
  }

  // The character at `at`, upper-cased; '\0' past the end.
  constexpr char character(int at) const { return at < length_ ? upper(text_[at]) : '\0'; }

  // Passes the blanks at `p`, so that the parser always stands on a
  // significant character or at the end. Format texts carry long runs of
  // blanks between their elements; at run time such a run is passed eight
  // blanks at a time.
  constexpr void skip_blanks(int& p) const {
    if (p >= length_ || !is_format_blank(text_[p])) return;
    ++p;
    if (!std::is_constant_evaluated()) {
      constexpr std::uint64_t eight_blanks = 0x2020202020202020;
      while (length_ - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, text_ + p, sizeof word);
        if (word != eight_blanks) break;
        p += 8;
      }
    }
    while (p < length_ && is_format_blank(text_[p])) ++p;
  }

  constexpr int add_node(node_kind kind, int source_position, int repeat) {
    int index = static_cast<int>(format_.nodes.size());
    format_node node;
    node.kind = kind;
    node.repeat = repeat;
    node.source_position = source_position;
    node.end = index + 1;
    format_.nodes.push_back(node);
    return index;
  }
  constexpr format_node& node(int index) { return format_.nodes[static_cast<std::size_t>(index)]; }

  constexpr void open_list(int group) {
    groups_[static_cast<std::size_t>(depth_++)] = {group, true, false, group != 0};
  }

  // An unsigned decimal integer starting with the digit at `p`; blanks and
  // tabs between its digits are skipped. -1 when it is too large.
  constexpr int read_integer(int& p) {
    long long value = 0;
    while (p < length_) {
      char c = text_[p];
      if (is_format_blank(c)) {
        skip_blanks(p);
        continue;
      }
      if (!is_digit(c)) break;
      value = value * 10 + (c - '0');
      if (value > max_format_integer) {
        fail(format_fault::integer_too_large, p);
        return -1;
      }
      ++p;
    }
    return static_cast<int>(value);
  }

  // Parses the elements of the open groups, each up to its closing
  // parenthesis, nested groups in turn; returns where it stopped. The
  // position is a local of this loop, so that it stays in a register.
  constexpr int parse_lists(int p) {
    for (;;) {
      open_group& group = groups_[static_cast<std::size_t>(depth_ - 1)];
      if (p >= length_) {
        fail(format_fault::unexpected_end, p);
        return p;
      }
      char c = text_[p];
      if (c == ')' && !group.after_comma) {
        skip_blanks(++p);
        if (close_group(group)) return p;
        pass_comma(p);
        continue;
      }
      int element = parse_element(p, upper(c));
      if (element != no_node) {
        element_done(group, element);
        pass_comma(p);
      } else if (failed()) {
        return p;
      }
    }
  }

  // A comma is in place only right after an element: it is passed there,
  // and anywhere else it is an unexpected element.
  constexpr void pass_comma(int& p) {
    if (p >= length_ || text_[p] != ',') return;
    skip_blanks(++p);
    groups_[static_cast<std::size_t>(depth_ - 1)].after_comma = true;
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

  // One element starting with `c` at `p`; a group is opened and its
  // elements follow. no_node when the element is not complete yet (a
  // group) or on a fault.
  [[gnu::always_inline]] constexpr int parse_element(int& p, char c) {
    int start = p;
    int count = -1;
    if (is_digit(c)) {
      count = read_integer(p);
      if (failed()) return no_node;
      c = character(p);
    }
    switch (c) {
      case '(':
        open_nested_group(p, start, count);
        return no_node;
      case 'X': {
        skip_blanks(++p);
        int skip = add_node(node_kind::skip, start, 1);
        node(skip).count = count < 0 ? 1 : count;
        return skip;
      }
      case 'I':
      case 'F':
      case 'E':
      case 'A':
        return parse_data_descriptor(p, c, start, count);
      default:
        break;
    }
    if (count >= 0) {
      fail_unexpected_or_end(p);
      return no_node;
    }
    switch (c) {
      case '\'':
      case '"':
        return parse_literal(p);
      case '/':
        return add_control_node(p, node_kind::slash);
      case '$':
        return add_control_node(p, node_kind::dollar);
      default:
        fail_unexpected_or_end(p);
        return no_node;
    }
  }

  constexpr bool check_repeat(int count, int p) {
    if (count == 0) fail(format_fault::zero_repeat, p);
    return count != 0;
  }

  constexpr void open_nested_group(int& p, int start, int count) {
    if (!check_repeat(count, p)) return;
    if (depth_ > max_group_nesting) return fail(format_fault::nested_too_deeply, p);
    skip_blanks(++p);
    open_list(add_node(node_kind::group, start, count < 0 ? 1 : count));
  }

  constexpr int add_control_node(int& p, node_kind kind) {
    int control = add_node(kind, p, 1);
    skip_blanks(++p);
    return control;
  }

  // The first `wanted` character at or after `from`; the end of the text
  // when there is none. At run time eight characters are tested at once: a
  // byte of the word equal to `wanted` becomes zero, and the lowest zero
  // byte is found by the borrow it causes.
  constexpr int find_character(int from, char wanted) const {
    int at = from;
    if (!std::is_constant_evaluated() && std::endian::native == std::endian::little) {
      constexpr std::uint64_t ones = 0x0101010101010101;
      constexpr std::uint64_t highs = 0x8080808080808080;
      const std::uint64_t pattern = ones * static_cast<unsigned char>(wanted);
      for (; length_ - at >= 8; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text_ + at, sizeof word);
        const std::uint64_t differences = word ^ pattern;
        const std::uint64_t zero_bytes = (differences - ones) & ~differences & highs;
        if (zero_bytes != 0) return at + std::countr_zero(zero_bytes) / 8;
      }
    }
    while (at < length_ && text_[at] != wanted) ++at;
    return at;
  }

  // A literal runs to the next delimiter that is not doubled; a doubled
  // delimiter stands for one character of the text. The run up to each
  // delimiter is found with one search.
  constexpr int parse_literal(int& p) {
    char delimiter = text_[p];
    int start = p++;
    int first = p;
    int length = 0;
    bool doubled = false;
    for (;;) {
      int at = find_character(p, delimiter);
      if (at == length_) {
        p = length_;
        fail(format_fault::unterminated_constant, p);
        return no_node;
      }
      length += at - p;
      p = at + 1;
      if (p >= length_ || text_[p] != delimiter) break;
      ++length;
      ++p;
      doubled = true;
    }
    skip_blanks(p);
    int index = add_node(node_kind::literal, start, 1);
    format_node& literal = node(index);
    literal.text = first;
    literal.length = length;
    literal.doubled_delimiter = doubled;
    format_.has_literal = true;
    return index;
  }

  constexpr int parse_data_descriptor(int& p, char letter, int start, int count) {
    if (!check_repeat(count, p)) return no_node;
    int letter_position = p;
    skip_blanks(++p);
    node_kind kind = letter == 'I'   ? node_kind::int_field
                     : letter == 'F' ? node_kind::fixed_field
                     : letter == 'E' ? node_kind::exp_field
                                     : node_kind::text_field;
    int descriptor = add_node(kind, count >= 0 ? start : letter_position, count < 0 ? 1 : count);
    if (kind == node_kind::text_field) {
      read_text_width(p, descriptor);
    } else {
      read_numeric_width(p, descriptor, kind != node_kind::int_field);
    }
    return failed() ? no_node : descriptor;
  }

  constexpr void read_text_width(int& p, int descriptor) {
    if (p >= length_ || !is_digit(text_[p])) return;
    int width = read_integer(p);
    if (width == 0) return fail(format_fault::zero_text_width, p);
    node(descriptor).width = width;
  }

  constexpr void read_numeric_width(int& p, int descriptor, bool takes_digits) {
    int width = p < length_ && is_digit(text_[p]) ? read_integer(p) : 0;
    if (failed()) return;
    if (width == 0) return fail(format_fault::positive_width_required, p);
    node(descriptor).width = width;
    if (!takes_digits) return;
    if (character(p) != '.') return fail(format_fault::period_required, p);
    skip_blanks(++p);
    if (p >= length_ || !is_digit(text_[p])) return fail(format_fault::digits_required, p);
    int digits = read_integer(p);
    if (failed()) return;
    node(descriptor).digits = digits;
  }

  const char* text_;
  int length_;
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
