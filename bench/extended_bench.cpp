// Speed of each operation of the extended type against the hardware long
// double, in nanoseconds per operation.
//
// Build and run:
//   g++ -std=c++20 -O2 -ffp-contract=off -Isrc bench/extended_bench.cpp
//       src/runtime/extended.cpp -o extended_bench
//   ./extended_bench [operand count]
//
// Each operation runs over arrays of operands such as the program meets:
// magnitudes 1e-3 to 1e3 of either sign, converted exactly. Every result is
// written to an array, so the operations are independent of each other: the
// figures are throughput, not latency. The fastest of five repetitions
// counts. Where long double is not the x87 format its column measures
// whatever that type is there.
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "runtime/extended.h"

namespace {

using zav::extended;

constexpr int kRepetitions = 5;
constexpr std::size_t kOperationsPerRepetition = 4'000'000;

std::vector<double> program_sized_values(std::size_t count, std::mt19937_64& engine) {
  std::uniform_real_distribution<double> exponent(-3, 3);
  std::vector<double> values(count);
  for (double& value : values) {
    value = std::pow(10.0, exponent(engine));
    if (engine() & 1) value = -value;
  }
  return values;
}

// Nanoseconds per call of `operation(i)` for i over the operands, the
// fastest of the repetitions.
template <class Operation>
double nanoseconds_per_operation(std::size_t count, Operation operation) {
  const std::size_t rounds = kOperationsPerRepetition / count;
  double best = 1e300;
  for (int repetition = 0; repetition < kRepetitions; ++repetition) {
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t round = 0; round < rounds; ++round) {
      for (std::size_t i = 0; i < count; ++i) operation(i);
      // Every round's results count: without this barrier the compiler may
      // see that the rounds repeat and keep only one.
      std::atomic_signal_fence(std::memory_order_seq_cst);
    }
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    best = std::min(best, elapsed.count() / static_cast<double>(rounds * count));
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1024;
  if (count == 0 || count > kOperationsPerRepetition) {
    std::fprintf(stderr, "operand count must be 1 to %zu\n", kOperationsPerRepetition);
    return 1;
  }
  std::mt19937_64 engine(8);
  const std::vector<double> left = program_sized_values(count, engine);
  const std::vector<double> right = program_sized_values(count, engine);

  std::vector<extended> a, b, own(count, extended(0.0));
  std::vector<long double> ha, hb, hardware(count);
  for (std::size_t i = 0; i < count; ++i) {
    a.emplace_back(left[i]);
    b.emplace_back(right[i]);
    ha.push_back(left[i]);
    hb.push_back(right[i]);
  }
  std::vector<double> own_double(count), hardware_double(count);
  std::vector<float> own_float(count), hardware_float(count);

  struct row {
    const char* name;
    double own;
    double hardware;
  };
  const row rows[] = {
      {"add", nanoseconds_per_operation(count, [&](std::size_t i) { own[i] = a[i] + b[i]; }),
       nanoseconds_per_operation(count, [&](std::size_t i) { hardware[i] = ha[i] + hb[i]; })},
      {"subtract", nanoseconds_per_operation(count, [&](std::size_t i) { own[i] = a[i] - b[i]; }),
       nanoseconds_per_operation(count, [&](std::size_t i) { hardware[i] = ha[i] - hb[i]; })},
      {"multiply", nanoseconds_per_operation(count, [&](std::size_t i) { own[i] = a[i] * b[i]; }),
       nanoseconds_per_operation(count, [&](std::size_t i) { hardware[i] = ha[i] * hb[i]; })},
      {"divide", nanoseconds_per_operation(count, [&](std::size_t i) { own[i] = a[i] / b[i]; }),
       nanoseconds_per_operation(count, [&](std::size_t i) { hardware[i] = ha[i] / hb[i]; })},
      {"absolute value",
       nanoseconds_per_operation(count, [&](std::size_t i) { own[i] = abs(a[i]); }),
       nanoseconds_per_operation(count, [&](std::size_t i) { hardware[i] = std::fabs(ha[i]); })},
      {"from double",
       nanoseconds_per_operation(count, [&](std::size_t i) { own[i] = extended(left[i]); }),
       nanoseconds_per_operation(
           count, [&](std::size_t i) { hardware[i] = static_cast<long double>(left[i]); })},
      {"to double",
       nanoseconds_per_operation(count,
                                 [&](std::size_t i) { own_double[i] = static_cast<double>(a[i]); }),
       nanoseconds_per_operation(
           count, [&](std::size_t i) { hardware_double[i] = static_cast<double>(ha[i]); })},
      {"to float",
       nanoseconds_per_operation(count,
                                 [&](std::size_t i) { own_float[i] = static_cast<float>(a[i]); }),
       nanoseconds_per_operation(
           count, [&](std::size_t i) { hardware_float[i] = static_cast<float>(ha[i]); })},
  };

  // The results are used, so that no loop is optimised away; the two
  // types must also agree on them.
  std::size_t disagreements = 0;
  for (std::size_t i = 0; i < count; ++i) {
    disagreements += static_cast<double>(own[i]) != static_cast<double>(hardware[i]);
    disagreements += own_double[i] != hardware_double[i];
    disagreements += own_float[i] != hardware_float[i];
  }

  std::printf("%zu operands, %zu operations per repetition, fastest of %d\n", count,
              kOperationsPerRepetition, kRepetitions);
  std::printf("%-16s %12s %16s %8s\n", "operation", "extended ns", "long double ns", "ratio");
  for (const row& r : rows) {
    std::printf("%-16s %12.2f %16.2f %8.1f\n", r.name, r.own, r.hardware, r.own / r.hardware);
  }
  std::printf("results that differ between the two in the last operation: %zu\n", disagreements);
  return 0;
}
