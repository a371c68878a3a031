#pragma once
// The case file a name on the command line stands for.
#include <string>

namespace zav::check {

// A name without an extension is a base name, as the program takes it:
// ".ZAV" is appended. A name with an extension is the file itself.
std::string case_file_name(const std::string& name);

}  // namespace zav::check
