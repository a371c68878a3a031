// zav's own texts in either language, chosen by --lang, else by the locale;
// the report stays the program's own, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace zav::testing {
namespace {

namespace fs = std::filesystem;

const fs::path examples = fs::path(ZAV_TEST_DATA) / ".." / "examples";

// The summary lines of a case that ends normally, a data error and a case
// beyond a plant's limit, in each language (the figures are those of the
// English lines: a translation changes no number).
constexpr char english_lines[] =
    "LIMITE.ZAV: normal end, LAMBDA 11.393314, report LIMITE.SAL; plant 1 above its "
    "PGMAX 250 by 73.921059 MW (limits are applied only without losses)\n"
    "MALO.ZAV: general data error at line 3\n"
    "NOHAY.ZAV: the case file cannot be opened\n";
constexpr char spanish_lines[] =
    "LIMITE.ZAV: fin normal, LAMBDA 11.393314, informe LIMITE.SAL; planta 1 por encima de su "
    "PGMAX 250 en 73.921059 MW (los límites se aplican solo sin pérdidas)\n"
    "MALO.ZAV: error en los datos generales en la línea 3\n"
    "NOHAY.ZAV: el archivo del caso no se puede abrir\n";

struct language_case {
  std::vector<std::string> options;
  std::string locale;
  const char* lines;
};

TEST(CommandLineLanguage, SummaryLinesInTheChosenLanguageAndTheReportAsExpected) {
  const language_case cases[] = {
      {{"--lang", "es"}, "", spanish_lines},
      {{"--lang=es"}, "en_US.UTF-8", spanish_lines},
      {{}, "es_ES.UTF-8", spanish_lines},
      {{"--lang", "en"}, "es_ES.UTF-8", english_lines},
      {{}, "", english_lines},
  };
  for (const language_case& each : cases) {
    if (program_runs_in_sandbox() && !each.locale.empty()) continue;  // no locale reaches it
    SCOPED_TRACE((each.options.empty() ? "" : each.options.back()) + " " + each.locale);
    scratch_dir work;
    fs::copy_file(examples / "LIMITE.ZAV", work / "LIMITE.ZAV");
    write_file(work / "MALO.ZAV", "T\nT\n     2xx\n");
    std::vector<std::string> arguments = each.options;
    arguments.insert(arguments.end(), {"LIMITE", "MALO", "NOHAY"});
    run_result run =
        run_program(work.path(), "", run_options{.arguments = arguments, .locale = each.locale});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.console, each.lines);
    EXPECT_EQ(read_file(work / "LIMITE.SAL"), read_file(examples / "expected" / "LIMITE.SAL"));
  }
}

TEST(CommandLineLanguage, HelpUsageAndErrorsInSpanish) {
  scratch_dir work;
  run_result help =
      run_program(work.path(), "", run_options{.arguments = {"--lang", "es", "--help"}});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.console.starts_with("zav " ZAV_VERSION ": despacho económico")) << help.console;
  EXPECT_NE(help.console.find("\nuso: zav\n"), std::string::npos) << help.console;
  EXPECT_NE(help.console.find("  --lang es|en "), std::string::npos) << help.console;

  run_result wrong =
      run_program(work.path(), "", run_options{.arguments = {"--lang", "es", "--bogus", "CASO"}});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_TRUE(wrong.errors.starts_with("zav: opción desconocida: --bogus\nuso: zav\n"))
      << wrong.errors;

  run_result unknown =
      run_program(work.path(), "", run_options{.arguments = {"--lang", "fr", "CASO"}});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_TRUE(unknown.errors.starts_with("zav: --lang takes es or en, not 'fr'\nusage: zav\n"))
      << unknown.errors;
  EXPECT_TRUE(fs::is_empty(work.path()));
}

}  // namespace
}  // namespace zav::testing
