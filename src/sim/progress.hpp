#pragma once
// The driver's progress line: a long run shows on a terminal how far it has come.

#include <chrono>
#include <cstddef>

namespace ostrel::sim {

// Whether standard error is a terminal a person watches.
bool StandardErrorIsTerminal();

// One line on standard error, shown once a run has taken more than a second:
// t of Tr, a bar and the time left, redrawn at most ten times a second and erased
// at the end. Shows nothing when not enabled.
class ProgressLine {
 public:
  explicit ProgressLine(bool enabled);
  ~ProgressLine() { Erase(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // The run has reached t of runTime.
  void Update(double t, double runTime);
  // Takes the line away, if it is shown.
  void Erase();

 private:
  using Clock = std::chrono::steady_clock;
  bool m_enabled;
  Clock::time_point m_start = Clock::now();
  Clock::time_point m_drawn{};
  std::size_t m_width = 0;  // of the line shown, 0 when none is
};

}  // namespace ostrel::sim
