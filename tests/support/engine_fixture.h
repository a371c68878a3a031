#pragma once
// The engine started in-process on descriptors the test owns: unit 5 reads
// a given input, unit 6 writes into a pipe read back byte for byte, and the
// fatal diagnostic goes into a second pipe. A fatal failure ends the run
// inside the engine, which then does nothing until it starts again; the
// test process goes on.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "io/engine.h"
#include "io/internal/statement/outcome.h"
#include "runtime/fatal.h"

namespace zav::testing {

// Where the fixture's statements claim to stand in the program's source.
inline constexpr statement_location probe_location{"probe.cpp", 321};
inline constexpr std::string_view probe_line = "At line 321 of file probe.cpp";
// The engine's fixed mark in front of the message of a fatal diagnostic.
inline constexpr std::string_view error_mark = "Run-time error: ";

class engine_fixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Closes every unit and starts the engine again with `input` waiting on
  // unit 5. Unit 6 goes to the fixture's pipe, or to `output` when given.
  void restart(std::string_view input, std::optional<int> output = std::nullopt);

  // What unit 6 and the diagnostic have written since the last call.
  std::string console_output();
  std::string diagnostics();

  // One statement through the seam, located at probe_location.
  transfer_outcome write_statement(int unit, std::optional<std::string_view> format,
                                   std::initializer_list<output_item> items = {},
                                   bool error_branch = false);
  transfer_outcome read_statement(int unit, std::string_view format,
                                  std::initializer_list<input_item> items,
                                  bool error_branch = false);

  // Runs `statement` and gives the exit status it ended the run with, or
  // nothing when the run went on.
  template <class Statement>
  std::optional<int> run_end_status(Statement&& statement) {
    statement();
    if (!engine_run_ended()) return std::nullopt;
    return fatal_exit_status;
  }

 private:
  void close_input();

  int input_ = -1;
  int output_read_ = -1;
  int output_write_ = -1;
  int error_read_ = -1;
  int error_write_ = -1;
};

}  // namespace zav::testing
