#pragma once
// The measures of a finished run, read from its samples as a reader of the
// driver's samples file (t,x1,x2,u) could read them: the peak of the control, the
// settling time and the overshoot of the regulated signal.

#include <span>

#include "regulator/control.hpp"
#include "regulator/problem.hpp"
#include "regulator/zfun.hpp"

namespace ostrel {

// NaN where a measure has no value.
struct RunMeasures {
  double peakU, tPeakU, settlingTime, overshoot;
};

// The records are the start, t_0 = 0 with (X01, X02), and then sample k at
// t_(k+1) = t_k + h, the time accumulated by addition as the samples file writes
// it. The regulated signal s of a record is x1 in the state mode, y = C1*x1 + C2*x2
// in the output mode and e = y - z(t) in the tracking mode, z being the reference's
// shape with the problem's a, b, c (z = 0 when there is no reference).
//
//   peakU        max |u| over the samples; tPeakU the t of the first sample
//                that reaches it
//   settlingTime the least t_k from which on every |s| lies within the band,
//                0.02 * max |s| over all records; none when the last sample is
//                outside it
//   overshoot    in the state and output modes with s(0) != 0:
//                (100 * max(0, max_k(-sign(s(0)) * s(t_k)))) / |s(0)|, in percent
//
// With no samples every measure is none. A NaN among the values makes the
// maxima it enters NaN (a NaN |u| is then the peak, at its first sample), and no
// |s| then lies within the band. One pass over the samples for the peaks and one
// for the band, with no memory taken per sample.
RunMeasures MeasureRun(const RegulatorProblem& problem, std::span<const SampleRecord> samples,
                       const ZFun* reference);

}  // namespace ostrel
