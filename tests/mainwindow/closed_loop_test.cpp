// The closed loop and J(u) of whole runs against an independent, accurate solution
// of the same problem: the Riccati and feed-forward equations and the plant
// integrated with fourth-order Runge-Kutta on a fine grid, J by Simpson's rule.
// The program's explicit Euler scheme must agree to the accuracy its scheme allows:
// its sub-step bookkeeping makes about a third of the grid intervals take one
// sub-step more (51 of h/50 in the sweeps, 101 of h/100 in the plant), so the
// equations are integrated over up to 2% more time than the interval spans, which
// shows as deviations of a few tenths of a percent; a wrong gain, sign, mode or
// weight shows as tens of percent.

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "support/dlg_fixture.hpp"

namespace ostrel {
namespace {

using testing::DlgFixture;
using Mat = std::array<double, 4>;  // row order
using Vec = std::array<double, 2>;

struct Problem {
  Mat A{0, 1, 0, 0}, Ar{0, 1, 0, 0};
  Vec B{0, 10}, Br{0, 10}, C{10, 1}, x0{0, -2};
  Mat Q{1, 1, 1, 2}, F{2, 0, 0, 1};
  double R = 0.5, T = 5;
  int mode = 0;  // 0 state, 1 output, 2 tracking
  std::function<double(double)> z = [](double) { return 0.0; };
  double stepUAt = -1, stepU = 0;  // a step on u from this time on
};

Mat Mul(const Mat& a, const Mat& b) {
  return {a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3],
          a[2] * b[0] + a[3] * b[2], a[2] * b[1] + a[3] * b[3]};
}
Mat Transpose(const Mat& a) { return {a[0], a[2], a[1], a[3]}; }
Mat Add(const Mat& a, const Mat& b, double s = 1) {
  return {a[0] + s * b[0], a[1] + s * b[1], a[2] + s * b[2], a[3] + s * b[3]};
}

struct Solution {
  double J;
  std::vector<Vec> x;  // state at the fine grid points
  double step;
};

Solution Solve(const Problem& p) {
  const int n = 40000;  // backward grid; the forward RK4 uses every second point
  const double hb = p.T / n;
  const Mat BRB{p.Br[0] * p.Br[0] / p.R, p.Br[0] * p.Br[1] / p.R, p.Br[1] * p.Br[0] / p.R,
                p.Br[1] * p.Br[1] / p.R};
  const Mat CC{p.C[0] * p.C[0], p.C[0] * p.C[1], p.C[1] * p.C[0], p.C[1] * p.C[1]};
  const double q = p.Q[0], f = p.F[0];
  const Mat W = p.mode == 0 ? p.Q : Add(Mat{}, CC, q);
  const Mat PT = p.mode == 0 ? p.F : Add(Mat{}, CC, f);

  // -dP/dt = Ar'P + P Ar - P Br R^-1 Br' P + W, and in the tracking mode
  // -dg/dt = (Ar - Br R^-1 Br' P)' g + q z C'.
  auto riccatiRate = [&](const Mat& P) {
    return Add(Add(Add(Mul(Transpose(p.Ar), P), Mul(P, p.Ar)), Mul(Mul(P, BRB), P), -1), W);
  };
  auto trackingRate = [&](const Mat& P, const Vec& g, double t) {
    const Mat M = Transpose(Add(p.Ar, Mul(BRB, P), -1));
    const double zt = p.mode == 2 ? p.z(t) : 0.0;
    return Vec{M[0] * g[0] + M[1] * g[1] + q * zt * p.C[0], M[2] * g[0] + M[3] * g[1] + q * zt * p.C[1]};
  };
  std::vector<Mat> P(n + 1);
  std::vector<Vec> g(n + 1);
  P[n] = PT;
  g[n] = {f * p.z(p.T) * p.C[0], f * p.z(p.T) * p.C[1]};
  if (p.mode != 2) g[n] = {0, 0};
  for (int k = n; k > 0; --k) {
    // Backward in time: d/ds with s = T - t is +rate. P and g are integrated together.
    const double t = k * hb;
    auto rates = [&](const Mat& Pk, const Vec& gk, double tk) {
      return std::pair{riccatiRate(Pk), trackingRate(Pk, gk, tk)};
    };
    const auto [k1P, k1g] = rates(P[k], g[k], t);
    const auto [k2P, k2g] = rates(Add(P[k], k1P, hb / 2), Vec{g[k][0] + hb / 2 * k1g[0], g[k][1] + hb / 2 * k1g[1]}, t - hb / 2);
    const auto [k3P, k3g] = rates(Add(P[k], k2P, hb / 2), Vec{g[k][0] + hb / 2 * k2g[0], g[k][1] + hb / 2 * k2g[1]}, t - hb / 2);
    const auto [k4P, k4g] = rates(Add(P[k], k3P, hb), Vec{g[k][0] + hb * k3g[0], g[k][1] + hb * k3g[1]}, t - hb);
    for (int i = 0; i < 4; ++i) P[k - 1][i] = P[k][i] + hb / 6 * (k1P[i] + 2 * k2P[i] + 2 * k3P[i] + k4P[i]);
    for (int i = 0; i < 2; ++i) g[k - 1][i] = g[k][i] + hb / 6 * (k1g[i] + 2 * k2g[i] + 2 * k3g[i] + k4g[i]);
  }

  auto control = [&](int k, const Vec& x, double t) {
    const Mat& Pk = P[k];
    const double r1 = g[k][0] - Pk[0] * x[0] - Pk[1] * x[1];
    const double r2 = g[k][1] - Pk[2] * x[0] - Pk[3] * x[1];
    const double du = (p.stepUAt >= 0 && t >= p.stepUAt) ? p.stepU : 0.0;
    return (p.Br[0] * r1 + p.Br[1] * r2) / p.R + du;
  };
  auto plant = [&](const Vec& x, double u) {
    return Vec{p.A[0] * x[0] + p.A[1] * x[1] + p.B[0] * u, p.A[2] * x[0] + p.A[3] * x[1] + p.B[1] * u};
  };
  auto cost = [&](const Vec& x, double u, double t) {
    if (p.mode == 0)
      return x[0] * (p.Q[0] * x[0] + p.Q[1] * x[1]) + x[1] * (p.Q[2] * x[0] + p.Q[3] * x[1]) + p.R * u * u;
    const double e = (p.mode == 2 ? p.z(t) : 0.0) - (p.C[0] * x[0] + p.C[1] * x[1]);
    return q * e * e + p.R * u * u;
  };

  Solution s{0, {p.x0}, 2 * hb};
  Vec x = p.x0;
  const double hf = 2 * hb;
  double integral = 0;
  for (int k = 0; k + 2 <= n; k += 2) {
    const double t = k * hb;
    auto rate = [&](int idx, const Vec& xs, double ts) { return plant(xs, control(idx, xs, ts)); };
    const Vec k1 = rate(k, x, t);
    const Vec xa{x[0] + hf / 2 * k1[0], x[1] + hf / 2 * k1[1]};
    const Vec k2 = rate(k + 1, xa, t + hb);
    const Vec xb{x[0] + hf / 2 * k2[0], x[1] + hf / 2 * k2[1]};
    const Vec k3 = rate(k + 1, xb, t + hb);
    const Vec xc{x[0] + hf * k3[0], x[1] + hf * k3[1]};
    const Vec k4 = rate(k + 2, xc, t + hf);
    const Vec next{x[0] + hf / 6 * (k1[0] + 2 * k2[0] + 2 * k3[0] + k4[0]),
                   x[1] + hf / 6 * (k1[1] + 2 * k2[1] + 2 * k3[1] + k4[1])};
    // Simpson over the step, with the midpoint state of the Runge-Kutta stages.
    const Vec mid{(xa[0] + xb[0]) / 2, (xa[1] + xb[1]) / 2};
    integral += hf / 6 *
                (cost(x, control(k, x, t), t) + 4 * cost(mid, control(k + 1, mid, t + hb), t + hb) +
                 cost(next, control(k + 2, next, t + hf), t + hf));
    x = next;
    s.x.push_back(x);
  }
  double terminal;
  if (p.mode == 0) {
    terminal = x[0] * (p.F[0] * x[0] + p.F[1] * x[1]) + x[1] * (p.F[2] * x[0] + p.F[3] * x[1]);
  } else {
    const double e = (p.mode == 2 ? p.z(p.T) : 0.0) - (p.C[0] * x[0] + p.C[1] * x[1]);
    terminal = f * e * e;
  }
  s.J = integral + terminal;
  return s;
}

struct LoopCase {
  const char* name;
  int mode;
  std::vector<std::pair<int, const char*>> fields;
  double stepUAt;  // < 0: none
};

class ClosedLoopTest : public DlgFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(ClosedLoopTest, AgreesWithAnAccurateSolution) {
  const LoopCase& c = GetParam();
  Problem p;
  p.mode = c.mode;
  form.Choose(ids::ModeList, c.mode);
  for (const auto& [id, text] : c.fields) {
    form.Type(id, text);
    const double v = std::stod(text);
    if (id == ids::A22) p.A[3] = v;
    if (id == ids::A21) p.A[2] = v;
    if (id == ids::Q11) p.Q[0] = v;
    if (id == ids::F11) p.F[0] = v;
  }
  if (c.mode == 2) p.z = [](double t) { return std::sin(2 * t) * 5; };  // the start-up shape

  window.StartRun();
  ASSERT_TRUE(dlg.Scheduler().IsRunning());
  if (c.stepUAt >= 0) {
    while (State().t < c.stepUAt) backend.FireTimer(ids::RunTimer);
    p.stepUAt = State().t;
    p.stepU = 1;
    form.Click(ids::StepU);
  }
  ASSERT_GE(RunToEnd(), 0);
  const Solution exact = Solve(p);

  // The state at whole seconds (sample i ends at (i + 1) h).
  for (int second = 1; second <= 4; ++second) {
    const std::uint32_t i = static_cast<std::uint32_t>(second * 40000) - 1;
    const Vec& xe = exact.x[static_cast<std::size_t>(second / exact.step + 0.5)];
    EXPECT_NEAR(State().samples[i].x1, xe[0], 1e-2 * (1 + std::abs(xe[0]))) << "t=" << second;
    EXPECT_NEAR(State().samples[i].x2, xe[1], 1e-2 * (1 + std::abs(xe[1]))) << "t=" << second;
  }
  EXPECT_NEAR(State().performanceIndex, exact.J, 1e-2 * exact.J);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ClosedLoopTest,
    ::testing::Values(
        LoopCase{"StateDefaults", 0, {}, -1},
        // The simulated plant differs from the regulator's model.
        LoopCase{"StatePlantDiffersFromModel", 0, {{ids::A22, "-1"}, {ids::A21, "-0.5"}}, -1},
        LoopCase{"Output", 1, {{ids::Q11, "1"}, {ids::F11, "2"}}, -1},
        LoopCase{"TrackingSine", 2, {{ids::Q11, "1"}, {ids::F11, "2"}}, -1},
        LoopCase{"StateWithStepOnU", 0, {}, 1.0},
        LoopCase{"TrackingWithStepOnU", 2, {{ids::Q11, "1"}, {ids::F11, "0"}}, 2.0}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ostrel
