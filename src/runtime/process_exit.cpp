#include "runtime/process_exit.h"

#include <cstdlib>

namespace zav {

namespace {
exit_hook installed_hook = nullptr;
}

void set_exit_hook(exit_hook hook) { installed_hook = hook; }

void end_process(int status) {
  if (installed_hook != nullptr) installed_hook(status);
  std::_Exit(status);
}

}  // namespace zav
