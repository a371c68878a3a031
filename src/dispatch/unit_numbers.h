#pragma once
// The units the program reads and writes.

namespace zav {

constexpr int data_file = 1;    // the case file NAME.ZAV
constexpr int report = 2;       // the report NAME.SAL
constexpr int console_in = 5;   // the keyboard
constexpr int console_out = 6;  // the screen

}  // namespace zav
