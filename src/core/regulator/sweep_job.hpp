#pragma once
// The sweeps of a Start, worked while the window goes on serving its events. They
// fill tables of their own, so the last run's tables stay readable until the new
// ones are finished, and they are worked either in slices on the caller's thread
// or on threads of their own that the caller looks in on. Either way the tables
// are those of SolveRiccati and SolveTracking, bit for bit.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "regulator/problem.hpp"
#include "regulator/sweeps.hpp"
#include "regulator/zfun.hpp"

namespace ostrel {

enum class SweepThreads {
  // In slices, each call to Work working for about its budget on the caller's thread.
  Caller,
  // On threads of their own: the Riccati sweep on one and, in the tracking mode, the
  // tracking sweep following it down the table on another. Work only waits.
  Background,
};

// Background where the build has threads; a page served without cross-origin
// isolation has none.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr SweepThreads DefaultSweepThreads = SweepThreads::Caller;
#else
inline constexpr SweepThreads DefaultSweepThreads = SweepThreads::Background;
#endif

class SweepJob {
 public:
  // The problem and the reference are copied: what the form does meanwhile changes
  // nothing. In the tracking mode a null reference means nothing to follow, and the
  // feed-forward is zero. The sweeps go in slices of sliceIntervals grid intervals;
  // where no thread can be had, Background falls back to Caller. Tables no run
  // reads any more may be handed in to be filled again, which spares the memory
  // new ones would take first.
  SweepJob(const RegulatorProblem& problem, const ZFun* reference, SweepThreads threads,
           int sliceIntervals, RiccatiTable riccati = {}, TrackingTable tracking = {});
  // Abandons the sweeps: background threads stop after their current slice.
  ~SweepJob();
  SweepJob(const SweepJob&) = delete;
  SweepJob& operator=(const SweepJob&) = delete;

  // Works the sweeps, or waits for their threads, for about budget (one slice at
  // least with a budget of zero); true once every table is finished.
  bool Work(std::chrono::nanoseconds budget);
  // The share of the work done, from 0 to 1.
  double Fraction() const;

  // The finished tables, to be swapped into a run, and c(0) of the optimal cost
  // (zero outside the tracking mode, or with nothing to follow).
  RiccatiTable& Riccati() { return m_riccati; }
  TrackingTable& Tracking() { return m_tracking; }
  double Cost() const;

 private:
  bool WorkHere(std::chrono::nanoseconds budget);
  bool WaitForThreads(std::chrono::nanoseconds budget);
  void StartThreads();
  void StopThreads();
  void RiccatiThread();
  void TrackingThread();
  void ThreadFinished();

  std::unique_ptr<ZFun> m_reference;
  RiccatiTable m_riccati;
  TrackingTable m_tracking;
  std::unique_ptr<RiccatiSweeper> m_riccatiSweeper;
  std::unique_ptr<TrackingSweeper> m_trackingSweeper;
  int m_slice;
  int m_totalIntervals;
  bool m_done = false;
  bool m_background = false;

  // --- the background threads ---
  std::vector<std::thread> m_threads;
  std::atomic<bool> m_cancel{false};
  // Intervals each sweep has left, published after every slice; the Riccati one
  // drops below zero when the sweeps are abandoned, to wake the tracking thread.
  std::atomic<int> m_riccatiLeft{GridIntervals};
  std::atomic<int> m_trackingLeft{GridIntervals};
  std::mutex m_finishedMutex;
  std::condition_variable m_finishedChanged;
  std::size_t m_finished = 0;
};

}  // namespace ostrel
