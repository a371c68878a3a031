#include "io/format_parser.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace zav {

namespace {

class format_parser {
 public:
  format_parser(std::string_view text, parsed_format& format)
      : text_(text), length_(static_cast<int>(text.size())), format_(format) {
    format_.text = text;
    format_.nodes.clear();
    format_.has_literal = false;
  }

  bool run(format_error& error) {
    skip_blanks();
    if (upper_at(position_) != '(') {
      fail("Missing initial left parenthesis in format");
    } else {
      int root = add_node(node_kind::group, position_);
      consume();
      format_.root = root;
      parse_list(root);
      if (!error_) {
        format_.stop_node = add_node(node_kind::stop, position_);
        format_.reversion_group = last_group_of(root);
      }
    }
    if (error_) {
      error = std::move(*error_);
      return false;
    }
    format_.reset_traversal();
    return true;
  }

 private:
  void fail(std::string message) {
    if (!error_) error_ = format_error{std::move(message), position_};
  }
  void fail_unexpected() {
    fail(std::string("Unexpected element '") + text_[position_] + "' in format");
  }

  bool at_end() const { return position_ >= length_; }
  // Letters are classified in upper case; the text itself is never changed.
  char upper_at(int at) const {
    if (at >= length_) return '\0';
    char c = text_[at];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  static bool is_digit(char c) { return c >= '0' && c <= '9'; }
  static bool is_blank(char c) { return c == ' ' || c == '\t'; }
  // Format texts carry long runs of blanks between their elements; such a
  // run is passed eight blanks at a time.
  void skip_blanks() {
    constexpr std::uint64_t eight_blanks = 0x2020202020202020;
    if (at_end() || !is_blank(text_[position_])) return;
    ++position_;
    while (length_ - position_ >= 8) {
      std::uint64_t word;
      std::memcpy(&word, text_.data() + position_, sizeof word);
      if (word != eight_blanks) break;
      position_ += 8;
    }
    while (!at_end() && is_blank(text_[position_])) ++position_;
  }
  // Passes the character of a token and the blanks after it, so that the
  // parser always stands on a significant character or at the end.
  void consume() {
    ++position_;
    skip_blanks();
  }
  // The next significant character, upper-cased; '\0' at the end.
  char peek() const { return upper_at(position_); }

  int add_node(node_kind kind, int source_position) {
    format_node& node = format_.nodes.emplace_back();
    node.kind = kind;
    node.source_position = source_position;
    return static_cast<int>(format_.nodes.size()) - 1;
  }

  // An unsigned decimal integer; blanks and tabs between its digits are
  // skipped. Nothing when no digit stands here.
  std::optional<int> read_integer() {
    if (!is_digit(peek())) return std::nullopt;
    long long value = 0;
    for (;;) {
      skip_blanks();
      if (at_end() || !is_digit(text_[position_])) break;
      value = value * 10 + (text_[position_] - '0');
      if (value > max_format_integer) {
        fail("Integer too large in format");
        return std::nullopt;
      }
      ++position_;
    }
    return static_cast<int>(value);
  }

  // Parses the elements of a group up to its closing parenthesis.
  void parse_list(int group) {
    int previous = no_node;
    bool after_comma = false;
    while (!error_) {
      char c = peek();
      if (at_end()) return fail("Unexpected end of format string");
      if (c == ')' && !after_comma) {
        consume();
        return;
      }
      if (c == ',' && previous != no_node && !after_comma) {
        consume();
        after_comma = true;
        continue;
      }
      int element = parse_element();
      if (element == no_node) return;
      link(group, previous, element);
      previous = element;
      after_comma = false;
    }
  }

  void link(int group, int previous, int element) {
    if (previous == no_node) {
      format_.nodes[group].first_child = element;
    } else {
      format_.nodes[previous].next = element;
    }
  }

  int parse_element() {
    int start = position_;
    std::optional<int> count;
    if (is_digit(peek())) count = read_integer();
    if (error_) return no_node;
    char c = peek();
    switch (c) {
      case '(':
        return parse_group(start, count);
      case 'X':
        consume();
        return make_skip(start, count.value_or(1));
      case 'I':
      case 'F':
      case 'E':
      case 'A':
        return parse_data_descriptor(start, count);
      default:
        break;
    }
    if (count) {
      fail_unexpected_or_end();
      return no_node;
    }
    switch (c) {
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

  void fail_unexpected_or_end() {
    if (at_end()) {
      fail("Unexpected end of format string");
    } else {
      fail_unexpected();
    }
  }

  bool check_repeat(std::optional<int> count) {
    if (count && *count == 0) {
      fail("Zero repeat count in format");
      return false;
    }
    return true;
  }

  int parse_group(int start, std::optional<int> count) {
    if (!check_repeat(count)) return no_node;
    if (++depth_ > max_group_nesting) {
      fail("Groups nested too deeply in format");
      return no_node;
    }
    consume();
    int group = add_node(node_kind::group, start);
    format_.nodes[group].repeat = count.value_or(1);
    parse_list(group);
    --depth_;
    return error_ ? no_node : group;
  }

  int add_control_node(node_kind kind) {
    int node = add_node(kind, position_);
    consume();
    return node;
  }

  int make_skip(int start, int positions) {
    int skip = add_node(node_kind::skip, start);
    format_.nodes[skip].count = positions;
    return skip;
  }

  // A literal runs to the next delimiter that is not doubled; a doubled
  // delimiter stands for one character of the text.
  int parse_literal() {
    char delimiter = text_[position_];
    int start = position_++;
    int first = position_;
    int length = 0;
    for (;;) {
      const void* found = std::memchr(text_.data() + position_, delimiter,
                                      static_cast<std::size_t>(length_ - position_));
      if (found == nullptr) {
        position_ = length_;
        fail("Unterminated character constant in format");
        return no_node;
      }
      int at = static_cast<int>(static_cast<const char*>(found) - text_.data());
      length += at - position_;
      position_ = at + 1;
      if (position_ >= length_ || text_[position_] != delimiter) break;
      ++length;
      ++position_;
    }
    skip_blanks();
    int literal = add_node(node_kind::literal, start);
    format_.nodes[literal].text = first;
    format_.nodes[literal].length = length;
    format_.has_literal = true;
    return literal;
  }

  int parse_data_descriptor(int start, std::optional<int> count) {
    if (!check_repeat(count)) return no_node;
    char letter = upper_at(position_);
    int node_position = position_;
    consume();
    node_kind kind = letter == 'I'   ? node_kind::int_field
                     : letter == 'F' ? node_kind::fixed_field
                     : letter == 'E' ? node_kind::exp_field
                                     : node_kind::text_field;
    int node = add_node(kind, count ? start : node_position);
    format_.nodes[node].repeat = count.value_or(1);
    if (kind == node_kind::text_field) {
      read_text_width(node);
    } else {
      read_numeric_width(node, kind != node_kind::int_field);
    }
    return error_ ? no_node : node;
  }

  void read_text_width(int node) {
    std::optional<int> width = read_integer();
    if (width && *width == 0) return fail("Zero width in format descriptor");
    format_.nodes[node].width = width.value_or(-1);
  }

  void read_numeric_width(int node, bool takes_digits) {
    std::optional<int> width = read_integer();
    if (error_) return;
    if (!width || *width == 0) return fail("Positive width required in format");
    format_.nodes[node].width = *width;
    if (!takes_digits) return;
    if (peek() != '.') return fail("Period required in format");
    consume();
    std::optional<int> digits = read_integer();
    if (error_) return;
    if (!digits) return fail("Nonnegative width required in format");
    format_.nodes[node].digits = *digits;
  }

  int last_group_of(int group) const {
    int found = no_node;
    for (int child = format_.nodes[group].first_child; child != no_node;
         child = format_.nodes[child].next) {
      if (format_.nodes[child].kind == node_kind::group) found = child;
    }
    return found;
  }

  std::string_view text_;
  int length_;
  int position_ = 0;
  int depth_ = 0;
  parsed_format& format_;
  std::optional<format_error> error_;
};

}  // namespace

bool parse_format_into(std::string_view text, parsed_format& format, format_error& error) {
  return format_parser(text, format).run(error);
}

parse_result parse_format(std::string_view text) {
  parse_result result;
  result.format = std::make_unique<parsed_format>();
  if (!parse_format_into(text, *result.format, result.error)) result.format.reset();
  return result;
}

std::string format_error_report(std::string_view text, const format_error& error) {
  constexpr int shown_length = 80;
  constexpr int far_point = 60;
  constexpr int lead = 40;
  int point = error.position;
  int start = point >= far_point ? point - lead : 0;
  std::string_view shown = text.substr(std::min<std::size_t>(start, text.size()), shown_length);
  std::string report = error.message;
  report += '\n';
  report += shown;
  report += '\n';
  report.append(static_cast<std::size_t>(point - start), ' ');
  report += '^';
  return report;
}

}  // namespace zav
