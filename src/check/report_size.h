#pragma once
// How much report a loss-aware iteration writes, to foresee the size of a
// run that does not converge before MAXITE.
#include <cstdint>

namespace zav::check {

// Report bytes of one iteration with N plants: an empty record, the
// iteration number, LAMBDA, one line per plant, losses, generation,
// balance and the LAMBDA correction, each record ended by CR LF.
std::int64_t iteration_report_bytes(int N);

// Above this a report is too large to be what the operator meant.
constexpr std::int64_t report_size_limit = 100'000'000;

}  // namespace zav::check
