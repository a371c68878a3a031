// The bundled example cases, run as an operator would: the complete report
// byte for byte, and the figures that the worked examples of the dispatch
// give by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace zav::testing {
namespace {

namespace fs = std::filesystem;

const fs::path examples = fs::path(ZAV_TEST_DATA) / ".." / "examples";

struct example_run {
  run_result run;
  std::string report;
};

example_run run_example(const std::string& name) {
  scratch_dir work;
  fs::copy_file(examples / (name + ".ZAV"), work / (name + ".ZAV"));
  example_run result;
  result.run = run_program(work.path(), name + "\n\n");
  result.report = read_file(work / (name + ".SAL"));
  return result;
}

bool has_line(const std::string& report, const std::string& line) {
  return report.find("\r\n" + line + "\r\n") != std::string::npos;
}

TEST(examples, reports_match_expected_byte_for_byte) {
  for (const char* name : {"EJEMPLO", "LIMITE", "SINRED", "OCHO"}) {
    example_run result = run_example(name);
    EXPECT_EQ(result.run.status, 0) << name;
    EXPECT_EQ(result.report, read_file(examples / "expected" / (std::string(name) + ".SAL")))
        << name;
  }
}

struct expected_lines {
  const char* example;
  std::vector<std::string> lines;
};

// Figures of the worked examples: PD = 400 MW converges in one lossless
// pass at the 4-byte LAMBDA 9.520000457763672; the first loss-aware
// iteration solves to 150.249377 and 167.702810 MW with losses 6.9800673
// and balance 89.02788; LAMBDA(7) = 10.115669 meets TOLE. PD = 580 MW puts
// plant 1 at its upper limit and gives LAMBDA = 0.012·330 + 7. The same
// dispatch without network costs 1664.4005 and 1734.6004 $/h.
const expected_lines worked_examples[] = {
    {"EJEMPLO",
     {"LAMBDA DEL SISTEMA SIN PERDIDAS =  0.00480000 * PD  +   7.60000 [$/MW*h]",
      "LAMBDA DEL SISTEMA SIN PERDIDAS ........ =   9.5200005 [$/MW*h]",
      "POTENCIA GENERADA TOTAL ................ =  400.000095 [  MW  ]",
      "POTENCIA DE SALIDA PLANTA # 1 .......... = 190.0000572 [  MW  ]",
      "POTENCIA DE SALIDA PLANTA # 2 .......... = 210.0000381 [  MW  ]",
      " PG( 1 ) ................ = 150.249377", " PG( 2 ) ................ = 167.702810",
      " PERDIDAS EN LA RED ..... =   .698007E+01", " SUMA POTENCIAS GENERADAS = 317.952187",
      " BALANCE DE POTENCIAS ... =  0.890279E+02", " ITERACION .............. =   7",
      " LAMBDA DEL SISTEMA ..... =  10.115669",
      "  *** FIN DEL CALCULO ITERATIVO, CON CONVERGENCIA ***"}},
    {"LIMITE",
     {"       *** MAQUINA  1 CON LIMITE SUPERIOR VIOLADO ***",
      "LAMBDA DEL SISTEMA SIN PERDIDAS =  0.01200000 * PD  +   7.00000 [$/MW*h]",
      "LAMBDA DEL SISTEMA SIN PERDIDAS ........ =  10.9600000 [$/MW*h]",
      "POTENCIA GENERADA TOTAL ................ =  580.000003 [  MW  ]",
      "POTENCIA DE SALIDA PLANTA # 1 .......... = 250.0000000 [  MW  ]",
      "POTENCIA DE SALIDA PLANTA # 2 .......... = 330.0000032 [  MW  ]"}},
    {"SINRED",
     {" *** CASO SIN RED, FIN DE LA EJECUCION ***",
      "COSTO PLANTA # 1 ............ =  1664.4005 [ $/h ]",
      "COSTO PLANTA # 2 ............ =  1734.6004 [ $/h ]",
      "COSTO VARIABLE TOTAL ........ =  3399.0009 [ $/h ]",
      "COSTO VARIABLE MEDIO ........ =     8.4975 [ $/MW*h ]",
      "COSTO PLANTA # 1 ............ =  2164.4005 [ $/h ]",
      "COSTO PLANTA # 2 ............ =  2134.6004 [ $/h ]",
      "COSTO TOTAL ................. =  4299.0009 [ $/h ]",
      "COSTO TOTAL MEDIO ........... =    10.7475 [ $/MW*h ]"}},
};

TEST(examples, worked_figures_appear_in_the_reports) {
  for (const expected_lines& example : worked_examples) {
    example_run result = run_example(example.example);
    for (const std::string& line : example.lines) {
      EXPECT_TRUE(has_line(result.report, line)) << example.example << ": «" << line << "»";
    }
  }
}

TEST(examples, the_last_iteration_balance_is_within_tole) {
  std::string report = run_example("EJEMPLO").report;
  std::size_t last = report.rfind(" BALANCE DE POTENCIAS ... =  ");
  ASSERT_NE(last, std::string::npos);
  double balance = std::stod(report.substr(last + 29, 12));
  EXPECT_LE(std::abs(balance), 0.0001);
  EXPECT_EQ(report.find(" ITERACION .............. =   8"), std::string::npos);
}

}  // namespace
}  // namespace zav::testing
