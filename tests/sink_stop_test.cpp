// The computing phases run without the engine: they tell a sink what they
// compute, and their loops stop when the sink says it has stopped, not on
// any state of the engine.
#include <gtest/gtest.h>

#include <cstdint>

#include "dispatch/phases.h"
#include "support/two_plant_case.h"

namespace zav::testing {
namespace {

// Counts the iterations told, and has stopped once it has `stop_after`.
class stopping_sink final : public dispatch_sink {
 public:
  explicit stopping_sink(std::int32_t stop_after) : stop_after_(stop_after) {}
  bool stopped() const override { return iterations >= stop_after_; }
  void iteration(const dispatch_case& /*data*/, const iteration_state& /*state*/) override {
    ++iterations;
  }
  std::int32_t iterations = 0;

 private:
  std::int32_t stop_after_;
};

// The two-plant case with wide limits and a balance no iteration meets
// (TOLE below zero), so that only MAXITE or the sink ends the iterations.
dispatch_case never_balanced() {
  dispatch_case data = two_plants_in_mw();
  data.PD = 400.0;
  data.PGMAX(1) = data.PGMAX(2) = 1000.0;
  data.MAXITE = 50;
  data.TOLE = -1.0;
  return data;
}

iteration_state started_at(float LAMBDA) {
  iteration_state state;
  state.LAMBDA(1) = LAMBDA;
  return state;
}

TEST(SinkStop, IterationStopsWhenItsSinkHasStopped) {
  dispatch_case data = never_balanced();
  iteration_state state = started_at(9.0f);
  stopping_sink sink(3);
  EXPECT_FALSE(lambda_iteration(data, state, sink));
  EXPECT_EQ(sink.iterations, 3);
}

TEST(SinkStop, IterationGoesOnWhileItsSinkHasNotStopped) {
  dispatch_case data = never_balanced();
  iteration_state state = started_at(9.0f);
  stopping_sink sink(1000);
  EXPECT_FALSE(lambda_iteration(data, state, sink));
  EXPECT_GT(sink.iterations, 3);
}

TEST(SinkStop, LimitedIterationStopsWhenItsSinkHasStopped) {
  dispatch_case data = never_balanced();
  iteration_state state = started_at(9.0f);
  stopping_sink sink(3);
  EXPECT_FALSE(limited_iteration(data, state, sink));
  EXPECT_EQ(sink.iterations, 3);
}

TEST(SinkStop, PairHasStoppedWhenEitherHas) {
  stopping_sink going(1), gone(0);
  EXPECT_TRUE(sink_pair(going, gone).stopped());
  EXPECT_TRUE(sink_pair(gone, going).stopped());
  EXPECT_FALSE(sink_pair(going, going).stopped());
}

}  // namespace
}  // namespace zav::testing
