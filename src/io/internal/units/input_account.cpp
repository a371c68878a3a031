/*
 * Looks up a connected unit by number and sets its observer or end-of-file flag; other numbers
 * change nothing.
 */
#include "io/internal/units/input_account.h"

#include "io/internal/units/unit_table.h"

namespace zav {

void set_input_observer(int unit_number, input_observer* observer) {
  if (io_unit* unit = units().find(unit_number)) unit->observer = observer;
}

void report_end_of_file(int unit_number) {
  if (io_unit* unit = units().find(unit_number)) unit->end_of_file_reported = true;
}

}  // namespace zav
