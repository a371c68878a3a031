// The walk of a format on output: the records a statement hands to the
// console, byte for byte with their CR LF, and the failures of the walk.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dispatch/report/banner.h"
#include "support/engine_fixture.h"

namespace zav::testing {
namespace {

// An output item of any of the program's types.
using value = std::variant<std::int32_t, double, float, std::string>;

output_item as_item(const value& v) {
  if (const auto* i = std::get_if<std::int32_t>(&v)) return integer_item(*i);
  if (const auto* d = std::get_if<double>(&v)) return real_item(*d);
  if (const auto* f = std::get_if<float>(&v)) return real_item(*f);
  return character_item(std::get<std::string>(v));
}

class OutputWalk : public engine_fixture {
 protected:
  // One write statement on unit 6; gives its outcome.
  transfer_outcome write_values(std::string_view format, const std::vector<value>& items,
                                bool error_branch = false) {
    transfer_statement transfer =
        start_transfer(6, transfer_direction::write, format, error_branch, probe_location);
    for (const value& item : items) transfer_item(transfer, as_item(item));
    return finish_transfer(transfer);
  }
};

std::string blanks(std::size_t count) { return std::string(count, ' '); }
const std::string crlf = "\r\n";

// ---- Records ----

struct written_case {
  std::string_view format;
  std::vector<value> items;
  std::string records;
};

std::vector<written_case> written_cases() {
  return {
      // The examples of the program's own lines.
      {"( 'COSTO PLANTA #',I2,' ',12('.'),' = ',F10.4,' [ $/h ]')",
       {3, 1234.5},
       "COSTO PLANTA # 3 ............ =  1234.5000 [ $/h ]" + crlf},
      {"( ' B(',I2,',',I2,') = ',F12.8,' [',A6,']')",
       {1, 2, 0.00012345, std::string("  PU  ")},
       " B( 1, 2) =   0.00012345 [  PU  ]" + crlf},
      {"( 7X,'*** MAQUINA',I3,' CON LIMITE INFERIOR VIOLADO ***')",
       {4},
       blanks(7) + "*** MAQUINA  4 CON LIMITE INFERIOR VIOLADO ***" + crlf},
      {"( /' ITERACION ',14('.'),' =',I4                            /' LAMBDA DEL SISTEMA ..... "
       "=',F11.6)",
       {12, 7.5f},
       crlf + " ITERACION .............. =  12" + crlf + " LAMBDA DEL SISTEMA ..... =   7.500000" +
           crlf},
      // A statement without items writes its whole format.
      {"( /16X'*** PRESIONE CUALQUIER TECLA PARA PROSEGUIR ***')",
       {},
       crlf + blanks(16) + "*** PRESIONE CUALQUIER TECLA PARA PROSEGUIR ***" + crlf},
      // Leading slashes give empty records; the statement's own record end
      // follows the final "/".
      {"( //,'*** DESPACHO ECONOMICO CONSIDERANDO LAS'              ' PERDIDAS EN LA RED ***'/)",
       {},
       crlf + crlf + "*** DESPACHO ECONOMICO CONSIDERANDO LAS PERDIDAS EN LA RED ***" + crlf +
           crlf},
      // A: the first w characters, or w - L blanks and the whole item.
      {"(A2)", {std::string("ABCD")}, "AB" + crlf},
      {"(A6)", {std::string("ABCD")}, "  ABCD" + crlf},
      {"('[',A,']')", {std::string("AB  ")}, "[AB  ]" + crlf},
      {"(' VEA: ',A34)",
       {std::string("CASO1.SAL") + blanks(25)},
       " VEA: CASO1.SAL" + blanks(25) + crlf},
      // Blanks of X only when something follows them in the record.
      {"('A',3X/'B',5X)", {}, "A" + crlf + "B" + crlf},
      {"(4X/2X)", {}, crlf + crlf},
      {"(2X,3X,'A',1X,I2)", {7}, blanks(5) + "A  7" + crlf},
      // A group of literals only, written as a whole: every literal of
      // every round, a doubled delimiter once, after the skip owed before it.
      {"(I1,2X,2('A''B','-'))", {7}, "7  A'B-A'B-" + crlf},
      // Items running out: the walk stops in front of the first descriptor
      // without an item, so neither the skip before it nor the text after it
      // is written.
      {"('A=',I2,' B=',I2,' C')", {1}, "A= 1 B=" + crlf},
      {"(I2,3X,I2,'END')", {1}, " 1" + crlf},
      {"('HEAD',I2)", {}, "HEAD" + crlf},
      // More items than descriptors: the format reverts on a new record.
      {"(I2)", {1, 2}, " 1" + crlf + " 2" + crlf},
      {"(I2,2(I3))", {1, 2, 3, 4, 5, 6, 7}, " 1  2  3" + crlf + "  4  5" + crlf + "  6  7" + crlf},
      // The text after the restarted group belongs to every round.
      {"('<',I2,2(I3),'>')", {1, 2, 3, 4, 5}, "< 1  2  3>" + crlf + "  4  5>" + crlf},
      // Without a group the whole format starts again.
      {"('N',I2,3X)", {1, 2}, "N 1" + crlf + "N 2" + crlf},
      // Skips owing more positions than a count holds, dropped at the end.
      {"(2147483647X2147483647X)", {}, crlf},
      // An empty literal repeated as often as a count allows writes nothing,
      // at once.
      {"('A',2147483647(''),'B')", {}, "AB" + crlf},
      // An F field wider than the 40 significant digits it shows: the
      // exact value 100000000000000000620008645040778319495168 rounded to
      // 40 digits, then zeros.
      {"(F43.0)", {1e41}, "100000000000000000620008645040778319495200." + crlf},
  };
}

TEST_F(OutputWalk, WritesTheRecordsOfTheFormat) {
  for (const written_case& c : written_cases()) {
    SCOPED_TRACE("format «" + std::string(c.format) + "»");
    EXPECT_EQ(write_values(c.format, c.items), transfer_outcome::ok);
    EXPECT_EQ(console_output(), c.records);
  }
}

TEST_F(OutputWalk, CachedFormatStartsFromItsBeginningEachTime) {
  // The second statement takes the parsed format from the unit's cache,
  // with the counters the first one left behind.
  const std::vector<value> items = {1, 2, 3, 4, 5};
  const std::string records = " 1  2  3" + crlf + "  4  5" + crlf;
  EXPECT_EQ(write_values("(I2,2(I3))", items), transfer_outcome::ok);
  EXPECT_EQ(console_output(), records);
  EXPECT_EQ(write_values("(I2,2(I3))", {9}), transfer_outcome::ok);
  EXPECT_EQ(console_output(), " 9" + crlf);
  EXPECT_EQ(write_values("(I2,2(I3))", items), transfer_outcome::ok);
  EXPECT_EQ(console_output(), records);
}

// A format text without its runs of blanks between elements. One blank
// stays between two adjacent literals, which would otherwise read as one
// literal holding an apostrophe.
std::string without_blank_runs(std::string_view format) {
  std::string compact;
  bool in_literal = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '\'') in_literal = !in_literal;
    if (c != ' ' || in_literal) {
      compact += c;
      continue;
    }
    const std::size_t next = format.find_first_not_of(' ', i);
    if (!compact.empty() && compact.back() == '\'' && next != std::string_view::npos &&
        format[next] == '\'') {
      compact += ' ';
    }
  }
  return compact;
}

TEST_F(OutputWalk, BlankRunsBetweenElementsCarryNoMeaning) {
  write_banner(6);
  const std::string records = console_output();
  const std::string_view banner = banner_format.format->text;
  const std::string compact = without_blank_runs(banner);
  ASSERT_LT(compact.size(), banner.size() / 2);
  EXPECT_EQ(write_values(compact, {}), transfer_outcome::ok);
  EXPECT_EQ(console_output(), records) << compact;
}

TEST_F(OutputWalk, DollarLeavesTheRecordOpenForTheNextStatement) {
  EXPECT_EQ(write_values("(/14X' INTRODUZCA NOMBRE ARCHIVO FUENTE  [.ZAV]: '$)", {}),
            transfer_outcome::ok);
  // On the console before the statement has returned, without a record end.
  EXPECT_EQ(console_output(), crlf + blanks(15) + "INTRODUZCA NOMBRE ARCHIVO FUENTE  [.ZAV]: ");
  EXPECT_EQ(write_values("('CASO1',I2)", {7}), transfer_outcome::ok);
  EXPECT_EQ(console_output(), "CASO1 7" + crlf);
}

TEST_F(OutputWalk, ListDirectedCharacterItems) {
  struct list_case {
    std::vector<std::string> items;
    std::string record;
  };
  const list_case cases[] = {
      {{" *** SIN CONVERGENCIA ***"}, "  *** SIN CONVERGENCIA ***" + crlf},
      {{" "}, "  " + crlf},
      {{"SUPERA LOS  30 CARACTERES ADMITIDOS"}, " SUPERA LOS  30 CARACTERES ADMITIDOS" + crlf},
      // A character item directly after another.
      {{"AB ", "CD"}, " AB CD" + crlf},
  };
  for (const list_case& c : cases) {
    SCOPED_TRACE("record «" + c.record + "»");
    transfer_statement transfer =
        start_transfer(6, transfer_direction::write, std::nullopt, false, probe_location);
    for (const std::string& item : c.items) transfer_item(transfer, character_item(item));
    EXPECT_EQ(finish_transfer(transfer), transfer_outcome::ok);
    EXPECT_EQ(console_output(), c.record);
  }
}

// ---- Failures of the walk ----

struct failing_case {
  std::string_view format;
  std::vector<value> items;
  std::string message;
  int caret;  // -1: where the caret goes is not part of the case
};

std::vector<failing_case> failing_cases() {
  return {
      {"(' X=',I2,' Y=',I3)",
       {1, 2.5},
       "Expected INTEGER for item 2 in formatted transfer, got REAL",
       16},
      {"(F8.2)",
       {std::int32_t{3}},
       "Expected REAL for item 1 in formatted transfer, got INTEGER",
       1},
      {"('A',E12.4)",
       {std::string("X")},
       "Expected REAL for item 1 in formatted transfer, got CHARACTER",
       5},
      // The third item meets I2 again, after reversion.
      {"(I2, F8.2)",
       {1, 2.5f, 2.5},
       "Expected INTEGER for item 3 in formatted transfer, got REAL",
       1},
      {"(E10.0)", {1.5}, "Precision not greater than zero in format specifier 'E' or 'D'", 1},
      // An item and no descriptor at all.
      {"('TEXT')", {1}, "Insufficient data descriptors in format after reversion", -1},
      // Reversion restarts at a group without a descriptor in it.
      {"(I2,('X'))", {1, 2}, "Insufficient data descriptors in format after reversion", -1},
      // Reversion finds nothing to restart with.
      {"(I2,())", {1}, "Exhausted data descriptors in format", -1},
  };
}

TEST_F(OutputWalk, FailuresEndTheRunWithAFormatError) {
  for (const failing_case& c : failing_cases()) {
    SCOPED_TRACE("format «" + std::string(c.format) + "»");
    EXPECT_EQ(run_end_status([&] { write_values(c.format, c.items); }), 2);
    std::string report = std::string(probe_line) + " (unit = 6, file = 'stdout')\n" +
                         std::string(error_mark) + c.message + "\n" + std::string(c.format) + "\n";
    if (c.caret >= 0) report += blanks(static_cast<std::size_t>(c.caret)) + "^\n";
    std::string written = diagnostics();
    EXPECT_EQ(written.substr(0, report.size()), report);
    restart("");
  }
}

TEST_F(OutputWalk, FailureWithErrorBranchWritesNothingOfItsRecord) {
  EXPECT_EQ(write_values("('A=',I2,'B=',I2)", {1.5, 3}, true), transfer_outcome::error);
  // The records this statement ended before its third item stay written.
  EXPECT_EQ(write_values("(/'C=',I2,'D=',F4.1)", {1, 2.5, 7.5}, true), transfer_outcome::error);
  EXPECT_EQ(write_values("('OK')", {}), transfer_outcome::ok);
  EXPECT_EQ(console_output(), crlf + "C= 1D= 2.5" + crlf + crlf + "OK" + crlf);
}

}  // namespace
}  // namespace zav::testing
