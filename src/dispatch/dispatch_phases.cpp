// The order of the phases after the case is read, and the run's endings
// between them.
#include "dispatch/phases.h"

namespace zav {

run_ending dispatch_phases(dispatch_case& data, dispatch_sink& sink,
                           const dispatch_options& options) {
  iteration_state state;
  if (!lossless_dispatch(data, state, sink, options)) return run_ending::lossless_not_converged;
  run_ending ending = run_ending::normal;
  if (data.NCERO == data.N * data.N) {
    sink.no_network();
    // Under the line that ends the dispatch, as under the heading of the
    // iteration with losses.
    if (options.enforce_limits) sink.limits_applied();
    ending = run_ending::no_network;
  } else if (options.enforce_limits ? limited_iteration(data, state, sink)
                                    : lambda_iteration(data, state, sink)) {
    results_summary(data, state, sink);
  } else {
    return run_ending::not_converged;
  }
  generation_costs(data, sink);
  return ending;
}

}  // namespace zav
