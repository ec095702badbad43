#include "regulator/analysis.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <utility>

#include "text/translate.hpp"

namespace ostrel {
namespace {

// --- small dense algebra -------------------------------------------------------

// A 2x2 matrix in row order.
struct Mat2 {
  double a, b, c, d;
};

// sqrt(x^2 + y^2) by operations that IEEE arithmetic rounds exactly (scaling by a
// power of two, products, sums, the square root), so that every build and machine
// gives the same bits; libraries' hypot differ in the last bit.
double Hypot(double x, double y) {
  x = std::abs(x), y = std::abs(y);
  if (std::isinf(x) || std::isinf(y)) return INFINITY;
  if (std::isnan(x) || std::isnan(y)) return NAN;
  const double big = std::max(x, y);
  if (big == 0) return 0;
  const int e = std::ilogb(big);
  const double a = std::ldexp(x, -e), b = std::ldexp(y, -e);
  return std::ldexp(std::sqrt(a * a + b * b), e);
}

double Norm(const Mat2& m) { return Hypot(Hypot(m.a, m.b), Hypot(m.c, m.d)); }
double MaxAbs(const Mat2& m) {
  return std::max({std::abs(m.a), std::abs(m.b), std::abs(m.c), std::abs(m.d)});
}
bool Finite(const Mat2& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d);
}
Mat2 Mul(const Mat2& x, const Mat2& y) {
  return {x.a * y.a + x.b * y.c, x.a * y.b + x.b * y.d, x.c * y.a + x.d * y.c,
          x.c * y.b + x.d * y.d};
}
Mat2 Transposed(const Mat2& m) { return {m.a, m.c, m.b, m.d}; }
Mat2 ToMat2(const RiccatiEntry& e) { return {e.p11, e.p12, e.p21, e.p22}; }
RiccatiEntry ToEntry(const Mat2& m) { return {m.a, m.b, m.c, m.d}; }

// x*y - z*w with one rounding error less than the plain expression (Kahan): the
// error of the product z*w is recovered exactly by a fused multiply-add.
double DifferenceOfProducts(double x, double y, double z, double w) {
  const double zw = z * w;
  const double error = std::fma(-z, w, zw);
  return std::fma(x, y, -zw) + error;
}

using Mat4 = std::array<double, 16>;  // row order

// The inverse of a 4x4 matrix by LU decomposition with partial pivoting, and the
// binary exponent of its determinant: the sum of the pivots' exponents, so that
// log2 |det| lies in [exponent, exponent + 4). False when it is singular or the
// result is not finite.
bool Invert4(const Mat4& m, Mat4& inverse, int& detExponent) {
  Mat4 lu = m;
  int perm[4] = {0, 1, 2, 3};
  detExponent = 0;
  for (int j = 0; j < 4; ++j) {
    int pivot = j;
    double best = std::abs(lu[j * 4 + j]);
    for (int i = j + 1; i < 4; ++i) {
      if (std::abs(lu[i * 4 + j]) > best) best = std::abs(lu[i * 4 + j]), pivot = i;
    }
    if (!(best > 0) || !std::isfinite(best)) return false;
    if (pivot != j) {
      for (int k = 0; k < 4; ++k) std::swap(lu[j * 4 + k], lu[pivot * 4 + k]);
      std::swap(perm[j], perm[pivot]);
    }
    detExponent += std::ilogb(best);
    for (int i = j + 1; i < 4; ++i) {
      const double f = lu[i * 4 + j] / lu[j * 4 + j];
      lu[i * 4 + j] = f;
      for (int k = j + 1; k < 4; ++k) lu[i * 4 + k] -= f * lu[j * 4 + k];
    }
  }
  for (int col = 0; col < 4; ++col) {
    double x[4];
    for (int i = 0; i < 4; ++i) x[i] = perm[i] == col ? 1.0 : 0.0;
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < i; ++k) x[i] -= lu[i * 4 + k] * x[k];
    for (int i = 3; i >= 0; --i) {
      for (int k = i + 1; k < 4; ++k) x[i] -= lu[i * 4 + k] * x[k];
      x[i] /= lu[i * 4 + i];
    }
    for (int i = 0; i < 4; ++i) {
      if (!std::isfinite(x[i])) return false;
      inverse[i * 4 + col] = x[i];
    }
  }
  return true;
}

// The matrix sign function by Newton's iteration Z <- (mu Z + inv(Z)/mu)/2 with
// determinant scaling mu ~ |det Z|^(-1/4), taken as the nearest power of two so that
// the scaling is exact and the same in every build, until the steps become small. Fails when
// an iterate is singular or the iteration does not settle: then the matrix has
// eigenvalues on (or too near) the imaginary axis.
bool MatrixSign(Mat4& z) {
  bool scale = true;
  bool last = false;
  for (int iteration = 0; iteration < 100; ++iteration) {
    Mat4 inverse;
    int detExponent;
    if (!Invert4(z, inverse, detExponent)) return false;
    // log2 |det| is detExponent + 2 within 2.
    const double mu = scale ? std::ldexp(1.0, -static_cast<int>(std::lround((detExponent + 2) / 4.0))) : 1.0;
    double change = 0, size = 0;
    for (int i = 0; i < 16; ++i) {
      const double next = 0.5 * (mu * z[i] + inverse[i] / mu);
      change += std::abs(next - z[i]);
      size += std::abs(next);
      z[i] = next;
    }
    if (!std::isfinite(size)) return false;
    if (last) return true;
    if (change <= 1e-2 * size) scale = false;
    // Convergence is quadratic: one more step after this brings the rounding level.
    if (change <= 1e-10 * size) last = true;
  }
  return false;
}

// The least-squares solution X (2x2) of L X = R for L and R of 4 rows and 2
// columns, by Householder reflections. False when L is (numerically) of rank < 2.
bool LeastSquares4x2(double L[4][2], double R[4][2], Mat2& x) {
  for (int j = 0; j < 2; ++j) {
    double big = 0;
    for (int i = j; i < 4; ++i) big = std::max(big, std::abs(L[i][j]));
    if (!(big > 0) || !std::isfinite(big)) return false;
    double sum = 0;
    for (int i = j; i < 4; ++i) sum += (L[i][j] / big) * (L[i][j] / big);
    const double norm = big * std::sqrt(sum);
    const double alpha = L[j][j] > 0 ? -norm : norm;
    double v[4] = {0, 0, 0, 0};
    for (int i = j; i < 4; ++i) v[i] = L[i][j];
    v[j] -= alpha;
    double vv = 0;
    for (int i = j; i < 4; ++i) vv += v[i] * v[i];
    if (vv > 0) {
      auto reflect = [&](double M[4][2], int k) {
        double dot = 0;
        for (int i = j; i < 4; ++i) dot += v[i] * M[i][k];
        const double tau = 2 * dot / vv;
        for (int i = j; i < 4; ++i) M[i][k] -= tau * v[i];
      };
      for (int k = j; k < 2; ++k) reflect(L, k);
      for (int k = 0; k < 2; ++k) reflect(R, k);
    }
  }
  const double r00 = L[0][0], r01 = L[0][1], r11 = L[1][1];
  if (!(std::abs(r11) > 1e-12 * std::max(std::abs(r00), std::abs(r01)))) return false;
  const double x1a = R[1][0] / r11, x1b = R[1][1] / r11;
  x = {(R[0][0] - r01 * x1a) / r00, (R[0][1] - r01 * x1b) / r00, x1a, x1b};
  return Finite(x);
}

// --- the algebraic Riccati equation -------------------------------------------

struct Design {
  Mat2 A;          // Ar
  double B1, B2;   // Br
  double invR;
  Mat2 W;
};

Gain GainOf(const Design& d, const Mat2& P) {
  return {d.invR * (d.B1 * P.a + d.B2 * P.c), d.invR * (d.B1 * P.b + d.B2 * P.d)};
}

// A - B*K for the gain of P.
Mat2 ClosedLoop(const Design& d, const Mat2& P) {
  const Gain K = GainOf(d, P);
  return {d.A.a - d.B1 * K.k1, d.A.b - d.B1 * K.k2, d.A.c - d.B2 * K.k1, d.A.d - d.B2 * K.k2};
}

// P*B*invR*B'*P = K' * (B'P).
Mat2 QuadraticTerm(const Design& d, const Mat2& P) {
  const double v1 = d.B1 * P.a + d.B2 * P.c, v2 = d.B1 * P.b + d.B2 * P.d;  // B'P
  const Gain K = GainOf(d, P);
  return {K.k1 * v1, K.k1 * v2, K.k2 * v1, K.k2 * v2};
}

// |A'P + P A - P S P + W| / (|A'P| + |P A| + |P S P| + |W|), Frobenius norms.
double RelativeResidual(const Design& d, const Mat2& P) {
  const Mat2 t1 = Mul(Transposed(d.A), P);
  const Mat2 t2 = Mul(P, d.A);
  const Mat2 t3 = QuadraticTerm(d, P);
  const Mat2 r{t1.a + t2.a - t3.a + d.W.a, t1.b + t2.b - t3.b + d.W.b,
               t1.c + t2.c - t3.c + d.W.c, t1.d + t2.d - t3.d + d.W.d};
  const double terms = Norm(t1) + Norm(t2) + Norm(t3) + Norm(d.W);
  const double size = Norm(r);
  if (terms == 0) return size == 0 ? 0.0 : INFINITY;
  const double relative = size / terms;
  return std::isnan(relative) ? INFINITY : relative;
}

// The symmetric X of Ac'X + X Ac = -M (M symmetric): three equations in x11, x12,
// x22, solved by elimination with partial pivoting. False when singular.
bool SolveLyapunov(const Mat2& ac, const Mat2& m, Mat2& x) {
  const double a = ac.a, b = ac.b, c = ac.c, d = ac.d;
  double e[3][4] = {{2 * a, 2 * c, 0, -m.a},
                    {b, a + d, c, -(m.b + m.c) / 2},
                    {0, 2 * b, 2 * d, -m.d}};
  for (int j = 0; j < 3; ++j) {
    int pivot = j;
    for (int i = j + 1; i < 3; ++i)
      if (std::abs(e[i][j]) > std::abs(e[pivot][j])) pivot = i;
    if (!(std::abs(e[pivot][j]) > 0)) return false;
    if (pivot != j)
      for (int k = 0; k < 4; ++k) std::swap(e[j][k], e[pivot][k]);
    for (int i = j + 1; i < 3; ++i) {
      const double f = e[i][j] / e[j][j];
      for (int k = j; k < 4; ++k) e[i][k] -= f * e[j][k];
    }
  }
  double v[3];
  for (int i = 2; i >= 0; --i) {
    double s = e[i][3];
    for (int k = i + 1; k < 3; ++k) s -= e[i][k] * v[k];
    v[i] = s / e[i][i];
  }
  x = {v[0], v[1], v[1], v[2]};
  return Finite(x);
}

// The candidate from the stable invariant subspace of the Hamiltonian. The weights
// are balanced first: with P = rho*X the equation reads
// A'X + X A - X (rho S) X + W/rho = 0, and rho = sqrt(|W|/|S|) gives both
// quadratic and constant terms the same size.
bool HamiltonianCandidate(const Design& d, Mat2& P) {
  const Mat2 S{d.invR * d.B1 * d.B1, d.invR * d.B1 * d.B2, d.invR * d.B2 * d.B1,
               d.invR * d.B2 * d.B2};
  const double normS = Norm(S), normW = Norm(d.W);
  const double rho = normS > 0 && normW > 0 ? std::sqrt(normW) / std::sqrt(normS) : 1.0;
  const Mat2& A = d.A;
  Mat4 z{A.a,          A.b,          -rho * S.a, -rho * S.b,  //
         A.c,          A.d,          -rho * S.c, -rho * S.d,  //
         -d.W.a / rho, -d.W.b / rho, -A.a,       -A.c,        //
         -d.W.c / rho, -d.W.d / rho, -A.b,       -A.d};
  if (!MatrixSign(z)) return false;
  // The stable subspace is the null space of sign(H) + I; it is spanned by [I; X]
  // when [Y12; Y22 + I] X = -[Y11 + I; Y21] (blocks of Y = sign(H)).
  double L[4][2], R[4][2];
  for (int i = 0; i < 4; ++i) {
    L[i][0] = z[i * 4 + 2] + (i == 2 ? 1.0 : 0.0);
    L[i][1] = z[i * 4 + 3] + (i == 3 ? 1.0 : 0.0);
    R[i][0] = -(z[i * 4 + 0] + (i == 0 ? 1.0 : 0.0));
    R[i][1] = -(z[i * 4 + 1] + (i == 1 ? 1.0 : 0.0));
  }
  Mat2 x;
  if (!LeastSquares4x2(L, R, x)) return false;
  // The solution belonging to a stable subspace is symmetric; a clearly
  // unsymmetric one means the subspace was not found.
  if (!(std::abs(x.b - x.c) <= 1e-6 * Norm(x))) return false;
  const double offDiagonal = (x.b + x.c) / 2;
  P = {rho * x.a, rho * offDiagonal, rho * offDiagonal, rho * x.d};
  return Finite(P);
}

// The candidate of a controllable single-input design from its closed-loop
// polynomial, for the stiff designs (closed-loop poles many decades apart) whose
// Hamiltonian is too near singular for the sign iteration. By the return
// difference of the optimal loop, with a(s) = det(sI - A) = s^2 - t s + delta and
// m = adj(-A) B,
//   ac(s) ac(-s) = a(s) a(-s) + invR (sB + m)'W(-sB + m) = s^4 + d2 s^2 + d0,
//   d2 = 2 delta - t^2 - invR B'W B,   d0 = delta^2 + invR m'W m,
// and its stable factor ac(s) = s^2 + a1 s + a0 has a0 = sqrt(d0) and
// a1 = sqrt(2 (a0 - delta) + t^2 + invR B'W B). The gain that gives A - BK this
// polynomial solves B'K' = t + a1 and -m'K' = delta - a0 (trace and determinant of
// A - BK); P then solves the Lyapunov equation of that loop.
bool ClosedLoopPolynomialCandidate(const Design& d, Mat2& P) {
  const Mat2& A = d.A;
  const double t = A.a + A.d;
  const double delta = DifferenceOfProducts(A.a, A.d, A.b, A.c);
  const double m1 = -A.d * d.B1 + A.b * d.B2, m2 = A.c * d.B1 - A.a * d.B2;  // adj(-A) B
  const double bWb = d.B1 * (d.W.a * d.B1 + d.W.b * d.B2) + d.B2 * (d.W.c * d.B1 + d.W.d * d.B2);
  const double mWm = m1 * (d.W.a * m1 + d.W.b * m2) + m2 * (d.W.c * m1 + d.W.d * m2);
  if (!(bWb >= 0) || !(mWm >= 0)) return false;  // W is not positive semidefinite
  const double a0 = Hypot(delta, std::sqrt(d.invR * mWm));
  // a0 - delta and t + a1 without cancellation.
  const double a0MinusDelta = delta > 0 ? d.invR * mWm / (a0 + delta) : a0 - delta;
  const double rest = 2 * a0MinusDelta + d.invR * bWb;  // a1^2 - t^2
  const double a1 = std::sqrt(rest + t * t);
  const double tPlusA1 = t < 0 ? rest / (a1 - t) : t + a1;
  // [B1 B2; -m1 -m2] K' = [t + a1; delta - a0]
  const double det = DifferenceOfProducts(d.B2, m1, d.B1, m2);
  const double size = std::max(std::abs(d.B1), std::abs(d.B2)) * std::max(std::abs(m1), std::abs(m2));
  if (!(std::abs(det) > 1e-12 * size)) return false;  // not controllable
  const double rhs2 = -a0MinusDelta;
  const double k1 = (-m2 * tPlusA1 - d.B2 * rhs2) / det;
  const double k2 = (m1 * tPlusA1 + d.B1 * rhs2) / det;
  const Mat2 loop{A.a - d.B1 * k1, A.b - d.B1 * k2, A.c - d.B2 * k1, A.d - d.B2 * k2};
  const double R = 1 / d.invR;
  const Mat2 m{d.W.a + R * k1 * k1, d.W.b + R * k1 * k2, d.W.c + R * k2 * k1, d.W.d + R * k2 * k2};
  return SolveLyapunov(loop, m, P);
}

// Newton's steps on the equation (each a Lyapunov equation for the loop closed by
// the present P), kept while they lower the residual.
void Polish(const Design& d, Mat2& P, double& residual) {
  residual = RelativeResidual(d, P);
  for (int step = 0; step < 6 && residual > 1e-15; ++step) {
    const Mat2 q = QuadraticTerm(d, P);
    const Mat2 m{d.W.a + q.a, d.W.b + q.b, d.W.c + q.c, d.W.d + q.d};
    Mat2 next;
    if (!SolveLyapunov(ClosedLoop(d, P), m, next)) return;
    const double r = RelativeResidual(d, next);
    if (!(r < residual)) return;
    P = next;
    residual = r;
  }
}

std::complex<double> ToComplex(const Pole& p) { return {p.re, p.im}; }
double Magnitude(const Pole& p) { return Hypot(p.re, p.im); }

// Whether the mode lambda of A can be moved by B: rank [lambda I - A, B] = 2.
bool Controllable(const Design& d, std::complex<double> lambda) {
  const double scale = std::abs(lambda) + MaxAbs(d.A);
  const double normB = std::max(std::abs(d.B1), std::abs(d.B2));
  if (!(scale > 0) || !(normB > 0)) return false;
  const std::complex<double> l = lambda / scale;
  const double a11 = d.A.a / scale, a12 = d.A.b / scale, a21 = d.A.c / scale, a22 = d.A.d / scale;
  const double b1 = d.B1 / normB, b2 = d.B2 / normB;
  const std::complex<double> m1 = (l - a11) * b2 + a21 * b1;
  const std::complex<double> m2 = -a12 * b2 - (l - a22) * b1;
  return std::max(std::abs(m1), std::abs(m2)) > 1e-10;
}

// Whether the mode lambda of A is seen by the weight: rank [lambda I - A; W] = 2.
bool Observable(const Design& d, std::complex<double> lambda) {
  const double scale = std::abs(lambda) + MaxAbs(d.A);
  const double normW = MaxAbs(d.W);
  if (!(normW > 0)) return false;
  if (!(scale > 0)) {
    // lambda I - A = 0: W alone must have rank 2.
    return std::abs(DifferenceOfProducts(d.W.a, d.W.d, d.W.b, d.W.c)) / (normW * normW) > 1e-10;
  }
  using C = std::complex<double>;
  const C l = lambda / scale;
  const C rows[4][2] = {{l - d.A.a / scale, C(-d.A.b / scale)},
                        {C(-d.A.c / scale), l - d.A.d / scale},
                        {C(d.W.a / normW), C(d.W.b / normW)},
                        {C(d.W.c / normW), C(d.W.d / normW)}};
  double largest = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      largest = std::max(largest, std::abs(rows[i][0] * rows[j][1] - rows[i][1] * rows[j][0]));
  return largest > 1e-10;
}

// Why no stabilising solution was found: a mode of A on or right of the imaginary
// axis that B cannot move, or one on the axis that W does not see.
SteadyStateFailure Diagnose(const Design& d) {
  const PolePair modes = Eigenvalues2x2(d.A.a, d.A.b, d.A.c, d.A.d);
  const double size = MaxAbs(d.A);
  constexpr double AxisTolerance = 1e-9;
  for (const Pole& p : modes) {
    const double margin = AxisTolerance * (Magnitude(p) + size);
    if (p.re >= -margin && !Controllable(d, ToComplex(p))) return SteadyStateFailure::NotStabilisable;
  }
  for (const Pole& p : modes) {
    const double margin = AxisTolerance * (Magnitude(p) + size);
    if (std::abs(p.re) <= margin && !Observable(d, ToComplex(p))) return SteadyStateFailure::NotDetectable;
  }
  return SteadyStateFailure::NotSolved;
}

}  // namespace

PolePair Eigenvalues2x2(double m11, double m12, double m21, double m22) {
  if (!std::isfinite(m11) || !std::isfinite(m12) || !std::isfinite(m21) || !std::isfinite(m22)) {
    return {Pole{NAN, NAN}, Pole{NAN, NAN}};
  }
  const double largest = std::max({std::abs(m11), std::abs(m12), std::abs(m21), std::abs(m22)});
  if (largest == 0) return {Pole{0, 0}, Pole{0, 0}};
  // Scaling by a power of two is exact: the entries come to at most 1 in size, so
  // no square below can overflow.
  const int e = std::ilogb(largest) + 1;
  const double a = std::ldexp(m11, -e), b = std::ldexp(m12, -e);
  const double c = std::ldexp(m21, -e), d = std::ldexp(m22, -e);

  const double mean = (a + d) / 2;
  const double half = (a - d) / 2;
  // The eigenvalues are mean +- sqrt(half^2 + b*c).
  const double discriminant = -DifferenceOfProducts(-half, half, b, c);
  PolePair poles;
  if (discriminant < 0) {
    const double im = std::sqrt(-discriminant);
    poles = {Pole{mean, -im}, Pole{mean, im}};
  } else {
    // The root farther from zero is a sum of like signs; the other one is
    // det / that root, which keeps its relative accuracy when it is small.
    const double s = std::sqrt(discriminant);
    const double far = mean + std::copysign(s, mean);
    const double det = DifferenceOfProducts(a, d, b, c);
    const double near = far != 0 ? det / far : 0.0;
    poles = {Pole{far, 0}, Pole{near, 0}};
  }
  for (Pole& p : poles) {
    p.re = std::ldexp(p.re, e);
    p.im = std::ldexp(p.im, e);
  }
  if (poles[1].re < poles[0].re || (poles[1].re == poles[0].re && poles[1].im < poles[0].im)) {
    std::swap(poles[0], poles[1]);
  }
  return poles;
}

Gain GainOf(const RegulatorProblem& problem, const RiccatiEntry& P) {
  return {problem.invR * (problem.Br1 * P.p11 + problem.Br2 * P.p21),
          problem.invR * (problem.Br1 * P.p12 + problem.Br2 * P.p22)};
}

std::string_view SteadyStateMessage(SteadyStateFailure reason) {
  switch (reason) {
    case SteadyStateFailure::None:
      return {};
    case SteadyStateFailure::NotStabilisable:
      return OSTREL_TR("Brak rozwiązania ustalonego: para (Ar, Br) nie jest stabilizowalna "
                       "(sterowanie nie wpływa na niezanikający ruch własny modelu)");
    case SteadyStateFailure::NotDetectable:
      return OSTREL_TR("Brak rozwiązania ustalonego: para (Ar, W) nie jest wykrywalna "
                       "(wskaźnik jakości nie widzi ruchu własnego modelu na osi urojonej)");
    case SteadyStateFailure::UnsymmetricWeight:
      return OSTREL_TR("Brak rozwiązania ustalonego: macierz Q nie jest symetryczna");
    case SteadyStateFailure::NotFinite:
      return OSTREL_TR("Brak rozwiązania ustalonego: model lub wagi nie są liczbami "
                       "skończonymi");
    case SteadyStateFailure::NotSolved:
      return OSTREL_TR("Nie udało się wyznaczyć rozwiązania ustalonego z wystarczającą "
                       "dokładnością (zadanie jest źle uwarunkowane)");
  }
  return {};
}

SteadyState SolveSteadyState(const RegulatorProblem& problem) {
  const RiccatiEntry w = ModeWeight(problem);
  const Design d{{problem.Ar11, problem.Ar12, problem.Ar21, problem.Ar22},
                 problem.Br1, problem.Br2, problem.invR, ToMat2(w)};
  SteadyState result;
  if (!Finite(d.A) || !Finite(d.W) || !std::isfinite(d.B1) || !std::isfinite(d.B2) ||
      !std::isfinite(d.invR)) {
    result.reason = SteadyStateFailure::NotFinite;
    return result;
  }
  if (d.W.b != d.W.c) {
    result.reason = SteadyStateFailure::UnsymmetricWeight;
    return result;
  }

  // The sign iteration serves every design that has a solution unless its poles lie
  // too many decades apart; those that are controllable the closed-loop polynomial
  // serves.
  for (bool (*candidate)(const Design&, Mat2&) : {HamiltonianCandidate, ClosedLoopPolynomialCandidate}) {
    Mat2 P;
    if (!candidate(d, P)) continue;
    double residual;
    Polish(d, P, residual);
    const Mat2 loop = ClosedLoop(d, P);
    const PolePair poles = Eigenvalues2x2(loop.a, loop.b, loop.c, loop.d);
    const double reach = std::max(Magnitude(poles[0]), Magnitude(poles[1]));
    const bool stable = poles[0].re < -1e-14 * reach && poles[1].re < -1e-14 * reach;
    result.residual = residual;
    if (Finite(P) && residual <= 1e-9 && stable) {
      result.exists = true;
      result.reason = SteadyStateFailure::None;
      result.P = ToEntry(P);
      result.K = GainOf(d, P);
      result.poles = poles;
      return result;
    }
  }
  result.reason = Diagnose(d);
  return result;
}

RegulatorAnalysis ComputeAnalysis(const RegulatorProblem& problem, const RiccatiTable& riccati,
                                  const TrackingTable* tracking, double c0, double x01, double x02) {
  const RegulatorProblem& p = problem;
  auto frozen = [&p](const Gain& K) {
    return Eigenvalues2x2(p.A11 - p.B1 * K.k1, p.A12 - p.B1 * K.k2, p.A21 - p.B2 * K.k1,
                          p.A22 - p.B2 * K.k2);
  };

  RegulatorAnalysis a;
  const std::size_t entries = riccati.size();
  if (entries > 0) a.P0 = riccati[0];
  a.K0 = GainOf(p, a.P0);
  a.steadyState = SolveSteadyState(p);
  a.plantPoles = Eigenvalues2x2(p.A11, p.A12, p.A21, p.A22);
  a.modelPoles = Eigenvalues2x2(p.Ar11, p.Ar12, p.Ar21, p.Ar22);
  a.frozenPoles0 = frozen(a.K0);

  const RiccatiEntry& P = a.P0;
  double J = x01 * (P.p11 * x01 + P.p12 * x02) + x02 * (P.p21 * x01 + P.p22 * x02);
  if (p.mode == RegulatorMode::Tracking && tracking && tracking->size() > 0) {
    const TrackingEntry& g = (*tracking)[0];
    J = J - 2 * (g.g1 * x01 + g.g2 * x02) + c0;
  }
  a.predictedJ = J;

  a.path.reserve(entries / AnalysisStride + 2);
  for (std::size_t k = 0; k < entries; k += AnalysisStride) {
    const RiccatiEntry& Pk = riccati[k];
    const Gain K = GainOf(p, Pk);
    a.path.push_back(AnalysisPoint{static_cast<double>(k) * p.h, Pk, K, frozen(K)});
  }
  const RiccatiEntry terminal = ModeTerminalWeight(p);
  const Gain K = GainOf(p, terminal);
  a.path.push_back(AnalysisPoint{p.Tk, terminal, K, frozen(K)});
  return a;
}

}  // namespace ostrel
