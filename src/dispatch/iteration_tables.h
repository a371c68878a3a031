#pragma once
// The LAMBDA and SUMPG tables, indexed by the iteration number ITER. Each
// step of the iteration reads entries ITER - 1 and ITER and writes ITER + 1,
// so the table keeps a window of the latest entries: it serves any number
// of iterations in constant memory. Entry 0 reads as zero.
#include <array>
#include <cstdint>

namespace zav {

template <class Value>
class iteration_table {
 public:
  Value& operator()(std::int32_t iteration) { return window_[slot(iteration)]; }
  Value operator()(std::int32_t iteration) const { return window_[slot(iteration)]; }

 private:
  static constexpr std::uint32_t window_size = 4;
  static std::uint32_t slot(std::int32_t iteration) {
    return static_cast<std::uint32_t>(iteration) % window_size;
  }
  std::array<Value, window_size> window_{};
};

// What the lossless dispatch and the loss-aware iteration leave behind.
struct iteration_state {
  iteration_table<float> LAMBDA;
  iteration_table<double> SUMPG;
  double BAL = 0.0;
  double PL = 0.0;
  std::int32_t ITER = 1;
};

}  // namespace zav
