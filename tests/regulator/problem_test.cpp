/*
 * Pins down the weight-matrix check and the reference functions z(t) by comparing results with
 * hand-worked values. The shape tests set coefficients on concrete types, while the last test goes
 * through the factory and looks at the dynamic type it returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "regulator/problem.hpp"
#include "regulator/zfun.hpp"

namespace ostrel {
namespace {

// A row passes only if both eigenvalues are real and not negative. For {1, 1, -1, 1} the trace is
// 2 and the determinant 2, so the discriminant 4 - 8 is negative and the row is rejected.
TEST(IsPositiveSemidefinite, JudgesTheEigenvaluesOfTheMatrixAsEntered) {
  const struct {
    double m11, m12, m21, m22;
    bool accepted;
  } cases[] = {
      {1, 1, 1, 2, true},        // eigenvalues about 2.618 and 0.382
      {2, 0, 0, 1, true},
      {1, 2, 2, 1, false},       // 3 and -1
      {0, 0, 0, 0, true},        // zero eigenvalues pass
      {1, 1, 1, 1, true},        // 0 and 2
      {0, 1, 0, 0, true},        // unsymmetric, both eigenvalues 0
      {1, 1, -1, 1, false},      // complex, though its symmetric part is definite
      {1, 0, 0, -0.001, false},
      {-1, 0, 0, -1, false},
      {0, 0, 0, -1, false},
      // Elements whose squares overflow.
      {1e200, 0, 0, 1e200, true},
      {1e200, 0, 0, 1, true},
      {-1e200, 0, 0, -1e200, false},
      {1e200, 0, 0, -1e199, false},
      {1e300, 2e300, 2e300, 1e300, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsPositiveSemidefinite(c.m11, c.m12, c.m21, c.m22), c.accepted)
        << "[" << c.m11 << " " << c.m12 << "; " << c.m21 << " " << c.m22 << "]";
  }
}

TEST(ReferenceFunction, Shapes) {
  Z_atb linear;
  linear.a = 2, linear.b = 1, linear.c = 99;  // c is not used
  EXPECT_EQ(linear.Evaluate(3), 7);

  Z_asinbtc sine;
  sine.a = 5, sine.b = 2, sine.c = 0;
  EXPECT_EQ(sine.Evaluate(0), 0);
  // b*t = pi/2 puts the sine at its peak, so the result is a + c: 5 here, 4 once c is -1.
  EXPECT_DOUBLE_EQ(sine.Evaluate(std::numbers::pi / 4), 5);
  sine.c = -1;
  EXPECT_DOUBLE_EQ(sine.Evaluate(std::numbers::pi / 4), 4);

  Z_aexpbtc rise;
  rise.a = 1, rise.b = 1, rise.c = 0;
  EXPECT_EQ(rise.Evaluate(0), 0);
  EXPECT_NEAR(rise.Evaluate(1), 1 - std::exp(-1.0), 1e-15);
  // exp(-40) is about 4e-18, well inside the tolerance.
  EXPECT_NEAR(rise.Evaluate(40), 1, 1e-15);
  // With b = 0 the exponential stays 1 at every t, so a cancels out and c remains.
  rise.a = 3, rise.b = 0, rise.c = 0.25;
  for (double t : {0.0, 1.0, 1e6}) EXPECT_EQ(rise.Evaluate(t), 0.25);
}

TEST(ReferenceFunction, MadeByListIndex) {
  // The cast gives null for a wrong type as well as for a null result, so one check covers both.
  EXPECT_NE(dynamic_cast<Z_atb*>(MakeReferenceFunction(0).get()), nullptr);
  EXPECT_NE(dynamic_cast<Z_asinbtc*>(MakeReferenceFunction(1).get()), nullptr);
  EXPECT_NE(dynamic_cast<Z_aexpbtc*>(MakeReferenceFunction(2).get()), nullptr);
  EXPECT_EQ(MakeReferenceFunction(3), nullptr);
  EXPECT_EQ(MakeReferenceFunction(-1), nullptr);
  const auto z = MakeReferenceFunction(1);
  EXPECT_EQ(z->a, 0);
  EXPECT_EQ(z->b, 0);
  EXPECT_EQ(z->c, 0);
}

}  // namespace
}  // namespace ostrel
