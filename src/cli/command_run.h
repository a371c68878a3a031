#pragma once
// The runs the command line asks for, without the dialogue: each case as if
// alone, its report beside it and a summary line or a JSON object on
// standard output; or a sweep of the demand as CSV.
#include <string_view>

#include "cli/command_line.h"

namespace zav {

// Gives the exit status: 0 when every case ended normally, 1 when some case
// ended on a data error or without convergence, 2 when some case could not
// be run or ended on a failure, standard output could not be written (the
// one failure that stops the run), or the command line is wrong.
int run_command_line(const command_line& command, std::string_view version);

}  // namespace zav
