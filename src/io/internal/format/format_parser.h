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
#include <utility>

#include "io/internal/format/format_fault.h"
#include "io/internal/format/format_limits.h"
#include "io/internal/format/format_node.h"
#include "io/text_scan.h"

namespace zav {

struct format_error {
  format_fault fault = format_fault::none;
  char element = '\0';  // the unexpected element
  int position = 0;     // offset into the text where the fault was found
};

namespace format_parsing {

// What a character can start: an element of the format, the count in
// front of one, or nothing. Letters are classified in either case.
enum class element_start : std::uint8_t {
  other,
  digit,
  group,
  skip,
  int_field,
  fixed_field,
  exp_field,
  text_field,
  literal,
  slash,
  dollar,
};

constexpr std::array<element_start, 256> element_starts = [] {
  std::array<element_start, 256> starts{};
  for (char digit = '0'; digit <= '9'; ++digit) {
    starts[static_cast<unsigned char>(digit)] = element_start::digit;
  }
  const std::pair<char, element_start> letters[] = {
      {'X', element_start::skip},        {'I', element_start::int_field},
      {'F', element_start::fixed_field}, {'E', element_start::exp_field},
      {'A', element_start::text_field},
  };
  for (auto [letter, start] : letters) {
    starts[static_cast<unsigned char>(letter)] = start;
    starts[static_cast<unsigned char>(letter - 'A' + 'a')] = start;
  }
  starts['('] = element_start::group;
  starts['\''] = element_start::literal;
  starts['"'] = element_start::literal;
  starts['/'] = element_start::slash;
  starts['$'] = element_start::dollar;
  return starts;
}();

constexpr element_start element_start_of(char c) {
  return element_starts[static_cast<unsigned char>(c)];
}

// At most as many nodes as `text` gives: one per character outside the
// literals that can start an element, one per literal (a doubled delimiter
// counts a second), and the stop node.
constexpr std::size_t node_bound(std::string_view text) {
  std::size_t bound = 1;
  char delimiter = '\0';
  for (char c : text) {
    if (delimiter != '\0') {
      if (c == delimiter) delimiter = '\0';
      continue;
    }
    element_start start = element_start_of(c);
    if (start == element_start::literal) delimiter = c;
    if (start != element_start::other && start != element_start::digit) ++bound;
  }
  return bound;
}

// What parsing one element gave.
enum class step : std::uint8_t { element, group_opened, fault };

// The parser's position is passed from function to function by reference
// and kept in locals, so that it stays in a register while nodes are
// stored; the rest of its state (the nodes made, the open groups, the first
// fault) lives in the parser object. The open groups are a stack of node
// indexes; whether a group holds literals only, and which group reversion
// returns to, are settled when a group closes.
class parser {
 public:
  constexpr parser(std::string_view text, parsed_format& format)
      : text_(text.data()), length_(static_cast<int>(text.size())), format_(format) {
    format_.view = {.text = text};
    format_.nodes.clear();
    nodes_ = format_.nodes.storage_for(node_bound(text));
    format_.has_literal = false;
  }

  constexpr bool run(format_error& error) {
    int p = blanks_end(0);
    if (p >= length_ || text_[p] != '(') {
      fail(format_fault::missing_left_parenthesis, p);
    } else {
      groups_[depth_++] = add_node(node_kind::group, p, 1);
      p = parse_lists(blanks_end(p + 1));
      if (!failed()) format_.view.stop_node = add_node(node_kind::stop, p, 1);
    }
    format_.nodes.set_size(static_cast<std::size_t>(node_count_));
    format_.view.nodes = format_.nodes.data();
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

  // The character at `at`; '\0' past the end.
  constexpr char character(int at) const { return at < length_ ? text_[at] : '\0'; }

  // The first position at or after `p` that holds no blank. Format texts
  // carry long runs of blanks between their elements; at run time such a
  // run is passed eight blanks at a time.
  constexpr int blanks_end(int p) const {
    if (p >= length_ || !is_format_blank(text_[p])) return p;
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
    return p;
  }

  // Appends a node and gives its index.
  constexpr int add_node(node_kind kind, int source_position, int repeat) {
    int index = node_count_++;
    std::construct_at(
        nodes_ + index,
        format_node{
            .kind = kind, .repeat = repeat, .source_position = source_position, .end = index + 1});
    return index;
  }
  constexpr format_node& node(int index) { return nodes_[index]; }

  // An unsigned decimal integer starting with the digit at `p`; blanks and
  // tabs between its digits are skipped. -1 when it is too large.
  constexpr int read_integer(int& p) {
    long long value = 0;
    while (p < length_) {
      char c = text_[p];
      if (is_digit(c)) {
        value = value * 10 + (c - '0');
        if (value > max_format_integer) {
          fail(format_fault::integer_too_large, p);
          return -1;
        }
        ++p;
      } else if (is_format_blank(c)) {
        p = blanks_end(p);
      } else {
        break;
      }
    }
    return static_cast<int>(value);
  }

  // Parses the elements of the open groups, each up to its closing
  // parenthesis, nested groups in turn; returns where it stopped. A comma
  // is in place only right after an element: it is passed there, and
  // anywhere else it is an unexpected element.
  constexpr int parse_lists(int p) {
    bool after_comma = false;
    for (;;) {
      if (p >= length_) {
        fail(format_fault::unexpected_end, p);
        return p;
      }
      char c = text_[p];
      if (c == ')' && !after_comma) {
        p = blanks_end(p + 1);
        if (close_group()) return p;
      } else {
        step done = parse_element(p, c);
        if (done == step::fault) return p;
        after_comma = false;
        if (done == step::group_opened) continue;
      }
      after_comma = p < length_ && text_[p] == ',';
      if (after_comma) p = blanks_end(p + 1);
    }
  }

  // Records where the innermost group's elements end. A group within the
  // format that holds literals only becomes a literal run; a group right
  // inside the outermost one is where reversion returns to, the last one
  // closed winning. True when the outermost group closed.
  constexpr bool close_group() {
    int index = groups_[--depth_];
    int end = node_count_;
    format_node& closed = node(index);
    closed.end = end;
    if (depth_ == 0) return true;
    if (end > index + 1 && holds_literals_only(index + 1, end)) {
      closed.kind = node_kind::literal_run;
      closed.count = closed.repeat;
      closed.repeat = 1;
    }
    if (depth_ == 1) format_.view.reversion_group = index;
    return false;
  }

  constexpr bool holds_literals_only(int first, int end) {
    for (int index = first; index < end; ++index) {
      if (node(index).kind != node_kind::literal) return false;
    }
    return true;
  }

  // One element starting with `c` at `p`; a group is opened and its
  // elements follow.
  [[gnu::always_inline]] constexpr step parse_element(int& p, char c) {
    int start = p;
    int count = -1;
    element_start kind = element_start_of(c);
    if (kind == element_start::digit) {
      count = read_integer(p);
      if (failed()) return step::fault;
      kind = p < length_ ? element_start_of(text_[p]) : element_start::other;
    }
    switch (kind) {
      case element_start::group:
        return open_nested_group(p, start, count);
      case element_start::skip:
        add_counted_node(node_kind::skip, start, count < 0 ? 1 : count);
        p = blanks_end(p + 1);
        return step::element;
      case element_start::int_field:
        return parse_data_descriptor(p, node_kind::int_field, start, count);
      case element_start::fixed_field:
        return parse_data_descriptor(p, node_kind::fixed_field, start, count);
      case element_start::exp_field:
        return parse_data_descriptor(p, node_kind::exp_field, start, count);
      case element_start::text_field:
        return parse_data_descriptor(p, node_kind::text_field, start, count);
      case element_start::literal:
        if (count < 0) return parse_literal(p);
        break;
      case element_start::slash:
        if (count < 0) return add_control_node(p, node_kind::slash);
        break;
      case element_start::dollar:
        if (count < 0) return add_control_node(p, node_kind::dollar);
        break;
      default:
        break;
    }
    fail_unexpected_or_end(p);
    return step::fault;
  }

  constexpr void add_counted_node(node_kind kind, int start, int count) {
    int index = add_node(kind, start, 1);
    node(index).count = count;
  }

  constexpr step open_nested_group(int& p, int start, int count) {
    if (count == 0) return fault_at(format_fault::zero_repeat, p);
    if (depth_ > max_group_nesting) return fault_at(format_fault::nested_too_deeply, p);
    groups_[depth_++] = add_node(node_kind::group, start, count < 0 ? 1 : count);
    p = blanks_end(p + 1);
    return step::group_opened;
  }

  constexpr step fault_at(format_fault fault, int p) {
    fail(fault, p);
    return step::fault;
  }

  constexpr step add_control_node(int& p, node_kind kind) {
    add_node(kind, p, 1);
    p = blanks_end(p + 1);
    return step::element;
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
  constexpr step parse_literal(int& p) {
    char delimiter = text_[p];
    int start = p++;
    int first = p;
    int length = 0;
    bool doubled = false;
    for (;;) {
      int at = find_character(p, delimiter);
      if (at == length_) {
        p = length_;
        return fault_at(format_fault::unterminated_constant, p);
      }
      length += at - p;
      p = at + 1;
      if (p >= length_ || text_[p] != delimiter) break;
      ++length;
      ++p;
      doubled = true;
    }
    p = blanks_end(p);
    format_node& literal = node(add_node(node_kind::literal, start, 1));
    literal.doubled_delimiter = doubled;
    literal.text = first;
    literal.length = length;
    format_.has_literal = true;
    return step::element;
  }

  constexpr step parse_data_descriptor(int& p, node_kind kind, int start, int count) {
    if (count == 0) return fault_at(format_fault::zero_repeat, p);
    int letter_position = p;
    p = blanks_end(p + 1);
    int descriptor = add_node(kind, count >= 0 ? start : letter_position, count < 0 ? 1 : count);
    if (kind == node_kind::text_field) {
      read_text_width(p, descriptor);
    } else {
      read_numeric_width(p, descriptor, kind != node_kind::int_field);
    }
    return failed() ? step::fault : step::element;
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
    p = blanks_end(p + 1);
    if (p >= length_ || !is_digit(text_[p])) return fail(format_fault::digits_required, p);
    int digits = read_integer(p);
    if (failed()) return;
    node(descriptor).digits = digits;
  }

  const char* text_;
  int length_;
  parsed_format& format_;
  format_error error_;
  format_node* nodes_;
  int node_count_ = 0;
  // The node indexes of the outermost group and the groups nested in it,
  // innermost last.
  std::array<int, max_group_nesting + 1> groups_;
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
