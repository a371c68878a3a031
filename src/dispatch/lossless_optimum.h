#pragma once
// The dispatch without losses of least cost within the generation limits:
// which plants it holds at a limit. The passes of the dispatch hold a plant
// that crosses a limit and never release it; this is what they are checked
// against, and what they are set to when the limits are applied soundly.
#include <optional>

#include "dispatch/case_data.h"
#include "dispatch/dispatch_sink.h"

namespace zav {

// Where the optimum holds each plant: at PGMAX when its incremental cost
// there, 2·A·PGMAX + B, is at most the system LAMBDA; at PGMIN when
// 2·A·PGMIN + B is at least LAMBDA; free between. None when no dispatch
// within the limits meets PD (PD below the sum of PGMIN or above the sum of
// PGMAX), or when the case defines no optimum: a value that is not finite,
// an A not above zero, or a PGMIN above its PGMAX.
std::optional<held_plants> lossless_optimum_holds(const dispatch_case& data);

}  // namespace zav
