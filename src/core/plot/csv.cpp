// The plot's CSV writer: the highlighted curve, or the current one where none is
// highlighted, one line per point, CR LF line ends.

#include "plot/csv.hpp"

#include <string>

#include "io/file_writer.hpp"
#include "plot/wykres.hpp"
#include "text/escape.hpp"
#include "text/number.hpp"
#include "text/translate.hpp"

namespace ostrel {
namespace {

// At most 255 bytes of the failure's description, not cutting a UTF-8 character.
std::string ShortDescription(std::string text) {
  constexpr std::size_t kMax = 255;
  if (text.size() <= kMax) return text;
  std::size_t end = kMax;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

}  // namespace

std::string CurveCsv(const PlotCurves& curves, char separator) {
  std::string csv;
  csv += 't';
  csv += separator;
  csv += "X1";
  csv += separator;
  csv += "X2\r\n";
  const int index = curves.Highlighted() >= 0 ? curves.Highlighted() : curves.CurrentCurve();
  if (index < 0) return csv;

  const std::vector<PlotCurves::Punkt>& curve = curves.Curve(index);
  std::string line;
  for (std::size_t i = 0; i < curve.size(); ++i) {
    line = std::to_string(i);
    line += separator;
    line += FormatG(curve[i].x);
    line += separator;
    line += FormatG(curve[i].y);
    // The semicolon variant is for spreadsheets that take the decimal comma.
    if (separator == ';') {
      for (char& c : line) {
        if (c == '.') c = ',';
      }
    }
    csv += line;
    csv += "\r\n";
  }
  return csv;
}

io::WriteResult Wykres::ExportCSV(const std::string& path, char separator) {
  // The file is written whole or not at all: a failed save leaves any earlier file as it was.
  const Language& language = m_presentation.language;
  io::WriteResult result = io::WriteWholeFile(path, CurveCsv(m_curves, separator), language);
  if (!result && m_host) {
    m_host->Ask(ui::MessageOwner::None,
                {language.Translate(OSTREL_TR("Błąd przy zapisie pliku: '%1'\n(%2)"),
                                    {EscapeControls(path), ShortDescription(result.error)}),
                 "ExportCSV", ui::MessageIcon::Error, ui::MessageButtons::Ok},
                {});
  }
  return result;
}

}  // namespace ostrel
