// Start, Pause and Stop: reading and checking the form, handing a run to the
// engine, the ticks, the disturbances and the button states of a run.

#include <cmath>
#include <string>

#include "mainwindow/ostrel_dlg.hpp"
#include "platform/form_fields.hpp"
#include "text/number.hpp"

namespace ostrel {
namespace {

// The order in which Start reads and checks the fields.
constexpr int kModelFields[] = {ids::A11, ids::A12, ids::A21, ids::A22, ids::B1, ids::B2,
                                ids::Ar11, ids::Ar12, ids::Ar21, ids::Ar22, ids::Br1, ids::Br2,
                                ids::C11, ids::C12};
constexpr int kStateWeightFields[] = {ids::Q12, ids::Q21, ids::Q22, ids::F12, ids::F21, ids::F22};

// A sample buffer larger than this cannot be counted in 32 bits.
constexpr double kCapacityLimit = 4294967296.0;  // 2^32
constexpr double kTickLimit = 2147483648.0;      // 2^31

}  // namespace

std::optional<std::string> COstrelDlg::ReadProblem(RegulatorProblem& p) const {
  // Reads a field into its place in the problem. A number too large for a double
  // ends Start with a message naming the field, instead of filling the tables with
  // infinities.
  std::optional<std::string> refusal;
  const auto read = [&](int id) {
    const platform::FormField& field = *platform::FindField(id);
    const double value = ReadField(id);
    if (std::isinf(value)) {
      refusal = "Wartość pola " + std::string(field.name) + " jest poza zakresem";
      return false;
    }
    p.*field.member = value;
    return true;
  };

  if (!read(ids::ParamA) || !read(ids::ParamB) || !read(ids::ParamC)) return refusal;
  for (int id : kModelFields)
    if (!read(id)) return refusal;

  if (!read(ids::R)) return refusal;
  if (!(p.R > 0)) return "R powinno być dodatnie";
  p.invR = 1 / p.R;

  if (!read(ids::Q11) || !read(ids::F11)) return refusal;
  if (p.mode == RegulatorMode::StateStabilization) {
    for (int id : kStateWeightFields)
      if (!read(id)) return refusal;
    if (!IsPositiveSemidefinite(p.Q11, p.Q12, p.Q21, p.Q22))
      return "Macierz Q powinna być dodatnio półokreślona !";
    if (!IsPositiveSemidefinite(p.F11, p.F12, p.F21, p.F22))
      return "Macierz F powinna być dodatnio półokreślona !";
  } else {
    if (p.Q11 < 0) return "Q nie może być ujemne";
    if (p.F11 < 0) return "F nie może być ujemne";
  }

  if (!read(ids::X01) || !read(ids::X02)) return refusal;
  p.Y0 = p.X01 * p.C1 + p.X02 * p.C2;

  if (!read(ids::Tr)) return refusal;
  if (!(p.Tr > 0)) p.Tr = 1;
  if (!read(ids::Tk)) return refusal;
  if (!(p.Tk > 0)) p.Tk = 1;

  p.h = p.Tk / GridIntervals;
  // A grid step that vanishes in the sub-steps would never move the time on.
  if (!(p.h / 100 > 0)) return "Tk jest za małe";
  const double perTick = 10000 / p.Tk;
  p.intervalsPerTick = perTick < kTickLimit ? static_cast<std::int32_t>(perTick) : 0;
  const double capacity = (200000 * p.Tr) / p.Tk;
  if (!(capacity < kCapacityLimit)) return "Tr jest za duże w stosunku do Tk: za dużo próbek";
  p.sampleCapacity = static_cast<std::uint32_t>(capacity);

  if (p.mode == RegulatorMode::Tracking && !m_reference) return "Wybierz funkcję Z";
  return std::nullopt;
}

StartOutcome COstrelDlg::OnStart() {
  // Every check comes before anything is committed: a refused Start leaves the
  // last run (its samples, its grid step, the reference) as it was.
  RegulatorProblem problem;
  problem.mode = m_mode;
  if (std::optional<std::string> refusal = ReadProblem(problem)) {
    Warn(*refusal);
    return {false, std::move(*refusal)};
  }
  std::unique_ptr<SampleRecord[]> samples = RunEngine::AllocateSamples(problem.sampleCapacity);
  if (!samples) {
    std::string refusal = "Brak pamięci na próbki: Tr jest za duże w stosunku do Tk";
    Warn(refusal);
    return {false, std::move(refusal)};
  }
  BeginRun(problem, std::move(samples));
  return {true, {}};
}

void COstrelDlg::BeginRun(const RegulatorProblem& problem, std::unique_ptr<SampleRecord[]> samples) {
  if (m_reference) {
    m_reference->a = problem.a;
    m_reference->b = problem.b;
    m_reference->c = problem.c;
  }
  m_engine.Begin(problem, std::move(samples), m_reference.get());
  m_backend.SetChecked(ids::Pause, false);

  NewCurves(0);
}

// The plots from PlotIds[first] on move to a new curve, then the run goes on. A
// full plot asks first: the run goes on once it is answered, at once or, where the
// host answers later (a web page), after the click.
void COstrelDlg::NewCurves(int first) {
  if (first < static_cast<int>(PlotIds.size())) {
    Plot(PlotIds[first]).NewCurve([this, first] { NewCurves(first + 1); });
    return;
  }
  OnFeed(State().t, State().x1, State().x2, State().u);

  SetRunButtons(true);
  m_backend.StartTimer(ids::RunTimer, ids::RunTimerPeriodMs);
}

void COstrelDlg::RunTick() {
  const TickInputs inputs{m_backend.IsChecked(ids::RandomX), m_backend.IsChecked(ids::RandomU),
                          ReadAmplitude()};
  if (m_engine.Tick(inputs, *this) == TickStatus::RunEnded) EndRun();
}

void COstrelDlg::OnFeed(double t, double a, double b, double c) {
  const RegulatorProblem& p = Problem();
  m_plotU.AddPoint(t, c, true);
  if (p.mode == RegulatorMode::StateStabilization) {
    m_plotPhase.AddPoint(a, b, true);
    m_plotX1.AddPoint(t, a, true);
    m_plotX2.AddPoint(t, b, true);
  } else {
    m_plotPhase.AddPoint(t, p.C1 * a + p.C2 * b, true);
    if (p.mode == RegulatorMode::Tracking && m_reference)
      m_plotPhase.AddReferencePoint(t, m_reference->Evaluate(t), true);
  }
  UpdateStatusLine();
}

void COstrelDlg::EndRun() {
  m_backend.StopTimer(ids::RunTimer);
  SetRunButtons(false);
  m_engine.End(m_reference.get());
  UpdateStatusLine();
  m_backend.InvalidateWindow(true);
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
  const bool paused = !State().paused;
  m_engine.SetPaused(paused);
  if (paused) m_backend.StopTimer(ids::RunTimer);
  else m_backend.StartTimer(ids::RunTimer, ids::RunTimerPeriodMs);
}

void COstrelDlg::OnStop() {
  m_backend.StopTimer(ids::RunTimer);
  SetRunButtons(false);
}

void COstrelDlg::OnDestroy() {
  m_backend.StopTimer(ids::RunTimer);
  m_running = false;
  m_reference.reset();
}

// --- disturbances, each with the amplitude as the form holds it now ---

double COstrelDlg::ReadAmplitude() const { return ReadField(ids::Amplitude); }

void COstrelDlg::OnAmplitudeSpin(int newPosition) {
  m_backend.SetText(ids::Amplitude, FormatFixed(newPosition / 10.0, 1));
}

void COstrelDlg::OnDiracU() { m_engine.DiracU(ReadAmplitude()); }

void COstrelDlg::OnStepU() { m_engine.StepU(m_backend.IsChecked(ids::StepU), ReadAmplitude()); }

void COstrelDlg::OnRandomU() { m_engine.RandomU(m_backend.IsChecked(ids::RandomU)); }

void COstrelDlg::OnDiracX() { m_engine.DiracX(ReadAmplitude()); }

void COstrelDlg::OnStepX() { m_engine.StepX(m_backend.IsChecked(ids::StepX), ReadAmplitude()); }

}  // namespace ostrel
