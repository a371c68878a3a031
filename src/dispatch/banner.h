#pragma once

namespace zav {

// The program banner: fifteen lines, on the console and atop the report.
void write_banner(int unit);

}  // namespace zav
