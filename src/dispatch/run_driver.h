#pragma once

namespace zav {

// One run of the program: banner, prompt, case, dispatch, report, ending.
void run_driver();

}  // namespace zav
