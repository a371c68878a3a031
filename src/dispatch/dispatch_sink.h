#pragma once
// What the computing phases tell as they go: the lossless dispatch, the
// loss-aware iteration, the summary, the costs and the endings between
// them. A sink decides what becomes of it: the report writes it to the
// report file, the recorder keeps it as data, and this base, whose events
// do nothing, keeps nothing (for the checker and for studies over many
// demands). The phases stop early when their sink says it has stopped
// (the report's run ended by a fatal failure of the engine).
#include <array>
#include <cstdint>

#include "dispatch/case_data.h"
#include "dispatch/iteration_tables.h"

namespace zav {

enum class plant_limit : std::uint8_t { none, PGMIN, PGMAX };

// Where each plant 1 to N is held; none for a free plant.
using held_plants = std::array<plant_limit, max_plants + 1>;

// "PGMIN" or "PGMAX", as the report's notation names the limit.
inline const char* limit_name(plant_limit limit) {
  return limit == plant_limit::PGMAX ? "PGMAX" : "PGMIN";
}

// Plant I's PGMIN or PGMAX.
inline double limit_value(const dispatch_case& data, std::int32_t I, plant_limit limit) {
  return limit == plant_limit::PGMIN ? data.PGMIN(I) : data.PGMAX(I);
}

// One converged pass of the lossless dispatch: LAMBDA = CPD·PD + CTE for the
// plants left free, the total generation, and where each plant is held.
struct lossless_results {
  double CPD = 0.0;
  double CTE = 0.0;
  float LAMBDA = 0.0f;
  double SUMPG = 0.0;
  held_plants held{};
};

// Per plant: the incremental losses, the penalty factor and the incremental
// costs of the final dispatch with losses.
struct summary_values {
  plant_table dPL_dPG, L, dF_dPG, dF_dPG_L;
};

struct cost_values {
  plant_table variable_cost;
  double total_variable_cost = 0.0, average_variable_cost = 0.0;
  plant_table cost;
  double total_cost = 0.0, average_total_cost = 0.0;
};

class dispatch_sink {
 public:
  virtual ~dispatch_sink() = default;

  // Whether the phases should go no further: a loop of iterations stops
  // after the one it told when its sink has stopped.
  virtual bool stopped() const { return false; }

  // A pass of the lossless dispatch found plant I beyond a limit and holds
  // it there.
  virtual void plant_held(std::int32_t /*I*/, plant_limit /*limit*/) {}
  // A pass ended with this LAMBDA, generation and balance |PD − SUMPG|.
  virtual void lossless_pass(const dispatch_case& /*data*/, const lossless_results& /*results*/,
                             double /*BAL*/) {}
  virtual void lossless_converged(const dispatch_case& /*data*/,
                                  const lossless_results& /*results*/) {}
  // The passes without losses that did not converge had come to repeat,
  // each the same as the one before, with plants still free: the 4-byte
  // LAMBDA moves them no closer to the balance.
  virtual void lossless_passes_repeat() {}
  // They had come to repeat because plant I, held at `limit` in pass
  // `pass`, stays there, where the optimum does not keep it: these passes
  // never release a held plant.
  virtual void plant_never_released(std::int32_t /*I*/, plant_limit /*limit*/,
                                    std::int32_t /*pass*/) {}
  virtual void lossless_not_converged() {}

  virtual void iteration_started() {}
  // The run applies the generation limits soundly: said once, under the
  // heading of the iteration with losses, or for a case without network
  // under the line that ends its dispatch.
  virtual void limits_applied() {}
  // Iteration ITER computed: LAMBDA(ITER), PG, PL, SUMPG(ITER) and BAL.
  virtual void iteration(const dispatch_case& /*data*/, const iteration_state& /*state*/) {}
  // Its correction, DELTA LAMBDA, as the report prints it.
  virtual void lambda_corrected(const dispatch_case& /*data*/, const iteration_state& /*state*/,
                                double /*DELTA_LAMBDA*/) {}
  virtual void iteration_converged() {}
  // With the limits applied: every plant is held at the limit the balance
  // pushes against (PGMAX when generation falls short), so no LAMBDA
  // balances the case.
  virtual void balance_out_of_reach(plant_limit /*pushed*/) {}
  virtual void iteration_not_converged() {}

  // The case has no network: the lossless dispatch is the final one.
  virtual void no_network() {}
  virtual void summary(const dispatch_case& /*data*/, const iteration_state& /*state*/,
                       const summary_values& /*values*/) {}
  virtual void costs(const dispatch_case& /*data*/, const cost_values& /*values*/) {}
};

// Two sinks told the same events in turn.
class sink_pair final : public dispatch_sink {
 public:
  sink_pair(dispatch_sink& first, dispatch_sink& second) : first_(first), second_(second) {}

  bool stopped() const override { return first_.stopped() || second_.stopped(); }

  void plant_held(std::int32_t I, plant_limit limit) override {
    first_.plant_held(I, limit);
    second_.plant_held(I, limit);
  }
  void lossless_pass(const dispatch_case& data, const lossless_results& results,
                     double BAL) override {
    first_.lossless_pass(data, results, BAL);
    second_.lossless_pass(data, results, BAL);
  }
  void lossless_converged(const dispatch_case& data, const lossless_results& results) override {
    first_.lossless_converged(data, results);
    second_.lossless_converged(data, results);
  }
  void lossless_passes_repeat() override {
    first_.lossless_passes_repeat();
    second_.lossless_passes_repeat();
  }
  void plant_never_released(std::int32_t I, plant_limit limit, std::int32_t pass) override {
    first_.plant_never_released(I, limit, pass);
    second_.plant_never_released(I, limit, pass);
  }
  void lossless_not_converged() override {
    first_.lossless_not_converged();
    second_.lossless_not_converged();
  }
  void iteration_started() override {
    first_.iteration_started();
    second_.iteration_started();
  }
  void limits_applied() override {
    first_.limits_applied();
    second_.limits_applied();
  }
  void iteration(const dispatch_case& data, const iteration_state& state) override {
    first_.iteration(data, state);
    second_.iteration(data, state);
  }
  void lambda_corrected(const dispatch_case& data, const iteration_state& state,
                        double DELTA_LAMBDA) override {
    first_.lambda_corrected(data, state, DELTA_LAMBDA);
    second_.lambda_corrected(data, state, DELTA_LAMBDA);
  }
  void iteration_converged() override {
    first_.iteration_converged();
    second_.iteration_converged();
  }
  void balance_out_of_reach(plant_limit pushed) override {
    first_.balance_out_of_reach(pushed);
    second_.balance_out_of_reach(pushed);
  }
  void iteration_not_converged() override {
    first_.iteration_not_converged();
    second_.iteration_not_converged();
  }
  void no_network() override {
    first_.no_network();
    second_.no_network();
  }
  void summary(const dispatch_case& data, const iteration_state& state,
               const summary_values& values) override {
    first_.summary(data, state, values);
    second_.summary(data, state, values);
  }
  void costs(const dispatch_case& data, const cost_values& values) override {
    first_.costs(data, values);
    second_.costs(data, values);
  }

 private:
  dispatch_sink& first_;
  dispatch_sink& second_;
};

}  // namespace zav
