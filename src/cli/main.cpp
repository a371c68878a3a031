// The process entry. Reading the command line chooses the language of
// zav's own texts.
// Without arguments: engine start-up, the dialogue's run, engine clean-up;
// a fatal failure of the engine has ended the run early with its
// diagnostic, and the exit status says so. With arguments: the runs the
// command line asks for.
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/command_run.h"
#include "dispatch/run_driver.h"
#include "io/engine.h"
#include "runtime/process_exit.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  zav::command_line command = zav::parse_command_line(arguments);
  zav::options().negative_zero_sign = true;
  if (command.action != zav::command_action::dialogue) {
    zav::end_process(zav::run_command_line(command, ZAV_VERSION));
  }
  zav::engine_startup();
  zav::run_driver();
  zav::end_process(zav::engine_shutdown());
}
