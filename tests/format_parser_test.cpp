// Format texts: the parser's messages with the three-line report and its
// caret, the unit's cache of parsed formats, and the forms of the notation
// the program's own format texts rely on.
#include "io/internal/format/format_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "io/format_walk.h"
#include "io/internal/format/format_cache.h"
#include "io/internal/units/unit_table.h"
#include "support/engine_fixture.h"

namespace zav::testing {
namespace {

// ---- Rejected texts ----

struct rejected_format {
  std::string text;
  std::string message;
  std::string shown;  // the second line of the report
  int caret;          // column of the caret on the third line
};

// The caret stands under the first character the parser could not take,
// or one past the last character when the text ends too early.
std::vector<rejected_format> rejected_formats() {
  const std::string a56(56, '=');
  const std::string a55(55, '=');
  const std::string a70(70, '=');
  const std::string b80(80, 'B');
  return {
      {"I2)", "Missing initial left parenthesis in format", "I2)", 0},
      {"  'A'", "Missing initial left parenthesis in format", "  'A'", 2},
      {"(I2 Q)", "Unexpected element 'Q' in format", "(I2 Q)", 4},
      {"(i2,q3)", "Unexpected element 'q' in format", "(i2,q3)", 4},
      {"(I2,,I3)", "Unexpected element ',' in format", "(I2,,I3)", 4},
      // A NUL inside the text is an element like any other, not its end.
      {std::string("(I2\0)", 5), std::string("Unexpected element '") + '\0' + "' in format",
       std::string("(I2\0)", 5), 3},
      {"(/,,'A')", "Unexpected element ',' in format", "(/,,'A')", 3},
      {"(I2,'A'", "Unexpected end of format string", "(I2,'A'", 7},
      {"((I2)", "Unexpected end of format string", "((I2)", 5},
      {"(", "Unexpected end of format string", "(", 1},
      {"('ABC)", "Unterminated character constant in format", "('ABC)", 6},
      // The doubled apostrophe is a character of the text, not its end.
      {"('AB'')", "Unterminated character constant in format", "('AB'')", 7},
      {"(I)", "Positive width required in format", "(I)", 2},
      {"(3I,I2)", "Positive width required in format", "(3I,I2)", 3},
      {"(F0.2)", "Positive width required in format", "(F0.2)", 3},
      {"(F8.)", "Nonnegative width required in format", "(F8.)", 4},
      {"(E12.)", "Nonnegative width required in format", "(E12.)", 5},
      {"(A0)", "Zero width in format descriptor", "(A0)", 3},
      {"(F8)", "Period required in format", "(F8)", 3},
      // Blanks inside a number: E12 6 is E126, still without its ".d".
      {"(E12 6)", "Period required in format", "(E12 6)", 6},
      // Within the first 60 characters: the first 80 are shown.
      {"(I2,,'" + b80 + b80 + "')", "Unexpected element ',' in format",
       "(I2,,'" + std::string(74, 'B'), 4},
      // The 60th character (offset 59): the text is shown from its start.
      {"('" + a55 + "',,I2)", "Unexpected element ',' in format", "('" + a55 + "',,I2)", 59},
      // The 61st character (offset 60): shown from 40 characters before it,
      // that is from offset 20, inside the run of '='.
      {"('" + a56 + "',,I2)", "Unexpected element ',' in format", std::string(38, '=') + "',,I2)",
       40},
      // Offset 77; at most 80 characters are shown, from offset 37.
      {"('" + a70 + "',I2,,I3,'" + b80 + "')", "Unexpected element ',' in format",
       std::string(35, '=') + "',I2,,I3,'" + std::string(35, 'B'), 40},
  };
}

bool parses(std::string_view text) {
  parsed_format format;
  format_error error;
  return parse_format_into(text, format, error);
}

TEST(FormatParser, RejectsWithMessageAndCaret) {
  for (const rejected_format& c : rejected_formats()) {
    SCOPED_TRACE("format «" + c.text + "»");
    parsed_format format;
    format_error error;
    ASSERT_FALSE(parse_format_into(c.text, format, error));
    std::string expected = c.message + "\n" + c.shown + "\n" + std::string(c.caret, ' ') + "^";
    EXPECT_EQ(format_error_report(c.text, error), expected);
  }
}

TEST(FormatParser, AcceptsEditDescriptorWithZeroDigits) {
  // E with d = 0 is refused only when a value is edited with it.
  EXPECT_TRUE(parses("(E10.0)"));
  EXPECT_TRUE(parses("(F6.0)"));
}

// The same parser runs while the program compiles. The node sequence of a
// text with a repeated group and a literal: the group records where its
// elements end, and the stop node closes the sequence.
constexpr bool parses_as_flat_sequence() {
  parsed_format format;
  format_error error;
  if (!parse_format_into("(I2,3('AB',F5.1),A)", format, error)) return false;
  const node_kind kinds[] = {node_kind::group,   node_kind::int_field,   node_kind::group,
                             node_kind::literal, node_kind::fixed_field, node_kind::text_field,
                             node_kind::stop};
  if (format.nodes.size() != std::size(kinds)) return false;
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    if (format.nodes[i].kind != kinds[i]) return false;
  }
  const format_node& group = format.nodes[2];
  return format.nodes[0].end == 6 && group.end == 5 && group.repeat == 3 &&
         format.view.reversion_group == 2 && format.nodes[3].text == 7 &&
         format.nodes[3].length == 2 && format.nodes[4].width == 5 && format.nodes[4].digits == 1 &&
         format.has_literal;
}
static_assert(parses_as_flat_sequence());

// What a walk tells its handler: the width of each data descriptor it
// gives an item, and 0 for each record end; and the fault it meets.
struct recording_handler : format_walk_handler {
  std::array<int, 16> told{};
  std::size_t count = 0;
  format_fault fault_met = format_fault::none;

  constexpr void descriptor(const format_node& node) { told[count++] = node.width; }
  constexpr void record_end() { told[count++] = 0; }
  constexpr void fault(format_fault fault, int) { fault_met = fault; }
  constexpr bool told_only(std::initializer_list<int> expected) const {
    return fault_met == format_fault::none &&
           std::equal(expected.begin(), expected.end(), told.begin(), told.begin() + count);
  }
};

// The walk of "(I1,2(I2,I3))" over nine integers, reversion included:
// after the last group it starts a new record and restarts at that group.
constexpr bool walks_with_reversion() {
  parsed_format format;
  format_error error;
  if (!parse_format_into("(I1,2(I2,I3))", format, error)) return false;
  std::array<item_type, 9> integers;
  integers.fill(item_type::integer4);
  recording_handler handler;
  walk_items(format.view, transfer_direction::write, integers, handler);
  return handler.told_only({1, 2, 3, 2, 3, 0, 2, 3, 2, 3});
}
static_assert(walks_with_reversion());

// ---- The cache of parsed formats ----

std::unique_ptr<parsed_format> parsed(std::string_view text) {
  auto format = std::make_unique<parsed_format>();
  format_error error;
  EXPECT_TRUE(parse_format_into(text, *format, error)) << text;
  return format;
}

// Whichever entries the texts fall on: the text kept last is found, a hit
// gives the format kept for exactly that text, and no text ever gets
// another text's format. The texts share bytes in another order, differ by
// one character, a trailing blank or the case of a letter.
TEST(FormatCache, HitGivesThatTextsFormatAndNoOther) {
  const std::vector<std::string> texts = {
      "(I2,I3)",      "(I3,I2)",      "(A80)",         "(A80) ",       "(I2)",
      "(i2)",         "(I3)",         "(A1)",          "(3I8, 2F8.4)", "(4I8, 2F8.3)",
      "(3I8, 2F8.5)", "(3I8,12F8.4)", "(3I8, 2F8.4) ", "(8F10.6)",     "(I4,2F6.2,3F8.4)"};
  format_cache cache;
  std::map<std::string, const parsed_format*> kept;
  for (const std::string& text : texts) {
    SCOPED_TRACE("after keeping «" + text + "»");
    kept[text] = cache.keep(text, parsed(text));
    EXPECT_EQ(cache.find(text), kept[text]);
    for (const std::string& other : texts) {
      const parsed_format* found = cache.find(other);
      if (found == nullptr) continue;
      EXPECT_EQ(found->view.text, other);
      EXPECT_EQ(found, kept[other]) << "«" << other << "»";
    }
  }
}

TEST(FormatCache, KeepsItsOwnCopyOfTheText) {
  format_cache cache;
  std::string text = "(3I8, 2F8.4)";
  cache.keep(text, parsed(text));
  std::string original = text;
  text.assign(text.size(), '?');  // the caller's buffer changes
  EXPECT_NE(cache.find(original), nullptr);
  EXPECT_EQ(cache.find(text), nullptr);
}

TEST(FormatCache, EachStatementWalksTheCachedFormatAfresh) {
  format_cache cache;
  const std::string text = "(I2,2(I3))";
  const parsed_format* format = cache.keep(text, parsed(text));
  const transfer_direction write = transfer_direction::write;
  const item_type integer = item_type::integer4;
  // A statement takes its first item: its walk stops in the group, at the
  // descriptor of the next item.
  format_cursor statement;
  statement.start();
  recording_handler told;
  walk_format(format->view, statement, write, std::nullopt, told);
  walk_format(format->view, statement, write, integer, told);
  ASSERT_TRUE(told.told_only({2}));

  // The next statement on the cached format starts from its beginning, and
  // the first statement goes on where it stood.
  ASSERT_EQ(cache.find(text), format);
  format_cursor next_statement;
  next_statement.start();
  recording_handler next_told;
  walk_format(format->view, next_statement, write, std::nullopt, next_told);
  walk_format(format->view, next_statement, write, integer, next_told);
  EXPECT_TRUE(next_told.told_only({2}));
  walk_format(format->view, statement, write, integer, told);
  EXPECT_TRUE(told.told_only({2, 3}));
}

TEST(FormatCache, ClearEmptiesEveryEntry) {
  format_cache cache;
  cache.keep("(A1)", parsed("(A1)"));
  cache.keep("(A80)", parsed("(A80)"));
  cache.clear();
  EXPECT_EQ(cache.find("(A1)"), nullptr);
  EXPECT_EQ(cache.find("(A80)"), nullptr);
}

// ---- Through the statements ----

using FormatErrors = engine_fixture;

TEST_F(FormatErrors, ReportReachesTheDiagnosticInThreeLines) {
  std::int32_t one = 1;
  EXPECT_EQ(run_end_status([&] { write_statement(6, "(I2,,I3)", {integer_item(one)}); }), 2);
  EXPECT_EQ(diagnostics(), std::string(probe_line) + " (unit = 6, file = 'stdout')\n" +
                               std::string(error_mark) +
                               "Unexpected element ',' in format\n"
                               "(I2,,I3)\n"
                               "    ^\n");
  EXPECT_EQ(console_output(), "");
}

TEST_F(FormatErrors, ParseErrorEmptiesTheUnitsCache) {
  std::int32_t one = 1;
  write_statement(6, "(I2)", {integer_item(one)});
  write_statement(6, "(A1)", {character_item("X")});
  const format_cache& cache = units().find(6)->formats;
  ASSERT_NE(cache.find("(A1)"), nullptr);

  EXPECT_EQ(write_statement(6, "(I2", {integer_item(one)}, true), transfer_outcome::error);
  EXPECT_EQ(cache.find("(I2)"), nullptr);
  EXPECT_EQ(cache.find("(A1)"), nullptr);
  // The failed statement wrote nothing.
  EXPECT_EQ(console_output(), " 1\r\nX\r\n");
}

TEST_F(FormatErrors, OnlyFormatsWithoutLiteralsAreCached) {
  std::int32_t one = 1;
  write_statement(6, "(I2)", {integer_item(one)});
  write_statement(6, "('N=',I2)", {integer_item(one)});
  const format_cache& cache = units().find(6)->formats;
  EXPECT_NE(cache.find("(I2)"), nullptr);
  EXPECT_EQ(cache.find("('N=',I2)"), nullptr);
  // The lower-case form means the same but is a text of its own.
  write_statement(6, "(i2)", {integer_item(one)});
  ASSERT_NE(cache.find("(i2)"), nullptr);
  EXPECT_EQ(cache.find("(i2)")->view.text, "(i2)");
  EXPECT_EQ(console_output(), " 1\r\nN= 1\r\n 1\r\n");
}

// ---- Accepted forms ----

struct accepted_format {
  std::string_view text;
  std::vector<std::int32_t> items;
  std::string_view record;  // what the statement writes
};

const accepted_format accepted_formats[] = {
    // Letters in either case.
    {"(i3,1x,'ok',2x,i2)", {7, 42}, "  7 ok  42\r\n"},
    {"(I3,1X,'ok',2X,I2)", {7, 42}, "  7 ok  42\r\n"},
    // Blanks and tabs between tokens and between the digits of a number.
    {"(1 6X,'A')", {}, "                A\r\n"},
    {"( I 1 0 ,\t'|' )", {5}, "         5|\r\n"},
    // No comma between a literal and a descriptor, or a skip and a literal.
    {"(' ='I3)", {5}, " =  5\r\n"},
    {"(/14X' INTRODUZCA')", {}, "\r\n               INTRODUZCA\r\n"},
    // One comma after "/".
    {"( /,14('*'),' COSTOS ',14('*'))", {}, "\r\n************** COSTOS **************\r\n"},
    {"( //,'A'/)", {}, "\r\n\r\nA\r\n\r\n"},
    // Two literals separated only by blanks: their texts back to back.
    {"('ENTRE PLANTAS QUE INTEGRAN UN'     ' SISTEMA ELECTRICO DE POTENCIA')",
     {},
     "ENTRE PLANTAS QUE INTEGRAN UN SISTEMA ELECTRICO DE POTENCIA\r\n"},
    // Doubled delimiters stand for one; the other delimiter is plain text.
    {"('IT''S',1X,\"A \"\"B\"\" C\")", {}, "IT'S A \"B\" C\r\n"},
    {"( //17X '* LOS COEFICIENTES \"B\" *')",
     {},
     "\r\n\r\n                 * LOS COEFICIENTES \"B\" *\r\n"},
    {"(\"it's\",'''')", {}, "it's'\r\n"},
    // Lower case inside a literal is kept as written.
    {"('  dPL/dPG(',I2,' )')", {3}, "  dPL/dPG( 3 )\r\n"},
};

using AcceptedFormats = engine_fixture;

TEST_F(AcceptedFormats, WriteTheirRecords) {
  for (const accepted_format& c : accepted_formats) {
    SCOPED_TRACE("format «" + std::string(c.text) + "»");
    transfer_statement transfer =
        start_transfer(6, transfer_direction::write, c.text, false, probe_location);
    for (const std::int32_t& item : c.items) transfer_item(transfer, integer_item(item));
    EXPECT_EQ(finish_transfer(transfer), transfer_outcome::ok);
    EXPECT_EQ(console_output(), c.record);
  }
}

}  // namespace
}  // namespace zav::testing
