#pragma once
// AnalysisPage: the window "Analiza regulatora" in the page. The page (page.js)
// draws it as an element over the form, not modal, with a title bar; this side
// fills it from an AnalysisView: the six plots of P(t) and K(t) and the pole plane
// on plot hosts of the backend, so that they are drawn, sized and offer their menus
// as the form's plots do, and the legend, the table and the note as texts in the
// language in use. While it is open the page asks it to look at the run engine once
// per run-timer period, as the desktop's window looks once per tick; it never
// writes to the engine.

#include <string_view>

#include "analysis_view/analysis_view.hpp"
#include "run/run_engine.hpp"
#include "web/web_backend.hpp"

namespace ostrel::web {

class AnalysisPage {
 public:
  // The plots' ids in the page, clear of the form's controls (1000-1070) and the
  // window's commands (2000-2499): the quantities in AnalysisView's order, then
  // the pole plane.
  static constexpr int FirstPlotId = 3000;
  static constexpr int PolePlotId = FirstPlotId + AnalysisView::QuantityCount;

  // backend, engine, runs and presentation must outlive the window.
  AnalysisPage(WebBackend& backend, const RunEngine& engine, const RunList& runs,
               const ui::Presentation& presentation);
  ~AnalysisPage();
  AnalysisPage(const AnalysisPage&) = delete;
  AnalysisPage& operator=(const AnalysisPage&) = delete;

  // Opens the window under the title given (a menu text, its '&' the page's to
  // drop), or brings it to the front, showing what is new in the engine.
  void Show(std::string_view title);
  // The page closed it: nothing is looked at or drawn until it opens again.
  void Closed();
  // Shows what is new in the engine since the last look (the page's timer).
  void Follow();
  // The element of one of the window's plots has a new size; other ids are not
  // the window's.
  void PlotResized(int id, int width, int height);

 private:
  void Bind();
  void ShowTable();

  WebBackend& m_backend;
  const RunEngine& m_engine;
  const RunList& m_runs;
  Language m_language;
  AnalysisView m_view;
  bool m_bound = false;
  bool m_open = false;
};

}  // namespace ostrel::web
