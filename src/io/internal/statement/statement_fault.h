#pragma once
// Every failure of a statement that the engine itself finds, apart from the
// faults of its format (format_fault.h) and what the operating system
// reports, and the one table of their texts.
#include <cstdint>
#include <string>
#include <string_view>

namespace zav {

enum class statement_fault : std::uint8_t {
  // A data transfer statement.
  unit_not_connected,
  read_on_write_unit,
  write_on_read_unit,
  after_end_of_file,
  list_directed_input,
  list_directed_numbers,
  read_only_item,
  bad_integer,
  integer_overflow,
  bad_real,
  end_of_file,
  record_too_long,
  // OPEN.
  file_does_not_exist,
  permission_denied,
  file_exists,
  is_directory,
  file_in_another_unit,
  file_in_use,
};

// The text of `fault`: "%d" stands for the unit's number, "%s" for the
// name of the file, "%r" for the number of the input record (counted from
// 1), "%L" for the longest input record the engine reads.
// clang-format off
constexpr std::string_view statement_fault_text(statement_fault fault) {
  switch (fault) {
    case statement_fault::unit_not_connected: return "Unit %d is not connected";
    case statement_fault::read_on_write_unit: return "Cannot read from file opened for WRITE";
    case statement_fault::write_on_read_unit: return "Cannot write to file opened for READ";
    case statement_fault::after_end_of_file: return "Sequential READ or WRITE not allowed after EOF marker, possibly use REWIND or BACKSPACE";
    case statement_fault::list_directed_input: return "List-directed input is not available";
    case statement_fault::list_directed_numbers: return "List-directed output of numbers is not available";
    case statement_fault::read_only_item: return "Read-only item in input statement";
    case statement_fault::bad_integer: return "Bad value during integer read";
    case statement_fault::integer_overflow: return "Value overflowed during integer read";
    case statement_fault::bad_real: return "Bad value during floating point read";
    case statement_fault::end_of_file: return "End of file";
    case statement_fault::record_too_long: return "Input line %r is longer than %L characters, the longest line read";
    case statement_fault::file_does_not_exist: return "File '%s' does not exist";
    case statement_fault::permission_denied: return "Permission denied trying to open file '%s'";
    case statement_fault::file_exists: return "File '%s' already exists";
    case statement_fault::is_directory: return "'%s' is a directory";
    case statement_fault::file_in_another_unit: return "File already opened in another unit";
    case statement_fault::file_in_use: return "File '%s' is in use by another run";
  }
  return "";
}
// clang-format on

// The message of a fault: the unit's number, the file's name and the
// record's number put in where its text names them.
std::string statement_fault_message(statement_fault fault, int unit_number,
                                    std::string_view file_name = {}, int record = 0);

}  // namespace zav
