#pragma once
// Every fault a format text can have, found by the parser or by the walk,
// and the one table of their texts. The same table serves the run, where a
// fault becomes the statement's format error, and the compile-time check of
// the program's statements, where it stops the build.
#include <cstdint>
#include <string>

namespace zav {

enum class format_fault : std::uint8_t {
  none,
  // Found by the parser.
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
  // Found by the walk.
  integer_descriptor_given_real,
  integer_descriptor_given_character,
  real_descriptor_given_integer,
  real_descriptor_given_character,
  exp_descriptor_needs_digits,
  constant_in_input,
  exhausted,
  insufficient,
};

// Hands `report` the text of `fault` and gives back what it returns. Where
// the run says more than the build can, a row holds two texts: the build's
// first, then the run's, whose "%d" stands for the item's number and "%c"
// for the unexpected element.
//
// At compile time `report` is a call the compiler cannot evaluate, so a
// fault stops the build at the row that holds its text: each text stays on
// the line of its call, since some compilers show that one line and no more.
// clang-format off
template <class Report>
constexpr auto report_fault(format_fault fault, Report report) {
  switch (fault) {
    case format_fault::missing_left_parenthesis: return report("Missing initial left parenthesis in format");
    case format_fault::unexpected_element: return report("Unexpected element in format", "Unexpected element '%c' in format");
    case format_fault::unexpected_end: return report("Unexpected end of format string");
    case format_fault::unterminated_constant: return report("Unterminated character constant in format");
    case format_fault::integer_too_large: return report("Integer too large in format");
    case format_fault::zero_repeat: return report("Zero repeat count in format");
    case format_fault::nested_too_deeply: return report("Groups nested too deeply in format");
    case format_fault::zero_text_width: return report("Zero width in format descriptor");
    case format_fault::positive_width_required: return report("Positive width required in format");
    case format_fault::period_required: return report("Period required in format");
    case format_fault::digits_required: return report("Nonnegative width required in format");
    case format_fault::integer_descriptor_given_real: return report("Expected INTEGER for the item of an I descriptor, got REAL", "Expected INTEGER for item %d in formatted transfer, got REAL");
    case format_fault::integer_descriptor_given_character: return report("Expected INTEGER for the item of an I descriptor, got CHARACTER", "Expected INTEGER for item %d in formatted transfer, got CHARACTER");
    case format_fault::real_descriptor_given_integer: return report("Expected REAL for the item of an F or E descriptor, got INTEGER", "Expected REAL for item %d in formatted transfer, got INTEGER");
    case format_fault::real_descriptor_given_character: return report("Expected REAL for the item of an F or E descriptor, got CHARACTER", "Expected REAL for item %d in formatted transfer, got CHARACTER");
    case format_fault::exp_descriptor_needs_digits: return report("Precision not greater than zero in format specifier 'E' or 'D'");
    case format_fault::constant_in_input: return report("Constant string in input format");
    case format_fault::exhausted: return report("Exhausted data descriptors in format");
    case format_fault::insufficient: return report("Insufficient data descriptors in format after reversion");
    case format_fault::none: break;
  }
  return report("");
}
// clang-format on

// The run's message of a fault: the item's number and the unexpected
// element put in where its text names them.
std::string fault_message(format_fault fault, int item_number, char element);

}  // namespace zav
