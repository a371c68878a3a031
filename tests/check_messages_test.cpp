// The checker's findings in either language: places filled in order, and
// Spanish on the command line.
#include <gtest/gtest.h>

#include <string>

#include "check/messages.h"
#include "support/program_run.h"

namespace zav::testing {
namespace {

using check::message;

TEST(CheckMessages, PlacesAreFilledInOrder) {
  EXPECT_EQ(check::say_in(language::english, message::misread_field, {"PD", "0.0400", "400.0000"}),
            "PD as 0.0400 instead of 400.0000");
  EXPECT_EQ(check::say_in(language::spanish, message::misread_field, {"PD", "0.0400", "400.0000"}),
            "PD como 0.0400 en lugar de 400.0000");
}

// The program's own words stay as it writes them; the prefix keeps its
// form, with "aviso:" for "warning:".
TEST(CheckMessages, SpanishFindingsOnTheCommandLine) {
  scratch_dir work;
  write_file(work / "MAL.ZAV", "CASO\nTITULO\n       2       1      10  0.0001   4O0.0\nPLANTAS\n");
  run_result checked =
      run_program(work.path(), "",
                  run_options{.arguments = {"--lang", "es", "MAL"}, .program = checker_program()});
  EXPECT_EQ(checked.status, 1);
  EXPECT_EQ(checked.console,
            "MAL.ZAV:3:1: aviso: el programa no puede convertir esta línea y se detiene con "
            "\"*** ERROR EN LOS DATOS GENERALES ***\"\n");
  run_result wrong =
      run_program(work.path(), "",
                  run_options{.arguments = {"--lang", "fr", "MAL"}, .program = checker_program()});
  EXPECT_EQ(wrong.status, 2);
}

}  // namespace
}  // namespace zav::testing
