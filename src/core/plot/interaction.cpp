// The plot's context menu, pointer readout and the save commands.

#include <string>

#include "mainwindow/ostrel_dlg.hpp"
#include "platform/ids.hpp"
#include "plot/wykres.hpp"
#include "text/number.hpp"

namespace ostrel {
namespace {

constexpr double kZoomStep = 1.5;

}  // namespace

Wykres::MenuChecks Wykres::ContextMenuChecks() const {
  return {m_style == PlotStyle::Line, m_style == PlotStyle::Points, m_showAxes, m_showGrid,
          m_showLabels};
}

void Wykres::OnCommand(int commandId) {
  switch (commandId) {
    case ids::CmdLine:
      m_style = PlotStyle::Line;
      Invalidate();
      break;
    case ids::CmdPoints:
      m_style = PlotStyle::Points;
      Invalidate();
      break;
    case ids::CmdAxes:
      m_showAxes = !m_showAxes;
      Invalidate();
      break;
    case ids::CmdGrid:
      m_showGrid = !m_showGrid;
      Invalidate();
      break;
    case ids::CmdLabels:
      m_showLabels = !m_showLabels;
      Invalidate();
      break;
    case ids::CmdClear:
      Clear();
      break;
    case ids::CmdSave:
      Save(';');
      break;
    case ids::CmdSaveCsv:
      Save(',');
      break;
    case ids::CmdZoomIn:
      m_zoom = m_zoom * kZoomStep;
      UpdateScrollBars();
      break;
    case ids::CmdZoomOut:
      m_zoom = m_zoom / kZoomStep;
      UpdateScrollBars();
      break;
    case ids::CmdFit:
      m_zoom = 1.0;
      UpdateScrollBars();
      if (m_host) {
        m_host->SetScrollPosition(platform::ScrollBar::Horizontal, 0);
        m_host->SetScrollPosition(platform::ScrollBar::Vertical, 0);
      }
      m_scrollX = 0;
      m_scrollY = 0;
      break;
    default:
      break;
  }
}

void Wykres::OnMouseMove(int px, int py) {
  std::string readout = "(";
  readout += FormatFixed(ToDataX(px), 4);
  readout += ", ";
  readout += FormatFixed(ToDataY(py), 4);
  readout += ')';
  if (COstrelDlg* window = Singleton<COstrelDlg>::GetInstance()) window->SetCursorReadout(readout);
  Invalidate();
}

void Wykres::OnLButtonDblClk() { Save(';'); }

void Wykres::Save(char separator) {
  if (!m_host) return;
  const bool semicolons = separator == ';';
  platform::SaveDialogOptions options;
  options.defaultExtension = "csv";
  options.initialName = semicolons ? "Ostrel 2003" : "Ostrel 2000";
  options.filter = semicolons
      ? "Arkusz CSV (rozdzielany średnikami)|*.csv|Tekst|*.txt|Wszystkie pliki|*.*||"
      : "Arkusz CSV (rozdzielany przecinkami)|*.csv|Tekst|*.txt|Wszystkie pliki|*.*||";
  const std::optional<std::string> path = m_host->AskSaveFileName(options);
  if (!path) return;
  ExportCSV(*path, separator);
}

}  // namespace ostrel
