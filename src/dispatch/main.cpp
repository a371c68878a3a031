// The process entry: engine start-up, the run, engine clean-up. A fatal
// failure of the engine has ended the run early with its diagnostic; the
// exit status says so.
#include "dispatch/run_driver.h"
#include "io/engine.h"
#include "runtime/process_exit.h"

int main() {
  zav::engine_startup();
  zav::options().negative_zero_sign = true;
  zav::run_driver();
  zav::end_process(zav::engine_shutdown());
}
