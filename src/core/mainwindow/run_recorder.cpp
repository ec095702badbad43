/*
 * Turns the course of a run into entries of the run list. Accept parks the start's data in m_due,
 * Begin moves it into the list together with the engine's problem, analysis and samples, and Ended
 * or Stopped adds the figures Measure computes.
 */
#include "mainwindow/run_recorder.hpp"

#include <ctime>
#include <span>
#include <utility>

#include "run/run_measures.hpp"

namespace ostrel {

RunRecorder::RunRecorder(const RunEngine& engine, PlotPanel& plots)
    : m_engine(engine),
      m_plots(plots),
      m_list([&plots](int plot, int slot) { return plots.HoldsPoints(plot, slot); }),
      m_seeds(static_cast<std::uint32_t>(std::time(nullptr))) {
  // m_changed is looked up at each change, so a listener set after construction is still told.
  m_list.SetChangedHandler([this] {
    m_plots.ShowRuns(m_list);
    if (m_changed) m_changed();
  });
}

void RunRecorder::SetSeed(std::uint32_t seed) {
  // After SetSeed(7) the first Accept returns 7 itself, and the second returns the first draw of
  // the generator seeded with 7.
  m_seeds.seed(seed);
  m_nextSeed = seed;
}

std::uint32_t RunRecorder::Accept(io::ParameterSet parameters, std::vector<AppliedDisturbance> atStart) {
  std::uint32_t seed;
  // The exchange empties m_nextSeed, so a given seed serves one Accept. The optional is tested,
  // not its value, so a seed of 0 counts as given.
  if (std::optional<std::uint32_t> given = std::exchange(m_nextSeed, std::nullopt)) seed = *given;
  else seed = static_cast<std::uint32_t>(m_seeds());
  m_due = DueRecord{std::move(parameters), seed, std::move(atStart)};
  return seed;
}

void RunRecorder::Begin() {
  if (!m_due) return;
  // Taken out and reset before the list is called, so Due() is already false for anything the list
  // calls back.
  DueRecord due = std::move(*m_due);
  m_due.reset();
  m_list.Begin(std::move(due.parameters), m_engine.Problem(), due.seed, m_engine.Analysis(),
               m_engine.State().samples, m_plots.CurrentSlots(), std::move(due.given));
}

void RunRecorder::Given(double t, const Disturbance& disturbance) {
  if (m_due) m_due->given.push_back({t, disturbance});
  else m_list.Disturbed(t, disturbance);
}

void RunRecorder::Ended(const ZFun* reference) {
  m_list.Ended(m_engine.PerformanceIndex(), m_engine.State().sampleCount, Measure(reference));
}

void RunRecorder::Stopped(const ZFun* reference) {
  m_list.Stopped(m_engine.State().t, m_engine.State().sampleCount, Measure(reference));
}

void RunRecorder::Remove(int number) {
  const RunRecord* run = m_list.Find(number);
  if (!run || run->end == RunEnd::Going) return;
  // Hidden first, because the slots are read from the record that Remove takes out of the list.
  m_plots.HideCurves(run->curveSlots);
  m_list.Remove(number);
}

RunMeasures RunRecorder::Measure(const ZFun* reference) const {
  const RunState& state = m_engine.State();
  // Without a sample buffer the span is empty, whatever sampleCount says.
  const std::span<const SampleRecord> samples(state.samples.get(), state.samples ? state.sampleCount : 0);
  return MeasureRun(m_engine.Problem(), samples, reference);
}

}  // namespace ostrel
