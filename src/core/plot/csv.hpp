#pragma once
// The CSV text of a plot's curve: the highlighted curve, or the current one where
// none is highlighted: a header "t;X1;X2" (with the separator given) and a line of
// each point's index, x and y, CR LF line ends.

#include <string>

#include "plot/curves.hpp"

namespace ostrel {

// With ';' the numbers take a decimal comma, for spreadsheets that read one; with
// any other separator a decimal point. Only the header when there is no curve.
std::string CurveCsv(const PlotCurves& curves, char separator);

}  // namespace ostrel
