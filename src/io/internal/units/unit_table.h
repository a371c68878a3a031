#pragma once
// The units of the run, by unit number.
#include <map>
#include <memory>

#include "io/internal/units/io_unit.h"

namespace zav {

enum class close_mode { report_failures, ignore_failures };

class unit_table {
 public:
  io_unit* find(int number);
  io_unit& connect(std::unique_ptr<io_unit> unit);
  // Units 5 (standard input), 6 (standard output) and 0 (standard error),
  // on the given descriptors.
  void connect_console(int input, int output, int error);
  // Writes out and closes every unit; with report_failures a unit that
  // cannot be written out ends the run with the fatal diagnostic.
  void close_all(close_mode mode);
  // Writes out and closes the file of every unit, without reporting
  // failures, and leaves the units connected to their closed files.
  void close_files();
  // Closes one unit, if connected, without reporting failures.
  void disconnect(int number);

  template <class Visit>
  void for_each(Visit visit) {
    for (auto& [number, unit] : units_) visit(*unit);
  }

 private:
  std::map<int, std::unique_ptr<io_unit>> units_;
  // The unit found last: statements mostly follow one another on a unit.
  io_unit* last_found_ = nullptr;
};

unit_table& units();

}  // namespace zav
