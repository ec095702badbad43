/*
 * Computes the sine and exponential reference curves and creates a curve by list index.
 */
#include "regulator/zfun.hpp"

#include <cmath>

namespace ostrel {

double Z_asinbtc::Evaluate(double t) const { return std::sin(b * t) * a + c; }

// Equals c at t = 0 and, for b > 0, approaches a + c.
double Z_aexpbtc::Evaluate(double t) const { return (1.0 - std::exp(-(b * t))) * a + c; }

std::unique_ptr<ZFun> MakeReferenceFunction(int index) {
  switch (index) {
    case 0: return std::make_unique<Z_atb>();
    case 1: return std::make_unique<Z_asinbtc>();
    case 2: return std::make_unique<Z_aexpbtc>();
    default: return nullptr;
  }
}

}  // namespace ostrel
