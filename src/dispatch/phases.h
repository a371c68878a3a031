#pragma once
// The computing phases of a run, in the order the run calls them. Each
// tells what it computes to a sink: the report, the results record, or
// nothing.
#include "dispatch/case_data.h"
#include "dispatch/dispatch_sink.h"
#include "dispatch/iteration_tables.h"
#include "dispatch/run_ending.h"

namespace zav {

// How a run applies the generation limits: as the program always has (the
// passes without losses fix a plant that crosses a limit and never release
// it, the iteration with losses ignores the limits), or soundly in both
// dispatches, giving the optimum within the limits.
struct dispatch_options {
  bool enforce_limits = false;
};

// The lossless dispatch. Returns whether it converged within MAXITE passes;
// on convergence LAMBDA(1), SUMPG(1) and BAL hold its results.
bool lossless_dispatch(dispatch_case& data, iteration_state& state, dispatch_sink& sink,
                       const dispatch_options& options = {});

// The loss-aware LAMBDA iteration. Returns whether the summary is due.
bool lambda_iteration(dispatch_case& data, iteration_state& state, dispatch_sink& sink);

// The loss-aware LAMBDA iteration with the generation limits applied: the
// iteration without limits, the same iterations, where it converges with
// every plant within its limits; otherwise one that holds a plant at a limit
// while the optimum holds it there. Returns whether the summary is due.
bool limited_iteration(dispatch_case& data, iteration_state& state, dispatch_sink& sink);

// The results summary after a converged iteration.
void results_summary(const dispatch_case& data, const iteration_state& state, dispatch_sink& sink);

// The variable and total costs of the final dispatch.
void generation_costs(const dispatch_case& data, dispatch_sink& sink);

// Every phase after the case is read, in order: the lossless dispatch, the
// network check, the loss-aware iteration and its summary, the costs.
// Returns the run's ending: a loss-aware iteration that ends with its
// balance outside TOLE, or not a number, does not converge.
run_ending dispatch_phases(dispatch_case& data, dispatch_sink& sink,
                           const dispatch_options& options = {});

}  // namespace zav
