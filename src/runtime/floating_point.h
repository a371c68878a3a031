#pragma once
// The floating-point environment of a run.

namespace zav {

// Round to nearest. The floating-point exceptions stay masked, as every
// supported platform starts a process, so that overflow and invalid
// operations give infinities and NaNs instead of traps.
void set_floating_point_environment();

}  // namespace zav
