// One tick of a run: the random disturbances, then the tick's grid intervals of
// the closed loop, each recorded as one sample, with a thinned feed to the plots.

#include <cmath>

#include "mainwindow/ostrel_dlg.hpp"
#include "platform/ids.hpp"
#include "regulator/control.hpp"

namespace ostrel {
namespace {

// Random jumps are centred on 16383 and scaled to a hundredth of the amplitude.
constexpr int kRandomCentre = 16383;
constexpr double kRandomScale = 0.01 / 16383;
// About 2000 plotted points per run.
constexpr std::uint32_t kFeedDivisor = 2000;

// Keeps the value of greatest magnitude; on equal magnitudes the earlier one stays.
inline void KeepPeak(double value, double& peak) {
  if (std::abs(value) > std::abs(peak)) peak = value;
}

}  // namespace

void COstrelDlg::RunTick() {
  RunState& s = m_state;
  const RegulatorProblem& p = m_problem;

  if (m_backend.IsChecked(ids::RandomX)) {
    const double step = ReadAmplitude() * kRandomScale;
    const int r1 = m_random.Next();
    const int r2 = m_random.Next();
    s.x1 = s.x1 + (r1 - kRandomCentre) * step;
    s.x2 = s.x2 + (r2 - kRandomCentre) * step;
  }
  if (m_backend.IsChecked(ids::RandomU)) {
    const double step = ReadAmplitude() * kRandomScale;
    s.uDisturbance = (m_random.Next() - kRandomCentre) * step;
    s.uImpulse = false;
  }

  const double h = p.h;
  const double m = h / 100;
  if (p.intervalsPerTick <= 0) return;

  const bool tracking = p.mode == RegulatorMode::Tracking;
  const std::uint32_t feedWindow = p.sampleCapacity / kFeedDivisor;
  // The closed loop runs on locals; RunState is brought up to date before anything
  // else can look at it.
  double t = s.t, x1 = s.x1, x2 = s.x2, u = s.u;
  for (std::int32_t n = 0; n < p.intervalsPerTick; ++n) {
    const RiccatiEntry P = m_riccati[s.tableIndex];
    const double g1 = tracking ? m_tracking[s.tableIndex].g1 : 0.0;
    const double g2 = tracking ? m_tracking[s.tableIndex].g2 : 0.0;
    const double du = s.uDisturbance;
    const double e = t + h;
    while (e > t) {
      u = ComputeControl(P, g1, g2, p.Br1, p.Br2, p.invR, x1, x2, du);
      const double d1 = p.A11 * x1 + p.A12 * x2 + p.B1 * u;
      const double d2 = p.A21 * x1 + p.A22 * x2 + p.B2 * u;
      x1 = x1 + m * d1;
      x2 = x2 + m * d2;
      t = t + m;
    }
    t = e;
    s.t = t, s.x1 = x1, s.x2 = x2, s.u = u;

    if (t >= p.Tr || s.sampleCount >= p.sampleCapacity) {
      EndRun();
      return;
    }
    s.samples[s.sampleCount] = {x1, x2, u};
    ++s.sampleCount;
    if (s.tableIndex < GridIntervals - 1) ++s.tableIndex;

    if (s.feedCounter > feedWindow) {
      FeedPlots(s.feedPeakX1, s.feedPeakX2, s.feedPeakU);
      s.feedCounter = 0;
      s.feedPeakX1 = s.feedPeakX2 = s.feedPeakU = 0;
    } else {
      KeepPeak(x1, s.feedPeakX1);
      KeepPeak(x2, s.feedPeakX2);
      KeepPeak(u, s.feedPeakU);
      ++s.feedCounter;
    }

    // Impulses last one grid interval.
    if (s.uImpulse) {
      s.uDisturbance = 0;
      s.uImpulse = false;
    }
    x1 = s.x1 = x1 - s.xImpulse;
    x2 = s.x2 = x2 - s.xImpulse;
    s.xImpulse = 0;
  }
}

void COstrelDlg::FeedPlots(double a, double b, double c) {
  const double t = m_state.t;
  m_plotU.AddPoint(t, c, true);
  if (m_problem.mode == RegulatorMode::StateStabilization) {
    m_plotPhase.AddPoint(a, b, true);
    m_plotX1.AddPoint(t, a, true);
    m_plotX2.AddPoint(t, b, true);
  } else {
    m_plotPhase.AddPoint(t, m_problem.C1 * a + m_problem.C2 * b, true);
    if (m_problem.mode == RegulatorMode::Tracking && m_reference)
      m_plotPhase.AddReferencePoint(t, m_reference->Evaluate(t), true);
  }
  UpdateStatusLine();
}

void COstrelDlg::EndRun() {
  m_backend.StopTimer(ids::RunTimer);
  SetRunButtons(false);
  ComputePerformanceIndex(m_problem, m_reference.get(), m_state);
  UpdateStatusLine();
  m_backend.InvalidateWindow(true);
}

}  // namespace ostrel
