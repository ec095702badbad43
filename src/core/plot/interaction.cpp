// The plot's context menu, pointer readout, cursor moves and the save commands.

#include <algorithm>
#include <cmath>
#include <string>

#include "plot/plot_menu.hpp"
#include "plot/wykres.hpp"
#include "text/number.hpp"
#include "text/translate.hpp"

namespace ostrel {

// Builds the plot's menu and turns commands, pointer moves and arrow keys into changes of its
// state. ContextMenu reads the same style and show flags that OnCommand sets, with the plotcmd ids
// joining the two. Pointer and keys both reach the cursor through MoveCursorTo, which stores a
// time and reports it but leaves the repaint to its caller. Both save commands and the double
// click meet in Save, which exports once the host's dialog returns a path.
std::vector<ui::MenuItem> Wykres::ContextMenu() const {
  using ui::MenuItem;
  const MenuItem separator{};
  const auto text = [this](std::string_view source) { return m_presentation.language.Translate(source); };
  return {
      {plotcmd::Line, text(OSTREL_TR("Liniowy")), true, m_style == PlotStyle::Line},
      {plotcmd::Points, text(OSTREL_TR("Punktowy")), true, m_style == PlotStyle::Points},
      separator,
      {plotcmd::Axes, text(OSTREL_TR("Osie")), true, m_showAxes},
      {plotcmd::Grid, text(OSTREL_TR("Siatka")), true, m_showGrid},
      {plotcmd::Labels, text(OSTREL_TR("Opisy")), true, m_showLabels},
      {plotcmd::Legend, text(OSTREL_TR("Legenda")), true, m_showLegend},
      separator,
      {plotcmd::Clear, text(OSTREL_TR("Wyczyść"))},
      separator,
      {plotcmd::Save, text(OSTREL_TR("Zapisz"))},
      {plotcmd::SaveCsv, text(OSTREL_TR("Zapisz CSV"))},
      separator,
      {plotcmd::ZoomIn, text(OSTREL_TR("Powiększ"))},
      {plotcmd::Fit, text(OSTREL_TR("Dopasuj"))},
      {plotcmd::ZoomOut, text(OSTREL_TR("Pomniejsz"))},
      separator,
      {plotcmd::CopyPicture, text(OSTREL_TR("Kopiuj obraz"))},
      {plotcmd::SavePicture, text(OSTREL_TR("Zapisz obraz…"))},
  };
}

// Line and Points set the style, so choosing one twice changes nothing, while the four show
// commands flip their flag each time. An unknown id is ignored.
void Wykres::OnCommand(int commandId) {
  switch (commandId) {
    case plotcmd::Line:
      m_style = PlotStyle::Line;
      Invalidate();
      break;
    case plotcmd::Points:
      m_style = PlotStyle::Points;
      Invalidate();
      break;
    case plotcmd::Axes:
      m_showAxes = !m_showAxes;
      Invalidate();
      break;
    case plotcmd::Grid:
      m_showGrid = !m_showGrid;
      Invalidate();
      break;
    case plotcmd::Labels:
      m_showLabels = !m_showLabels;
      Invalidate();
      break;
    case plotcmd::Legend:
      m_showLegend = !m_showLegend;
      Invalidate();
      break;
    case plotcmd::Clear:
      Clear();
      break;
    case plotcmd::Save:
      Save(';');
      break;
    case plotcmd::SaveCsv:
      Save(',');
      break;
    case plotcmd::ZoomIn:
      m_view.ZoomIn();
      UpdateScrollBars();
      break;
    case plotcmd::ZoomOut:
      m_view.ZoomOut();
      UpdateScrollBars();
      break;
    case plotcmd::Fit:
      m_curves.FitBounds();
      m_view.ResetZoom();
      UpdateScrollBars();
      m_view.ResetScroll(m_host);
      break;
    case plotcmd::CopyPicture:
    case plotcmd::SavePicture:
      // The id goes along so that one handler can tell copying from saving; with no handler set,
      // both commands do nothing.
      if (m_pictureHandler) m_pictureHandler(commandId);
      break;
    default:
      break;
  }
}

void Wykres::OnMouseMove(int px, int py) {
  std::string readout = "(";
  readout += FormatFixed(m_view.ToDataX(px), 4);
  readout += ", ";
  readout += FormatFixed(m_view.ToDataY(py), 4);
  readout += ')';
  if (m_readout) m_readout(readout);
  // The readout follows the pointer on every plot, the cursor only where the horizontal axis is
  // time.
  if (m_curves.HorizontalIsTime()) MoveCursorTo(px);
  Invalidate();
}

void Wykres::OnMouseLeave() {
  // The cursor stays where the pointer left it, so that what it marks can still
  // be read.
  if (m_readout) m_readout("");
}

void Wykres::OnKey(ui::Key key) {
  const ui::Rect& r = m_view.m_plotRect;
  // An empty plot rectangle has to stop here: std::clamp below needs r.left <= r.right - 1.
  if (!m_cursorHandler || !m_curves.HorizontalIsTime() || r.right <= r.left) return;
  // With no cursor yet, the step starts from the middle column.
  const int from = m_cursorTime ? m_view.CursorColumn(*m_cursorTime) : (r.left + r.right) / 2;
  const int step = key == ui::Key::Left ? -1 : 1;
  // The right edge is exclusive: with columns 0 to 400, a step right from 399 gives 400 and is
  // held at 399.
  MoveCursorTo(std::clamp(from + step, r.left, r.right - 1));
  Invalidate();
}

// The column may lie outside the plot, since OnMouseMove passes it unclamped.
void Wykres::MoveCursorTo(int column) {
  const double t = m_view.ToDataX(column);
  // Before the first drawing there is no mapping to take a time from.
  if (!m_cursorHandler || !std::isfinite(t)) return;
  // The caller repaints, once for the move and whatever else it changes.
  m_cursorTime = t;
  // Called after the time is stored, so a handler that reads the plot's cursor finds the new one.
  m_cursorHandler(t);
}

void Wykres::OnLButtonDblClk() { Save(';'); }

void Wykres::Save(char separator) {
  if (!m_host) return;
  const bool semicolons = separator == ';';
  ui::SaveDialogOptions options;
  options.defaultExtension = "csv";
  options.initialName = semicolons ? "Ostrel 2003" : "Ostrel 2000";
  const Language& language = m_presentation.language;
  options.filter = semicolons ? language.Translate(OSTREL_TR("Arkusz CSV (rozdzielany średnikami)|*.csv|"
                                                            "Tekst|*.txt|Wszystkie pliki|*.*||"))
                              : language.Translate(OSTREL_TR("Arkusz CSV (rozdzielany przecinkami)|*.csv|"
                                                            "Tekst|*.txt|Wszystkie pliki|*.*||"));
  // The separator is captured by value because the answer may come after Save has returned; the
  // plot must still exist then. No path means nothing is written.
  m_host->AskSaveFileName(options, [this, separator](std::optional<std::string> path) {
    if (path) ExportCSV(*path, separator);
  });
}

}  // namespace ostrel
