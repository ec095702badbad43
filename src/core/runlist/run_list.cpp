/*
 * Keeps the run list consistent as runs begin, take disturbances, finish and lose their curves. A
 * run enters through Begin, is filled in by Disturbed and closed through Finish, and these reach
 * it through Going, which looks at the last record alone. Begin and PlotCleared take curve slots
 * away and then drop the records for which Gone holds, which asks the plots through m_holdsPoints.
 * Methods that alter the list call Changed as their last step, so the handler sees it complete.
 */
#include "runlist/run_list.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "plot/run_colors.hpp"

namespace ostrel {

// None is a NaN, so a missing cost has to be tested with isnan; comparing with None would never be
// true.
double RunRecord::JDifference() const {
  const double jStar = JStar();
  if (problem.Tr != problem.Tk || std::isnan(J) || std::isnan(jStar)) return None;
  return J - jStar;
}

const RunRecord* RunList::Find(int number) const {
  if (number <= 0) return nullptr;
  const auto it = std::find_if(m_records.begin(), m_records.end(),
                               [number](const RunRecord& r) { return r.number == number; });
  return it == m_records.end() ? nullptr : &*it;
}

RunRecord* RunList::Going() {
  if (m_records.empty() || m_records.back().end != RunEnd::Going) return nullptr;
  return &m_records.back();
}

// A slot of -1 counts as no points, so a finished run with -1 in all four plots is gone without
// the plots being asked.
bool RunList::Gone(const RunRecord& record) const {
  if (record.end == RunEnd::Going) return false;
  for (int plot = 0; plot < RunPlotCount; ++plot)
    if (record.curveSlots[plot] >= 0 && m_holdsPoints(plot, record.curveSlots[plot])) return false;
  return true;
}

void RunList::Changed() {
  if (m_changed) m_changed();
}

const RunRecord& RunList::Begin(io::ParameterSet parameters, const RegulatorProblem& problem,
                                std::uint32_t seed, const RegulatorAnalysis& analysis,
                                std::shared_ptr<const SampleRecord[]> samples,
                                const std::array<int, RunPlotCount>& curveSlots,
                                std::vector<AppliedDisturbance> atStart) {
  // A run not ended by the time the next begins was stopped where it stood.
  if (RunRecord* going = Going()) going->end = RunEnd::Stopped;
  // Done before the new record is appended, so it keeps its own slots. If run 1 holds slot 0 in a
  // plot and the new run is given slot 0 there, run 1 gets -1 for that plot.
  for (RunRecord& other : m_records) {
    for (int plot = 0; plot < RunPlotCount; ++plot)
      if (other.curveSlots[plot] == curveSlots[plot]) other.curveSlots[plot] = -1;
  }
  RunRecord record;
  record.number = ++m_lastNumber;
  record.parameters = std::move(parameters);
  record.problem = problem;
  record.seed = seed;
  record.disturbances = std::move(atStart);
  record.color = RunColor(record.number);
  record.analysis = std::make_shared<const RegulatorAnalysis>(analysis);
  record.samples = std::move(samples);
  record.curveSlots = curveSlots;
  record.serial = ++m_lastSerial;
  // Runs whose curves all went to this one are gone from the plots.
  std::erase_if(m_records, [this](const RunRecord& r) { return Gone(r); });
  // The newest runs keep their samples.
  std::uint64_t kept = 0;
  // Goes from the newest run back. The sum only grows, so once it passes the limit every older run
  // loses its samples too. The run being begun is not in the list yet and is not counted.
  for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
    kept += std::uint64_t{it->sampleCount} * sizeof(SampleRecord);
    if (kept > KeptSampleBytes) {
      it->samples.reset();
      it->sampleCount = 0;
    }
  }
  m_records.push_back(std::move(record));
  // The chosen run may have been erased above; 0 stands for none, and Find gives null for it.
  if (!Find(m_chosen)) m_chosen = 0;
  Changed();
  return m_records.back();
}

void RunList::Disturbed(double t, const Disturbance& disturbance) {
  RunRecord* going = Going();
  if (!going) return;
  going->disturbances.push_back({t, disturbance});
  Changed();
}

void RunList::Ended(double J, std::uint32_t sampleCount, const RunMeasures& measures) {
  Finish(RunEnd::Ended, RunRecord::None, J, sampleCount, measures);
}

void RunList::Stopped(double t, std::uint32_t sampleCount, const RunMeasures& measures) {
  Finish(RunEnd::Stopped, t, RunRecord::None, sampleCount, measures);
}

void RunList::Finish(RunEnd end, double stoppedAt, double J, std::uint32_t sampleCount,
                     const RunMeasures& measures) {
  RunRecord* going = Going();
  if (!going) return;
  going->end = end;
  going->stoppedAt = stoppedAt;
  going->J = J;
  going->sampleCount = sampleCount;
  going->measures = measures;
  Changed();
}

void RunList::Clear() {
  // An empty list with a number already used still goes on, so that numbering restarts after the
  // runs were removed one by one.
  if (m_records.empty() && m_lastNumber == 0) return;
  // A run going goes on into the cleared plots: it is the new list's first run.
  std::erase_if(m_records, [](const RunRecord& r) { return r.end != RunEnd::Going; });
  m_lastNumber = 0;
  if (!m_records.empty()) {
    // Begin closes a run still going before it appends another, so at most one record is left
    // here. Its serial stays the same while its number becomes 1.
    RunRecord& going = m_records.front();
    going.number = ++m_lastNumber;
    going.color = RunColor(going.number);
  }
  m_chosen = 0;
  Changed();
}

void RunList::PlotCleared(int plot, int currentSlot) {
  if (plot < 0 || plot >= RunPlotCount || m_records.empty()) return;
  const RunRecord* going = Going();
  // Going points into m_records, so it is compared by address here, before the erase below can
  // move the records.
  for (RunRecord& record : m_records) record.curveSlots[plot] = &record == going ? currentSlot : -1;
  std::erase_if(m_records, [this](const RunRecord& r) { return Gone(r); });
  if (!Find(m_chosen)) m_chosen = 0;
  Changed();
}

void RunList::Remove(int number) {
  const RunRecord* record = Find(number);
  if (!record || record->end == RunEnd::Going) return;
  std::erase_if(m_records, [number](const RunRecord& r) { return r.number == number; });
  if (m_chosen == number) m_chosen = 0;
  Changed();
}

void RunList::SetShown(int number, bool shown) {
  const auto it = std::find_if(m_records.begin(), m_records.end(),
                               [number](const RunRecord& r) { return r.number == number; });
  if (it == m_records.end() || it->shown == shown) return;
  it->shown = shown;
  Changed();
}

void RunList::Choose(int number) {
  // An unknown number clears the choice instead of leaving the former one.
  const int chosen = Find(number) ? number : 0;
  if (chosen == m_chosen) return;
  m_chosen = chosen;
  Changed();
}

}  // namespace ostrel
