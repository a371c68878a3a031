#pragma once
// OPEN: connecting a unit to a named file.
#include <string_view>

#include "io/internal/statement/outcome.h"
#include "runtime/fatal.h"

namespace zav {

enum class open_status { old, unknown };

// Whether the unit holds its file for this run alone. An exclusive OPEN
// fails when another run holds the file, before anything of it changes;
// the claim lasts until the unit is closed or the process ends, however
// it ends. A file that is only read needs no claim: `read_only` opens it
// for reading alone, so that a pipe or FIFO shows its end, and a file
// that cannot be read is one that cannot be opened.
enum class open_claim { shared, exclusive, read_only };

// Names this long or longer are treated as files that do not exist.
constexpr std::size_t max_file_name_length = 260;

// Connects `unit_number` to the file named by `file_name` (trailing blanks
// are not part of the name). A failure is handed back when the statement
// has an error branch and ends the run otherwise.
transfer_outcome new_unit(int unit_number, std::string_view file_name, open_status status,
                          open_claim claim, bool has_error_branch, const statement_location& where);

// Writes out what the unit's file buffer holds and commits it to the
// device, as closing the unit would, while the unit stays connected. A
// failure ends the run with the fatal diagnostic.
void write_out_unit(int unit_number, const statement_location& where);

}  // namespace zav
