#pragma once
// Dense linear solver: Gaussian elimination with partial pivoting and back
// substitution. The pivot search, the row-interchange temporary, the
// elimination multiplier and the back-substitution sum are single-precision
// locals, and the report's digits depend on those roundings.

namespace zav {

// Solves MAT * SOL = RHS for the leading NEQ x NEQ block of MAT.
// Matrices are stored by columns: element (I,J) (1-based) at MAT[(I-1) + (J-1)*LDA].
// MAT and RHS are overwritten with the reduced upper-triangular system (rows
// interchanged, zeros below the diagonal); SOL(1..NEQ) receives the solution.
// There is no singularity test: a zero pivot is divided by, and the IEEE
// infinities or NaNs that result are returned as they are.
void GAUSS(double* MAT, double* RHS, int LDA, int NEQ, double* SOL);

}  // namespace zav
