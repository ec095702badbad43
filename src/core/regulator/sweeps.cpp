#include "regulator/sweeps.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>

namespace ostrel {
namespace {

// Everything the Riccati sweep reads, gathered once so that the inner loop keeps
// it in registers.
struct RiccatiInputs {
  double Ar11, Ar12, Ar21, Ar22;
  double Br1, Br2;
  double invR;
  double W11, W12, W21, W22;  // weight of the state in the mode
  double P11, P12, P21, P22;  // P(Tk)
  double Tk, h;
};

RiccatiInputs GatherRiccatiInputs(const RegulatorProblem& p) {
  RiccatiInputs in{};
  in.Ar11 = p.Ar11, in.Ar12 = p.Ar12, in.Ar21 = p.Ar21, in.Ar22 = p.Ar22;
  in.Br1 = p.Br1, in.Br2 = p.Br2;
  in.invR = p.invR;
  const RiccatiEntry W = ModeWeight(p);
  const RiccatiEntry F = ModeTerminalWeight(p);
  in.W11 = W.p11, in.W12 = W.p12, in.W21 = W.p21, in.W22 = W.p22;
  in.P11 = F.p11, in.P12 = F.p12, in.P21 = F.p21, in.P22 = F.p22;
  in.Tk = p.Tk;
  in.h = p.h;
  return in;
}

// The stretch below Tk where the tracking sweep's cost follows P on every sub-step:
// while Br'P changes by more than SteepChange of its size over one interval, and for
// at most SteepIntervalsAtMost intervals.
constexpr double SteepChange = 1e-3;
constexpr int SteepIntervalsAtMost = 4000;

// One Euler sub-step P <- P + dt*G(P) of the Riccati equation, all four elements
// computed from the old P.
[[gnu::always_inline]] inline void RiccatiSubStep(double Ar11, double Ar12, double Ar21,
                                                  double Ar22, double Br1, double Br2, double invR,
                                                  double W11, double W12, double W21, double W22,
                                                  double dt, double& p11, double& p12,
                                                  double& p21, double& p22) {
  const double k1 = invR * (p11 * Br1 + p12 * Br2);
  const double k2 = invR * (p21 * Br1 + p22 * Br2);
  const double g11 = 2 * Ar11 * p11 + Ar21 * (p12 + p21) - k1 * (Br1 * p11 + Br2 * p21) + W11;
  const double g12 = Ar11 * p12 + Ar12 * p11 + Ar21 * p22 + Ar22 * p12 -
                     k1 * (Br1 * p12 + Br2 * p22) + W12;
  const double g21 = Ar11 * p21 + Ar12 * p11 + Ar21 * p22 + Ar22 * p21 -
                     k2 * (Br1 * p11 + Br2 * p21) + W21;
  const double g22 = 2 * Ar22 * p22 + Ar12 * (p12 + p21) - k2 * (Br1 * p12 + Br2 * p22) + W22;
  p11 = p11 + dt * g11;
  p12 = p12 + dt * g12;
  p21 = p21 + dt * g21;
  p22 = p22 + dt * g22;
}

// The tracking sweep publishes how far the Riccati sweep has got every so many
// entries; the lowest finished index is the only thing the two threads share.
constexpr int PublishEvery = 256;

// Where a Riccati sweep stands: the next entry to compute (below 0 when done), the
// running time and P there.
struct RiccatiProgress {
  int k = GridIntervals - 1;
  double t = 0;
  double p11 = 0, p12 = 0, p21 = 0, p22 = 0;
};

RiccatiProgress RiccatiStart(const RiccatiInputs& in) {
  return RiccatiProgress{GridIntervals - 1, in.Tk, in.P11, in.P12, in.P21, in.P22};
}

// Backward Euler sweep of -dP/dt = Ar'P + P Ar - P Br invR Br' P + W from Tk to 0,
// from where the sweep stands down to entry kStop. Each grid interval is walked in
// sub-steps of h/50 while its end still lies ahead of the running time, which is
// then snapped to the interval's end. With Publish, progress receives the lowest
// finished index (release) every PublishEvery entries and at the end. Kept out of
// line: inlined into its callers, the sub-step loop was given spills of
// intermediate results and ran about 15% slower.
template <bool Publish>
[[gnu::noinline]] void RiccatiSweep(const RiccatiInputs& in, RiccatiProgress& at, int kStop,
                                    RiccatiEntry* out, std::atomic<int>* progress) {
  const double Ar11 = in.Ar11, Ar12 = in.Ar12, Ar21 = in.Ar21, Ar22 = in.Ar22;
  const double Br1 = in.Br1, Br2 = in.Br2, invR = in.invR;
  const double W11 = in.W11, W12 = in.W12, W21 = in.W21, W22 = in.W22;
  const double h = in.h;
  const double dt = h / 50;
  double p11 = at.p11, p12 = at.p12, p21 = at.p21, p22 = at.p22;
  double t = at.t;

  // A step that underflows to zero (a horizon below about 1e-316) could never
  // reach an interval's end; such a sweep makes no sub-steps at all.
  const bool steps = dt > 0;

  int k = at.k;
  for (; k >= kStop; --k) {
    const double tEnd = t - h;
    if (steps) {
      while (tEnd < t) {
        RiccatiSubStep(Ar11, Ar12, Ar21, Ar22, Br1, Br2, invR, W11, W12, W21, W22, dt, p11, p12,
                       p21, p22);
        t = t - dt;
      }
    }
    t = tEnd;
    out[k] = RiccatiEntry{p11, p12, p21, p22};
    if constexpr (Publish) {
      if (k % PublishEvery == 0) {
        progress->store(k, std::memory_order_release);
        progress->notify_one();
      }
    }
  }
  at = RiccatiProgress{k, t, p11, p12, p21, p22};
}

struct TrackingInputs {
  double Ar11, Ar12, Ar21, Ar22;
  double Br1, Br2;
  double invR;
  double C1, C2;
  double q, f;
  double Tk, h;
  RiccatiEntry W;    // the Riccati equation's weight and
  RiccatiEntry PTk;  // P(Tk), for the cost's replay of the Riccati sub-steps
};

TrackingInputs GatherTrackingInputs(const RegulatorProblem& p) {
  return TrackingInputs{p.Ar11, p.Ar12, p.Ar21, p.Ar22, p.Br1, p.Br2,         p.invR,
                        p.C1,   p.C2,   p.Q11,  p.F11,  p.Tk,  p.h,           ModeWeight(p),
                        ModeTerminalWeight(p)};
}

// Backward Euler sweep of -dg/dt = (Ar - Br invR Br' P)'g + q z(t) C' from Tk to 0,
// with the same time bookkeeping as the Riccati sweep and P of entry k held over
// interval k. With Wait, entry k of the Riccati table is read only once progress
// (acquire) shows that the Riccati sweep has finished it.
//
// With Cost, the scalar c of the optimal cost rides along on the same sub-steps,
// -dc/dt = q z(t)^2 - invR (Br'g)^2 from c(Tk) = f z(Tk)^2, and c(0) goes to *c0.
// c integrates g squared, so it keeps every error that g makes, and g is crude in
// the first intervals below Tk, where P falls steeply from the terminal weight and
// holding P over an interval is far off. The run hardly feels that (those gains act
// for a few milliseconds at its end), but c would: with the form's tracking problem
// it would be off by a tenth of the cost, more with a larger terminal weight. So c
// takes its g from a copy of the sweep that steps with P as it is at each
// sub-step. Over the steep stretch the copy replays the Riccati sub-steps for that P
// and is stepped on every sub-step; after it only the difference d = copy - g is
// carried, once per interval, by an implicit Euler step of the equation it obeys,
// with P there taken at the interval's midpoint (the mean of the entry above and
// entry k),
//   dd/dtau = (Ar - Br invR Br' Pmid)'d - invR (Pmid - P)'Br Br'g,
// and c adds -invR (Br'd)(Br'd + 2 Br'g) over the interval, so that the sub-steps
// carry no more than c. None of this writes g: the table is the same either way.
// Where a tracking sweep stands: the next entry to compute (below 0 when done), the
// running time and g there; with the cost, its scalar c, the columns Br'P of the
// entry above and the difference d between g and its copy, and while in the steep
// stretch the copy itself with the P replayed beside it.
struct TrackingProgress {
  int k = GridIntervals - 1;
  double t = 0;
  double g1 = 0, g2 = 0;
  double c = 0;
  double upper1 = 0, upper2 = 0;
  double d1 = 0, d2 = 0;
  bool steep = false;
  double p11 = 0, p12 = 0, p21 = 0, p22 = 0;
  double e1 = 0, e2 = 0;
};

template <class Reference>
TrackingProgress TrackingStart(const TrackingInputs& in, const Reference& z, bool cost) {
  const double Br1 = in.Br1, Br2 = in.Br2, C1 = in.C1, C2 = in.C2, f = in.f;
  const double zEnd = z(in.Tk);
  TrackingProgress at;
  at.t = in.Tk;
  at.g1 = zEnd * f * C1;
  at.g2 = zEnd * f * C2;
  at.c = f * (zEnd * zEnd);
  at.upper1 = in.PTk.p11 * Br1 + in.PTk.p21 * Br2;
  at.upper2 = in.PTk.p12 * Br1 + in.PTk.p22 * Br2;
  at.steep = cost;
  at.p11 = in.PTk.p11, at.p12 = in.PTk.p12, at.p21 = in.PTk.p21, at.p22 = in.PTk.p22;
  at.e1 = at.g1, at.e2 = at.g2;
  return at;
}

template <bool Wait, bool Cost, class Reference>
void TrackingSweep(const TrackingInputs& in, const Reference& z, const RiccatiEntry* riccati,
                   TrackingProgress& at, int kStop, TrackingEntry* out,
                   const std::atomic<int>* progress) {
  const double Ar11 = in.Ar11, Ar12 = in.Ar12, Ar21 = in.Ar21, Ar22 = in.Ar22;
  const double Br1 = in.Br1, Br2 = in.Br2, invR = in.invR;
  const double C1 = in.C1, C2 = in.C2, q = in.q;
  const double h = in.h;
  const double dt = h / 50;
  // The rates -dg/dt = (Ar - Br invR Br' P)'g + q z(t) C' at one sub-step, from the
  // columns Br'P (P enters transposed: the first rate takes the first column of P,
  // the second the second), z(t) and g; with them Br'g and s = invR Br'g.
  struct Rates {
    double b, s, r1, r2;
  };
  auto ratesAt = [&](double col1, double col2, double zt, double g1, double g2) {
    const double b = Br1 * g1 + Br2 * g2;
    const double s = invR * b;
    const double r1 = Ar11 * g1 + Ar21 * g2 - col1 * s + q * zt * C1;
    const double r2 = Ar12 * g1 + Ar22 * g2 - col2 * s + q * zt * C2;
    return Rates{b, s, r1, r2};
  };
  double g1 = at.g1, g2 = at.g2;
  double t = at.t;
  const bool steps = dt > 0;  // as in the Riccati sweep
  int ready = GridIntervals;  // lowest Riccati entry known to be finished
  auto await = [&](int k) {
    if constexpr (Wait) {
      // The wait spins and yields for a moment before it sleeps, so a follower that
      // has caught up neither burns a core the other sweep needs nor sleeps long.
      while (k < ready) {
        progress->wait(ready, std::memory_order_acquire);
        ready = progress->load(std::memory_order_acquire);
      }
    }
  };

  // The cost's scalar, the columns Br'P of the entry above, and copy - g.
  [[maybe_unused]] double c = at.c;
  [[maybe_unused]] double upper1 = at.upper1, upper2 = at.upper2;
  [[maybe_unused]] double d1 = at.d1, d2 = at.d2;

  int k = at.k;
  if constexpr (Cost) {
    if (at.steep) {
      // The steep stretch: the copy on every sub-step, with P replayed beside it.
      const RiccatiEntry& W = in.W;
      double p11 = at.p11, p12 = at.p12, p21 = at.p21, p22 = at.p22;
      double e1 = at.e1, e2 = at.e2;
      bool flattened = false;
      for (; k >= kStop && k >= GridIntervals - SteepIntervalsAtMost; --k) {
        await(k);
        const RiccatiEntry P = riccati[k];
        const double col1 = P.p11 * Br1 + P.p21 * Br2;
        const double col2 = P.p12 * Br1 + P.p22 * Br2;
        const bool steep = std::max(std::abs(col1 - upper1), std::abs(col2 - upper2)) >
                           SteepChange * std::max(std::abs(col1), std::abs(col2));
        if (!steep) {
          flattened = true;
          break;
        }
        const double tEnd = t - h;
        if (steps) {
          while (tEnd < t) {
            const double zt = z(t);
            const Rates rg = ratesAt(col1, col2, zt, g1, g2);
            const Rates re = ratesAt(p11 * Br1 + p21 * Br2, p12 * Br1 + p22 * Br2, zt, e1, e2);
            c = c + dt * ((q * zt) * zt - re.s * re.b);
            g1 = g1 + dt * rg.r1;
            g2 = g2 + dt * rg.r2;
            e1 = e1 + dt * re.r1;
            e2 = e2 + dt * re.r2;
            RiccatiSubStep(Ar11, Ar12, Ar21, Ar22, Br1, Br2, invR, W.p11, W.p12, W.p21, W.p22, dt,
                           p11, p12, p21, p22);
            t = t - dt;
          }
        }
        t = tEnd;
        out[k] = TrackingEntry{g1, g2};
        upper1 = col1, upper2 = col2;
      }
      // The stretch ends where P flattens, after its longest, or at the table's end;
      // a slice that ends first leaves the sweep in it.
      if (flattened || k < GridIntervals - SteepIntervalsAtMost || k < 0) {
        at.steep = false;
        d1 = e1 - g1, d2 = e2 - g2;
      } else {
        at.p11 = p11, at.p12 = p12, at.p21 = p21, at.p22 = p22;
        at.e1 = e1, at.e2 = e2;
      }
    }
  }

  // Past the steep stretch, or without the cost, which has none.
  const bool pastSteep = !at.steep;
  for (; pastSteep && k >= kStop; --k) {
    await(k);
    const RiccatiEntry P = riccati[k];
    const double col1 = P.p11 * Br1 + P.p21 * Br2;
    const double col2 = P.p12 * Br1 + P.p22 * Br2;
    const double tEnd = t - h;
    [[maybe_unused]] const double b0 = Br1 * g1 + Br2 * g2;  // Br'g at the interval's top
    [[maybe_unused]] const double tTop = t;
    [[maybe_unused]] double rates = 0;  // the interval's sum of -dc/dt over its sub-steps
    if (steps) {
      while (tEnd < t) {
        const double zt = z(t);
        const Rates rg = ratesAt(col1, col2, zt, g1, g2);
        if constexpr (Cost) {
          rates = rates + ((q * zt) * zt - rg.s * rg.b);
        }
        g1 = g1 + dt * rg.r1;
        g2 = g2 + dt * rg.r2;
        t = t - dt;
      }
    }
    // The sub-steps made: t came down from tTop by whole steps of dt, each rounded
    // by far less than dt.
    [[maybe_unused]] double made = 0;
    if constexpr (Cost) made = std::round((tTop - t) / dt);
    t = tEnd;
    out[k] = TrackingEntry{g1, g2};
    if constexpr (Cost) {
      c = c + dt * rates;
      const double tau = made * dt;  // the backward time the sub-steps covered
      const double mid1 = (upper1 + col1) / 2, mid2 = (upper2 + col2) / 2;
      const double bd = Br1 * d1 + Br2 * d2;
      c = c - tau * (invR * bd * (bd + 2 * b0));
      // (I - tau M) d' = d + tau r, M = (Ar - Br invR Br' Pmid)', r = -invR (Pmid - P)'Br Br'g.
      const double m11 = 1 - tau * (Ar11 - mid1 * invR * Br1), m12 = -tau * (Ar21 - mid1 * invR * Br2);
      const double m21 = -tau * (Ar12 - mid2 * invR * Br1), m22 = 1 - tau * (Ar22 - mid2 * invR * Br2);
      const double r1 = d1 - tau * ((mid1 - col1) * invR * b0);
      const double r2 = d2 - tau * ((mid2 - col2) * invR * b0);
      const double det = m11 * m22 - m12 * m21;
      if (det != 0) {
        const double n1 = (m22 * r1 - m12 * r2) / det;
        d2 = (m11 * r2 - m21 * r1) / det;
        d1 = n1;
      }
      upper1 = col1, upper2 = col2;
    }
  }
  at.k = k, at.t = t, at.g1 = g1, at.g2 = g2;
  at.c = c, at.upper1 = upper1, at.upper2 = upper2, at.d1 = d1, at.d2 = d2;
}

// The sweep with or without the cost scalar, chosen once outside the loop.
template <bool Wait, class Reference>
void RunTrackingSweep(const TrackingInputs& in, const Reference& z, const RiccatiEntry* riccati,
                      TrackingProgress& at, int kStop, TrackingEntry* out,
                      const std::atomic<int>* progress, bool cost) {
  if (cost) TrackingSweep<Wait, true>(in, z, riccati, at, kStop, out, progress);
  else TrackingSweep<Wait, false>(in, z, riccati, at, kStop, out, progress);
}

// Runs body with a callable that evaluates the reference exactly as its Evaluate
// does: for the program's own shapes the call is resolved once, here, rather than
// through the virtual table at every sub-step.
template <class Body>
void WithReference(const ZFun& reference, Body&& body) {
  if (const auto* s = dynamic_cast<const Z_asinbtc*>(&reference)) {
    body([s](double t) { return s->Evaluate(t); });
  } else if (const auto* e = dynamic_cast<const Z_aexpbtc*>(&reference)) {
    body([e](double t) { return e->Evaluate(t); });
  } else if (const auto* l = dynamic_cast<const Z_atb*>(&reference)) {
    body([l](double t) { return l->Evaluate(t); });
  } else {
    body([&reference](double t) { return reference.Evaluate(t); });
  }
}

// The lowest entry a slice of the given number of intervals reaches from entry k:
// at least one interval, never below entry 0.
int SliceEnd(int k, int intervals) { return std::max(0, k - std::max(1, intervals) + 1); }

void EnsureSize(RiccatiTable& riccati) {
  if (riccati.size() != static_cast<std::size_t>(GridIntervals)) riccati.resize(GridIntervals);
}
void EnsureSize(TrackingTable& tracking) {
  if (tracking.size() != static_cast<std::size_t>(GridIntervals)) tracking.resize(GridIntervals);
}

}  // namespace

RiccatiEntry ModeWeight(const RegulatorProblem& p) {
  if (p.mode == RegulatorMode::StateStabilization) return RiccatiEntry{p.Q11, p.Q12, p.Q21, p.Q22};
  // Only the output is weighted: W = q*C'C.
  const double q = p.Q11;
  return RiccatiEntry{q * p.C1 * p.C1, q * p.C1 * p.C2, q * p.C1 * p.C2, q * p.C2 * p.C2};
}

RiccatiEntry ModeTerminalWeight(const RegulatorProblem& p) {
  if (p.mode == RegulatorMode::StateStabilization) return RiccatiEntry{p.F11, p.F12, p.F21, p.F22};
  const double f = p.F11;
  return RiccatiEntry{f * p.C1 * p.C1, f * p.C1 * p.C2, f * p.C1 * p.C2, f * p.C2 * p.C2};
}

void SolveRiccati(const RegulatorProblem& problem, RiccatiTable& riccati) {
  EnsureSize(riccati);
  const RiccatiInputs in = GatherRiccatiInputs(problem);
  RiccatiProgress at = RiccatiStart(in);
  RiccatiSweep<false>(in, at, 0, riccati.data(), nullptr);
}

void SolveTracking(const RegulatorProblem& problem, const ZFun& reference,
                   const RiccatiTable& riccati, TrackingTable& tracking, double* c0) {
  EnsureSize(tracking);
  const TrackingInputs in = GatherTrackingInputs(problem);
  WithReference(reference, [&](const auto& z) {
    TrackingProgress at = TrackingStart(in, z, c0 != nullptr);
    RunTrackingSweep<false>(in, z, riccati.data(), at, 0, tracking.data(), nullptr, c0 != nullptr);
    if (c0) *c0 = at.c;
  });
}

void SolveRiccatiAndTracking(const RegulatorProblem& problem, const ZFun& reference,
                             RiccatiTable& riccati, TrackingTable& tracking, double* c0) {
  if (std::thread::hardware_concurrency() < 2) {
    SolveRiccati(problem, riccati);
    SolveTracking(problem, reference, riccati, tracking, c0);
    return;
  }
  EnsureSize(riccati);
  EnsureSize(tracking);
  const RiccatiInputs riccatiInputs = GatherRiccatiInputs(problem);
  const TrackingInputs trackingInputs = GatherTrackingInputs(problem);
  const RiccatiEntry* riccatiData = riccati.data();
  TrackingEntry* trackingData = tracking.data();

  // The tracking sweep follows the Riccati sweep down the table on a second thread.
  std::atomic<int> progress{GridIntervals};
  std::thread follower;
  try {
    follower = std::thread([&] {
      WithReference(reference, [&](const auto& z) {
        TrackingProgress at = TrackingStart(trackingInputs, z, c0 != nullptr);
        RunTrackingSweep<true>(trackingInputs, z, riccatiData, at, 0, trackingData, &progress,
                               c0 != nullptr);
        if (c0) *c0 = at.c;
      });
    });
  } catch (const std::system_error&) {
    // No thread to be had: one sweep after the other.
    SolveRiccati(problem, riccati);
    SolveTracking(problem, reference, riccati, tracking, c0);
    return;
  }
  RiccatiProgress at = RiccatiStart(riccatiInputs);
  RiccatiSweep<true>(riccatiInputs, at, 0, riccati.data(), &progress);
  follower.join();
}

// --- sweeps in slices ---

struct RiccatiSweeper::State {
  RiccatiInputs in;
  RiccatiProgress at;
  RiccatiEntry* out;
};

RiccatiSweeper::RiccatiSweeper(const RegulatorProblem& problem, RiccatiTable& riccati) {
  EnsureSize(riccati);
  const RiccatiInputs in = GatherRiccatiInputs(problem);
  m_state.reset(new State{in, RiccatiStart(in), riccati.data()});
}

RiccatiSweeper::~RiccatiSweeper() = default;

bool RiccatiSweeper::Work(int intervals) {
  State& s = *m_state;
  if (s.at.k >= 0) RiccatiSweep<false>(s.in, s.at, SliceEnd(s.at.k, intervals), s.out, nullptr);
  return s.at.k < 0;
}

int RiccatiSweeper::IntervalsLeft() const { return m_state->at.k + 1; }

struct TrackingSweeper::State {
  TrackingInputs in;
  TrackingProgress at;
  const ZFun& reference;
  const RiccatiEntry* riccati;
  TrackingEntry* out;
  bool cost;
};

TrackingSweeper::TrackingSweeper(const RegulatorProblem& problem, const ZFun& reference,
                                 const RiccatiTable& riccati, TrackingTable& tracking, bool cost) {
  EnsureSize(tracking);
  const TrackingInputs in = GatherTrackingInputs(problem);
  m_state.reset(new State{in, {}, reference, riccati.data(), tracking.data(), cost});
  WithReference(reference, [&](const auto& z) { m_state->at = TrackingStart(in, z, cost); });
}

TrackingSweeper::~TrackingSweeper() = default;

bool TrackingSweeper::Work(int intervals) {
  State& s = *m_state;
  if (s.at.k >= 0) {
    WithReference(s.reference, [&](const auto& z) {
      RunTrackingSweep<false>(s.in, z, s.riccati, s.at, SliceEnd(s.at.k, intervals), s.out, nullptr,
                              s.cost);
    });
  }
  return s.at.k < 0;
}

int TrackingSweeper::IntervalsLeft() const { return m_state->at.k + 1; }

double TrackingSweeper::Cost() const { return m_state->at.c; }

}  // namespace ostrel
