#pragma once
// The report lines of the generation, written after the lossless dispatch
// and again in the summary of the loss-aware dispatch.
#include "dispatch/case_data.h"

namespace zav {

// One line per plant: its output PG(I).
void write_plant_outputs(const dispatch_case& data);

// The total generation SUMPG.
void write_total_generation(const dispatch_case& data, double SUMPG);

}  // namespace zav
