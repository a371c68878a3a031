#pragma once
// OPEN: connecting a unit to a named file.
#include <string_view>

#include "runtime/fatal.h"
#include "runtime/outcome.h"

namespace zav {

enum class open_status { old, unknown };

// Names this long or longer are treated as files that do not exist.
constexpr std::size_t max_file_name_length = 260;

// Connects `unit_number` to the file named by `file_name` (trailing blanks
// are not part of the name). A failure is handed back when the statement
// has an error branch and ends the run otherwise.
transfer_outcome new_unit(int unit_number, std::string_view file_name, open_status status,
                          bool has_error_branch, const statement_location& where);

}  // namespace zav
