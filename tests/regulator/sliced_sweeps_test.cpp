// The sweeps worked in slices give the tables of the sweeps worked in one piece,
// bit for bit, whatever the slices.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "regulator/sweeps.hpp"
#include "regulator/zfun.hpp"
#include "regulator_fixtures.hpp"

namespace ostrel {
namespace {

using testing::InitialProblem;

template <class Table>
bool SameBits(const Table& a, const Table& b) {
  return a.size() == b.size() &&
         std::memcmp(a.data(), b.data(), a.size() * sizeof(*a.data())) == 0;
}

// Slices of 1, 7 and 4096 intervals, and one slice of the whole table.
constexpr int kSlices[] = {1, 7, 4096, GridIntervals};

TEST(SlicedSweeps, TheRiccatiTableOfEveryModeIsTheUnslicedOne) {
  for (RegulatorMode mode : {RegulatorMode::StateStabilization, RegulatorMode::OutputStabilization,
                             RegulatorMode::Tracking}) {
    const RegulatorProblem p = InitialProblem(mode);
    RiccatiTable whole;
    SolveRiccati(p, whole);
    for (int slice : kSlices) {
      SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(mode) << ", slice " << slice);
      RiccatiTable sliced;
      RiccatiSweeper sweeper(p, sliced);
      int slices = 1;
      while (!sweeper.Work(slice)) ++slices;
      EXPECT_EQ(sweeper.IntervalsLeft(), 0);
      EXPECT_EQ(slices, (GridIntervals + slice - 1) / slice);
      EXPECT_TRUE(SameBits(sliced, whole));
    }
  }
}

TEST(SlicedSweeps, TheTrackingTableAndTheCostAreTheUnslicedOnes) {
  // The exponential shape with a large terminal weight has a long steep stretch,
  // which the smaller slices end inside of.
  for (int shape : {0, 1, 2}) {
    RegulatorProblem p = InitialProblem(RegulatorMode::Tracking);
    p.F11 = 50;
    const std::unique_ptr<ZFun> z = MakeReferenceFunction(shape);
    z->a = 1, z->b = 2, z->c = 0.5;
    const RiccatiTable riccati = testing::Riccati(p);
    for (bool cost : {false, true}) {
      TrackingTable whole;
      double c0 = 0;
      SolveTracking(p, *z, riccati, whole, cost ? &c0 : nullptr);
      for (int slice : kSlices) {
        SCOPED_TRACE(::testing::Message() << "shape " << shape << ", cost " << cost << ", slice " << slice);
        TrackingTable sliced;
        TrackingSweeper sweeper(p, *z, riccati, sliced, cost);
        bool done = false;
        while (!done) done = sweeper.Work(slice);
        EXPECT_TRUE(SameBits(sliced, whole));
        const double slicedC0 = sweeper.Cost();
        if (cost) {
          EXPECT_EQ(std::memcmp(&c0, &slicedC0, sizeof c0), 0);
        }
      }
    }
  }
}

}  // namespace
}  // namespace ostrel
