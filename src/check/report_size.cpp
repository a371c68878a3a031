#include "check/report_size.h"

namespace zav::check {

namespace {

constexpr std::int64_t line_end = 2;  // CR LF

// Each record's width: its literals and the widths of its fields.
constexpr std::int64_t empty_record = 0;
constexpr std::int64_t iteration_number = 11 + 14 + 2 + 4;  // " ITERACION ", 14 dots, " =", I4
constexpr std::int64_t lambda_line = 27 + 11;               // " LAMBDA DEL SISTEMA ..... =", F11.6
constexpr std::int64_t plant_line =
    4 + 2 + 3 + 16 + 2 + 11;                       // " PG(", I2, " ) ", 16 dots, " =", F11.6
constexpr std::int64_t losses_line = 30 + 11;      // " PERDIDAS EN LA RED ..... =   ", E11.6
constexpr std::int64_t generation_line = 27 + 11;  // " SUMA POTENCIAS GENERADAS =", F11.6
constexpr std::int64_t balance_line = 29 + 12;     // " BALANCE DE POTENCIAS ... =  ", E12.6
constexpr std::int64_t correction_line =
    14 + 11 + 4 + 12;  // " DELTA LAMBDA ", 11 dots, " =  ", E12.6

constexpr std::int64_t fixed_records = 7;

}  // namespace

std::int64_t iteration_report_bytes(int N) {
  std::int64_t fixed = empty_record + iteration_number + lambda_line + losses_line +
                       generation_line + balance_line + correction_line;
  return fixed + fixed_records * line_end + N * (plant_line + line_end);
}

}  // namespace zav::check
