#pragma once
// The linear system that each step of the loss-aware iteration solves.
#include "dispatch/case_data.h"

namespace zav {

// The coordination equations of the plants for one LAMBDA, in the layout
// the solver takes: COEF(I,J) = 2·A(I,J) + 2·LAMBDA·BIJ(I,J),
// RHS(I) = LAMBDA − B(I), for I, J = 1 to N.
void assemble_system(const dispatch_case& data, float LAMBDA, square_matrix& COEF,
                     plant_table& RHS);

}  // namespace zav
