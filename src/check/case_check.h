#pragma once
// Checking one case file: the program's own reading, then every check of
// its lines and values.
#include <optional>
#include <string>

#include "check/warning.h"

namespace zav::check {

// The warnings for `file`, in the order of their lines and columns; or
// nothing, with `failure` set, when the file cannot be read at all.
std::optional<warning_list> check_case_file(const std::string& file, std::string& failure);

}  // namespace zav::check
