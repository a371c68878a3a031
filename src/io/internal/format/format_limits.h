#pragma once
// The bounds of a format text, which the parser enforces and the walk relies
// on: no text can make either of them take more than these allow.
namespace zav {

// The largest integer a format text may hold (count, repeat, width, digits).
constexpr int max_format_integer = 2147483647;
// Groups may nest this deep within the outermost group.
constexpr int max_group_nesting = 200;

}  // namespace zav
