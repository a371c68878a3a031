#pragma once
// The sink that writes the report: each event becomes the report's
// statements on unit 2 (report_sink.cpp). It has stopped once a fatal
// failure of the engine has ended the run.
#include "dispatch/dispatch_sink.h"

namespace zav {

class report_sink final : public dispatch_sink {
 public:
  bool stopped() const override;
  void plant_held(std::int32_t I, plant_limit limit) override;
  void lossless_converged(const dispatch_case& data, const lossless_results& results) override;
  void lossless_not_converged() override;
  void iteration_started() override;
  void limits_applied() override;
  void iteration(const dispatch_case& data, const iteration_state& state) override;
  void lambda_corrected(const dispatch_case& data, const iteration_state& state,
                        double DELTA_LAMBDA) override;
  void iteration_converged() override;
  void iteration_not_converged() override;
  void no_network() override;
  void summary(const dispatch_case& data, const iteration_state& state,
               const summary_values& values) override;
  void costs(const dispatch_case& data, const cost_values& values) override;
};

}  // namespace zav
