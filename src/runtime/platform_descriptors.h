#pragma once
// What the POSIX and WASI platform layers share beyond the calls of
// platform.h: opening a descriptor, which each then places its own way.
#include <string>

#include "runtime/platform.h"

namespace zav::platform {

// Opens `name` with the flags `access` and `create` call for and
// `extra_flags`, retrying when a signal interrupts the call. Gives the new
// descriptor, or -1 with `failure` set.
int open_descriptor(const std::string& name, file_access access, bool create, int extra_flags,
                    system_failure& failure);

}  // namespace zav::platform
