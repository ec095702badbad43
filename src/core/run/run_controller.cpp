// Start, Pause and Stop: reading and checking the form, setting a run up, and the
// button states of the run.

#include <cmath>
#include <new>

#include "mainwindow/ostrel_dlg.hpp"
#include "platform/ids.hpp"

namespace ostrel {
namespace {

struct Field {
  int id;
  const char* name;
  double RegulatorProblem::*member;
};

constexpr Field kModelFields[] = {
    {ids::A11, "A11", &RegulatorProblem::A11},    {ids::A12, "A12", &RegulatorProblem::A12},
    {ids::A21, "A21", &RegulatorProblem::A21},    {ids::A22, "A22", &RegulatorProblem::A22},
    {ids::B1, "B1", &RegulatorProblem::B1},       {ids::B2, "B2", &RegulatorProblem::B2},
    {ids::Ar11, "Ar11", &RegulatorProblem::Ar11}, {ids::Ar12, "Ar12", &RegulatorProblem::Ar12},
    {ids::Ar21, "Ar21", &RegulatorProblem::Ar21}, {ids::Ar22, "Ar22", &RegulatorProblem::Ar22},
    {ids::Br1, "Br1", &RegulatorProblem::Br1},    {ids::Br2, "Br2", &RegulatorProblem::Br2},
    {ids::C11, "C11", &RegulatorProblem::C1},     {ids::C12, "C12", &RegulatorProblem::C2},
};

constexpr Field kStateWeightFields[] = {
    {ids::Q12, "Q12", &RegulatorProblem::Q12}, {ids::Q21, "Q21", &RegulatorProblem::Q21},
    {ids::Q22, "Q22", &RegulatorProblem::Q22}, {ids::F12, "F12", &RegulatorProblem::F12},
    {ids::F21, "F21", &RegulatorProblem::F21}, {ids::F22, "F22", &RegulatorProblem::F22},
};

// A sample buffer larger than this cannot be counted in 32 bits.
constexpr double kCapacityLimit = 4294967296.0;  // 2^32
constexpr double kTickLimit = 2147483648.0;      // 2^31

}  // namespace

// Reads a field into the problem. A number too large for a double ends Start with a
// message naming the field, instead of filling the tables with infinities.
bool COstrelDlg::ReadInto(int id, const char* name, double& member) {
  const double value = ReadField(id);
  if (std::isinf(value)) {
    Warn(std::string("Wartość pola ") + name + " jest poza zakresem");
    return false;
  }
  member = value;
  return true;
}

void COstrelDlg::OnStart() {
  RunSetup setup;
  if (ReadProblem(setup)) BeginRun(setup);
}

bool COstrelDlg::ReadProblem(RunSetup& setup) {
  RegulatorProblem& p = m_problem;

  // The reference function takes its parameters before any check.
  double a = 0, b = 0, c = 0;
  if (!ReadInto(ids::ParamA, "a", a) || !ReadInto(ids::ParamB, "b", b) ||
      !ReadInto(ids::ParamC, "c", c))
    return false;
  p.a = a, p.b = b, p.c = c;
  if (m_reference) {
    m_reference->a = a;
    m_reference->b = b;
    m_reference->c = c;
  }

  for (const Field& f : kModelFields)
    if (!ReadInto(f.id, f.name, p.*f.member)) return false;

  if (!ReadInto(ids::R, "R", p.R)) return false;
  if (!(p.R > 0)) {
    Warn("R powinno być dodatnie");
    return false;
  }
  p.invR = 1 / p.R;

  if (!ReadInto(ids::Q11, "Q11", p.Q11) || !ReadInto(ids::F11, "F11", p.F11)) return false;
  if (p.mode == RegulatorMode::StateStabilization) {
    for (const Field& f : kStateWeightFields)
      if (!ReadInto(f.id, f.name, p.*f.member)) return false;
    if (!IsPositiveSemidefinite(p.Q11, p.Q12, p.Q21, p.Q22)) {
      Warn("Macierz Q powinna być dodatnio półokreślona !");
      return false;
    }
    if (!IsPositiveSemidefinite(p.F11, p.F12, p.F21, p.F22)) {
      Warn("Macierz F powinna być dodatnio półokreślona !");
      return false;
    }
  } else {
    if (p.Q11 < 0) {
      Warn("Q nie może być ujemne");
      return false;
    }
    if (p.F11 < 0) {
      Warn("F nie może być ujemne");
      return false;
    }
  }

  if (!ReadInto(ids::X01, "X01", p.X01) || !ReadInto(ids::X02, "X02", p.X02)) return false;

  if (!ReadInto(ids::Tr, "Tr", p.Tr)) return false;
  if (!(p.Tr > 0)) p.Tr = 1;
  if (!ReadInto(ids::Tk, "Tk", p.Tk)) return false;
  if (!(p.Tk > 0)) p.Tk = 1;

  // The derived values take effect only once the run is sure to start, so that a
  // refused Start leaves the grid step of the last run (which the disturbances use).
  setup.h = p.Tk / GridIntervals;
  if (!(setup.h / 100 > 0)) {
    // A grid step that vanishes in the sub-steps would never move the time on.
    Warn("Tk jest za małe");
    return false;
  }
  const double perTick = 10000 / p.Tk;
  setup.intervalsPerTick = perTick < kTickLimit ? static_cast<std::int32_t>(perTick) : 0;
  const double capacity = (200000 * p.Tr) / p.Tk;
  if (!(capacity < kCapacityLimit)) {
    Warn("Tr jest za duże w stosunku do Tk: za dużo próbek");
    return false;
  }
  setup.sampleCapacity = static_cast<std::uint32_t>(capacity);
  return true;
}

bool COstrelDlg::BeginRun(const RunSetup& setup) {
  // The new buffer is obtained before the old one is let go, so a run that cannot
  // get its buffer leaves the last run's samples as they were.
  std::unique_ptr<SampleRecord[]> buffer(new (std::nothrow) SampleRecord[setup.sampleCapacity]);
  if (!buffer) {
    Warn("Brak pamięci na próbki: Tr jest za duże w stosunku do Tk");
    return false;
  }
  m_problem.h = setup.h;
  m_problem.intervalsPerTick = setup.intervalsPerTick;
  m_problem.sampleCapacity = setup.sampleCapacity;
  m_state.sampleCount = 0;
  m_state.samples = std::move(buffer);

  if (m_problem.mode == RegulatorMode::Tracking) {
    if (!m_reference) {
      Warn("Wybierz funkcję Z");
      return false;
    }
    SolveRiccatiAndTracking(m_problem, *m_reference, m_riccati, m_tracking);
  } else {
    SolveRiccati(m_problem, m_riccati);
  }

  m_state.x1 = m_problem.X01;
  m_state.x2 = m_problem.X02;
  m_state.tableIndex = 0;
  m_state.u = 0;
  m_state.t = 0;
  // A new run starts exactly at X0, with a fresh plot-feed window and not paused.
  m_state.xImpulse = 0;
  m_state.feedPeakX1 = m_state.feedPeakX2 = m_state.feedPeakU = 0;
  m_state.feedCounter = 0;
  m_state.paused = false;
  m_backend.SetChecked(ids::Pause, false);

  for (int id : {ids::PlotPhaseOrOutput, ids::PlotU, ids::PlotX1, ids::PlotX2}) Plot(id).NewCurve();
  FeedPlots(m_state.x1, m_state.x2, m_state.u);

  SetRunButtons(true);
  m_backend.StartTimer(ids::RunTimer, ids::RunTimerPeriodMs);
  return true;
}

void COstrelDlg::SetRunButtons(bool running) {
  m_running = running;
  // A control disabled under the focus would pass it on to the next control, where
  // the next keys would overwrite a field or switch on a disturbance: the window
  // itself takes the focus instead, until the user clicks or tabs.
  const int focused = m_backend.FocusedControl();
  if (running ? focused == ids::Start || focused == ids::ModeList
              : focused == ids::Pause || focused == ids::Stop)
    m_backend.SetFocus(ids::WindowItself);
  m_backend.EnableControl(ids::Start, !running);
  m_backend.EnableControl(ids::Pause, running);
  m_backend.EnableControl(ids::Stop, running);
  // The tables of a run belong to the mode it was started in.
  m_backend.EnableControl(ids::ModeList, !running);
}

void COstrelDlg::OnPause() {
  m_state.paused = !m_state.paused;
  if (m_state.paused) m_backend.StopTimer(ids::RunTimer);
  else m_backend.StartTimer(ids::RunTimer, ids::RunTimerPeriodMs);
}

void COstrelDlg::OnStop() {
  m_backend.StopTimer(ids::RunTimer);
  SetRunButtons(false);
}

void COstrelDlg::OnDestroy() {
  m_backend.StopTimer(ids::RunTimer);
  m_running = false;
  RiccatiTable().swap(m_riccati);
  TrackingTable().swap(m_tracking);
  m_reference.reset();
}

}  // namespace ostrel
