// How a run ends inside one process: after a fatal failure the engine does
// nothing more until it starts again, and the status says how the run
// ended; a unit may report the end of its file instead of ending the run;
// and the engine gives an account of every input field it takes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "io/engine.h"
#include "runtime/fatal.h"
#include "support/engine_fixture.h"

namespace zav::testing {
namespace {

using RunEnding = engine_fixture;

TEST_F(RunEnding, AfterAFatalFailureEveryStatementDoesNothing) {
  std::int32_t value = 0;
  // An integer field holding a letter, without an error branch, ends the run.
  restart("1X\n34\n");
  EXPECT_EQ(read_statement(5, "(I2)", {integer_item(value)}), transfer_outcome::fatal);
  EXPECT_TRUE(engine_run_ended());
  std::string first = diagnostics();
  EXPECT_NE(first.find("Bad value during integer read"), std::string::npos);
  EXPECT_EQ(last_fatal_diagnostic(), first);

  // The next record is not read, nothing is written, no file is opened,
  // and no second diagnostic follows.
  value = -1;
  EXPECT_EQ(read_statement(5, "(I2)", {integer_item(value)}, true), transfer_outcome::fatal);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(write_statement(6, "('AFTER')"), transfer_outcome::fatal);
  EXPECT_EQ(new_unit(1, "run-ending-probe.txt", open_status::unknown, open_claim::shared, true,
                     probe_location),
            transfer_outcome::fatal);
  EXPECT_EQ(console_output(), "");
  EXPECT_EQ(diagnostics(), "");
  EXPECT_EQ(engine_shutdown(), fatal_exit_status);

  // A new start is a new run.
  restart("");
  EXPECT_FALSE(engine_run_ended());
  EXPECT_EQ(write_statement(6, "('AGAIN')"), transfer_outcome::ok);
  EXPECT_EQ(console_output(), "AGAIN\r\n");
}

TEST_F(RunEnding, AUnitThatReportsTheEndOfItsFileHandsItBack) {
  for (bool error_branch : {false, true}) {
    SCOPED_TRACE(error_branch ? "with error branch" : "without error branch");
    restart("LAST\n");
    report_end_of_file(5);
    std::string text(4, '#');
    EXPECT_EQ(read_statement(5, "(A4)", {character_item(text.data(), text.size())}),
              transfer_outcome::ok);
    EXPECT_EQ(read_statement(5, "(A4)", {character_item(text.data(), text.size())}, error_branch),
              transfer_outcome::end);
    EXPECT_FALSE(engine_run_ended());
    EXPECT_EQ(diagnostics(), "");
    EXPECT_EQ(text, "LAST");
  }
}

// Keeps every field the engine accounts for.
struct field_log : input_observer {
  struct field {
    int record, first_column, width;
    std::string characters;
    field_cut cut;
    bool operator==(const field&) const = default;
  };
  void on_field(const field_account& account) override {
    fields.push_back({account.record, account.first_column, account.width,
                      std::string(account.characters), account.cut});
  }
  std::vector<field> fields;
};

void PrintTo(const field_log::field& f, std::ostream* out) {
  *out << "{record " << f.record << ", column " << f.first_column << ", width " << f.width << ", \""
       << f.characters << "\", cut " << static_cast<int>(f.cut) << "}";
}

TEST_F(RunEnding, TheEngineAccountsForEveryFieldItTakes) {
  using f = field_log::field;
  struct account_case {
    const char* input;
    const char* format;
    const char* items;  // I integer, F real, A two characters, W four characters
    std::vector<f> expected;
  };
  // Columns counted by hand on each input line.
  const account_case cases[] = {
      // Full widths, then a field that the record end cuts short.
      {"   1  2.5\n",
       "(I4,F6.2,I4)",
       "IFI",
       {{1, 1, 4, "   1", field_cut::none},
        {1, 5, 6, "  2.5", field_cut::record_end},
        {1, 10, 4, "", field_cut::record_end}}},
      // A comma ends a numeric field and is passed over.
      {"50,00  7\n",
       "(F6.2,I4)",
       "FI",
       {{1, 1, 6, "50", field_cut::comma}, {1, 4, 4, "00  ", field_cut::none}}},
      // A skip moves the column; a slash starts the second record.
      {"AB  CD\nEFGH\n",
       "(A2,2X,A2/A4)",
       "AAW",
       {{1, 1, 2, "AB", field_cut::none},
        {1, 5, 2, "CD", field_cut::none},
        {2, 1, 4, "EFGH", field_cut::none}}},
  };
  for (const account_case& c : cases) {
    SCOPED_TRACE(c.input);
    restart(c.input);
    field_log log;
    set_input_observer(5, &log);
    std::int32_t integers[3] = {};
    double reals[3] = {};
    char texts[3][4] = {};
    std::vector<input_item> items;
    for (std::size_t i = 0; c.items[i] != '\0'; ++i) {
      switch (c.items[i]) {
        case 'I':
          items.push_back(integer_item(integers[i]));
          break;
        case 'F':
          items.push_back(real_item(reals[i]));
          break;
        default:
          items.push_back(character_item(texts[i], c.items[i] == 'A' ? 2 : 4));
      }
    }
    transfer_statement transfer =
        start_transfer(5, transfer_direction::read, c.format, false, probe_location);
    for (const input_item& item : items) transfer_item(transfer, item);
    EXPECT_EQ(finish_transfer(transfer), transfer_outcome::ok);
    EXPECT_EQ(log.fields, c.expected);
  }
}

}  // namespace
}  // namespace zav::testing
