#pragma once
// The single place where the process ends.

namespace zav {

// Ends the process at once with `status`: the engine has already written
// out and closed every unit, so nothing is left for the C library's own
// clean-up to do.
[[noreturn]] void end_process(int status);

}  // namespace zav
