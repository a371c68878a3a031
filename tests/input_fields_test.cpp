// Read statements: how fields are taken from the input records (record
// ends, commas, end of file), A editing on input, how a statement leaves
// its record, and what a bad value or an end of file does.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/engine_fixture.h"

namespace zav::testing {
namespace {

using InputFields = engine_fixture;

// Runs a read statement of character items; each item is as long as its
// expected value and starts out filled with '#'.
std::vector<std::string> read_texts(std::string_view format, const std::vector<std::string>& like,
                                    bool error_branch = false,
                                    transfer_outcome* outcome = nullptr) {
  std::vector<std::string> items;
  for (const std::string& expected : like) items.emplace_back(expected.size(), '#');
  transfer_statement transfer =
      start_transfer(5, transfer_direction::read, format, error_branch, probe_location);
  for (std::string& item : items) transfer_item(transfer, character_item(item.data(), item.size()));
  transfer_outcome result = finish_transfer(transfer);
  if (outcome != nullptr) *outcome = result;
  return items;
}

std::string padded(std::string_view text, std::size_t length) {
  std::string result(text);
  result.resize(length, ' ');
  return result;
}

// ---- Character fields ----

struct text_read {
  std::string_view format;
  std::vector<std::string> items;  // what each item holds afterwards
};

struct text_case {
  std::string_view name;
  std::string input;
  std::vector<text_read> reads;  // statements in order, on the same input
};

std::vector<text_case> text_cases() {
  const std::string digits100 = [] {
    std::string s;
    for (int i = 0; i < 10; ++i) s += "0123456789";
    return s;
  }();
  const std::string a79(79, 'a');
  return {
      {"LF ends a record",
       "CASO1\nNEXT\n",
       {{"(A80)", {padded("CASO1", 80)}}, {"(A80)", {padded("NEXT", 80)}}}},
      {"CR LF ends a record", "AB\r\nCD\r\n", {{"(A4)", {"AB  "}}, {"(A4)", {"CD  "}}}},
      {"a lone CR ends a record",
       "AB\rCD\n",
       {{"(A80)", {padded("AB", 80)}}, {"(A80)", {padded("CD", 80)}}}},
      {"a lone CR does not end the skip to the record end",
       "AB\rCD\nEF\n",
       {{"(A1)", {"A"}}, {"(A1)", {"E"}}}},
      {"CR LF split across two read-ahead requests",
       a79 + "\r\nNEXT\n",
       {{"(A80)", {a79 + " "}}, {"(A4)", {"NEXT"}}}},
      {"lone CR at the end of a read-ahead request",
       a79 + "\rNEXT\n",
       {{"(A80)", {a79 + " "}}, {"(A4)", {"NEXT"}}}},
      {"commas are characters of an A field", "1,2,3\n", {{"(A5)", {"1,2,3"}}}},
      {"blanks and tabs are kept", "  \tX  \n", {{"(A6)", {"  \tX  "}}}},
      {"a longer line: the first 80, the rest skipped",
       digits100 + "\nNEXT\n",
       {{"(A80)", {digits100.substr(0, 80)}}, {"(A4)", {"NEXT"}}}},
      {"a shorter line is filled with blanks", "ABCDE\n", {{"(A80)", {padded("ABCDE", 80)}}}},
      {"an empty line gives a blank", "\nX\n", {{"(A1)", {" "}}, {"(A1)", {"X"}}}},
      {"a last line without LF is read completely", "LAST", {{"(A80)", {padded("LAST", 80)}}}},
      {"a field longer than its item keeps its last characters", "ABCD\n", {{"(A4)", {"CD"}}}},
      {"A without width takes the item's length", "ABCDEF\n", {{"(A)", {"ABC"}}}},
      // A record end empties every later field of the statement.
      {"fields after a record end are empty",
       "AB\nCD\n",
       {{"(A3,A3)", {"AB ", "   "}}, {"(A2)", {"CD"}}}},
      {"fields follow each other without gaps", "ABCDEF\n", {{"(A2,A1,A3)", {"AB", "C", "DEF"}}}},
      {"at the end of the file after some characters: an empty field",
       "AB",
       {{"(A1,A1,A1)", {"A", "B", " "}}}},
      // Control items on input.
      {"nX passes over characters", "ab12\n", {{"(2X,A2)", {"12"}}}},
      {"nX stops at the record end", "ab\nCD\n", {{"(5X,A2)", {"  "}}, {"(A2)", {"CD"}}}},
      {"a slash moves to the next record",
       "AB\nCD\nEF\n",
       {{"(A1/A1)", {"A", "C"}}, {"(A2)", {"EF"}}}},
      {"reversion continues on a new record", "AB\nCD\n", {{"(A2)", {"AB", "CD"}}}},
  };
}

TEST_F(InputFields, CharacterFields) {
  for (const text_case& c : text_cases()) {
    SCOPED_TRACE(std::string(c.name));
    restart(c.input);
    for (const text_read& r : c.reads) {
      transfer_outcome outcome = transfer_outcome::error;
      EXPECT_EQ(read_texts(r.format, r.items, false, &outcome), r.items) << r.format;
      EXPECT_EQ(outcome, transfer_outcome::ok);
    }
  }
}

// ---- Numeric fields ----

struct numeric_case {
  std::string_view input;   // one record; a record «NEXT» follows it
  std::string_view format;  // its integer descriptors before its real ones
  std::vector<std::int32_t> integers;
  std::vector<double> reals;
};

const numeric_case numeric_cases[] = {
    // A comma ends a numeric field; one right after a full field makes an
    // empty field of its own.
    {"12345678,9\n", "(3I8)", {12345678, 0, 9}, {}},
    {"1,2,3,100.0,0.5\n", "(3I8, 2F8.4)", {1, 2, 3}, {100.0, 0.5}},
    {"\n", "(3I8, 2F8.4)", {0, 0, 0}, {0.0, 0.0}},
    {"       3       0      50\n", "(3I8, 2F8.4)", {3, 0, 50}, {0.0, 0.0}},
    // The CR of CR LF is never part of a field.
    {"       7\r\n", "(I8)", {7}, {}},
    {"  12\r\n", "(I4,2F6.2)", {12}, {0.0, 0.0}},
    {"   1  1.50  2.50  0.0010  0.0020  0.0030  IGNORED\n",
     "(I4,2F6.2,3F8.4)",
     {1},
     {1.5, 2.5, 0.001, 0.002, 0.003}},
    {"       1.5       2.5\n", "(8F10.6)", {}, {1.5, 2.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
};

TEST_F(InputFields, NumericFields) {
  for (const numeric_case& c : numeric_cases) {
    SCOPED_TRACE("«" + std::string(c.input) + "» by " + std::string(c.format));
    restart(std::string(c.input) + "NEXT\n");
    std::vector<std::int32_t> integers(c.integers.size(), -7);
    std::vector<double> reals(c.reals.size(), -7.0);
    transfer_statement transfer =
        start_transfer(5, transfer_direction::read, c.format, true, probe_location);
    for (std::int32_t& item : integers) transfer_item(transfer, integer_item(item));
    for (double& item : reals) transfer_item(transfer, real_item(item));
    EXPECT_EQ(finish_transfer(transfer), transfer_outcome::ok);
    EXPECT_EQ(integers, c.integers);
    EXPECT_EQ(reals, c.reals);
    EXPECT_EQ(read_texts("(A4)", {"NEXT"}), std::vector<std::string>{"NEXT"});
  }
}

// ---- End of file ----

TEST_F(InputFields, EndOfFileWithNothingTakenEndsTheRunEvenWithAnErrorBranch) {
  for (bool error_branch : {false, true}) {
    SCOPED_TRACE(error_branch ? "with error branch" : "without error branch");
    restart("");
    std::string item(80, '#');
    EXPECT_EQ(run_end_status([&] {
                read_statement(5, "(A80)", {character_item(item.data(), item.size())},
                               error_branch);
              }),
              2);
    EXPECT_EQ(diagnostics(), std::string(probe_line) + " (unit = 5, file = 'stdin')\n" +
                                 std::string(error_mark) + "End of file\n");
    EXPECT_EQ(item, std::string(80, '#'));
  }
}

TEST_F(InputFields, LastLineWithoutLineEndThenEndOfFile) {
  restart("1.5,LAST");
  double real = 0.0;
  std::string text(4, '#');
  EXPECT_EQ(
      read_statement(5, "(F8.4,A4)", {real_item(real), character_item(text.data(), text.size())}),
      transfer_outcome::ok);
  EXPECT_EQ(real, 1.5);
  EXPECT_EQ(text, "LAST");
  std::int32_t untouched = 5;
  EXPECT_EQ(run_end_status([&] { read_statement(5, "(I8)", {integer_item(untouched)}, true); }), 2);
  EXPECT_EQ(untouched, 5);
  EXPECT_NE(diagnostics().find("End of file\n"), std::string::npos);
}

TEST_F(InputFields, EndOfFileOnALaterRecordOfTheStatement) {
  // After a slash nothing of the new record has been taken.
  restart("AB\n");
  std::string first(2, '#'), second(2, '#');
  EXPECT_EQ(run_end_status([&] {
              read_statement(5, "(A2/A2)",
                             {character_item(first.data(), 2), character_item(second.data(), 2)});
            }),
            2);
  EXPECT_EQ(first, "AB");
  EXPECT_EQ(second, "##");
  EXPECT_NE(diagnostics().find("End of file\n"), std::string::npos);
}

// ---- Bad values ----

TEST_F(InputFields, BadValueTakesTheErrorBranchAndSkipsTheRecord) {
  restart("       1   X       3\n  1.5   1..5\n       4       5       6\n");
  std::vector<std::int32_t> integers(3, -7);
  EXPECT_EQ(
      read_statement(
          5, "(3I8)",
          {integer_item(integers[0]), integer_item(integers[1]), integer_item(integers[2])}, true),
      transfer_outcome::error);
  // The item before the bad one has its value; the bad one and the rest
  // keep their old values.
  EXPECT_EQ(integers, (std::vector<std::int32_t>{1, -7, -7}));

  std::vector<double> reals(2, -7.0);
  EXPECT_EQ(read_statement(5, "(2F6.2)", {real_item(reals[0]), real_item(reals[1])}, true),
            transfer_outcome::error);
  EXPECT_EQ(reals, (std::vector<double>{1.5, -7.0}));

  EXPECT_EQ(
      read_statement(
          5, "(3I8)",
          {integer_item(integers[0]), integer_item(integers[1]), integer_item(integers[2])}, true),
      transfer_outcome::ok);
  EXPECT_EQ(integers, (std::vector<std::int32_t>{4, 5, 6}));
}

// A 4-byte item gets the float nearest to the field's digits (the tie
// 1 + 2^-24 and a little more is 1 + 2^-23), or keeps its value.
TEST_F(InputFields, FourByteRealItems) {
  restart("1.0000000596046447753906251  1..5\n");
  std::vector<float> reals(2, -7.0f);
  EXPECT_EQ(read_statement(5, "(F27.0,F6.2)", {real_item(reals[0]), real_item(reals[1])}, true),
            transfer_outcome::error);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(reals[0]), 0x3F800001u);
  EXPECT_EQ(reals[1], -7.0f);
}

TEST_F(InputFields, BadValueWithoutErrorBranchEndsTheRun) {
  restart("  1X\n");
  std::int32_t item = -7;
  EXPECT_EQ(run_end_status([&] { read_statement(5, "(I4)", {integer_item(item)}); }), 2);
  EXPECT_EQ(diagnostics(), std::string(probe_line) + " (unit = 5, file = 'stdin')\n" +
                               std::string(error_mark) + "Bad value during integer read\n");
  EXPECT_EQ(item, -7);
}

TEST_F(InputFields, FormatErrorsOfReadStatements) {
  struct failing_read {
    std::string_view format;
    std::string message;
    int caret;
  };
  const failing_read cases[] = {
      {"('N=',I2)", "Constant string in input format", 1},
      {"(1X,F8.2)", "Expected REAL for item 1 in formatted transfer, got INTEGER", 4},
  };
  for (const failing_read& c : cases) {
    SCOPED_TRACE(std::string(c.format));
    restart(" 12\n");
    std::int32_t item = -7;
    EXPECT_EQ(read_statement(5, c.format, {integer_item(item)}, true), transfer_outcome::error);
    EXPECT_EQ(item, -7);
    EXPECT_EQ(run_end_status([&] { read_statement(5, c.format, {integer_item(item)}); }), 2);
    EXPECT_EQ(diagnostics(), std::string(probe_line) + " (unit = 5, file = 'stdin')\n" +
                                 std::string(error_mark) + c.message + "\n" +
                                 std::string(c.format) + "\n" +
                                 std::string(static_cast<std::size_t>(c.caret), ' ') + "^\n");
  }
}

// ---- Long records ----

// Records up to the longest the engine reads, 2^20 characters (the bound
// the manual gives), are read and passed over; one character more ends the
// run with a diagnostic that names the record, at the skip to the record's
// end as in a field that runs on, and whatever the statement's error
// branch: a line that never ends must not be followed for ever.
TEST_F(InputFields, RecordsUpToTheLongestAreReadAndLongerOnesEndTheRun) {
  const std::size_t longest = 1u << 20;
  restart("FIRST\n" + std::string(longest, 'X') + "\nNEXT\n");
  EXPECT_EQ(read_texts("(A5)", {"FIRST"}), std::vector<std::string>{"FIRST"});
  EXPECT_EQ(read_texts("(A80)", {std::string(80, 'X')}),
            std::vector<std::string>{std::string(80, 'X')});
  EXPECT_EQ(read_texts("(A4)", {"NEXT"}), std::vector<std::string>{"NEXT"});

  const std::string too_long = std::string(probe_line) + " (unit = 5, file = 'stdin')\n" +
                               std::string(error_mark) + "Input line 2 is longer than 1048576 " +
                               "characters, the longest line read\n";
  for (bool error_branch : {false, true}) {
    SCOPED_TRACE(error_branch ? "with error branch" : "without error branch");
    restart("FIRST\n" + std::string(longest + 1, '0') + "\nNEXT\n");
    EXPECT_EQ(read_texts("(A5)", {"FIRST"}), std::vector<std::string>{"FIRST"});
    std::int32_t item = -7;
    EXPECT_EQ(
        run_end_status([&] { read_statement(5, "(I8)", {integer_item(item)}, error_branch); }), 2);
    EXPECT_EQ(diagnostics(), too_long);
  }
  restart("FIRST\n" + std::string(longest + 1, 'X'));
  EXPECT_EQ(read_texts("(A5)", {"FIRST"}), std::vector<std::string>{"FIRST"});
  std::string wide(2 * longest, '#');
  EXPECT_EQ(run_end_status([&] {
              read_statement(5, "(A2097152)", {character_item(wide.data(), wide.size())});
            }),
            2);
  EXPECT_EQ(diagnostics(), too_long);
  EXPECT_EQ(wide, std::string(2 * longest, '#'));
}

}  // namespace
}  // namespace zav::testing
