#pragma once
// The single place where the process ends. A test or fuzz harness that runs
// whole runs in-process installs a hook that unwinds instead of exiting.

namespace zav {

using exit_hook = void (*)(int status);

// Installs `hook` to be called instead of ending the process; nullptr
// restores the plain process exit. The hook must not return.
void set_exit_hook(exit_hook hook);

[[noreturn]] void end_process(int status);

}  // namespace zav
