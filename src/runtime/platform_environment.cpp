// The process environment, the same on every platform.
#include <cstdlib>

#include "runtime/platform.h"

namespace zav::platform {

const char* environment_value(const char* name) { return std::getenv(name); }

}  // namespace zav::platform
