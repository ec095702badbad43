// The plot's drawing onto a Canvas.

#include "plot/wykres.hpp"

namespace ostrel {

double Wykres::ChooseGridStep(double) { return 1.0; }
void Wykres::Paint(platform::Canvas&) {}

}  // namespace ostrel
