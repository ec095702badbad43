#include "regulator/sweep_job.hpp"

#include <algorithm>
#include <utility>
#include <system_error>

namespace ostrel {
namespace {

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("avx")]] void ZeroUpperAvx() { __builtin_ia32_vzeroupper(); }
#endif

// A thread starts with the vector registers of the one that made it. Upper halves
// left dirty by AVX code there (Qt's painting uses it) make every SSE instruction
// of the sweeps pay for the transition; clearing them costs nothing.
void CleanVectorState() {
#if defined(__x86_64__) || defined(__i386__)
  if (__builtin_cpu_supports("avx")) ZeroUpperAvx();
#endif
}

}  // namespace

SweepJob::SweepJob(const RegulatorProblem& problem, const ZFun* reference, SweepThreads threads,
                   int sliceIntervals, RiccatiTable riccati, TrackingTable tracking)
    : m_riccati(std::move(riccati)), m_tracking(std::move(tracking)),
      m_slice(std::max(1, sliceIntervals)) {
  m_riccatiSweeper = std::make_unique<RiccatiSweeper>(problem, m_riccati);
  int sweeps = 1;
  if (problem.mode == RegulatorMode::Tracking) {
    if (reference) {
      m_reference = reference->Clone();
      m_trackingSweeper =
          std::make_unique<TrackingSweeper>(problem, *m_reference, m_riccati, m_tracking, true);
      ++sweeps;
    } else {
      m_tracking.resize(GridIntervals);
      std::fill(m_tracking.begin(), m_tracking.end(), TrackingEntry{0, 0});
    }
  }
  m_totalIntervals = sweeps * GridIntervals;
  if (!m_trackingSweeper) m_trackingLeft = 0;
  if (threads == SweepThreads::Background) StartThreads();
}

SweepJob::~SweepJob() { StopThreads(); }

bool SweepJob::Work(std::chrono::nanoseconds budget) {
  if (!m_done) m_done = m_background ? WaitForThreads(budget) : WorkHere(budget);
  return m_done;
}

double SweepJob::Fraction() const {
  const int left = std::max(0, m_riccatiLeft.load(std::memory_order_relaxed)) +
                   m_trackingLeft.load(std::memory_order_relaxed);
  return static_cast<double>(m_totalIntervals - left) / m_totalIntervals;
}

double SweepJob::Cost() const { return m_trackingSweeper ? m_trackingSweeper->Cost() : 0.0; }

bool SweepJob::WorkHere(std::chrono::nanoseconds budget) {
  // The window's own code ran on this thread since the last call.
  CleanVectorState();
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + budget;
  do {
    if (m_riccatiSweeper->IntervalsLeft() > 0) {
      m_riccatiSweeper->Work(m_slice);
      m_riccatiLeft.store(m_riccatiSweeper->IntervalsLeft(), std::memory_order_relaxed);
    } else if (m_trackingSweeper && m_trackingSweeper->IntervalsLeft() > 0) {
      m_trackingSweeper->Work(m_slice);
      m_trackingLeft.store(m_trackingSweeper->IntervalsLeft(), std::memory_order_relaxed);
    }
    if (m_riccatiLeft.load(std::memory_order_relaxed) == 0 &&
        m_trackingLeft.load(std::memory_order_relaxed) == 0)
      return true;
  } while (Clock::now() < deadline);
  return false;
}

void SweepJob::StartThreads() {
  try {
    m_threads.emplace_back([this] { RiccatiThread(); });
    if (m_trackingSweeper) m_threads.emplace_back([this] { TrackingThread(); });
    m_background = true;
  } catch (const std::system_error&) {
    // No thread to be had: the sweeps go in slices here. A Riccati thread that did
    // start is stopped before anything is worked here.
    StopThreads();
    m_cancel = false;
    m_riccatiLeft = m_riccatiSweeper->IntervalsLeft();
  }
}

void SweepJob::StopThreads() {
  if (m_threads.empty()) return;
  m_cancel = true;
  m_threads.front().join();
  // The tracking thread may be waiting for Riccati entries that will not come.
  m_riccatiLeft.store(-1, std::memory_order_release);
  m_riccatiLeft.notify_all();
  for (std::size_t i = 1; i < m_threads.size(); ++i) m_threads[i].join();
  m_threads.clear();
}

void SweepJob::RiccatiThread() {
  CleanVectorState();
  while (!m_cancel.load(std::memory_order_relaxed)) {
    const bool finished = m_riccatiSweeper->Work(m_slice);
    // Release: the entries written are visible to the tracking thread that reads it.
    m_riccatiLeft.store(m_riccatiSweeper->IntervalsLeft(), std::memory_order_release);
    m_riccatiLeft.notify_all();
    if (finished) break;
  }
  ThreadFinished();
}

void SweepJob::TrackingThread() {
  CleanVectorState();
  int left = m_trackingSweeper->IntervalsLeft();
  while (left > 0 && !m_cancel.load(std::memory_order_relaxed)) {
    const int riccatiLeft = m_riccatiLeft.load(std::memory_order_acquire);
    if (riccatiLeft < 0) break;
    // The tracking sweep at entry k reads the Riccati entry k alone, and the
    // Riccati sweep has finished every entry from riccatiLeft up.
    const int ready = left - riccatiLeft;
    if (ready <= 0) {
      m_riccatiLeft.wait(riccatiLeft, std::memory_order_acquire);
      continue;
    }
    m_trackingSweeper->Work(std::min(ready, m_slice));
    left = m_trackingSweeper->IntervalsLeft();
    m_trackingLeft.store(left, std::memory_order_relaxed);
  }
  ThreadFinished();
}

void SweepJob::ThreadFinished() {
  {
    const std::lock_guard<std::mutex> lock(m_finishedMutex);
    ++m_finished;
  }
  m_finishedChanged.notify_all();
}

bool SweepJob::WaitForThreads(std::chrono::nanoseconds budget) {
  {
    std::unique_lock<std::mutex> lock(m_finishedMutex);
    if (!m_finishedChanged.wait_for(lock, budget, [this] { return m_finished == m_threads.size(); }))
      return false;
  }
  for (std::thread& thread : m_threads) thread.join();
  m_threads.clear();
  // Each thread ran its sweep to the end: only the destructor cancels them.
  return true;
}

}  // namespace ostrel
