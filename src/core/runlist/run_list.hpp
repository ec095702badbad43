#pragma once
// RunList: the runs the plots hold, one record per run begun since the last "X",
// each with what it was started with, what was done to it while it went, its
// colour, its regulator's analysis and, once it has ended, its figures. The list
// also keeps which runs are shown and which one is chosen; the plots, the run
// list's window and the analysis window follow it.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "io/parameter_file.hpp"
#include "regulator/analysis.hpp"
#include "regulator/control.hpp"
#include "regulator/problem.hpp"
#include "run/disturbance.hpp"
#include "run/run_measures.hpp"
#include "ui/canvas.hpp"

namespace ostrel {

// The plots a run draws into, in the order of the main window's plot panel.
inline constexpr int RunPlotCount = 4;

// A disturbance given while the run went: at the run's time t. A box switched on
// before the run began is given at 0.
struct AppliedDisturbance {
  double t;
  Disturbance disturbance;
  friend bool operator==(const AppliedDisturbance&, const AppliedDisturbance&) = default;
};

enum class RunEnd {
  Going,    // begun, neither ended nor stopped
  Ended,    // reached its time Tr (or filled its samples) by itself
  Stopped,  // stopped by the user at stoppedAt
};

struct RunRecord {
  static constexpr double None = std::numeric_limits<double>::quiet_NaN();

  int number = 0;  // 1, 2, … since the last "X"
  io::ParameterSet parameters;
  // The problem read at Start, with its derived values.
  RegulatorProblem problem;
  std::uint32_t seed = 0;
  std::vector<AppliedDisturbance> disturbances;
  ui::Color color;
  std::shared_ptr<const RegulatorAnalysis> analysis;
  RunEnd end = RunEnd::Going;
  double stoppedAt = None;
  double J = None;  // the measured cost of a run that ended by itself
  RunMeasures measures{None, None, None, None};
  // The run's samples, shared with the engine while it is the engine's run; the
  // count is that of a run no longer going. Dropped (null) where the runs before
  // the last would keep more than KeptSampleBytes.
  std::shared_ptr<const SampleRecord[]> samples;
  std::uint32_t sampleCount = 0;
  bool shown = true;
  // The run's curve slot in each plot; -1 where its curve is gone (that plot was
  // cleared since).
  std::array<int, RunPlotCount> curveSlots{-1, -1, -1, -1};
  // Unique over the program's life, unlike the number: what a view keys on.
  std::uint64_t serial = 0;

  // J*, the optimal cost the analysis predicts; None before it is known.
  double JStar() const { return analysis ? analysis->predictedJ : None; }
  // J(u) − J* where both cover one interval (Tr = Tk) and are known; None otherwise.
  double JDifference() const;
};

class RunList {
 public:
  // Where each plot holds a slot's points: the list asks it whether a run's curves
  // are gone from every plot.
  using HoldsPoints = std::function<bool(int plot, int slot)>;

  // The samples the runs before the last may keep between them.
  static constexpr std::uint64_t KeptSampleBytes = 512ull << 20;

  explicit RunList(HoldsPoints holdsPoints) : m_holdsPoints(std::move(holdsPoints)) {}

  const std::vector<RunRecord>& Records() const { return m_records; }
  const RunRecord* Find(int number) const;
  // The run going or last begun; null when the list is empty.
  const RunRecord* Last() const { return m_records.empty() ? nullptr : &m_records.back(); }
  // Told after every change of the list: a record added, changed or gone, a run
  // shown, hidden or chosen.
  void SetChangedHandler(std::function<void()> changed) { m_changed = std::move(changed); }

  // --- a run's life ---
  // A run has begun, its curves in the plots' slots given: the next number and its
  // colour. A slot another run held now belongs to this one. The disturbances given
  // at 0 are the boxes already on.
  const RunRecord& Begin(io::ParameterSet parameters, const RegulatorProblem& problem,
                         std::uint32_t seed, const RegulatorAnalysis& analysis,
                         std::shared_ptr<const SampleRecord[]> samples,
                         const std::array<int, RunPlotCount>& curveSlots,
                         std::vector<AppliedDisturbance> atStart);
  void Disturbed(double t, const Disturbance& disturbance);
  // The run going has ended by itself with the cost J, or was stopped at t, with
  // that many samples recorded.
  void Ended(double J, std::uint32_t sampleCount, const RunMeasures& measures);
  void Stopped(double t, std::uint32_t sampleCount, const RunMeasures& measures);

  // --- what clears runs ---
  // "X": every run goes, and the next is run 1 again; a run going goes on into the
  // cleared plots as run 1.
  void Clear();
  // One plot was cleared (its "Wyczyść", a "Tak" to its full question, or a new
  // meaning): the runs lose their curves there, a run going keeps the slot the plot
  // now draws it into, and a run left with points in no plot goes.
  void PlotCleared(int plot, int currentSlot);
  // A row removed: its curves are hidden for good. A run going cannot be removed.
  void Remove(int number);

  // --- what the plots show ---
  void SetShown(int number, bool shown);
  // The run chosen in the list, highlighted in the plots; 0 for none.
  void Choose(int number);
  const RunRecord* Chosen() const { return Find(m_chosen); }

 private:
  RunRecord* Going();
  // The run going ends as said.
  void Finish(RunEnd end, double stoppedAt, double J, std::uint32_t sampleCount,
              const RunMeasures& measures);
  // A run no longer going whose curves hold points in no plot.
  bool Gone(const RunRecord& record) const;
  void Changed();

  HoldsPoints m_holdsPoints;
  std::vector<RunRecord> m_records;
  std::function<void()> m_changed;
  int m_chosen = 0;
  int m_lastNumber = 0;
  std::uint64_t m_lastSerial = 0;
};

}  // namespace ostrel
