#pragma once
// The numeric fields of the case file's data lines as JSON, for the web
// page's form: the page lays out and reads the fields with the widths and
// decimals the program's own formats give, never with a copy of its own.
#include <string>

namespace zav::check {

std::string layout_json();

}  // namespace zav::check
