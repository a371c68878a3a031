#include "dispatch/gauss.h"

#include <cmath>

#include "runtime/extended.h"

namespace zav {

namespace {

// A column-major matrix view with 1-based indices.
class ColumnMatrix {
 public:
  ColumnMatrix(double* elements, int rows_per_column)
      : elements_(elements), rows_per_column_(rows_per_column) {}

  double& operator()(int row, int column) const {
    return elements_[(row - 1) + (column - 1) * rows_per_column_];
  }

 private:
  double* elements_;
  int rows_per_column_;
};

// Magnitude of an element as the single-precision pivot search sees it.
float single_magnitude(double value) { return static_cast<float>(std::fabs(value)); }

// Row K to NEQ holding the largest single-precision magnitude in column K;
// the strict comparison lets the lowest row win among equal magnitudes.
int find_pivot_row(const ColumnMatrix& mat, int k, int neq) {
  float amax = single_magnitude(mat(k, k));
  int ipiv = k;
  for (int i = k + 1; i <= neq; ++i) {
    const float t = single_magnitude(mat(i, k));
    if (t > amax) {
      amax = t;
      ipiv = i;
    }
  }
  return ipiv;
}

// Exchanges two entries through a single-precision temporary: the entry
// that moves into `upper` is rounded, the one that moves into `lower` is not.
void exchange_through_single(double& upper, double& lower) {
  const float temp = static_cast<float>(lower);
  lower = upper;
  upper = temp;
}

// Interchanges rows K and IPIV in columns K to NEQ and in RHS. Columns 1 to
// K-1 hold zeros in both rows and are left alone.
void interchange_rows(const ColumnMatrix& mat, double* rhs, int k, int ipiv, int neq) {
  for (int j = k; j <= neq; ++j) {
    exchange_through_single(mat(k, j), mat(ipiv, j));
  }
  exchange_through_single(rhs[k - 1], rhs[ipiv - 1]);
}

// target - source * factor, with the product and the difference carried in
// extended precision and the result stored as a double.
double subtract_scaled(double target, double source, float factor) {
  const extended product = static_cast<extended>(source) * static_cast<extended>(factor);
  return static_cast<double>(static_cast<extended>(target) - product);
}

// Removes column K from row I using pivot row K.
void eliminate_row(const ColumnMatrix& mat, double* rhs, int k, int i, int neq) {
  const float factor =
      static_cast<float>(static_cast<extended>(mat(i, k)) / static_cast<extended>(mat(k, k)));
  for (int j = k + 1; j <= neq; ++j) {
    mat(i, j) = subtract_scaled(mat(i, j), mat(k, j), factor);
  }
  rhs[i - 1] = subtract_scaled(rhs[i - 1], rhs[k - 1], factor);
}

void eliminate_column(const ColumnMatrix& mat, double* rhs, int k, int neq) {
  const int ipiv = find_pivot_row(mat, k, neq);
  if (ipiv != k) {
    interchange_rows(mat, rhs, k, ipiv, neq);
  }
  for (int i = k + 1; i <= neq; ++i) {
    eliminate_row(mat, rhs, k, i, neq);
  }
  for (int i = k + 1; i <= neq; ++i) {
    mat(i, k) = 0.0;
  }
}

// numerator / divisor in extended precision, stored as a double.
double stored_quotient(extended numerator, double divisor) {
  return static_cast<double>(numerator / static_cast<extended>(divisor));
}

// Sum of MAT(I,J)*SOL(J) for J = I+1 to NEQ, rounded to single precision
// after every term.
float known_terms_sum(const ColumnMatrix& mat, const double* sol, int i, int neq) {
  float suma = 0.0F;
  for (int j = i + 1; j <= neq; ++j) {
    const extended term = static_cast<extended>(mat(i, j)) * static_cast<extended>(sol[j - 1]);
    suma = static_cast<float>(static_cast<extended>(suma) + term);
  }
  return suma;
}

void back_substitute(const ColumnMatrix& mat, const double* rhs, int neq, double* sol) {
  sol[neq - 1] = stored_quotient(static_cast<extended>(rhs[neq - 1]), mat(neq, neq));
  for (int i = neq - 1; i >= 1; --i) {
    const float suma = known_terms_sum(mat, sol, i, neq);
    sol[i - 1] =
        stored_quotient(static_cast<extended>(rhs[i - 1]) - static_cast<extended>(suma), mat(i, i));
  }
}

}  // namespace

void GAUSS(double* MAT, double* RHS, int LDA, int NEQ, double* SOL) {
  const ColumnMatrix mat(MAT, LDA);
  for (int k = 1; k <= NEQ - 1; ++k) {
    eliminate_column(mat, RHS, k, NEQ);
  }
  back_substitute(mat, RHS, NEQ, SOL);
}

}  // namespace zav
