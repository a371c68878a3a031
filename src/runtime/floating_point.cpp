/*
 * Sets rounding to nearest and clears exception flags already raised.
 */
#include "runtime/floating_point.h"

#include <cfenv>

namespace zav {

void set_floating_point_environment() {
  std::fesetround(FE_TONEAREST);
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace zav
