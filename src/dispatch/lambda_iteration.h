#pragma once
// One step of the loss-aware iteration: the linear system it solves, the
// balance of its solution and the correction of LAMBDA. The iteration
// without limits and the one that holds plants at their limits share them.
#include "dispatch/case_data.h"
#include "dispatch/dispatch_sink.h"
#include "dispatch/iteration_tables.h"

namespace zav {

// The coordination equations of the plants for one LAMBDA, in the layout
// the solver takes: COEF(I,J) = 2·A(I,J) + 2·LAMBDA·BIJ(I,J),
// RHS(I) = LAMBDA − B(I), for I, J = 1 to N.
void assemble_system(const dispatch_case& data, float LAMBDA, square_matrix& COEF,
                     plant_table& RHS);

// The solution PG of iteration ITER accounted: the network losses
// PL = Σ_I Σ_J BIJ(I,J)·PG(I)·PG(J), SUMPG(ITER) = Σ PG(I) and the balance
// BAL = PD + PL − SUMPG(ITER).
void balance_iteration(const dispatch_case& data, iteration_state& state);

// The correction of LAMBDA: the secant step through iterations ITER − 1
// and ITER sets LAMBDA(ITER + 1). Entry 0 of the tables reads as zero, so
// the first step scales LAMBDA by the ratio of demand plus losses to
// generation. Gives DELTA LAMBDA as written.
double correct_lambda(iteration_state& state);

// The iterations without limits, from ITER = 1 on, until the balance is
// within TOLE, ITER reaches MAXITE or the run has ended; ITER is left one
// past the last iteration.
void iterate_without_limits(dispatch_case& data, iteration_state& state, dispatch_sink& sink);

// The convergence gate after the last iteration: converged when the last
// balance is within TOLE (told to the sink either way). Returns whether the
// summary is due.
bool iteration_gate(const dispatch_case& data, const iteration_state& state, dispatch_sink& sink);

}  // namespace zav
