#pragma once
// The optimality conditions of the dispatch with losses and generation
// limits, checked on a final dispatch in long double from PG alone.
#include <cstdint>
#include <vector>

#include "dispatch/case_data.h"

namespace zav::testing {

enum class found_at : std::uint8_t { free, PGMIN, PGMAX };

// Expects the conditions of the constrained optimum at LAMBDA: generation
// covers demand plus losses within TOLE; every plant lies within its
// limits; a free plant runs at dF/dPG·L = LAMBDA, one at PGMAX at
// dF/dPG·L <= LAMBDA, one at PGMIN at dF/dPG·L >= LAMBDA. Gives where each
// plant was found.
std::vector<found_at> expect_constrained_optimum(const dispatch_case& data, float LAMBDA);

// Demand plus the losses of every plant at PGMAX, less what they give
// together: positive when no dispatch within the limits covers demand and
// losses (the losses of a plant never grow faster than its generation).
long double shortfall_at_maximum(const dispatch_case& data);

}  // namespace zav::testing
