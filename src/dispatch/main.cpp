// The process entry: engine start-up, the run, engine clean-up.
#include "dispatch/run_driver.h"
#include "io/engine.h"
#include "runtime/process_exit.h"

int main() {
  zav::engine_startup();
  zav::options().negative_zero_sign = true;
  zav::run_driver();
  zav::engine_shutdown();
  zav::end_process(0);
}
