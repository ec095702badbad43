// The plot's CSV writer.

#include "plot/wykres.hpp"

namespace ostrel {

std::string Wykres::CurveCsv(char) const { return {}; }
void Wykres::ExportCSV(const std::string&, char) {}

}  // namespace ostrel
