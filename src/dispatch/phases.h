#pragma once
// The computing phases of a run, in the order the run driver calls them.
// The lossless dispatch and the loss-aware iteration write their part of
// the report unless `state.writes_report` is false.
#include "dispatch/case_data.h"
#include "dispatch/iteration_tables.h"

namespace zav {

// The lossless dispatch. Returns whether it converged within MAXITE passes;
// on convergence LAMBDA(1), SUMPG(1) and BAL hold its results.
bool lossless_dispatch(dispatch_case& data, iteration_state& state);

// The loss-aware LAMBDA iteration. Returns whether the summary is due.
bool lambda_iteration(dispatch_case& data, iteration_state& state);

// The results summary after a converged iteration.
void write_summary(const dispatch_case& data, const iteration_state& state);

// The variable and total costs of the final dispatch; with `record` given,
// kept in its final dispatch too.
void write_costs(const dispatch_case& data, results_record* record = nullptr);

}  // namespace zav
