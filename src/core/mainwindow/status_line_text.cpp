/*
 * Composes the text under the plots from the run's state and the pointer readout kept from the
 * last SetCursorReadout, so each Update puts that readout back in front of fresh figures.
 * CursorValues only returns text: it takes a run from CursorRun and reads the sample nearest the
 * cursor's time.
 */
#include "mainwindow/status_line_text.hpp"

#include <cmath>
#include <memory>

#include "form/ids.hpp"
#include "regulator/zfun.hpp"
#include "text/number.hpp"
#include "text/translate.hpp"

namespace ostrel {

void StatusLineText::Update() {
  if (m_scheduler.IsPreparing()) {
    const int percent = static_cast<int>(m_engine.PreparedFraction() * 100);
    m_form.SetText(ids::StatusLine, m_cursorReadout + "\t\t" + m_language.Translate(OSTREL_TR("Obliczanie regulatora…")) +
                                        " " + std::to_string(percent) + "%");
    return;
  }
  const RunState& state = m_engine.State();
  m_form.SetText(ids::StatusLine, m_cursorReadout + "\t\tt=" + FormatFixed(state.t, 4) + "\t\tJ(u)=" +
                                      FormatG(state.performanceIndex));
}

std::string StatusLineText::PictureText() const {
  const RunState& state = m_engine.State();
  return "t=" + FormatFixed(state.t, 4) + "    J(u)=" + FormatG(state.performanceIndex);
}

const RunRecord* StatusLineText::CursorRun() const {
  // A chosen run without samples gives nothing; the last run is not tried instead.
  const RunRecord* run = m_runs.Chosen() ? m_runs.Chosen() : m_runs.Last();
  return run && run->samples && CursorSamples(*run) > 0 ? run : nullptr;
}

std::uint32_t StatusLineText::CursorSamples(const RunRecord& run) const {
  return run.end == RunEnd::Going ? m_engine.State().sampleCount : run.sampleCount;
}

std::string StatusLineText::CursorValues() const {
  const std::optional<double> t = m_plots.CursorTime();
  const RunRecord* run = CursorRun();
  if (!t || !run) return {};
  const std::uint32_t count = CursorSamples(*run);
  const RegulatorProblem& p = run->problem;
  // Sample k ends its grid interval, at (k + 1) h.
  const double index = std::round(*t / p.h) - 1;
  // With h = 0 the quotient is infinite or NaN, which must not be cast.
  if (!std::isfinite(index)) return {};
  // Clamped as a double, before the cast. With h = 0.01 and 100 samples, t = 0.054 gives k = 4,
  // shown at time 0.05, and t = 3 gives k = 99.
  const std::uint32_t k = index <= 0 ? 0 : index >= count - 1 ? count - 1 : static_cast<std::uint32_t>(index);
  const SampleRecord& s = run->samples[k];
  const double at = (k + 1) * p.h;
  std::string text = "t=" + FormatFixed(at, 4) + "  x1=" + FormatG(s.x1) + "  x2=" + FormatG(s.x2) +
                     "  u=" + FormatG(s.u);
  if (p.mode != RegulatorMode::StateStabilization) text += "  y=" + FormatG(p.C1 * s.x1 + p.C2 * s.x2);
  if (p.mode == RegulatorMode::Tracking) {
    // z is taken at the sample's time, to match x1, x2 and u; without a function it is left out.
    if (std::unique_ptr<ZFun> z = MakeReferenceFunction(static_cast<int>(run->parameters.reference))) {
      z->SetParameters(p.a, p.b, p.c);
      text += "  z=" + FormatG(z->Evaluate(at));
    }
  }
  return text;
}

void StatusLineText::SetCursorReadout(std::string_view text) {
  // A readout that goes where none was shown leaves the status line as it is.
  if (text.empty() && m_cursorReadout.empty()) return;
  m_cursorReadout = text;
  Update();
}

}  // namespace ostrel
