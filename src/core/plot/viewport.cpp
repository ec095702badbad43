// The plot's viewport: scales, mappings, zoom and scroll bars.

#include "plot/wykres.hpp"

namespace ostrel {

void Wykres::ComputeScale() {}
int Wykres::ToColumn(double) const { return 0; }
int Wykres::ToRow(double) const { return 0; }
double Wykres::ToDataX(int) const { return 0; }
double Wykres::ToDataY(int) const { return 0; }
void Wykres::UpdateScrollBars() {}
void Wykres::OnScroll(platform::ScrollBar, platform::ScrollRequest, int) {}
void Wykres::OnSize(int, int) {}

}  // namespace ostrel
