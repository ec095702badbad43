// The browser module: the main window's logic (COstrelDlg) on the page's backend,
// its commands (WindowCommands) on the page's face and settings, and the functions
// through which the page (page.js) reports what the user does.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/dialog_template.hpp"
#include "form/dialog_units.hpp"
#include "form/form_blocks.hpp"
#include "form/ids.hpp"
#include "form/minimum_size.hpp"
#include "headless/headless_window.hpp"
#include "io/parameter_file.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "mainwindow/run_to_end.hpp"
#include "mainwindow/user_settings.hpp"
#include "mainwindow/window_commands.hpp"
#include "text/translate.hpp"
#include "ui/plot_font.hpp"
#include "ui/window_place.hpp"
#include "version.hpp"
#include "web/analysis_page.hpp"
#include "web/shipped_examples.hpp"
#include "web/web_backend.hpp"
#include "web/web_face.hpp"

namespace {

using namespace ostrel;
using emscripten::val;

struct App {
  App(val page, form::DialogUnits units, const Language& language)
      : presentation{language, {}},
        backend(page, units, language),
        dlg(backend, presentation),
        store(page),
        settings(store),
        face(page, language),
        files(face, settings, language),
        commands(dlg, presentation, face, settings, files, Face::Page),
        analysis(backend, dlg.Engine(), dlg.Runs(), presentation) {
    // Its title is the command's text, in the language in use.
    face.SetAnalysisWindow([this] {
      const std::optional<CommandItem> item = commands.Find(cmd::Analysis);
      analysis.Show(item ? item->text : std::string());
    });
    face.SetRunListWindow([this](bool asked) {
      val info = val::object();
      info.set("focus", asked);
      info.set("width", RunListWindowSize.width);
      info.set("height", RunListWindowSize.height);
      backend.Page().call<void>("runListOpen", info);
    });
    // The analysis window shows the run chosen.
    face.SetRunsFollowed([this] { analysis.Follow(); });
  }
  ~App() { backend.Unbind(); }
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  // The page's presentation, which every plot of its windows is drawn with.
  ui::Presentation presentation;
  web::WebBackend backend;
  COstrelDlg dlg;
  web::LocalStorageStore store;
  UserSettings settings;
  web::WebFace face;
  PageFiles files;
  WindowCommands commands;
  web::AnalysisPage analysis;
};

std::unique_ptr<App>& TheApp() {
  static std::unique_ptr<App> app;
  return app;
}

web::WebPlotHost* Host(int id) {
  return TheApp() ? TheApp()->backend.PlotHostOf(id) : nullptr;
}

// The examples the module carries, as the Przykłady menu offers them.
std::vector<Example> ShippedExampleList() {
  std::vector<Example> examples;
  for (const EmbeddedFile& file : web::ShippedExamples()) {
    // Only an example that reads is offered: no message of one that does not is shown.
    io::ParameterLoad load = io::ParseParameterFile(file.name, file.bytes, Language());
    if (load.parameters) examples.push_back({{}, std::string(file.name), std::move(*load.parameters)});
  }
  return examples;
}

// Opens the main window in the page, in the language given ("pl" or "en"; Polish
// for any other): the controls at their places for the dialog font whose 52 letters
// measure widthOf52Letters pixels and whose lines are height pixels apart. Gives the
// language, the base units, the form's own size and the smallest client area, below
// which the page scrolls.
val Start(val page, int widthOf52Letters, int height, std::string language) {
  const Language chosen = Language::FromCode(language).value_or(Language());
  const form::DialogUnits units = form::DialogUnits::FromFontMetrics(widthOf52Letters, height);
  TheApp().reset();
  TheApp() = std::make_unique<App>(std::move(page), units, chosen);
  App& app = *TheApp();
  app.backend.CreateControls();
  app.backend.SetSink(&app.dlg);
  app.backend.Bind(app.dlg.Form());
  const form::DialogTemplate& form = form::MainForm();
  const int formWidth = units.X(form.cx);
  const int formHeight = units.Y(form.cy);
  // The first size notice comes as the window is created, before the form opens.
  app.dlg.OnSize(SizeKind::Restored, formWidth, formHeight);
  app.dlg.OnInitDialog();
  app.commands.RestoreSpeed();
  app.commands.RestorePlotSize();
  app.commands.SetExamples(ShippedExampleList());

  const form::ClientSize minimum = form::MinimumClientSize(units, 0, 0);
  val result = val::object();
  result.set("baseX", units.baseX);
  result.set("baseY", units.baseY);
  result.set("formWidth", formWidth);
  result.set("formHeight", formHeight);
  result.set("minWidth", minimum.width);
  result.set("minHeight", minimum.height);
  result.set("caption", chosen.Translate(form.caption));
  // Below the form's width its groups flow as blocks above the plots.
  val blocks = val::array();
  for (const form::FormBlock& block : form::FormBlocks(form::PlaceControls(units))) {
    val entry = val::object();
    entry.set("left", block.rect.left);
    entry.set("top", block.rect.top);
    entry.set("width", block.rect.Width());
    entry.set("height", block.rect.Height());
    val indices = val::array();
    for (std::size_t index : block.controls) indices.call<void>("push", static_cast<int>(index));
    entry.set("controls", indices);
    blocks.call<void>("push", entry);
  }
  result.set("blocks", blocks);
  // The plots in reading order, then the status line: what stacks under the blocks.
  val stack = val::array();
  for (int id : {ids::PlotX1, ids::PlotPhaseOrOutput, ids::PlotX2, ids::PlotU, ids::StatusLine})
    stack.call<void>("push", id);
  result.set("stack", stack);
  result.set("language", std::string(chosen.Code()));
  return result;
}

// The page's client area, never below the minimum, is the window's client area.
void Resize(int width, int height) {
  if (TheApp()) TheApp()->dlg.OnSize(SizeKind::Restored, width, height);
}

// The size of each plot the page stacks on a screen viewWidth pixels wide, narrower
// than the form: { width, height }.
val NarrowPlotSize(int viewWidth) {
  const ui::Size plot = form::NarrowPlotSize(viewWidth);
  val size = val::object();
  size.set("width", plot.width);
  size.set("height", plot.height);
  return size;
}

// The page lays the form out for a narrow screen, its plots width x height each, or
// (a width of 0) as the window does again.
void NarrowLayout(int width, int height) {
  if (!TheApp()) return;
  if (width > 0) TheApp()->backend.SetNarrowPlots(ui::Size{width, height});
  else TheApp()->backend.SetNarrowPlots(std::nullopt);
}

// The pixel size of the bracket font whose cell is cellHeight pixels, where at that
// size the page's font measures natural.
int BracketFontSize(int cellHeight, int natural) { return form::BracketFontPixelSize(cellHeight, natural); }

void Clicked(int id) {
  if (TheApp()) TheApp()->backend.Clicked(id);
}
void EditChanged(int id) {
  if (TheApp()) TheApp()->backend.EditChanged(id);
}
void SelectionChanged(int id) {
  if (TheApp()) TheApp()->backend.SelectionChanged(id);
}
void SpinArrow(int id, int delta) {
  if (TheApp()) TheApp()->backend.SpinArrow(id, delta);
}
void Timer(int timerId) {
  if (TheApp()) TheApp()->backend.Timer(timerId);
}
// The button pressed in a box that asked with the given token: "ok", "yes" or "no".
void Answer(int token, std::string button) {
  if (!TheApp()) return;
  const ui::MessageResult result = button == "yes"  ? ui::MessageResult::Yes
                                         : button == "no" ? ui::MessageResult::No
                                                          : ui::MessageResult::Ok;
  TheApp()->backend.Answer(token, result);
}

// --- the window's commands ---
void RunCommand(int command) {
  if (TheApp()) TheApp()->commands.Run(command);
}
// The menu bar's menus as web::CommandTable gives them.
val CommandTableOfMenuBar() {
  return TheApp() ? web::CommandTable(TheApp()->commands.MenuBar()) : val::array();
}
// The menu of the form's background, the about item included, as web::CommandTable
// gives it.
val CommandTableOfBackground() {
  return TheApp() ? web::CommandTable(TheApp()->commands.BackgroundMenu(false)) : val::array();
}

// A file the page has: its name, its size as the browser tells it, its bytes as a
// Uint8Array, or null when it was too large to be read or could not be read (then
// with the browser's reason).
ChosenFile GivenFile(std::string name, double size, const val& bytes, std::string readError) {
  ChosenFile file;
  file.name = std::move(name);
  file.size = size > 0 ? static_cast<std::uint64_t>(size) : 0;
  if (!bytes.isNull() && !bytes.isUndefined()) file.bytes = web::BytesOf(bytes);
  file.readError = std::move(readError);
  return file;
}
// The file input's answer to the open request under way.
void FileInputChosen(std::string name, double size, val bytes, std::string readError) {
  if (TheApp())
    TheApp()->face.Chosen(GivenFile(std::move(name), size, bytes, std::move(readError)));
}
void FileInputCancelled() {
  if (TheApp()) TheApp()->face.Chosen(std::nullopt);
}
// The save box's answer: the name given and the index of the kind chosen.
void SaveBoxChosen(std::string name, int type) {
  if (!TheApp()) return;
  ChosenFile file;
  file.name = std::move(name);
  file.type = type >= 0 ? static_cast<std::size_t>(type) : 0;
  TheApp()->face.Saved(std::move(file));
}
void SaveBoxCancelled() {
  if (TheApp()) TheApp()->face.Saved(std::nullopt);
}
// The clipboard's answer to a picture or a text copied.
void ClipboardAnswered(int token, bool copied) {
  if (TheApp()) TheApp()->face.Copied(token, copied);
}
// The page was opened, or its fragment changed, with a link to a setup.
void OpenLink(std::string link) {
  if (TheApp()) TheApp()->commands.OpenSetupLink(link);
}
// A file dropped on the page.
void PageFileDropped(std::string name, double size, val bytes, std::string readError) {
  if (TheApp())
    TheApp()->commands.OpenGivenFile(GivenFile(std::move(name), size, bytes, std::move(readError)));
}
// What the page takes for a parameter file when one is dropped: { extension, maxBytes }.
val ParameterFileKind() {
  val files = val::object();
  files.set("extension", std::string(io::ParameterFileExtension));
  files.set("maxBytes", static_cast<double>(io::ParameterFileMaxBytes));
  return files;
}

void PlotPaint(int id) {
  if (web::WebPlotHost* host = Host(id)) host->Paint();
}
void PlotMouseMove(int id, int x, int y) {
  if (web::WebPlotHost* host = Host(id)) host->MouseMove(x, y);
}
void PlotMouseLeave(int id) {
  if (web::WebPlotHost* host = Host(id)) host->MouseLeave();
}
// key: 0 Left, 1 Right (the order of ui::Key); any other is no key of a plot's.
void PlotKey(int id, int key) {
  web::WebPlotHost* host = Host(id);
  if (!host || key < 0 || key > static_cast<int>(ui::Key::Right)) return;
  host->Key(static_cast<ui::Key>(key));
}
void PlotDoubleClick(int id) {
  if (web::WebPlotHost* host = Host(id)) host->DoubleClick();
}
val PlotMenu(int id) {
  web::WebPlotHost* host = Host(id);
  return host ? host->Menu() : val::array();
}
void PlotCommand(int id, int command) {
  if (web::WebPlotHost* host = Host(id)) host->Command(command);
}
// bar: 0 horizontal, 1 vertical; request: the order of ui::ScrollRequest.
void PlotScroll(int id, int bar, int request, int thumb) {
  web::WebPlotHost* host = Host(id);
  if (!host || request < 0 || request > static_cast<int>(ui::ScrollRequest::EndScroll))
    return;
  host->Scroll(bar == 0 ? ui::ScrollBar::Horizontal : ui::ScrollBar::Vertical,
               static_cast<ui::ScrollRequest>(request), thumb);
}

// --- the window "Przebiegi" ---
// What it shows: its words and the runs' rows, as web::RunListTable gives them.
val RunListOfPage() {
  if (!TheApp()) return val::null();
  const RunListCommands& runs = TheApp()->commands.RunList();
  return web::RunListTable(runs.Words(), runs.Rows(), runs.Buttons());
}
// The row of run number chosen (0: none), its check box, its buttons.
void RunChoose(int number) {
  if (TheApp()) TheApp()->commands.RunList().Choose(number);
}
void RunShown(int number, bool shown) {
  if (TheApp()) TheApp()->commands.RunList().SetShown(number, shown);
}
void RunRemove(int number) {
  if (TheApp()) TheApp()->commands.RunList().Remove(number);
}
void RunRestore(int number) {
  if (TheApp()) TheApp()->commands.RunList().Restore(number);
}
void RunExport() {
  if (TheApp()) TheApp()->commands.RunList().Export();
}

// --- the window "Analiza regulatora" ---
// Once per period while it is open: what is new in the run.
void AnalysisFollow() {
  if (TheApp()) TheApp()->analysis.Follow();
}
// The page closed it.
void AnalysisClosed() {
  if (TheApp()) TheApp()->analysis.Closed();
}
// The element of one of its plots has a new size.
void AnalysisPlotResized(int id, int width, int height) {
  if (TheApp()) TheApp()->analysis.PlotResized(id, width, height);
}
// Where a window of the page's own (the analysis window, the run list's, the
// guide's) first opens in a visible area of the size given, whose top left part
// the main window takes, when it asks for the size wanted: { left, top, width,
// height }.
val PlaceBesideMain(int areaWidth, int areaHeight, int mainWidth, int mainHeight, int wantedWidth,
                    int wantedHeight) {
  const ui::Rect r = ui::PlaceBesideMain({0, 0, areaWidth, areaHeight}, {0, 0, mainWidth, mainHeight},
                                         {wantedWidth, wantedHeight});
  val place = val::object();
  place.set("left", r.left);
  place.set("top", r.top);
  place.set("width", r.Width());
  place.set("height", r.Height());
  return place;
}

// The screen's device pixels per CSS pixel, at the start and whenever it changes.
void SetDensity(double ratio) {
  if (TheApp()) TheApp()->backend.SetDensity(ratio);
}

// --- the guide's window ---
// A link followed there that is not to one of its anchors.
void GuideLink(std::string href) {
  if (TheApp()) TheApp()->commands.FollowGuideLink(href);
}

std::string VersionText() { return std::string(ostrel::Version); }

// The fonts the page writes in, as { face, points }: the dialog font of the main
// form and the plot font.
val Font(std::string_view face, int points) {
  val font = val::object();
  font.set("face", std::string(face));
  font.set("points", points);
  return font;
}
val DialogFont() {
  const form::DialogTemplate& form = form::MainForm();
  return Font(form.fontFace, form.fontPoints);
}
val PlotFont() { return Font(ui::PlotFontFace, ui::PlotFontPoints); }
// The letters whose width, in the dialog font, Start takes as widthOf52Letters.
std::string FontMetricsLetters() { return form::FontMetricsLetters; }

// Start pressed on the initial form and the timer fired until the run ends, without
// a page: { J: J(u), status: the status line, samples: the samples recorded }.
val DefaultRun() {
  headless::HeadlessWindow window;
  form::FormModel& form = window.form;
  COstrelDlg& dlg = window.dlg;
  dlg.OnStart();
  RunToEnd(dlg);
  val result = val::object();
  result.set("J", dlg.Engine().State().performanceIndex);
  result.set("status", form.Text(ids::StatusLine));
  result.set("samples", dlg.Engine().State().sampleCount);
  return result;
}

}  // namespace

EMSCRIPTEN_BINDINGS(ostrel) {
  emscripten::function("start", &Start);
  emscripten::function("resize", &Resize);
  emscripten::function("narrowLayout", &NarrowLayout);
  emscripten::function("narrowPlotSize", &NarrowPlotSize);
  emscripten::function("bracketFontSize", &BracketFontSize);
  emscripten::function("clicked", &Clicked);
  emscripten::function("editChanged", &EditChanged);
  emscripten::function("selectionChanged", &SelectionChanged);
  emscripten::function("spinArrow", &SpinArrow);
  emscripten::function("timer", &Timer);
  emscripten::function("answer", &Answer);
  emscripten::function("command", &RunCommand);
  emscripten::function("commandTable", &CommandTableOfMenuBar);
  emscripten::function("backgroundMenu", &CommandTableOfBackground);
  emscripten::function("fileChosen", &FileInputChosen);
  emscripten::function("fileCancelled", &FileInputCancelled);
  emscripten::function("fileDropped", &PageFileDropped);
  emscripten::function("saveChosen", &SaveBoxChosen);
  emscripten::function("saveCancelled", &SaveBoxCancelled);
  emscripten::function("clipboardAnswered", &ClipboardAnswered);
  emscripten::function("openLink", &OpenLink);
  emscripten::function("parameterFiles", &ParameterFileKind);
  emscripten::function("plotPaint", &PlotPaint);
  emscripten::function("plotMouseMove", &PlotMouseMove);
  emscripten::function("plotMouseLeave", &PlotMouseLeave);
  emscripten::function("plotKey", &PlotKey);
  emscripten::function("plotDoubleClick", &PlotDoubleClick);
  emscripten::function("plotMenu", &PlotMenu);
  emscripten::function("plotCommand", &PlotCommand);
  emscripten::function("plotScroll", &PlotScroll);
  emscripten::function("runList", &RunListOfPage);
  emscripten::function("runChoose", &RunChoose);
  emscripten::function("runShown", &RunShown);
  emscripten::function("runRemove", &RunRemove);
  emscripten::function("runRestore", &RunRestore);
  emscripten::function("runExport", &RunExport);
  emscripten::function("analysisFollow", &AnalysisFollow);
  emscripten::function("analysisClosed", &AnalysisClosed);
  emscripten::function("analysisPlotResized", &AnalysisPlotResized);
  emscripten::function("placeBesideMain", &PlaceBesideMain);
  emscripten::function("setDensity", &SetDensity);
  emscripten::function("guideLink", &GuideLink);
  emscripten::function("version", &VersionText);
  emscripten::function("dialogFont", &DialogFont);
  emscripten::function("plotFont", &PlotFont);
  emscripten::function("fontMetricsLetters", &FontMetricsLetters);
  emscripten::function("defaultRun", &DefaultRun);
}
