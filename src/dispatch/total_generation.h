#pragma once
#include "dispatch/case_data.h"
#include "runtime/extended.h"

namespace zav {

// SUMPG = PG(1) + ... + PG(N), summed in order from zero in extended
// precision and stored once.
inline double total_generation(const dispatch_case& data) {
  extended SUMPG(0.0);
  for (std::int32_t I = 1; I <= data.N; ++I) SUMPG = SUMPG + data.PG(I);
  return static_cast<double>(SUMPG);
}

}  // namespace zav
