#pragma once
// Every way a run ends, one row each: its name in the results record, the
// program's own words for it, where the program writes them, and the exit
// status it gives in the dialogue and on the command line. The dialogue,
// the report, the summary line, the JSON record and the checker all take
// an ending's words from here.
#include <cstdint>
#include <span>
#include <string_view>

#include "dispatch/phrases.h"

namespace zav {

enum class run_ending : std::uint8_t {
  normal,
  no_network,
  name_too_long,
  data_file_missing,
  general_data_error,
  plant_data_error,
  loss_data_error,
  lossless_not_converged,
  not_converged,
  fatal,
  cannot_run,
};

// Where the program writes an ending's words.
enum class ending_place : std::uint8_t { none, console, report };

struct ending_row {
  run_ending ending;
  std::string_view name;  // as the results record and its schema name it
  // The program's own message, without the blanks that place it; its
  // records are separated by a line feed. Empty: the program has none (the
  // record's message is then the engine's diagnostic, or why the case
  // could not run).
  std::string_view words;
  ending_place place;
  bool in_dialogue;     // the dialogue can end so
  bool recorded;        // a run of the command line can end so
  int dialogue_status;  // the exit status of the dialogue
  int command_status;   // the exit status of a command-line run
  phrase summary;       // the summary line's words
};

const ending_row& ending_of(run_ending ending);
std::span<const ending_row> every_ending();

}  // namespace zav
