/*
 * Puts a form and its plots on a web page by calling named functions on one JavaScript object, and
 * passes what the page reports back to the form model and the plots. Control ids tie the two sides
 * together and key the stored rectangles and plot hosts. CreateControls has to run before Bind,
 * since Bind sends changes to controls the page must already have. From then on model changes
 * reach the page through Show, while clicks, typing and choices go to the model. A plot host only
 * requests a repaint; a separate Paint call fills its pixel buffer and draws through a WebCanvas.
 */
#include "web/web_backend.hpp"

#include <emscripten/val.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "form/about_box.hpp"
#include "form/dialog_template.hpp"
#include "form/form_fields.hpp"
#include "form/ids.hpp"
#include "form/tab_order.hpp"
#include "text/translate.hpp"
#include "mainwindow/plot_panel.hpp"
#include "ui/plot_size.hpp"
#include "web/page_values.hpp"
#include "web/web_canvas.hpp"

namespace ostrel::web {
namespace {

using emscripten::val;
using form::ControlKind;

// These words are a contract with the page's "create" function: renaming one here means renaming
// it there. A value outside the listed kinds falls out of the switch and becomes a plain label.
const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Edit: return "edit";
    case ControlKind::EditRightAligned: return "editRight";
    case ControlKind::EditReadOnly: return "editReadOnly";
    case ControlKind::Label: return "label";
    case ControlKind::LabelBorder: return "status";
    case ControlKind::LabelNotify: return "notify";
    case ControlKind::Group: return "group";
    case ControlKind::Push: return "push";
    case ControlKind::Toggle: return "toggle";
    case ControlKind::List: return "list";
    case ControlKind::Plot: return "plot";
    case ControlKind::Spin: return "spin";
    case ControlKind::Bracket: return "bracket";
    case ControlKind::EtchedLine: return "etched";
  }
  return "label";
}

// The same number indexes m_bars and tells the page which bar is meant, so both must agree on 0
// for horizontal and 1 for vertical.
int BarIndex(ui::ScrollBar bar) { return bar == ui::ScrollBar::Horizontal ? 0 : 1; }

// The page's names of a message box's icon and buttons.
const char* IconName(ui::MessageIcon icon) {
  switch (icon) {
    case ui::MessageIcon::Warning: return "warning";
    case ui::MessageIcon::Question: return "question";
    case ui::MessageIcon::Error: return "error";
    case ui::MessageIcon::Information: return "information";
  }
  return "information";
}

// Ask sends these names as the keys of the button labels, so they have to match the names the page
// uses for the buttons.
const char* ResultName(ui::MessageResult result) {
  switch (result) {
    case ui::MessageResult::Ok: return "ok";
    case ui::MessageResult::Yes: return "yes";
    case ui::MessageResult::No: return "no";
  }
  return "ok";
}

const char* ButtonsName(ui::MessageButtons buttons) {
  switch (buttons) {
    case ui::MessageButtons::Ok: return "ok";
    case ui::MessageButtons::YesNo: return "yesno";
    case ui::MessageButtons::YesNoDefaultNo: return "yesnodefaultno";
  }
  return "ok";
}

}  // namespace

// --- WebPlotHost ---

WebPlotHost::WebPlotHost(WebBackend& backend, int id) : m_backend(backend), m_id(id) {}

// The old plot is detached only while it still points at this host: if it has since been attached
// to another host, clearing it here would cut that newer link.
void WebPlotHost::Bind(ui::PlotClient& plot) {
  if (m_plot && m_plot != &plot && m_plot->Host() == this) m_plot->Attach(nullptr);
  m_plot = &plot;
  plot.Attach(this);
  Invalidate();
}

// Negative sizes count as zero, and an unchanged size returns early, so the plot gets no OnSize
// and the page no repaint request. The canvas is resized before the plot hears of it, so that
// whatever the plot does in OnSize meets the new size.
void WebPlotHost::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == m_width && height == m_height) return;
  m_width = width;
  m_height = height;
  DensityChanged();
  if (m_plot) m_plot->OnSize(width, height);
}

// Sends the layout size and the device pixel size together, as the page needs both to show a dense
// canvas at its normal size. The old picture was drawn for another pixel count, hence the repaint
// request.
void WebPlotHost::DensityChanged() {
  const double density = m_backend.Density();
  m_backend.Page().call<void>("plotResize", m_id, m_width, m_height, ui::DensePixels(m_width, density),
                              ui::DensePixels(m_height, density));
  Invalidate();
}

void WebPlotHost::Paint() {
  if (!m_plot || !IsVisible()) return;
  // The drawing rectangle leaves out the scroll-bar strips while zoomed in; the
  // page keeps the strips and the corner between the bars white.
  const ui::Rect drawing = m_plot->DrawingRect(ClientRect());
  const int width = std::max(drawing.Width(), 0);
  const int height = std::max(drawing.Height(), 0);
  // Comes before the empty-size return, so the page hears of the paint even when no drawing
  // follows.
  m_backend.Page().call<void>("plotBegin", m_id);
  if (width == 0 || height == 0) return;
  const double density = m_backend.Density();
  if (density != 1.0) {
    // The whole canvas, its scroll-bar strips white under the page's bars.
    const int denseWidth = ui::DensePixels(m_width, density), denseHeight = ui::DensePixels(m_height, density);
    m_pixels.assign(static_cast<std::size_t>(denseWidth) * static_cast<std::size_t>(denseHeight), 0);
    WebCanvas canvas(m_backend.Page(), m_id, m_pixels, denseWidth, denseHeight);
    m_plot->PaintDense(canvas, density);
    return;
  }
  // At density 1 the buffer covers just the drawing rectangle: a 400 by 300 plot with 16-pixel
  // bars on both sides gets 384 by 284 pixels. The member buffer keeps its capacity between
  // paints, and assign clears it to zero each time.
  m_pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  WebCanvas canvas(m_backend.Page(), m_id, m_pixels, width, height);
  m_plot->Paint(canvas);
}

// The command may end in AskSaveFileName, so the saved file is collected after OnCommand has
// returned. With no save pending, DeliverSave does nothing.
void WebPlotHost::Command(int commandId) {
  if (!m_plot) return;
  m_plot->OnCommand(commandId);
  DeliverSave();
}

// Takes the same route as Command, since a double click may also lead the plot to save.
void WebPlotHost::DoubleClick() {
  if (!m_plot) return;
  m_plot->OnLButtonDblClk();
  DeliverSave();
}

void WebPlotHost::MouseMove(int x, int y) {
  if (m_plot) m_plot->OnMouseMove(x, y);
}

void WebPlotHost::MouseLeave() {
  if (m_plot) m_plot->OnMouseLeave();
}

void WebPlotHost::Key(ui::Key key) {
  if (m_plot) m_plot->OnKey(key);
}

void WebPlotHost::Scroll(ui::ScrollBar bar, ui::ScrollRequest request, int thumb) {
  if (m_plot) m_plot->OnScroll(bar, request, thumb);
}

// Without a bound plot the page gets an empty array rather than null, so it can loop over the
// result either way.
val WebPlotHost::Menu() const {
  val items = val::array();
  if (!m_plot) return items;
  for (const ui::MenuItem& item : m_plot->ContextMenu()) {
    val row = val::object();
    row.set("command", item.command);
    row.set("text", Text(item.text));
    row.set("checkable", item.checkable);
    row.set("checked", item.checked);
    items.call<void>("push", row);
  }
  return items;
}

// Nothing is drawn here; the page is told that the picture is out of date.
void WebPlotHost::Invalidate() { m_backend.Page().call<void>("plotInvalidate", m_id); }

// The form's plots and the analysis window's alike: the page knows whether the
// element is shown.
bool WebPlotHost::IsVisible() const { return m_backend.Page().call<bool>("shown", m_id); }

// The owner is dropped: questions from plots and from the form share the backend's one message
// path.
void WebPlotHost::Ask(ui::MessageOwner, const ui::Question& question, ui::Answered answered) {
  m_backend.Ask(question, std::move(answered));
}

void WebPlotHost::ShowScrollBars(bool show) {
  m_barsShown = show;
  m_backend.Page().call<void>("plotBarsShown", m_id, show);
}

void WebPlotHost::SetScrollRange(ui::ScrollBar bar, int minimum, int maximum) {
  ui::ScrollInfo& info = m_bars[BarIndex(bar)];
  info.minimum = minimum;
  info.maximum = maximum;
  // A bar keeps its position within its range, and no upper end below the lower.
  info.position = std::clamp(info.position, minimum, std::max(minimum, maximum));
  // With position 80, a new range of 0 to 50 leaves 50. A range of 10 to 5 is clamped as 10 to 10,
  // because std::clamp is undefined when its upper bound is below its lower.
  ShowBar(bar);
}

// Clamps against the range stored at this moment, so a new range has to be set before a position
// that lies outside the old one.
void WebPlotHost::SetScrollPosition(ui::ScrollBar bar, int position) {
  ui::ScrollInfo& info = m_bars[BarIndex(bar)];
  info.position = std::clamp(position, info.minimum, std::max(info.minimum, info.maximum));
  ShowBar(bar);
}

// Returns a copy with the maximum as it was given, even below the minimum; ShowBar raises it just
// for the page.
ui::ScrollInfo WebPlotHost::GetScrollInfo(ui::ScrollBar bar) const {
  return m_bars[BarIndex(bar)];
}

void WebPlotHost::MoveScrollBar(ui::ScrollBar bar, const ui::Rect& rect) {
  m_backend.Page().call<void>("plotBarRect", m_id, BarIndex(bar), rect.left, rect.top,
                              rect.Width(), rect.Height());
}

void WebPlotHost::SetScrollPage(ui::ScrollBar bar, int page) {
  m_bars[BarIndex(bar)].page = page;
  ShowBar(bar);
}

// Sends the bar's whole state after any one part changes, so the page need not merge partial
// updates.
void WebPlotHost::ShowBar(ui::ScrollBar bar) const {
  const ui::ScrollInfo& info = m_bars[BarIndex(bar)];
  m_backend.Page().call<void>("plotBar", m_id, BarIndex(bar), info.minimum,
                              std::max(info.minimum, info.maximum), info.page, info.position);
}

void WebPlotHost::AskSaveFileName(const ui::SaveDialogOptions& options,
                                  ui::SaveFileChosen chosen) {
  // The page has no save dialog: the curve is written at once under the default
  // name in the module's own memory file system, and the browser downloads that file.
  m_saveName = options.initialName;
  // An initial name of "curve" with extension "txt" gives "curve.txt", kept as the download's
  // name, and the path "/tmp/curve.txt". The extension is expected without its dot.
  if (!options.defaultExtension.empty()) m_saveName += "." + options.defaultExtension;
  m_savePath = "/tmp/" + m_saveName;
  // Removes a leftover of the same name; otherwise a failed write would leave the old file for
  // DeliverSave to hand over as the new one.
  std::remove(m_savePath->c_str());
  chosen(m_savePath);
}

void WebPlotHost::DeliverSave() {
  if (!m_savePath) return;
  // Takes the path and clears the request in one step, so one save leads to one download at most.
  const std::string path = *std::exchange(m_savePath, std::nullopt);
  // A write that failed has already said so in an error box, and left no file.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return;
  std::vector<char> bytes;
  char chunk[4096];
  // Reads until fread returns zero: a file of 10000 bytes comes as 4096, 4096 and 1808 bytes.
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
    bytes.insert(bytes.end(), chunk, chunk + n);
  std::fclose(file);
  std::remove(path.c_str());
  // The page receives a view into the local vector, not a copy. It has to copy the bytes before
  // this call returns, as the vector is freed right after.
  m_backend.Page().call<void>("download", val(m_saveName), Bytes(bytes.data(), bytes.size()));
}

// --- WebBackend ---

WebBackend::WebBackend(val page, form::DialogUnits units, const Language& language)
    : m_page(std::move(page)), m_units(units), m_language(language) {}

// A plot still attached to a host here would be left with a dangling pointer once the map is
// destroyed. Plots that have moved to another host are left alone.
WebBackend::~WebBackend() {
  // The plots' hosts go before the plots they show.
  for (auto& [id, host] : m_plots)
    if (host->Plot() && host->Plot()->Host() == host.get()) host->Plot()->Attach(nullptr);
}

// Walks two parallel lists: places[i] is the rectangle of controls[i], already converted with the
// dialog units.
void WebBackend::CreateControls() {
  const auto controls = form::MainFormControls();
  const std::vector<ui::Rect> places = form::PlaceControls(m_units);
  int previousId = -1;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const form::ControlTemplate& c = controls[i];
    const ui::Rect& place = places[i];
    val options = val::object();
    options.set("tooltip", Text(m_language.Translate(form::ToolTip(c.id))));
    if (c.kind == ControlKind::Bracket) options.set("bracketCell", form::BracketCellHeight(c.id));
    if (c.kind == ControlKind::LabelBorder) options.set("tabStop", m_units.TabStop());
    // A spin control belongs to the control directly before it in the template, so reordering the
    // template can pair it with the wrong field. Other kinds send -1.
    options.set("buddy", c.kind == ControlKind::Spin ? previousId : -1);
    m_page.call<void>("create", c.id, val(KindName(c.kind)), Text(m_language.Translate(c.text)), place.left, place.top,
                      place.Width(), place.Height(), options);
    // Controls with a negative id get no stored rectangle, so ChildRect and SetChildRect cannot
    // reach them.
    if (c.id >= 0) m_rects[c.id] = place;
    if (c.kind == ControlKind::Plot) {
      // The host is made after the "create" call because its first Resize already addresses the
      // page's element by this id.
      auto host = std::make_unique<WebPlotHost>(*this, c.id);
      host->Resize(place.Width(), place.Height());
      m_plots[c.id] = std::move(host);
    }
    previousId = c.id;
  }
  // Tab follows what the form is about, not the order it was laid out in.
  val order = val::array();
  for (int id : form::TabOrder()) order.call<void>("push", id);
  m_page.call<void>("tabOrder", order);
}

// Compares the value after ScreenDensity, so two ratios that map to the same density cause no
// repaint. The member is set before the loop because each host asks the backend for the density.
void WebBackend::SetDensity(double ratio) {
  const double density = ui::ScreenDensity(ratio);
  if (density == m_density) return;
  m_density = density;
  for (auto& [id, host] : m_plots) host->DensityChanged();
}

// Null means that the id has no plot host; callers use this to tell plots from other controls.
WebPlotHost* WebBackend::PlotHostOf(int id) {
  const auto it = m_plots.find(id);
  return it == m_plots.end() ? nullptr : it->second.get();
}

// Calling it again with the same id returns the existing host. The reference stays good while
// other hosts come and go, since the map holds pointers, and ends with RemovePlotHost. No
// rectangle is stored, so the layout code does not size this host.
WebPlotHost& WebBackend::AddPlotHost(int id) {
  std::unique_ptr<WebPlotHost>& host = m_plots[id];
  if (!host) host = std::make_unique<WebPlotHost>(*this, id);
  return *host;
}

// Detaches the plot before the host is destroyed, so the plot does not keep a pointer to it. An
// unknown id is ignored.
void WebBackend::RemovePlotHost(int id) {
  const auto it = m_plots.find(id);
  if (it == m_plots.end()) return;
  WebPlotHost& host = *it->second;
  if (host.Plot() && host.Plot()->Host() == &host) host.Plot()->Attach(nullptr);
  m_plots.erase(it);
}

// --- the form's model ---

void WebBackend::Bind(form::FormModel& form) {
  Unbind();
  m_form = &form;
  m_formObserver = form.Observe([this](int id, form::Change change) { Show(id, change); });
  // The page made its controls from the template: what the model holds beyond it
  // is shown once, a list's items all of them.
  for (const form::ControlTemplate& c : form::MainFormControls()) {
    for (form::Change change : form.ChangesFromTemplate(c.id)) {
      // Show sends just the last item of a list, which suits one addition at a time. For a list
      // that already holds three items it would send the third alone, so the items are sent one by
      // one here.
      if (change != form::Change::ItemAdded) Show(c.id, change);
      else
        for (const std::string& item : form.Items(c.id)) m_page.call<void>("addItem", c.id, Text(item));
    }
  }
}

// The form must still be alive here, as it is asked to drop the observer. Clearing the pointer
// makes later page reports do nothing.
void WebBackend::Unbind() {
  if (m_form) m_form->Forget(m_formObserver);
  m_form = nullptr;
}

// The change says only what kind of value moved; the value itself is read from the model, so a
// form must be bound.
void WebBackend::Show(int id, form::Change change) {
  const form::FormModel& form = *m_form;
  switch (change) {
    case form::Change::Text: m_page.call<void>("setText", id, Text(form.Text(id))); break;
    case form::Change::Checked: m_page.call<void>("check", id, form.Checked(id)); break;
    case form::Change::ItemAdded: m_page.call<void>("addItem", id, Text(form.Items(id).back())); break;
    case form::Change::Selection: m_page.call<void>("select", id, form.Selection(id)); break;
    // The page's up-down control only tells of its arrows; the model keeps where it is.
    case form::Change::SpinRange:
    case form::Change::SpinPosition: break;
    case form::Change::Enabled: m_page.call<void>("enable", id, form.Enabled(id)); break;
    case form::Change::Visible:
      m_page.call<void>("show", id, form.Visible(id));
      // Paint skips a hidden plot, so one that has just been shown needs a fresh repaint request.
      if (WebPlotHost* host = PlotHostOf(id); host && form.Visible(id)) host->Invalidate();
      break;
    case form::Change::Mark:
      m_page.call<void>("markField", id, Text(form.Note(id)), Text(form.ToolTip(id)));
      break;
    case form::Change::Focus: m_page.call<void>("focus", id); break;
  }
}

// --- what the page reports ---

void WebBackend::Clicked(int id) {
  if (m_form) m_form->Click(id);
}

// The page reports just the id, and the current text is fetched from it before it goes to the
// model.
void WebBackend::EditChanged(int id) {
  if (m_form) m_form->Type(id, m_page.call<std::string>("text", id));
}

void WebBackend::SelectionChanged(int id) {
  if (m_form) m_form->Choose(id, m_page.call<int>("selection", id));
}

void WebBackend::SpinArrow(int id, int delta) {
  if (m_form) m_form->Spin(id, delta);
}

void WebBackend::Timer(int timerId) {
  if (m_sink) m_sink->OnTimer(timerId);
}

// Returns 0 when nobody waits for the answer. Otherwise the rising token lets several questions be
// open at once, each with its own callback.
int WebBackend::KeepAnswer(ui::Answered answered) {
  if (!answered) return 0;
  const int token = m_nextToken++;
  m_answers[token] = std::move(answered);
  return token;
}

void WebBackend::Answer(int token, ui::MessageResult result) {
  const auto it = m_answers.find(token);
  if (it == m_answers.end()) return;
  // The callback leaves the map before it runs: it may ask another question and so change the map,
  // and a repeated answer with the same token then finds nothing.
  const std::function<void(ui::MessageResult)> answered = std::move(it->second);
  m_answers.erase(it);
  answered(result);
}

// --- Backend ---

void WebBackend::Announce(std::string_view text) { m_page.call<void>("announce", Text(text)); }

void WebBackend::Ask(const ui::Question& question, ui::Answered answered) {
  // The buttons' names and their texts in the language in use: [["yes", "Tak"], …].
  val labels = val::array();
  for (const ui::ButtonLabel& label : ui::ButtonLabels(question.buttons, m_language)) {
    val entry = val::array();
    entry.call<void>("push", val(ResultName(label.result)));
    entry.call<void>("push", val(label.text));
    labels.call<void>("push", entry);
  }
  // The callback is stored before the page sees the message, so its token is valid as soon as the
  // page can answer. Ask itself does not wait for the answer.
  const int token = KeepAnswer(std::move(answered));
  m_page.call<void>("message", Text(question.text), Text(question.caption),
                    val(IconName(question.icon)), val(ButtonsName(question.buttons)), token, labels);
}

void WebBackend::StartTimer(int timerId, int periodMs) {
  m_page.call<void>("startTimer", timerId, periodMs);
}

void WebBackend::StopTimer(int timerId) { m_page.call<void>("stopTimer", timerId); }

// The flag is ignored, and just the plots are asked to repaint.
void WebBackend::InvalidateWindow(bool) {
  for (auto& [id, host] : m_plots) host->Invalidate();
}

// Gives the stored layout rectangle, not what the page shows: while narrow plots are on, a plot's
// actual size can differ from it.
std::optional<ui::Rect> WebBackend::ChildRect(int id) const {
  const auto it = m_rects.find(id);
  if (it == m_rects.end()) return std::nullopt;
  return it->second;
}

void WebBackend::SetChildRect(int id, const ui::Rect& rect) {
  const auto it = m_rects.find(id);
  if (it == m_rects.end()) return;
  // A size below nothing is kept as nothing, as a window's is.
  ui::Rect place = rect;
  // A rectangle with left 50 and right 40 is stored with right 50, which makes its width 0.
  place.right = std::max(place.right, place.left);
  place.bottom = std::max(place.bottom, place.top);
  it->second = place;
  // While narrow plots are on, the new place is only recorded; it reaches the page when
  // SetNarrowPlots is called without a size.
  if (!m_narrowPlots) PlaceOnPage(id, place);
}

void WebBackend::PlaceOnPage(int id, const ui::Rect& place) {
  m_page.call<void>("place", id, place.left, place.top, place.Width(), place.Height());
  if (WebPlotHost* host = PlotHostOf(id)) host->Resize(place.Width(), place.Height());
}

// With a size, just the plots in PlotIds are resized and the stored rectangles stay untouched.
// Without one, the stored rectangles are sent again, including those changed in the meantime,
// which restores the normal layout.
void WebBackend::SetNarrowPlots(std::optional<ui::Size> plotSize) {
  m_narrowPlots = plotSize;
  if (plotSize) {
    for (int id : PlotPanel::PlotIds)
      if (WebPlotHost* host = PlotHostOf(id)) host->Resize(plotSize->width, plotSize->height);
    return;
  }
  for (const auto& [id, place] : m_rects) PlaceOnPage(id, place);
}

void WebBackend::BindPlot(int id, ui::PlotClient& plot) {
  if (WebPlotHost* host = PlotHostOf(id)) host->Bind(plot);
}

int WebBackend::FocusedControl() const { return m_page.call<int>("focused"); }

void WebBackend::ShowAboutBox() {
  const form::AboutBoxTemplate& box = form::AboutBox();
  m_page.call<void>("about", Text(box.caption), val(form::AboutText()), Text(box.buttonText));
}

}  // namespace ostrel::web
