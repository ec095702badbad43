#pragma once
// The backward sweeps of Start: the matrix Riccati equation over the horizon and,
// in the tracking mode, the feed-forward vector g(t).

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

#include "regulator/problem.hpp"
#include "regulator/zfun.hpp"

namespace ostrel {

// P at grid time k*h, row order.
struct RiccatiEntry {
  double p11, p12, p21, p22;
};
// g at grid time k*h.
struct TrackingEntry {
  double g1, g2;
};

// A table of one entry per grid interval. Its entries are not initialised: every
// sweep writes each entry it will later read, so a fresh table costs no filling.
template <class Entry>
class GridTable {
 public:
  GridTable() = default;
  explicit GridTable(std::size_t size) : m_entries(new Entry[size]), m_size(size) {}
  GridTable(std::size_t size, const Entry& fill) : GridTable(size) {
    std::fill(begin(), end(), fill);
  }
  GridTable(const GridTable& other) : GridTable(other.m_size) {
    std::copy(other.begin(), other.end(), begin());
  }
  GridTable(GridTable&& other) noexcept
      : m_entries(std::move(other.m_entries)), m_size(std::exchange(other.m_size, 0)) {}
  GridTable& operator=(GridTable other) noexcept {
    swap(other);
    return *this;
  }

  // Makes room for size entries; the entries are then undefined until written.
  void resize(std::size_t size) {
    if (size != m_size) GridTable(size).swap(*this);
  }
  void swap(GridTable& other) noexcept {
    m_entries.swap(other.m_entries);
    std::swap(m_size, other.m_size);
  }

  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  Entry* data() { return m_entries.get(); }
  const Entry* data() const { return m_entries.get(); }
  Entry& operator[](std::size_t i) { return m_entries[i]; }
  const Entry& operator[](std::size_t i) const { return m_entries[i]; }
  const Entry& front() const { return m_entries[0]; }
  const Entry& back() const { return m_entries[m_size - 1]; }
  Entry* begin() { return data(); }
  Entry* end() { return data() + m_size; }
  const Entry* begin() const { return data(); }
  const Entry* end() const { return data() + m_size; }

 private:
  std::unique_ptr<Entry[]> m_entries;
  std::size_t m_size = 0;
};

// Each table holds GridIntervals entries once a Start has sized it.
using RiccatiTable = GridTable<RiccatiEntry>;
using TrackingTable = GridTable<TrackingEntry>;

// The weight W of the state in the Riccati equation for the problem's mode: Q as
// entered in the state mode, q*C'C otherwise.
RiccatiEntry ModeWeight(const RegulatorProblem& problem);
// P(Tk) for the problem's mode: F as entered in the state mode, f*C'C otherwise.
RiccatiEntry ModeTerminalWeight(const RegulatorProblem& problem);

// Fills all of the Riccati table for the problem's mode.
void SolveRiccati(const RegulatorProblem& problem, RiccatiTable& riccati);

// Fills all of the tracking table from a finished Riccati table. With c0, the same
// walk also integrates the scalar c of the optimal cost x'Px - 2g'x + c,
//   -dc/dt = q*z(t)^2 - g'*Br*invR*Br'*g,  c(Tk) = f*z(Tk)^2,
// on the same sub-steps, and stores c(0) there. Its g is that of the equation with
// P as it is at each sub-step, which differs from the table's (P held over each
// interval) where P falls steeply below Tk; the table is the same either way.
void SolveTracking(const RegulatorProblem& problem, const ZFun& reference,
                   const RiccatiTable& riccati, TrackingTable& tracking, double* c0 = nullptr);

// Both sweeps of a tracking Start, overlapped on two threads where the machine has
// them; the results are those of SolveRiccati followed by SolveTracking, bit for bit.
void SolveRiccatiAndTracking(const RegulatorProblem& problem, const ZFun& reference,
                             RiccatiTable& riccati, TrackingTable& tracking,
                             double* c0 = nullptr);

// The sweeps in slices, for a window that serves its events between them. Each
// slice ends on a grid-interval boundary and the sweep carries its whole state
// from one to the next, so any slicing gives the tables of the sweep worked in one
// piece, bit for bit.
class RiccatiSweeper {
 public:
  // Sizes the table; the sweep fills it from Tk down.
  RiccatiSweeper(const RegulatorProblem& problem, RiccatiTable& riccati);
  ~RiccatiSweeper();
  RiccatiSweeper(const RiccatiSweeper&) = delete;
  RiccatiSweeper& operator=(const RiccatiSweeper&) = delete;

  // Works at most the given number of grid intervals (at least one); true once
  // the table is finished.
  bool Work(int intervals);
  int IntervalsLeft() const;

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

class TrackingSweeper {
 public:
  // At each entry the sweep reads the Riccati entry of the same index, which must
  // be finished by then; the reference must outlive the sweeper.
  // With cost, the scalar c of the optimal cost rides along (see SolveTracking).
  TrackingSweeper(const RegulatorProblem& problem, const ZFun& reference,
                  const RiccatiTable& riccati, TrackingTable& tracking, bool cost);
  ~TrackingSweeper();
  TrackingSweeper(const TrackingSweeper&) = delete;
  TrackingSweeper& operator=(const TrackingSweeper&) = delete;

  bool Work(int intervals);
  int IntervalsLeft() const;
  // c(0), once the sweep is finished with the cost.
  double Cost() const;

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace ostrel
