/*
 * Prints the program banner, a fixed format that takes no values.
 */
#include "dispatch/report/banner.h"

#include "io/statement.h"

namespace zav {

void write_banner(int unit) { write(unit, banner_format); }

}  // namespace zav
