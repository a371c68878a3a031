#pragma once
// The two-plant case in MW that the worked examples use, as the program
// holds it once read.
#include "dispatch/case_data.h"

namespace zav::testing {

// A = 0.004, 0.006; B = 8, 7; losses B(1,1) = 0.0001, B(1,2) = B(2,1) =
// 0.00001, B(2,2) = 0.00015.
inline dispatch_case two_plants_in_mw() {
  dispatch_case data;
  data.N = 2;
  data.IUNIT = 1;
  data.A(1, 1) = 0.004;
  data.A(2, 2) = 0.006;
  data.B(1, 1) = 8.0;
  data.B(2, 2) = 7.0;
  data.BIJ(1, 1) = 0.0001;
  data.BIJ(1, 2) = data.BIJ(2, 1) = 0.00001;
  data.BIJ(2, 2) = 0.00015;
  data.UNIP = fixed_text<6>("  MW  ");
  data.UNIL = fixed_text<6>("$/MW*h");
  return data;
}

}  // namespace zav::testing
