// Speed of the F and E output editors against snprintf with the same width
// and digits, over random doubles.
//
// Build and run:
//   g++ -std=c++20 -O2 -ffp-contract=off -Isrc bench/editing_bench.cpp
//       src/io/internal/edit/write_real.cpp src/io/internal/edit/decimal_digits.cpp -o
//       editing_bench
//   ./editing_bench [value count]
//
// Each descriptor edits the same values twice: through the engine's editor
// and through snprintf("%*.*f") or snprintf("%*.*e"), each into its own
// record of fixed-width fields. The report gives fields per second for both
// and their ratio. Then every engine field is checked against the field that
// the engine's rules build from snprintf's exact digits ("%.*f", "%.*e"):
// sign, leading zero, asterisks and exponent text. Random doubles are never
// exactly halfway at these places, so no halfway adjustment is needed; a
// mismatch would be counted and reported.
#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "io/internal/edit/write_number.h"

namespace {

struct descriptor {
  char kind;  // 'F' or 'E'
  int w;
  int d;
};

const descriptor kDescriptors[] = {{'F', 12, 6}, {'F', 11, 7}, {'E', 12, 6}};
constexpr int kRepetitions = 5;  // the fastest run counts
constexpr bool kNegativeZeroSign = true;

// Magnitudes such as the report shows, 1e-8 to 1e6, either sign.
std::vector<double> report_sized_values(std::size_t count, std::mt19937_64& engine) {
  std::uniform_real_distribution<double> exponent(-8, 6);
  std::vector<double> values(count);
  for (double& value : values) {
    value = std::pow(10.0, exponent(engine));
    if (engine() & 1) value = -value;
  }
  return values;
}

// Any finite bit pattern: every exponent, subnormals included.
std::vector<double> any_finite_values(std::size_t count, std::mt19937_64& engine) {
  std::vector<double> values;
  values.reserve(count);
  while (values.size() < count) {
    const double value = std::bit_cast<double>(engine());
    if (std::isfinite(value)) values.push_back(value);
  }
  return values;
}

template <typename Edit>
double best_seconds(Edit edit) {
  double best = 1e300;
  for (int run = 0; run < kRepetitions; ++run) {
    const auto start = std::chrono::steady_clock::now();
    edit();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    best = std::min(best, elapsed.count());
  }
  return best;
}

void edit_with_engine(const descriptor& field, const std::vector<double>& values,
                      std::vector<char>& record) {
  char* out = record.data();
  for (double value : values) {
    if (field.kind == 'F') {
      zav::write_fixed_field(out, field.w, field.d, value, kNegativeZeroSign);
    } else {
      zav::write_exp_field(out, field.w, field.d, value, kNegativeZeroSign);
    }
    out += field.w;
  }
}

void edit_with_snprintf(const descriptor& field, const std::vector<double>& values,
                        std::vector<char>& record) {
  char* out = record.data();
  const char* format = field.kind == 'F' ? "%*.*f" : "%*.*e";
  const int digits = field.kind == 'F' ? field.d : field.d - 1;
  for (double value : values) {
    std::snprintf(out, static_cast<std::size_t>(field.w) + 1, format, field.w, digits, value);
    out += field.w + 1;
  }
}

// The field by the engine's rules from snprintf's exact digits.
std::string expected_field(const descriptor& field, double value) {
  char text[512];
  const double magnitude = std::fabs(value);
  std::string body;
  bool shows_nonzero = false;
  if (field.kind == 'F') {
    std::snprintf(text, sizeof text, "%.*f", field.d, magnitude);
    const std::string digits = text;
    const std::size_t point = digits.find('.');
    body = (digits.substr(0, point) == "0" ? "" : digits.substr(0, point)) + digits.substr(point);
    shows_nonzero = digits.find_first_of("123456789") != std::string::npos;
  } else {
    std::snprintf(text, sizeof text, "%.*e", field.d - 1, magnitude);
    const std::string converted = text;
    const int e = magnitude == 0 ? 0 : std::atoi(converted.c_str() + converted.find('e') + 1) + 1;
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, std::abs(e) <= 99 ? "E%c%02d" : "%c%03d",
                  e < 0 ? '-' : '+', std::abs(e));
    body.push_back('.');
    body += converted.substr(0, 1);
    body += converted.substr(2, static_cast<std::size_t>(field.d - 1));
    body += exponent;
    shows_nonzero = magnitude != 0;
  }
  const bool minus = std::signbit(value) && (kNegativeZeroSign || shows_nonzero);
  const int needed = static_cast<int>(body.size()) + (minus ? 1 : 0);
  if (needed > field.w) return std::string(static_cast<std::size_t>(field.w), '*');
  const bool leading_zero = body[0] == '.' && needed < field.w;
  return std::string(static_cast<std::size_t>(field.w - needed - (leading_zero ? 1 : 0)), ' ') +
         (minus ? "-" : "") + (leading_zero ? "0" : "") + body;
}

std::size_t count_mismatches(const descriptor& field, const std::vector<double>& values,
                             const std::vector<char>& record) {
  std::size_t mismatches = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string engine(record.data() + i * static_cast<std::size_t>(field.w),
                             static_cast<std::size_t>(field.w));
    const std::string expected = expected_field(field, values[i]);
    if (engine == expected) continue;
    if (++mismatches <= 5) {
      std::printf("  MISMATCH %c%d.%d of %.17g: engine \"%s\", expected \"%s\"\n", field.kind,
                  field.w, field.d, values[i], engine.c_str(), expected.c_str());
    }
  }
  return mismatches;
}

bool run(const char* title, const std::vector<double>& values) {
  std::printf("%s, %zu values\n", title, values.size());
  bool identical = true;
  for (const descriptor& field : kDescriptors) {
    std::vector<char> engine_record(values.size() * static_cast<std::size_t>(field.w));
    std::vector<char> snprintf_record(values.size() * static_cast<std::size_t>(field.w + 1));
    const double engine_seconds =
        best_seconds([&] { edit_with_engine(field, values, engine_record); });
    const double snprintf_seconds =
        best_seconds([&] { edit_with_snprintf(field, values, snprintf_record); });
    const auto count = static_cast<double>(values.size());
    const std::size_t mismatches = count_mismatches(field, values, engine_record);
    identical = identical && mismatches == 0;
    std::printf(
        "  %c%d.%d  engine %6.2f M fields/s   snprintf %6.2f M fields/s   ratio %5.2f   mismatches %zu\n",
        field.kind, field.w, field.d, count / engine_seconds / 1e6, count / snprintf_seconds / 1e6,
        snprintf_seconds / engine_seconds, mismatches);
  }
  return identical;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
  std::mt19937_64 engine(20240611);
  const bool report_ok =
      run("Report-sized magnitudes (1e-8 to 1e6)", report_sized_values(count, engine));
  const bool any_ok = run("Any finite bit pattern", any_finite_values(count, engine));
  return report_ok && any_ok ? 0 : 1;
}
