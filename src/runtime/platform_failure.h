#pragma once
// The failure of the last system call, read from errno. Both
// implementations of the platform layer report through the C runtime's
// error numbers.
#include "runtime/platform.h"

namespace zav::platform {

// Fills `failure` with the reason errno gives and its text; returns false,
// so that a failing call can end with `return fail(failure);`.
bool fail(system_failure& failure);

}  // namespace zav::platform
