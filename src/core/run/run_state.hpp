#pragma once
// Everything a simulation run changes.

#include <cstdint>
#include <memory>
#include <random>

#include "regulator/control.hpp"

namespace ostrel {

struct RunState {
  double t = 0;
  double x1 = 0, x2 = 0;
  double u = 0;
  double uDisturbance = 0;
  // True while uDisturbance holds an impulse, which ends after one grid interval.
  bool uImpulse = false;
  double xImpulse = 0;
  std::int32_t tableIndex = 0;
  std::uint32_t sampleCount = 0;
  // Shared with the run's record in the run list, which keeps them once the
  // engine has gone on to the next run.
  std::shared_ptr<SampleRecord[]> samples;
  bool paused = false;
  double feedPeakX1 = 0, feedPeakX2 = 0, feedPeakU = 0;
  std::uint32_t feedCounter = 0;
  double performanceIndex = 0;
};

// Random draws of the disturbances: integers 0 ... 32767, uniformly.
class RandomSource {
 public:
  static constexpr int Max = 32767;
  explicit RandomSource(std::uint32_t seed = 1) : m_engine(seed) {}
  void Seed(std::uint32_t seed) { m_engine.seed(seed); }
  int Next() { return static_cast<int>(m_engine() >> 17); }

 private:
  std::mt19937 m_engine;
};

}  // namespace ostrel
