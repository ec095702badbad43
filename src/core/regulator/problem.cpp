#include "regulator/problem.hpp"

#include <cmath>

namespace ostrel {
namespace {

bool EigenvaluesRealAndNotNegative(double m11, double m12, double m21, double m22) {
  const double disc = m11 * m11 + m22 * m22 - 2 * m11 * m22 + 4 * m12 * m21;
  if (disc < 0) return false;  // complex eigenvalues
  const double s = std::sqrt(disc);
  const double lambda1 = (m11 + m22 + s) / 2;
  if (lambda1 < 0) return false;
  const double lambda2 = (m11 + m22 - s) / 2;
  if (lambda2 < 0) return false;
  return true;  // zero eigenvalues pass: every comparison is strict
}

}  // namespace

bool IsPositiveSemidefinite(double m11, double m12, double m21, double m22) {
  const double disc = m11 * m11 + m22 * m22 - 2 * m11 * m22 + 4 * m12 * m21;
  if (!std::isfinite(disc) && std::isfinite(m11) && std::isfinite(m12) &&
      std::isfinite(m21) && std::isfinite(m22)) {
    // The squares overflowed (elements beyond about 1e154). The signs of the
    // eigenvalues do not change when the matrix is scaled by a positive power of
    // two, and the scaling is exact, so judge the scaled matrix instead.
    constexpr int Shift = -600;
    return EigenvaluesRealAndNotNegative(std::ldexp(m11, Shift), std::ldexp(m12, Shift),
                                         std::ldexp(m21, Shift), std::ldexp(m22, Shift));
  }
  return EigenvaluesRealAndNotNegative(m11, m12, m21, m22);
}

}  // namespace ostrel
