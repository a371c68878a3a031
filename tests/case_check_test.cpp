// zav-check: each kind of warning on a small variation of the two-plant
// case of the reference runs, silence on clean cases, and the command line.
#include "check/case_check.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "check/field_layout.h"
#include "check/report_size.h"
#include "support/program_run.h"

namespace zav::testing {
namespace {

namespace fs = std::filesystem;

const fs::path test_data = ZAV_TEST_DATA;

// The two-plant case in MW with losses: PGMIN 50 and 50, PGMAX 250 and
// 350, PD 400.
const std::vector<std::string> clean_case = {
    "CASO DE PRUEBA",
    "DOS LINEAS DE TITULO",
    "       2       1      10  0.0001   400.0",
    "DATOS DE LAS PLANTAS",
    "   1 50.00250.00  0.0040  8.0000500.0000",
    "   2 50.00350.00  0.0060  7.0000400.0000",
    "COEFICIENTES DE PERDIDAS B(I,J)",
    "  0.000100  0.000010",
    "  0.000010  0.000150",
};

struct expected_warning {
  int line;
  int column;
  std::string fragment;  // a part of the warning's text
};

struct check_case {
  const char* name;
  std::map<int, std::string> replaced_lines;  // line number -> its new text
  std::vector<expected_warning> expected;
  int dropped_last_lines = 0;
};

void PrintTo(const check_case& c, std::ostream* os) { *os << c.name; }

std::string case_text(const check_case& c) {
  std::vector<std::string> lines = clean_case;
  for (const auto& [number, text] : c.replaced_lines) {
    if (number > static_cast<int>(lines.size())) lines.resize(static_cast<std::size_t>(number));
    lines[static_cast<std::size_t>(number - 1)] = text;
  }
  lines.resize(lines.size() - static_cast<std::size_t>(c.dropped_last_lines));
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

check::warning_list check_text(const std::string& text) {
  scratch_dir work;
  write_file(work / "CASO.ZAV", text);
  std::string failure;
  std::optional<check::warning_list> warnings = check::check_case_file(work / "CASO.ZAV", failure);
  EXPECT_TRUE(warnings.has_value()) << failure;
  return warnings.value_or(check::warning_list{});
}

std::string listing(const check::warning_list& warnings) {
  std::string text;
  for (const check::warning& w : warnings) {
    text += std::to_string(w.line) + ":" + std::to_string(w.column) + ": " + w.text + "\n";
  }
  return text;
}

class CaseCheckWarnings : public ::testing::TestWithParam<check_case> {};

TEST_P(CaseCheckWarnings, NamesEachMistakeAtItsLineAndColumn) {
  const check_case& c = GetParam();
  check::warning_list warnings = check_text(case_text(c));
  ASSERT_EQ(warnings.size(), c.expected.size()) << listing(warnings);
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    EXPECT_EQ(warnings[i].line, c.expected[i].line) << listing(warnings);
    EXPECT_EQ(warnings[i].column, c.expected[i].column) << listing(warnings);
    EXPECT_NE(warnings[i].text.find(c.expected[i].fragment), std::string::npos)
        << "expected «" << c.expected[i].fragment << "» in: " << warnings[i].text;
  }
}

const char* const general_error = "stops with \"*** ERROR EN LOS DATOS GENERALES ***\"";
const char* const plant_error = "stops with \"*** ERROR EN LOS DATOS DE MAQUINAS ***\"";
const char* const loss_error = "stops with \"* ERROR EN LOS DATOS DE LOS COEFICIENTES \"B\" *\"";

// Expected values by hand: a real field without a point takes its last d
// digits as decimals (400 in F8.4 is 0.0400, 50 in F6.2 is 0.50); blanks
// inside a number are ignored; sums of PGMIN and PGMAX are 100 and 600.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, CaseCheckWarnings,
    ::testing::Values(
        check_case{"Clean", {}, {}},
        check_case{"DemandWithoutPoint",
                   {{3, "       2       1      10  0.0001     400"}},
                   {{3, 33, "PD = 0.0400 is below the sum of PGMIN, 100.0000"},
                    {3, 38, "`     400` in PD has no decimal point and reads as 0.0400"}}},
        // Commas end the fields early: PD starts in column 15.
        check_case{"CommaFormDemandWithoutPoint",
                   {{3, "2,1,10,0.0001,400"}},
                   {{3, 15, "`400` in PD has no decimal point and reads as 0.0400"},
                    {3, 15, "PD = 0.0400 is below the sum of PGMIN, 100.0000"}}},
        check_case{"LimitWithoutPoint",
                   {{5, "   1    50 250.0  0.0040  8.0000500.0000"}},
                   {{5, 9, "`    50` in PGMIN has no decimal point and reads as 0.50"}}},
        check_case{"LowerLimitAboveUpper",
                   {{5, "   1300.00250.00  0.0040  8.0000500.0000"}},
                   {{5, 5, "PGMIN = 300.00 is above PGMAX = 250.00"}}},
        check_case{"NegativeLimit",
                   {{5, "   1-50.00250.00  0.0040  8.0000500.0000"}},
                   {{5, 5, "PGMIN = -50.00 is negative"}}},
        check_case{"CostCoefficientAZero",
                   {{6, "   2 50.00350.00  0.0000  7.0000400.0000"}},
                   {{6, 17, "A = 0.0000 is not above zero"}}},
        check_case{
            "TabBetweenFields",
            {{3, "       2\t      1      10  0.0001   400.0"}},
            {{3, 1, general_error},
             {3, 9,
              "a tab in column 9, inside IUNIT (columns 9 to 16): the program counts a tab as one "
              "column, not as the blanks an editor shows, and cannot convert the field; in its "
              "columns the line is `       2       1      10  0.0001   400.0`"}}},
        check_case{"ByteOrderMark",
                   {{1, "\xEF\xBB\xBF"
                        "EJEMPLO: DOS PLANTAS, DATOS EN MW"}},
                   {{1, 1, "the file starts with a byte-order mark"}}},
        check_case{"CarriageReturnWithoutLineFeed",
                   {{1, std::string(81, 'T') + "\rT"}},
                   {{1, 82, "a carriage return without a line feed after it"}}},
        check_case{"TextPastTheColumnsRead",
                   {{6, "   2 50.00350.00  0.0060  7.0000400.0000  NOTA"}},
                   {{6, 43, "`NOTA` is past column 40"}}},
        check_case{
            "NumberRunsIntoTheNextField",
            {{5, "   1 50.001000.00 0.0040  8.0000500.0000"}},
            {{5, 11,
              "`1000.00` runs from PGMAX (columns 11 to 16) into A (columns 17 to 24): "
              "the program reads PGMAX as 1000.00 and A as 0.0040"},
             {5, 17,
              "`0 0.0040` in A has blanks inside: the program ignores them and reads 0.0040"}}},
        check_case{
            "BlanksInsideANumber",
            {{5, "   1 5 .00250.00  0.0040  8.0000500.0000"}},
            {{5, 6,
              "`5 .00` in PGMIN has blanks inside: the program ignores them and reads 5.00"}}},
        check_case{"NoPlants",
                   {{3, "       0       1      10  0.0001   400.0"}},
                   {{3, 1, "N = 0 is outside 1 to 8"},
                    {6, 1, "the program reads 5 lines for a case with N = 0"}}},
        check_case{"NinePlants",
                   {{3, "       9       1      10  0.0001   400.0"}},
                   {{3, 1, "N = 9 is outside 1 to 8"}, {3, 1, general_error}}},
        check_case{"PlantGivenTwice",
                   {{6, "   1 50.00350.00  0.0060  7.0000400.0000"}},
                   {{6, 1, "plant 1 is given twice (first on line 5)"}, {6, 1, plant_error}}},
        check_case{"PlantNumberOutsideTheCase",
                   {{6, "   3 50.00350.00  0.0060  7.0000400.0000"}},
                   {{6, 1, "plant number 3 is outside 1 to N = 2"}, {6, 1, plant_error}}},
        check_case{"DemandAboveWhatThePlantsGive",
                   {{3, "       2       1      10  0.0001   700.0"}},
                   {{3, 33, "PD = 700.0000 is above the sum of PGMAX, 600.0000"}}},
        check_case{"LossesOnlyBelowTheDiagonal",
                   {{8, "  0.000100"}},
                   {{9, 1, "given only below the diagonal: B(2,1) = 0.000010 but B(1,2) is 0"}}},
        check_case{"NegativeDiagonalLossCoefficient",
                   {{9, "  0.000010 -0.000150"}},
                   {{9, 11, "B(2,2) = -0.000150 is negative"}}},
        check_case{"LossCoefficientNotUsed",
                   {{8, "  0.000100  0.000010  0.000200"}},
                   {{8, 21, "`0.000200` in B(1,3) (columns 21 to 30) is read but not used"}}},
        check_case{"ToleranceZero",
                   {{3, "       2       1      10  0.0000   400.0"}},
                   {{3, 25, "TOLE = 0.0000 is not above zero"}}},
        check_case{"ToleranceNotANumber",
                   {{3, "       2       1      10     NaN   400.0"}},
                   {{3, 25, "TOLE is not a number"}}},
        check_case{"IterationLimitZero",
                   {{3, "       2       1       0  0.0001   400.0"}},
                   {{3, 17, "MAXITE = 0: the lossless dispatch makes no pass"}}},
        check_case{"UnitSystemUnknown",
                   {{3, "       2       2      10  0.0001   400.0"}},
                   {{3, 9, "IUNIT = 2 is neither 0 (per unit) nor 1 (MW)"}}},
        check_case{"GeneralDataCannotBeConverted",
                   {{3, "       2       1      10  0.0001   4O0.0"}},
                   {{3, 1, general_error}}},
        check_case{
            "LossLineCannotBeConverted", {{9, "  0.000010  0.0001X0"}}, {{9, 1, loss_error}}},
        check_case{"FileEndsEarly",
                   {},
                   {{9, 1,
                     "the file ends here, before the program has read the whole case: it "
                     "stops with the diagnostic \"End of file\" and exit status 2"}},
                   1}),
    [](const auto& info) { return std::string(info.param.name); });

// A comma typed for the decimal point ends the field there: the digits
// before it are read with the point the field implies (« 50» in F6.2 is
// 0.50, «   400» in F8.4 is 0.0400, «  0» in F10.6 is 0), and the fields
// after it are taken from the characters after the comma. One finding, at
// the first such comma, stands for everything that follows from it.
INSTANTIATE_TEST_SUITE_P(
    DecimalComma, CaseCheckWarnings,
    ::testing::Values(
        check_case{"PlantLimit",
                   {{5, "   1 50,00250.00  0.0040  8.0000500.0000"}},
                   {{5, 8,
                     "a comma ends a number here; the program reads 0.50 and starts the next "
                     "field after the comma: type a point"}}},
        check_case{"EveryRealOfAPlantLine",
                   {{6, "   2 50,00350,00  0,0060  7,0000400,0000"}},
                   {{6, 8,
                     "the program reads 0.50 and starts the next field after the comma: "
                     "type a point (the line has 5 such commas)"}}},
        check_case{"Demand",
                   {{3, "       2       1      10  0.0001   400,0"}},
                   {{3, 39, "the program reads 0.0400 and starts the next field"}}},
        check_case{"LossCoefficient",
                   {{8, "  0,000100  0.000010"}},
                   {{8, 4, "the program reads 0.000000 and starts the next field"}}},
        // Commas between values are the program's own free form.
        check_case{"CommasBetweenValues", {{5, "1,50.0,250.0,0.004,8.0,500.0"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Typing mistakes named by their cause. Hand readings: «  250» in F6.2
// without its point is 2.50, «    400» in F8.4 is 0.0400; a tab is one
// column, so «2<tab>1<tab>...» puts every value in N's field; a semicolon
// ends no field; «123456.7890» in PD's eight columns is «123456.7».
INSTANTIATE_TEST_SUITE_P(
    TypingCauses, CaseCheckWarnings,
    ::testing::Values(
        check_case{"CommaInTheLastColumnOfALimit",
                   {{5, "   1 50.00  250,  0.0040  8.0000500.0000"}},
                   {{5, 16,
                     "a comma after the digits of PGMAX ends the number there; the program "
                     "reads 2.50: a decimal comma? type a point"}}},
        check_case{"CommaInTheLastColumnOfTheDemand",
                   {{3, "       2       1      10  0.0001    400,"}},
                   {{3, 40,
                     "a comma after the digits of PD ends the number there; the program "
                     "reads 0.0400"}}},
        // «   400» taken up to the comma, a blank after it.
        check_case{"CommaAfterTheDigitsOfTheDemand",
                   {{3, "       2       1      10  0.0001   400, "}},
                   {{3, 39,
                     "a comma after the digits of PD ends the number there; the program "
                     "reads 0.0400: a decimal comma? type a point"}}},
        check_case{
            "TabSeparatedGeneralData",
            {{3, "2\t1\t10\t0.0001\t400"}},
            {{3, 1,
              "the values on this line are separated by tabs (pasted from a spreadsheet?), "
              "but the program counts a tab as one column and reads each value from its "
              "own columns (N in columns 1 to 8, IUNIT in columns 9 to 16, MAXITE in "
              "columns 17 to 24, TOLE in columns 25 to 32, PD in columns 33 to 40), or up "
              "to a comma that separates it from the next: type it as `       2       1      10  0.0001    400.`"},
             {3, 1, general_error}}},
        check_case{
            "TabSeparatedPlantLine",
            {{6, "2\t50\t350\t0.006\t7\t400"}},
            {{6, 1, "type it as `   2   50.  350.   0.006      7.    400.`"}, {6, 1, plant_error}}},
        check_case{
            "SemicolonsAndDecimalCommasFromASpreadsheet",
            {{3, "2;1;10;0,0001;400"}},
            {{3, 1,
              "separated by semicolons (pasted from a spreadsheet?), but the program reads "
              "each value from its own columns (N in columns 1 to 8, IUNIT in columns 9 to "
              "16, MAXITE in columns 17 to 24, TOLE in columns 25 to 32, PD in columns 33 "
              "to 40), or up to a comma that separates it from the next: type it as `       2       1      10  0.0001    400.`"},
             {3, 1, general_error}}},
        check_case{"ValueWiderThanItsFieldInCommaForm",
                   {{3, "2,1,10,0.0001,123456.7890"}},
                   {{3, 15,
                     "`123456.7890` is wider than PD, whose 8 columns hold at most `9999999.`: "
                     "the program reads only the first 8 characters, 123456.7000"},
                    {3, 15, "PD = 123456.7000 is above the sum of PGMAX, 600.0000"}}},
        check_case{"LimitWiderThanItsField",
                   {{5, "1 50 1250.125 .004 8 500"}},
                   {{5, 1, plant_error},
                    {5, 6,
                     "`1250.125` is wider than PGMAX, whose 6 columns hold at most `99999.`: the "
                     "program reads only the first 6 characters, 1250.1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Values no run can compute with, at their field's first column: the engine reads NAN and
// INF as such; 1.0E308 squared is beyond the largest 8-byte real, about
// 1.8E308. The dispatch of such a case is not judged.
INSTANTIATE_TEST_SUITE_P(
    UnsolvableValues, CaseCheckWarnings,
    ::testing::Values(
        check_case{"DemandNotANumber",
                   {{3, "       2       1      10  0.0001     NAN"}},
                   {{3, 33,
                     "PD = NaN is not a number: no dispatch can be computed with it, and the "
                     "results are not numbers"}}},
        check_case{"LossCoefficientNotANumber",
                   {{8, "       NAN  0.000010"}},
                   {{8, 1, "B(1,1) = NaN is not a number"}}},
        check_case{"LossCoefficientInfinite",
                   {{8, "       INF  0.000010"}},
                   {{8, 1, "B(1,1) = Infinity is infinite"}}},
        check_case{"LossCoefficientWhoseSquareOverflows",
                   {{8, "   1.0E308  0.000010"}},
                   {{8, 1,
                     "B(1,1) = 1e+308 is so large that the dispatch's products overflow the "
                     "8-byte reals"}}},
        check_case{"CostCoefficientInfinite",
                   {{5, "   1 50.00250.00     INF  8.0000500.0000"}},
                   {{5, 17, "A = Infinity is infinite"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A line typed in its columns but starting late or early. Hand reading of
// the shifted plant line «    1 50.00250.00...»: the plant number field
// is blank (0), PGMIN is «1 50.0» (150.0), the other fields lose only a
// leading zero. A shift that changes no value read is left alone.
INSTANTIATE_TEST_SUITE_P(
    ShiftedLine, CaseCheckWarnings,
    ::testing::Values(
        check_case{"PlantLineOneColumnRight",
                   {{5, "    1 50.00250.00  0.0040  8.0000500.0000"}},
                   {{5, 1,
                     "this line is shifted 1 column to the right: every value ends 1 column "
                     "after the last column of its field, so the program reads the plant number "
                     "as 0 instead of 1, PGMIN as 150.00 instead of 50.00; delete 1 blank at the "
                     "start of the line"}}},
        // PGMIN «50.003», PGMAX «50.00 », B « 7.00004», C «00.0000».
        check_case{"PlantLineOneColumnLeft",
                   {{6, "  2 50.00350.00  0.0060  7.0000400.0000"}},
                   {{6, 1,
                     "shifted 1 column to the left: every value ends 1 column before the last "
                     "column of its field, so the program reads PGMIN as 50.003 instead of 50, "
                     "PGMAX as 50.00 instead of 350.00 and 2 more; add 1 blank at the start"}}},
        // N blank (0), IUNIT 2, MAXITE 1, TOLE «10  0.00», PD «01   400».
        check_case{"GeneralDataTwoColumnsRight",
                   {{3, "         2       1      10  0.0001   400.0"}},
                   {{3, 1,
                     "shifted 2 columns to the right: every value ends 2 columns after the last "
                     "column of its field, so the program reads N as 0 instead of 2 (a case "
                     "without plants), IUNIT as 2 instead of 1 and 3 more; delete 2 blanks"}}},
        // Four blanks typed before the line, as a Markdown code block has
        // them: N blank (0), IUNIT «   2    » (2), MAXITE 1, TOLE «  10  0.»
        // (100), PD «0001   4» (0.0014).
        check_case{"GeneralDataIndentedByFourBlanks",
                   {{3, "           2       1      10  0.0001   400.0"}},
                   {{3, 1,
                     "this line is indented by 4 blanks: every value ends 4 columns after the "
                     "last column of its field, so the program reads N as 0 instead of 2 (a case "
                     "without plants), IUNIT as 2 instead of 1 and 3 more; delete the 4 blanks at "
                     "the start of the line"}}},
        // Five more blanks before a plant line: K blank (0), PGMIN
        // «    1 » (1 without its point, 0.01), PGMAX «50.002», A
        // «50.00  0», B «.0040  8», C «.0000500»: every field misread.
        check_case{"PlantLineIndentedByFiveBlanks",
                   {{5, "        1 50.00250.00  0.0040  8.0000500.0000"}},
                   {{5, 1,
                     "this line is indented by 5 blanks: every value ends 5 columns after the "
                     "last column of its field, so the program reads the plant number as 0 "
                     "instead of 1, PGMIN as 0.01 instead of 50.00 and 4 more; delete the 5 "
                     "blanks"}}},
        // B(2,1) «    0.0000», B(2,2) «10  0.0001».
        check_case{"LossLineTwoColumnsRight",
                   {{9, "    0.000010  0.000150"}},
                   {{9, 1,
                     "shifted 2 columns to the right: every value ends 2 columns after the last "
                     "column of its field, so the program reads B(2,1) as 0.000000 instead of "
                     "0.000010, B(2,2) as 100.000100 instead of 0.000150"}}},
        check_case{"LossLineOneColumnLeftReadsTheSame", {{9, " 0.000010  0.000150"}}, {}},
        // Only a trailing zero moves into the next field.
        check_case{"LossLineOneColumnRightReadsTheSame", {{8, "   0.000100  0.000010"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// N against the plant lines of a file laid out for two plants.
INSTANTIATE_TEST_SUITE_P(
    PlantCount, CaseCheckWarnings,
    ::testing::Values(
        check_case{"OneMoreThanTheFileGives",
                   {{3, "       3       1      10  0.0001   400.0"}},
                   {{3, 1,
                     "N = 3, but the file gives 2 plant lines (lines 5 to 6) and 2 lines of loss "
                     "coefficients: the program takes line 7, the title of the loss "
                     "coefficients, for plant 3; give N = 2"},
                    {7, 1, plant_error}}},
        check_case{"OneLessThanTheFileGives",
                   {{3, "       1       1      10  0.0001   400.0"}},
                   {{3, 1,
                     "N = 1, but the file gives 2 plant lines (lines 5 to 6) and 2 lines of loss "
                     "coefficients: the program reads line 6, the line of a plant, as the title "
                     "of the loss coefficients; give N = 2"},
                    {7, 1, loss_error}}},
        // The loss coefficients are given for two plants: a plant line is
        // missing, or one too many.
        check_case{"PlantLineMissing",
                   {{6, "COEFICIENTES DE PERDIDAS B(I,J)"},
                    {7, "  0.000100  0.000010"},
                    {8, "  0.000010  0.000150"}},
                   {{3, 1,
                     "N = 2, but the file gives 1 plant line (line 5): the program takes line 6, "
                     "the title of the loss coefficients, for plant 2; add the missing plant "
                     "line"},
                    {6, 1, plant_error}},
                   1},
        check_case{"PlantLineOneTooMany",
                   {{7, "   2 50.00350.00  0.0060  7.0000400.0000"},
                    {8, "COEFICIENTES DE PERDIDAS B(I,J)"},
                    {9, "  0.000100  0.000010"},
                    {10, "  0.000010  0.000150"}},
                   {{3, 1,
                     "N = 2, but the file gives 3 plant lines (lines 5 to 7): the program reads "
                     "line 7, the line of a plant, as the title of the loss coefficients; remove "
                     "the extra plant line"},
                    {8, 1, loss_error}}},
        // A plant line the program cannot convert is not a missing one.
        check_case{"PlantLineWithALetter",
                   {{6, "   2 5O.00350.00  0.0060  7.0000400.0000"}},
                   {{6, 1, plant_error}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Values typed one after the other with blanks between them: the line in
// columns, with the point each real field needs.
INSTANTIATE_TEST_SUITE_P(
    BlankSeparated, CaseCheckWarnings,
    ::testing::Values(
        check_case{"GeneralData",
                   {{3, "2 1 10 .0001 400"}},
                   {{3, 1,
                     "the values on this line are separated by blanks, but the program reads "
                     "each value from its own columns (N in columns 1 to 8, IUNIT in columns 9 "
                     "to 16, MAXITE in columns 17 to 24, TOLE in columns 25 to 32, PD in columns "
                     "33 to 40), or up to a comma that separates it from the next: type it as "
                     "`       2       1      10   .0001    400.`"},
                    {3, 1, general_error}}},
        // The plant number field «1 50» reads 150.
        check_case{
            "PlantLine",
            {{5, "1 50 250 .004 8 500"}},
            {{5, 1, "type it as `   1   50.  250.    .004      8.    500.`"}, {5, 1, plant_error}}},
        check_case{
            "PlantLineWithPoints",
            {{6, "2  50.0  350.0  0.006  7.0  400.0"}},
            {{6, 1, "type it as `   2  50.0 350.0   0.006     7.0   400.0`"}, {6, 1, plant_error}}},
        check_case{"LossLine",
                   {{8, "0.0001 0.00001"}},
                   {{8, 1, "(each value in its own 10 columns)"}, {8, 1, loss_error}}},
        // PD needs ten columns: its field takes the first eight, 400.1234,
        // in columns or up to a comma alike.
        check_case{"ValueWiderThanItsField",
                   {{3, "2 1 10 0.0001 400.123456"}},
                   {{3, 1, general_error},
                    {3, 15,
                     "`400.123456` is wider than PD, whose 8 columns hold at most `9999999.`: the "
                     "program reads only the first 8 characters, 400.1234"}}},
        // Trailing zeros cut off read the same: the columns take the rest.
        check_case{"ValueWiderOnlyByZeros",
                   {{3, "2 1 10 0.0001 400.000000"}},
                   {{3, 1, "type it as `       2       1      10  0.0001400.0000`"},
                    {3, 1, general_error}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Hand-typing mistakes, one per row, each with the words that name its
// cause: every one is named by its cause, not only by its symptoms.
TEST(CaseCheckTypingMistakes, EachIsNamedByItsCause) {
  struct mistake {
    int line;
    const char* typed;
    const char* cause;
  };
  const mistake mistakes[] = {
      {5, "   1 50,00250.00  0.0040  8.0000500.0000", "a comma ends a number"},
      {6, "   2 50,00350,00  0,0060  7,0000400,0000", "a comma ends a number"},
      {3, "       2       1      10  0.0001   400,0", "a comma ends a number"},
      {3, "       2       1      10  0,0001   400.0", "a comma ends a number"},
      {8, "  0,000100  0.000010", "a comma ends a number"},
      {5, "   1 50.00  250,  0.0040  8.0000500.0000", "a comma after the digits of PGMAX"},
      {3, "       2       1      10  0.0001    400,", "a comma after the digits of PD"},
      {6, "   2 50.00350.00  0.0060  7.0000    400,", "a comma after the digits of C"},
      {3, "       2       1      10  0.0001   400, ", "a comma after the digits of PD"},
      {3, "       2       1      10  0.0001     400", "has no decimal point"},
      {5, "   1    50250.00  0.0040  8.0000500.0000", "has no decimal point"},
      {6, "   2 50.00350.00  0.0060  7.0000     400", "has no decimal point"},
      {8, "       100  0.000010", "has no decimal point"},
      {5, "    1 50.00250.00  0.0040  8.0000500.0000", "shifted 1 column to the right"},
      {6, "  2 50.00350.00  0.0060  7.0000400.0000", "shifted 1 column to the left"},
      {3, "         2       1      10  0.0001   400.0", "shifted 2 columns to the right"},
      {9, "    0.000010  0.000150", "shifted 2 columns to the right"},
      {3, "2 1 10 .0001 400", "separated by blanks"},
      {5, "1 50 250 .004 8 500", "separated by blanks"},
      {6, "2  50.0  350.0  0.006  7.0  400.0", "separated by blanks"},
      {8, "0.0001 0.00001", "separated by blanks"},
      {3, "2\t1\t10\t0.0001\t400", "separated by tabs"},
      {6, "2\t50\t350\t0.006\t7\t400", "separated by tabs"},
      {8, "0.0001\t0.00001", "separated by tabs"},
      {3, "2\t1\t10\t0,0001\t400", "separated by tabs"},
      {3, "2;1;10;0,0001;400", "separated by semicolons"},
      {5, "1;50;250;0,004;8;500", "separated by semicolons"},
      {3, "       2\t      1      10  0.0001   400.0", "a tab in column 9"},
      {5, "   1\t50.00250.00  0.0040  8.0000500.0000", "a tab in column 5"},
      {3, "2 1 10 0.0001 123456.7890", "is wider than PD"},
      {3, "2,1,10,0.0001,123456.7890", "is wider than PD"},
      {5, "1 50 1250.125 .004 8 500", "is wider than PGMAX"},
      {3, "       3       1      10  0.0001   400.0", "N = 3, but the file gives 2 plant lines"},
      {3, "       1       1      10  0.0001   400.0", "N = 1, but the file gives 2 plant lines"},
      {6, "   1 50.00350.00  0.0060  7.0000400.0000", "plant 1 is given twice"},
      {3, "       2       1      10  0.0001   4O0.0", "cannot convert this line"},
      {9, "  0.000010  0.0001l0", "cannot convert this line"},
      {5, "   1 5 .00250.00  0.0040  8.0000500.0000", "has blanks inside"},
      {5, "   1 50.001000.00 0.0040  8.0000500.0000", "runs from PGMAX"},
      {6, "   2 50.00350.00  0.0060  7.0000400.0000  NOTA", "is past column 40"},
      {8, "  0.000100", "given only below the diagonal"},
      {5, "   1250.00 50.00  0.0040  8.0000500.0000", "is above PGMAX"},
      {5, "   1 50.00250.00 -0.0040  8.0000500.0000", "A = -0.0040 is not above zero"},
  };
  int named = 0;
  for (const mistake& m : mistakes) {
    check_case variant{"", {{m.line, m.typed}}, {}};
    std::string said = listing(check_text(case_text(variant)));
    bool found = said.find(m.cause) != std::string::npos;
    named += found ? 1 : 0;
    EXPECT_TRUE(found) << m.typed << "\n" << said;
  }
  std::printf("%d of %zu typing mistakes named by their cause\n", named, std::size(mistakes));
}

// The report of a loss-aware iteration that does not converge: MAXITE − 1
// iterations of 244 + 40·N bytes (324 for the two plants). 308642 × 324 is
// the first product above 100 MB.
struct size_case {
  const char* name;
  const char* maxite;
  bool warned;
};

void PrintTo(const size_case& c, std::ostream* os) { *os << c.name; }

class CaseCheckReportSize : public ::testing::TestWithParam<size_case> {};

TEST_P(CaseCheckReportSize, WarnsAboveOneHundredMegabytes) {
  const size_case& c = GetParam();
  check_case variant{
      c.name, {{3, std::string("       2       1") + c.maxite + "  0.0001   400.0"}}, {}};
  check::warning_list warnings = check_text(case_text(variant));
  if (!c.warned) {
    EXPECT_TRUE(warnings.empty()) << listing(warnings);
    return;
  }
  ASSERT_EQ(warnings.size(), 1u) << listing(warnings);
  EXPECT_EQ(warnings[0].line, 3);
  EXPECT_EQ(warnings[0].column, 17);
  EXPECT_NE(warnings[0].text.find("iterations of 324 bytes each"), std::string::npos)
      << warnings[0].text;
}

INSTANTIATE_TEST_SUITE_P(IterationLimits, CaseCheckReportSize,
                         ::testing::Values(size_case{"JustBelow", "  308642", false},
                                           size_case{"JustAbove", "  308643", true},
                                           size_case{"LargestThatFits", "99999999", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CaseCheckReportSize, HundredMillionIterationsRunIntoTheTolerance) {
  // Nine digits do not fit MAXITE's eight columns: the ninth starts TOLE.
  check_case typed{"", {{3, "       2       1100000000  0.0001   400.0"}}, {}};
  check::warning_list warnings = check_text(case_text(typed));
  ASSERT_GE(warnings.size(), 2u) << listing(warnings);
  EXPECT_NE(warnings[0].text.find("`100000000` runs from MAXITE (columns 17 to 24) into TOLE"),
            std::string::npos)
      << listing(warnings);
  // 9999999 × 324 bytes = 3.24 GB.
  EXPECT_NE(warnings[1].text.find("MAXITE = 10000000: "), std::string::npos) << listing(warnings);
  EXPECT_NE(warnings[1].text.find("about 3.2 GB"), std::string::npos) << listing(warnings);

  // A comma right after the full eight digits would leave TOLE empty.
  check_case separated{"", {{3, "2,1,99999999 0.0001,400.0"}}, {}};
  warnings = check_text(case_text(separated));
  ASSERT_EQ(warnings.size(), 1u) << listing(warnings);
  // 99999998 × 324 bytes = 32.4 GB.
  EXPECT_NE(warnings[0].text.find("about 32.4 GB"), std::string::npos) << warnings[0].text;
}

// The size of one iteration as the program writes it: the distance between
// consecutive iteration blocks of the bundled reports.
TEST(CaseCheckReportSize, IterationBlockMatchesTheProgramsReports) {
  for (auto [name, N] : {std::pair{"EJEMPLO", 2}, std::pair{"OCHO", 8}}) {
    std::string report =
        read_file(test_data / ".." / "examples" / "expected" / (std::string(name) + ".SAL"));
    const std::string marker = "\r\n\r\n ITERACION ";
    std::size_t first = report.find(marker);
    std::size_t second = report.find(marker, first + 1);
    ASSERT_NE(second, std::string::npos) << name;
    EXPECT_EQ(static_cast<std::int64_t>(second - first), check::iteration_report_bytes(N)) << name;
  }
}

TEST(CaseCheckClean, BundledExamplesAndTheTwoPlantReferenceCaseGiveNoWarning) {
  std::vector<fs::path> cases = {test_data / "conformance" / "ex-losses-400" / "input" /
                                 "EJEMPLO.ZAV"};
  // LIMITE.ZAV is the example of a dispatch beyond a limit (below).
  for (const char* name : {"EJEMPLO", "OCHO", "SINRED"}) {
    cases.push_back(test_data / ".." / "examples" / (std::string(name) + ".ZAV"));
  }
  for (const fs::path& file : cases) {
    std::string failure;
    std::optional<check::warning_list> warnings = check::check_case_file(file, failure);
    ASSERT_TRUE(warnings.has_value()) << file << ": " << failure;
    EXPECT_TRUE(warnings->empty()) << file << "\n" << listing(*warnings);
  }
}

// The loss-aware dispatch applies no limits. Expected values from the
// reference runs' reports: LIMITE.ZAV is the case of ex-limit-580, whose
// final PG(1) is 323.9210593 MW and losses .240809E+02 MW against PGMAX
// 250 and 350; random-case007 ends with plant 2 at -0.4825988 PU (PGMIN
// 0.41), random-case033 with plant 3 at 183.6538395 MW (PGMAX 155).
struct dispatch_case_file {
  const char* name;
  fs::path file;
  std::vector<expected_warning> expected;
};

void PrintTo(const dispatch_case_file& c, std::ostream* os) { *os << c.name; }

class CaseCheckDispatch : public ::testing::TestWithParam<dispatch_case_file> {};

TEST_P(CaseCheckDispatch, WarnsWhereTheDispatchWithLossesLeavesTheLimits) {
  const dispatch_case_file& c = GetParam();
  std::string failure;
  std::optional<check::warning_list> all = check::check_case_file(c.file, failure);
  ASSERT_TRUE(all.has_value()) << failure;
  check::warning_list warnings;
  for (const check::warning& w : *all) {
    if (w.text.find("the dispatch") != std::string::npos) warnings.push_back(w);
  }
  ASSERT_EQ(warnings.size(), c.expected.size()) << listing(*all);
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    EXPECT_EQ(warnings[i].line, c.expected[i].line) << listing(warnings);
    EXPECT_EQ(warnings[i].column, c.expected[i].column) << listing(warnings);
    EXPECT_NE(warnings[i].text.find(c.expected[i].fragment), std::string::npos)
        << "expected «" << c.expected[i].fragment << "» in: " << warnings[i].text;
  }
}

fs::path reference_case(const char* run, const char* file) {
  return test_data / "conformance" / run / "input" / file;
}

INSTANTIATE_TEST_SUITE_P(
    ReferenceRuns, CaseCheckDispatch,
    ::testing::Values(
        dispatch_case_file{"LimiteAbovePGMAX",
                           test_data / ".." / "examples" / "LIMITE.ZAV",
                           {{3, 33,
                             "PD = 580.0000 and the losses the dispatch computes, 24.0809 MW, "
                             "make 604.0809 MW, above the sum of PGMAX, 600.0000"},
                            {5, 11,
                             "the dispatch with losses puts plant 1 at 323.9211 MW, above its "
                             "PGMAX 250.00: the program applies generation limits only without "
                             "losses"}}},
        dispatch_case_file{"BelowPGMIN",
                           reference_case("random-case007", "P7B.ZAV"),
                           {{6, 5, "puts plant 2 at -0.4826 PU, below its PGMIN 0.41"}}},
        dispatch_case_file{"AbovePGMAXOfAThirdPlant",
                           reference_case("random-case033", "PRUEBA.ZAV"),
                           {{7, 11, "puts plant 3 at 183.6538 MW, above its PGMAX 155.00"}}},
        dispatch_case_file{"WithinTheLimits", reference_case("ex-losses-400", "EJEMPLO.ZAV"), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// TOLE finer than a 4-byte LAMBDA reaches. The lossless case of PD 400 at
// TOLE 0.00005: every pass gives LAMBDA 9.520000457763672 and the residual
// 400.0000954 - 400 = 0.0000954, so the smallest balance is 0.0000954 and
// 0.000096 (rounded up) is met. For cases without a hand figure the
// finding is checked by what it promises: TOLE set to the value it gives
// converges, and the checker has nothing more to say.
struct tolerance_case {
  const char* name;
  std::map<int, std::string> replaced_lines;
  const char*
      expected;  // the start of the finding at 3:25, or "" for a case checked by its promise
};

void PrintTo(const tolerance_case& c, std::ostream* os) { *os << c.name; }

class CaseCheckTolerance : public ::testing::TestWithParam<tolerance_case> {};

TEST_P(CaseCheckTolerance, SaysWhichToleranceTheCaseReaches) {
  const tolerance_case& c = GetParam();
  check_case variant{c.name, c.replaced_lines, {}};
  check::warning_list warnings = check_text(case_text(variant));
  ASSERT_EQ(warnings.size(), 1u) << listing(warnings);
  EXPECT_EQ(warnings[0].line, 3);
  EXPECT_EQ(warnings[0].column, 25);
  EXPECT_EQ(warnings[0].text.rfind(c.expected, 0), 0u) << warnings[0].text;
  const std::string give = "give a TOLE of at least ";
  std::size_t at = warnings[0].text.find(give);
  ASSERT_NE(at, std::string::npos) << warnings[0].text;
  std::string reached = warnings[0].text.substr(at + give.size());
  ASSERT_LE(reached.size(), 8u) << reached;
  // The general data line with that TOLE in columns 25 to 32.
  std::string general = variant.replaced_lines[3];
  general.replace(24, 8, std::string(8 - reached.size(), ' ') + reached);
  variant.replaced_lines[3] = general;
  check::warning_list after = check_text(case_text(variant));
  EXPECT_TRUE(after.empty()) << general << "\n" << listing(after);
}

const std::map<int, std::string> plants_of_450 = {{5, "   1 50.00450.00  0.0040  8.0000500.0000"},
                                                  {6, "   2 50.00450.00  0.0060  7.0000400.0000"}};

std::map<int, std::string> with_general(std::map<int, std::string> lines, std::string general) {
  lines[3] = std::move(general);
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    FinerThanLambda, CaseCheckTolerance,
    ::testing::Values(
        tolerance_case{"WithoutLosses",
                       {{3, "       2       1      10 0.00005   400.0"}},
                       "TOLE = 0.00005 is finer than this case's LAMBDA can reach: LAMBDA is a "
                       "4-byte real, and the smallest balance the dispatch without losses reaches "
                       "is 0.0000954, so it does not converge; give a TOLE of at least 0.000096"},
        tolerance_case{"WithLossesAt700MW",
                       with_general(plants_of_450, "       2       1      10 0.00005   700.0"),
                       "TOLE = 0.00005 is finer than this case's LAMBDA can reach: LAMBDA is a "
                       "4-byte real, and the smallest |balance| the iteration with losses reaches "
                       "is "},
        tolerance_case{"WithLossesAt700MWFiner",
                       with_general(plants_of_450, "       2       1      10 0.00001   700.0"),
                       "TOLE = 0.00001 is finer than this case's LAMBDA can reach"}),
    [](const auto& info) { return std::string(info.param.name); });

// How a run ends when its report and console leave it unsaid. Hand
// figures, on the two-plant case (PGMIN 50 and 50, PGMAX 250 and 350, A
// 0.004 and 0.006, B 8 and 7):
// - with losses at PD 400, iteration 1 has the balance 89.02788 (22.26% of
//   PD), and the iteration meets TOLE 0.0001 at iteration 7, which it
//   makes with MAXITE 8 (at most MAXITE − 1 iterations);
// - without network at PD 580, pass 1 holds plant 1 at 250 with the
//   balance 48.00001 (8.28% of PD), and pass 2 converges;
// - B(1,1) = B(2,2) = 0.001 alone: each plant delivers PG − 0.001·PG²,
//   at most 250 MW (at PG = 500, where LAMBDA without bound takes it), so
//   no LAMBDA covers PD 600 and its losses;
// - three plants (50–200 MW, A 0.002, B 5; 100–300, 0.004, 9; 50–150,
//   0.003, 7) at PD 500 without network: pass 1 (LAMBDA 7.46) holds
//   plant 1 at 200 and plant 2 at 100, pass 2 (LAMBDA 8.2) plant 3 at 150,
//   and no plant is left free: the balance stays at 50. The optimum
//   (LAMBDA 10.2: plant 1 at 200, plant 2 free at 150, plant 3 at 150)
//   does not keep plant 2 at its PGMIN, so that is the reason given, and
//   no other.
const std::map<int, std::string> without_network = {{8, "  0.000000  0.000000"},
                                                    {9, "  0.000000  0.000000"}};

std::map<int, std::string> with_lines(std::map<int, std::string> lines,
                                      const std::map<int, std::string>& more) {
  for (const auto& [number, text] : more) lines[number] = text;
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    DispatchOutcome, CaseCheckWarnings,
    ::testing::Values(
        check_case{"ToleSoLargeTheIterationEndsFarFromBalance",
                   {{3, "       2       1      101.0E+300   400.0"}},
                   {{3, 25,
                     "TOLE = 1e+300 is so large that the iteration with losses meets it at "
                     "iteration 1 with a balance of 89.0279 MW, 22.3% of PD: the run ends "
                     "normally, but the generation does not cover PD and the losses; give a TOLE "
                     "below 4, 1% of PD"}}},
        check_case{"ToleSoLargeTheLosslessDispatchEndsFarFromBalance",
                   with_lines(without_network, {{3, "       2       1      101.0E+300   580.0"}}),
                   {{3, 25,
                     "TOLE = 1e+300 is so large that the dispatch without losses meets it at pass "
                     "1 with a balance of 48.0000 MW, 8.3% of PD: the run ends normally, but the "
                     "generation does not cover PD; give a TOLE below 5.8, 1% of PD"}}},
        check_case{"MaxiteOneStopsTheIteration",
                   {{3, "       2       1       1  0.0001   400.0"}},
                   {{3, 17,
                     "MAXITE = 1 is too small: the iteration with losses converges at iteration 7, "
                     "but the program makes at most MAXITE - 1 iterations (one when MAXITE is 1 "
                     "or 2) and the report ends with \"*** SIN CONVERGENCIA ***\"; give MAXITE = 8 "
                     "or more"}}},
        check_case{"MaxiteSevenIsOneShort",
                   {{3, "       2       1       7  0.0001   400.0"}},
                   {{3, 17,
                     "MAXITE = 7 is too small: the iteration with losses converges at "
                     "iteration 7"}}},
        check_case{"MaxiteOneStopsTheLosslessDispatch",
                   with_lines(without_network, {{3, "       2       1       1  0.0001   580.0"}}),
                   {{3, 17,
                     "MAXITE = 1 is too small: the dispatch without losses converges in 2 passes, "
                     "but the program makes at most MAXITE passes and the report ends with \"*** "
                     "SIN CONVERGENCIA EN EL CASO SIN PERDIDAS ***\"; give MAXITE = 2 or more"}}},
        check_case{"LossesTheyCannotCover",
                   {{3, "       2       1      10  0.0001   600.0"},
                    {8, "  0.001000  0.000000"},
                    {9, "  0.000000  0.001000"}},
                   {{3, 33,
                     "the generation less the losses it computes never exceeds 500.0000 MW, short "
                     "of PD = 600.0000: with these loss coefficients the plants cannot cover PD "
                     "and its losses, and the report ends with \"*** SIN CONVERGENCIA ***\""}}},
        check_case{"LosslessDispatchThatNeverConverges",
                   {{3, "       3       1      20  0.0010   500.0"},
                    {5, "   1 50.00200.00  0.0020  5.0000100.0000"},
                    {6, "   2100.00300.00  0.0040  9.0000100.0000"},
                    {7, "   3 50.00150.00  0.0030  7.0000100.0000"},
                    {8, "COEFICIENTES DE PERDIDAS B(I,J)"},
                    {9, "  0.000000  0.000000  0.000000"},
                    {10, "  0.000000  0.000000  0.000000"},
                    {11, "  0.000000  0.000000  0.000000"}},
                   {{6, 5,
                     "plant 2, held at its PGMIN 100 in pass 1, is never released, though the "
                     "optimum does not keep it there; --enforce-limits gives the optimum"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A MAXITE the checker gives is one with which the case converges: the
// finding goes, and no other comes.
TEST(CaseCheckIterationLimit, TheMaxiteGivenConverges) {
  for (const char* general :
       {"       2       1       1  0.0001   400.0", "       2       1       3  0.0001   400.0"}) {
    check::warning_list warnings = check_text(case_text(check_case{"", {{3, general}}, {}}));
    ASSERT_EQ(warnings.size(), 1u) << listing(warnings);
    const std::string give = "give MAXITE = ";
    std::size_t at = warnings[0].text.find(give);
    ASSERT_NE(at, std::string::npos) << warnings[0].text;
    std::string maxite = warnings[0].text.substr(at + give.size());
    maxite = maxite.substr(0, maxite.find(' '));
    std::string corrected = general;
    corrected.replace(16, 8, std::string(8 - maxite.size(), ' ') + maxite);
    check::warning_list after = check_text(case_text(check_case{"", {{3, corrected}}, {}}));
    EXPECT_TRUE(after.empty()) << corrected << "\n" << listing(after);
  }
}

// The message quoted for a data error is the one the program shows on the
// console for that case.
TEST(CaseCheckDataErrors, QuoteTheProgramsOwnMessage) {
  for (const char* name : {"err-general", "err-plant-2", "err-loss"}) {
    fs::path reference = test_data / "conformance" / name;
    std::string failure;
    std::optional<check::warning_list> warnings =
        check::check_case_file(reference / "input" / "EJEMPLO.ZAV", failure);
    ASSERT_TRUE(warnings.has_value() && !warnings->empty()) << name;
    const std::string& text = warnings->back().text;
    std::size_t open = text.find("stops with \"") + 12;
    std::string message = text.substr(open, text.rfind('"') - open);
    EXPECT_NE(read_file(reference / "expected" / "stdout").find(message), std::string::npos)
        << name << ": " << message;
  }
}

struct command_result {
  std::string output;
  int status = -1;
};

// Runs the checker in `dir` (a sandboxed checker sees that directory only).
command_result run_checker(const std::string& arguments, const fs::path& dir = fs::current_path()) {
  command_result result;
  std::string command = "cd '" + dir.string() + "' && " + shell_command_of(checker_program()) +
                        " " + arguments + " 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    result.output.append(buffer, got);
  }
  int status = pclose(pipe);
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

TEST(CaseCheckCommand, ExitStatusAndOutputForm) {
  scratch_dir work;
  write_file(work / "BIEN.ZAV", case_text(check_case{"", {}, {}}));
  write_file(work / "MAL.ZAV",
             case_text(check_case{"",
                                  {{3, "       2       1      10  0.0001     400"},
                                   {5, "   1300.00250.00  0.0040  8.0000500.0000"}},
                                  {}}));
  std::string clean = "BIEN.ZAV";
  std::string mistaken = "MAL.ZAV";

  command_result silent = run_checker(clean, work.path());
  EXPECT_EQ(silent.status, 0);
  EXPECT_EQ(silent.output, "");

  command_result warned = run_checker(clean + " " + mistaken, work.path());
  EXPECT_EQ(warned.status, 1);
  // Sums of PGMIN 350 (300 + 50); PD 400 without its point is 0.0400.
  EXPECT_EQ(warned.output,
            mistaken +
                ":3:33: warning: PD = 0.0400 is below the sum of PGMIN, 350.0000: the "
                "lossless dispatch cannot meet it\n" +
                mistaken +
                ":3:38: warning: `     400` in PD has no decimal point and reads as "
                "0.0400 (the last 4 digits become decimals); type the point\n" +
                mistaken +
                ":5:5: warning: PGMIN = 300.00 is above PGMAX = 250.00: the lossless "
                "dispatch pins the plant at both limits in turn\n");

  // A name without an extension is the base name of a case file.
  command_result by_base_name = run_checker("MAL", work.path());
  EXPECT_EQ(by_base_name.status, 1);
  EXPECT_EQ(by_base_name.output, warned.output);

  EXPECT_EQ(run_checker(mistaken + " MISSING.ZAV", work.path()).status, 2);
  EXPECT_EQ(run_checker("").status, 2);
  EXPECT_EQ(run_checker("--bogus").status, 2);
}

TEST(CaseCheckCommand, HelpAndVersion) {
  command_result help = run_checker("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.output.rfind("Usage: zav-check [--lang es|en] CASE...", 0), 0u) << help.output;
  command_result version = run_checker("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "zav-check " ZAV_VERSION "\n");
}

}  // namespace
}  // namespace zav::testing
