#pragma once
// The record of one run as data: the case as read, how the run ended, the
// lossless dispatch, the iterations, the final dispatch with its costs, and
// the plants left outside their limits. The phases fill it through its
// sink; the command line writes it as a summary line, a JSON object or a
// row of a demand sweep.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/case_data.h"
#include "dispatch/dispatch_sink.h"
#include "dispatch/run_ending.h"

namespace zav {

struct recorded_plant {
  double PGMIN = 0.0, PGMAX = 0.0, A = 0.0, B = 0.0, C = 0.0;
};

// The case as the program read it: PD is the demand the run used, and B
// the loss coefficients after the lower triangle was completed.
struct recorded_input {
  std::array<std::string, 2> titles;
  std::int32_t N = 0, IUNIT = 0, MAXITE = 0;
  double TOLE = 0.0, PD = 0.0;
  std::vector<recorded_plant> plants;
  std::vector<std::vector<double>> B;
};

struct recorded_lossless {
  float LAMBDA = 0.0f;
  double SUMPG = 0.0;
  std::vector<double> PG;
  std::vector<plant_limit> at_limit;  // where the dispatch holds each plant
};

struct recorded_iteration {
  std::int32_t ITER = 0;
  float LAMBDA = 0.0f;
  std::vector<double> PG;
  double PL = 0.0, SUMPG = 0.0, BAL = 0.0, DELTA_LAMBDA = 0.0;
};

// The iterations of the loss-aware dispatch, in bounded memory: the first
// `kept_at_each_end` and the last `kept_at_each_end` are kept, and the
// count of those between.
class iteration_log {
 public:
  static constexpr std::size_t kept_at_each_end = 100;

  void add(recorded_iteration iteration);
  std::int64_t count() const { return count_; }
  std::int64_t omitted() const;
  // The kept iterations in the order they were made.
  std::vector<recorded_iteration> kept() const;

 private:
  std::int64_t count_ = 0;
  std::vector<recorded_iteration> first_;
  std::vector<recorded_iteration> last_;  // a ring once full
  std::size_t next_last_ = 0;
};

// The penalty factors and incremental costs of the summary, per plant.
struct recorded_summary {
  std::vector<double> dPL_dPG, L, dF_dPG, dF_dPG_L;
};

struct recorded_costs {
  std::vector<double> variable_cost;
  double total_variable_cost = 0.0, average_variable_cost = 0.0;
  std::vector<double> cost;
  double total_cost = 0.0, average_total_cost = 0.0;
};

// The dispatch the run ends with: after the loss-aware iteration, or the
// lossless one for a case without network (then PL and the summary are
// absent).
struct recorded_final {
  float LAMBDA = 0.0f;
  std::vector<double> PG;
  std::optional<double> PL;
  double SUMPG = 0.0;
  std::optional<recorded_summary> summary;
  recorded_costs costs;
};

struct limit_excess {
  std::int32_t plant = 0;
  plant_limit limit = plant_limit::none;
  double limit_value = 0.0;
  double PG = 0.0;
  double excess = 0.0;  // how far PG lies beyond the limit, positive
};

// Why an iteration did not converge.
enum class cause_kind : std::uint8_t {
  balance_not_a_number,  // the balance became NaN and stopped the iteration
  overflow,              // LAMBDA or the balance became infinite
  iteration_limit,       // MAXITE iterations (or passes) ran out
  beyond_limits,         // with the limits applied, every plant is held where the balance pushes
  held_never_released,   // the passes without losses keep a plant where the optimum does not
};

struct nonconvergence_cause {
  cause_kind kind = cause_kind::iteration_limit;
  bool lossless = false;       // the passes of the dispatch without losses
  std::int32_t iteration = 0;  // where it stopped: the NaN, the overflow, or the last one
  // LAMBDA had stopped changing: before the NaN, when the secant step
  // divided zero by zero; or in passes without losses that came to repeat
  // with plants free. Either way TOLE is finer than the 4-byte LAMBDA
  // resolves for the case.
  bool lambda_stalled = false;
  std::optional<double> smallest_balance;  // the smallest |balance| reached, when finite
  std::int32_t smallest_at = 0;
  // About how far one step of the 4-byte LAMBDA moves the balance near the
  // end: a TOLE below it is met only by chance.
  std::optional<double> balance_step;
  plant_limit held_at = plant_limit::none;  // beyond_limits: where every plant is held
  // held_never_released: the plant, the limit it is held at, that limit's
  // value and the pass that held it.
  std::int32_t plant = 0;
  double limit_value = 0.0;
  std::int32_t held_in_pass = 0;
  // The case's TOLE, which the words of passes that repeat compare with the
  // smallest balance.
  double TOLE = 0.0;
};

// The cause's name in the results record, and its words in the summary.
const char* cause_name(cause_kind kind);
std::string cause_words(const nonconvergence_cause& cause);

// What a run that could not write its report whole (a full disk) leaves at
// the report's path.
struct report_fragment {
  std::string path;
  std::int64_t bytes = 0;         // the file's size after the run
  bool replaced_earlier = false;  // an earlier report was there: it is lost
};

struct results_record {
  std::string case_path;
  std::optional<std::string> report_path;  // only a report written whole
  std::optional<report_fragment> partial_report;
  run_ending ending = run_ending::normal;
  std::optional<std::string> message;
  std::optional<std::int32_t> line;  // the case file's line the reading refused
  std::optional<recorded_input> input;
  std::optional<recorded_lossless> lossless;
  std::optional<iteration_log> iterations;
  std::optional<nonconvergence_cause> cause;  // for a run that did not converge
  std::optional<recorded_final> final_dispatch;
  std::vector<limit_excess> limits_exceeded;
  bool limits_enforced = false;  // the dispatch with losses applied the generation limits
};

void record_input(results_record& record, const dispatch_case& data,
                  const std::array<std::string, 2>& titles);

// The sink that keeps what the phases tell in a results record: the
// lossless dispatch, the iterations, the final dispatch with its summary
// and costs, and the plants the final dispatch leaves outside their limits.
class results_recorder final : public dispatch_sink {
 public:
  explicit results_recorder(results_record& record) : record_(record) {}

  void lossless_pass(const dispatch_case& data, const lossless_results& results,
                     double BAL) override;
  void lossless_converged(const dispatch_case& data, const lossless_results& results) override;
  void lossless_passes_repeat() override;
  void plant_never_released(std::int32_t I, plant_limit limit, std::int32_t pass) override;
  void lossless_not_converged() override;
  void iteration_started() override;
  void lambda_corrected(const dispatch_case& data, const iteration_state& state,
                        double DELTA_LAMBDA) override;
  void balance_out_of_reach(plant_limit pushed) override;
  void iteration_not_converged() override;
  void no_network() override;
  void summary(const dispatch_case& data, const iteration_state& state,
               const summary_values& values) override;
  void costs(const dispatch_case& data, const cost_values& values) override;

 private:
  // Where a balance is seen: the smallest so far, and the first that is not
  // finite.
  void watch_balance(std::int32_t count, double BAL);

  results_record& record_;
  nonconvergence_cause watched_;
  std::int32_t passes_ = 0;
  std::int32_t last_iteration_ = 0;
};

}  // namespace zav
