#pragma once
// The browser's side of the platform interfaces. WebBackend builds the main form
// from the form template as page elements, binds them to the form's model and
// carries out the Backend's services; WebPlotHost is one plot's element with its
// canvas and scroll bars, drawn on a WebCanvas (web_canvas.hpp).
//
// The page itself (page.js) owns the elements: every operation here is a call of
// one of its methods, and every event there comes back through the module's
// exported functions (module.cpp).

#include <emscripten/val.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/dialog_units.hpp"
#include "form/form_model.hpp"
#include "ui/backend.hpp"
#include "ui/plot_host.hpp"
#include "ui/window_place.hpp"

namespace ostrel::web {

class WebBackend;

class WebPlotHost final : public ui::PlotHost {
 public:
  WebPlotHost(WebBackend& backend, int id);

  void Bind(ui::PlotClient& plot);
  ui::PlotClient* Plot() const { return m_plot; }
  int Id() const { return m_id; }

  // The element's size changed (the plot then hears of it, as on the desktop).
  void Resize(int width, int height);
  // The screen's density changed: the canvas takes its new number of pixels.
  void DensityChanged();
  // Draws the whole picture on the canvas (the page asks once per animation frame
  // after Invalidate).
  void Paint();
  // A plot command or a double click, with the save that it may start: a curve the
  // plot saved goes to the page as a download.
  void Command(int commandId);
  void DoubleClick();
  void MouseMove(int x, int y);
  void MouseLeave();
  // A key pressed while the plot's element has the focus.
  void Key(ui::Key key);
  void Scroll(ui::ScrollBar bar, ui::ScrollRequest request, int thumb);
  emscripten::val Menu() const;

  // --- PlotHost ---
  void Invalidate() override;
  bool IsVisible() const override;
  ui::Rect ClientRect() const override { return {0, 0, m_width, m_height}; }
  void Ask(ui::MessageOwner owner, const ui::Question& question, ui::Answered answered) override;
  void ShowScrollBars(bool show) override;
  void SetScrollRange(ui::ScrollBar bar, int minimum, int maximum) override;
  void SetScrollPosition(ui::ScrollBar bar, int position) override;
  ui::ScrollInfo GetScrollInfo(ui::ScrollBar bar) const override;
  void MoveScrollBar(ui::ScrollBar bar, const ui::Rect& rect) override;
  void SetScrollPage(ui::ScrollBar bar, int page) override;
  void AskSaveFileName(const ui::SaveDialogOptions& options, ui::SaveFileChosen chosen) override;

 private:
  void ShowBar(ui::ScrollBar bar) const;
  // Hands a file the plot wrote in the module's memory file system to the page as
  // a download, and removes it.
  void DeliverSave();

  WebBackend& m_backend;
  int m_id;
  ui::PlotClient* m_plot = nullptr;
  int m_width = 0;
  int m_height = 0;
  std::vector<std::uint32_t> m_pixels;
  ui::ScrollInfo m_bars[2] = {{0, 100, 0, 0}, {0, 100, 0, 0}};
  bool m_barsShown = false;
  // The file of a save under way and the name the download gets.
  std::optional<std::string> m_savePath;
  std::string m_saveName;
};

class WebBackend final : public ui::Backend {
 public:
  // page: the page object of page.js.
  // The controls' texts and the boxes' buttons are in the language given.
  WebBackend(emscripten::val page, form::DialogUnits units, const Language& language);
  ~WebBackend() override;

  // Where the timers' expiries go.
  void SetSink(ui::EventSink* sink) { m_sink = sink; }
  // The page's controls show the form's model and follow it from now on; what the
  // user does there goes to it. Unbind comes before the model goes.
  void Bind(form::FormModel& form);
  void Unbind();
  emscripten::val& Page() { return m_page; }

  // Creates every control of the form template in the page, at its place.
  void CreateControls();
  WebPlotHost* PlotHostOf(int id);
  // The screen's device pixels per CSS pixel: the plots' canvases have that many
  // pixels per pixel of their element, drawn at that scale.
  void SetDensity(double ratio);
  // The page lays the form out for a narrow screen, each of the form's plots at the
  // size given, and keeps the places the window's layout sets until it lays it out
  // as the window does again (nothing).
  void SetNarrowPlots(std::optional<ui::Size> plotSize);
  double Density() const { return m_density; }
  // A plot the page shows outside the form, in an element of its own that it sizes
  // and reports through the host's Resize: its host, made on the first call; the
  // page answers shown(id) for it. Removing it detaches the plot it shows.
  WebPlotHost& AddPlotHost(int id);
  void RemovePlotHost(int id);

  // --- what the page reports ---
  void Clicked(int id);
  // The user changed an edit's text, or chose an item of a list: the page holds it.
  void EditChanged(int id);
  void SelectionChanged(int id);
  // One arrow of the up-down control, +1 up, -1 down.
  void SpinArrow(int id, int delta);
  void Timer(int timerId);
  void Answer(int token, ui::MessageResult result);

  // Keeps a box's continuation; the token the page hands back with the answer (0
  // for a box whose answer nobody needs).
  int KeepAnswer(ui::Answered answered);

  // --- Backend ---
  // Through the page's hidden polite live region.
  void Announce(std::string_view text) override;
  // The box in the page; its answer comes when a button is pressed.
  void Ask(const ui::Question& question, ui::Answered answered) override;
  void StartTimer(int timerId, int periodMs) override;
  void StopTimer(int timerId) override;
  void InvalidateWindow(bool eraseBackground) override;
  std::optional<ui::Rect> ChildRect(int id) const override;
  void SetChildRect(int id, const ui::Rect& rect) override;
  void BindPlot(int id, ui::PlotClient& plot) override;
  int FocusedControl() const override;
  void ShowAboutBox() override;

 private:
  // A change of the model, carried out on the page's control.
  void Show(int id, form::Change change);
  // A control where the window's layout puts it, a plot's host at its size.
  void PlaceOnPage(int id, const ui::Rect& place);

  mutable emscripten::val m_page;
  form::DialogUnits m_units;
  Language m_language;
  ui::EventSink* m_sink = nullptr;
  form::FormModel* m_form = nullptr;
  int m_formObserver = 0;
  std::map<int, ui::Rect> m_rects;
  std::map<int, std::unique_ptr<WebPlotHost>> m_plots;
  double m_density = 1.0;  // device pixels per CSS pixel
  std::optional<ui::Size> m_narrowPlots;
  std::map<int, std::function<void(ui::MessageResult)>> m_answers;
  int m_nextToken = 1;
};

}  // namespace ostrel::web
