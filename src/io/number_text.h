#pragma once
// Numbers as text for the command line's outputs: the shortest form that
// reads back to the same double (the fewest significant digits that do, the
// nearest to the value of those, in the shorter of the fixed and exponent
// forms), or a fixed count of decimals.
#include <string>

namespace zav {

// Empty for a value that is not finite.
std::string shortest_text(double number);
std::string decimal_text(double number, int decimals);
// `count` significant digits, correctly rounded, in the shorter of the
// fixed and the exponent forms.
std::string significant_text(double number, int count);

}  // namespace zav
