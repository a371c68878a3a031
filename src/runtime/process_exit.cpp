/*
 * Ends the process without running atexit handlers or static destructors.
 */
#include "runtime/process_exit.h"

#include <cstdlib>

namespace zav {

void end_process(int status) { std::_Exit(status); }

}  // namespace zav
