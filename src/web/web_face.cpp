/*
 * Turns what the window asks for into calls of the page object, and the program's tables into
 * JavaScript objects the page can render. Answers that come later find their continuation in a
 * member: one slot for an open request, one for a save box, and a map by token for copies to the
 * clipboard. Raster pictures are painted through WebCanvas on canvases of the page and read back
 * as PNG bytes. The settings store and the table builders at the end keep no state of their own
 * beyond the page handle.
 */
#include "web/web_face.hpp"

#include <emscripten/val.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "analysis_view/analysis_view.hpp"
#include "text/translate.hpp"
#include "web/page_values.hpp"
#include "web/web_backend.hpp"
#include "web/web_canvas.hpp"

namespace ostrel::web {
namespace {

using emscripten::val;

// What the file input offers: the extensions the request's types name, ".ostrel";
// empty, any file, when none names one.
std::string AcceptOf(const std::vector<FileType>& types) {
  // Types with the extensions "csv", "" and "txt" give ".csv,.txt".
  std::string accept;
  for (const FileType& type : types) {
    if (type.extension.empty()) continue;
    if (!accept.empty()) accept += ',';
    accept += '.' + type.extension;
  }
  return accept;
}

// The ids of the page's picture canvases, clear of every control's and plot's.
constexpr int kPictureId = -1;
// Separate from kPictureId because a layout stays on its canvas while its plots are drawn one
// after another on the other and copied over.
constexpr int kLayoutId = -2;

// The array is a view of the module's memory, not a copy. It holds only while bytes lives and the
// memory does not grow, so whatever outlasts the call has to be copied out of it.
val Uint8Array(std::string_view bytes) {
  return val(emscripten::typed_memory_view(bytes.size(),
                                           reinterpret_cast<const unsigned char*>(bytes.data())));
}

// Whether a save offers kinds of file with different extensions (a picture's
// PNG or SVG), which the user then chooses among.
bool OffersKinds(const std::vector<FileType>& types) {
  // Comparing with the first type is enough to find a difference: "png", "png" gives false, "png",
  // "svg" gives true. An empty list does not enter the loop, so front() is not reached.
  for (const FileType& type : types)
    if (!type.extension.empty() && type.extension != types.front().extension) return true;
  return false;
}

// The faces are bits: a command with both gives ["desktop", "page"], one with neither an empty
// array.
val FaceNames(unsigned faces) {
  val names = val::array();
  if (faces & Desktop) names.call<void>("push", val("desktop"));
  if (faces & Page) names.call<void>("push", val("page"));
  return names;
}

}  // namespace

void WebFace::ChooseFile(const FileRequest& request, FileChosen chosen) {
  if (request.save && OffersKinds(request.types)) {
    // A box never answered is replaced: the page shows one save box at a time.
    m_pendingSave = std::move(chosen);
    // The rows keep the request's order, since the page answers with the index of the kind chosen.
    val types = val::array();
    for (const FileType& type : request.types) {
      val row = val::object();
      row.set("name", type.name);
      row.set("extension", type.extension);
      types.call<void>("push", row);
    }
    const SaveBoxTexts words = SaveBoxWords(m_language);
    val texts = val::object();
    texts.set("title", words.title);
    texts.set("name", words.name);
    texts.set("type", words.type);
    texts.set("save", words.save);
    texts.set("cancel", words.cancel);
    m_page.call<void>("chooseSaveName", val(request.suggestedName), types, texts);
    return;
  }
  // Here chosen runs before ChooseFile returns, unlike the other two ways, so a caller must be
  // ready for its answer during the call. Only the name is filled in.
  if (request.save) {
    ChosenFile file;
    file.name = request.suggestedName;
    chosen(std::move(file));
    return;
  }
  m_pendingOpen = std::move(chosen);
  // As a double the limit reaches the page as a plain JavaScript number, exact for whole values up
  // to 2^53.
  m_page.call<void>("chooseFile", val(AcceptOf(request.types)),
                    static_cast<double>(request.maxBytes));
}

void WebFace::Chosen(std::optional<ChosenFile> file) {
  // The slot is emptied before the call, so the continuation may itself ask for another file
  // without its new request being lost, and a second answer finds nothing to call.
  FileChosen chosen = std::exchange(m_pendingOpen, nullptr);
  if (chosen) chosen(std::move(file));
}

void WebFace::Saved(std::optional<ChosenFile> file) {
  // Taken out first for the same reason as in Chosen.
  FileChosen chosen = std::exchange(m_pendingSave, nullptr);
  if (chosen) chosen(std::move(file));
}

void WebFace::Download(std::string_view name, std::string_view bytes) {
  m_page.call<void>("download", Text(name), Uint8Array(bytes));
}

void WebFace::DrawPlot(int id, ui::PlotClient& plot, int width, int height, double scale) {
  m_page.call<void>("pictureBegin", id, width, height);
  // The buffer is declared before the canvas and so destroyed after it: the canvas's destructor
  // still sends its last pixels from it. The picture is complete on the page only once this method
  // has returned. The factors are widened before multiplying, so that a large picture does not
  // overflow int.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  WebCanvas canvas(m_page, id, pixels, width, height);
  plot.PaintPicture(canvas, width, height, scale);
}

std::string WebFace::PlotPng(ui::PlotClient& plot, int width, int height, double scale) {
  // A negative side would turn into a huge size in DrawPlot's buffer.
  if (width <= 0 || height <= 0) return {};
  DrawPlot(kPictureId, plot, width, height, scale);
  return BytesOf(m_page.call<val>("picturePng", kPictureId));
}

std::string WebFace::LayoutPicture(const std::vector<pictures::PlacedPlot>& plots,
                                   std::string_view text, pictures::Format format) {
  if (format != pictures::Format::Png) return {};
  const pictures::Layout layout = pictures::LayOut(plots);
  m_page.call<void>("pictureBegin", kLayoutId, layout.width, layout.height);
  for (std::size_t i = 0; i < plots.size(); ++i) {
    // A place without an area or without a plot is passed over, and the layout's canvas keeps what
    // pictureBegin left there.
    const ui::Rect& place = layout.places[i];
    if (place.Width() <= 0 || place.Height() <= 0 || !plots[i].plot) continue;
    DrawPlot(kPictureId, *plots[i].plot, place.Width(), place.Height(), 1.0);
    // Copied at once, because the next plot is drawn on the same picture canvas.
    m_page.call<void>("pictureDraw", kLayoutId, kPictureId, place.left, place.top);
  }
  {
    // The inner block ends the canvas's life before picturePng reads the layout, which sends the
    // strip's last pixels. The buffer starts at zero and knows nothing of the plots, but only the
    // areas the strip touches are sent, so plots outside them stay.
    std::vector<std::uint32_t> pixels(
        static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height), 0);
    WebCanvas canvas(m_page, kLayoutId, pixels, layout.width, layout.height);
    pictures::DrawTextStrip(canvas, layout, text);
  }
  return BytesOf(m_page.call<val>("picturePng", kLayoutId));
}

void WebFace::CopyPng(std::string png, std::function<void(bool copied)> copied) {
  // Pictures and texts take tokens from one counter, so Copied needs no word of which kind is
  // answered. The continuation is stored before the page is called, so that an answer finds it
  // however early it comes.
  const int token = ++m_lastCopy;
  m_pendingCopies[token] = std::move(copied);
  m_page.call<void>("copyPng", Uint8Array(png), token);
}

void WebFace::CopyText(std::string text, std::function<void(bool copied)> copied) {
  const int token = ++m_lastCopy;
  m_pendingCopies[token] = std::move(copied);
  m_page.call<void>("copyText", text, token);
}

std::string WebFace::PageAddress() const { return m_page.call<std::string>("address"); }

void WebFace::Copied(int token, bool copied) {
  const auto it = m_pendingCopies.find(token);
  // An unknown token, or one answered already, is ignored.
  if (it == m_pendingCopies.end()) return;
  // Moved out and erased before it is called: the continuation may start another copy, which
  // changes the map.
  std::function<void(bool)> answer = std::move(it->second);
  m_pendingCopies.erase(it);
  answer(copied);
}

void WebFace::Print(std::string_view svg) { m_page.call<void>("print", Text(svg)); }

void WebFace::ShowGuide(std::string_view title, std::string_view html) {
  val guide = val::object();
  guide.set("title", std::string(title));
  guide.set("html", std::string(html));
  guide.set("close", m_language.Translate(AnalysisView::CloseName()));
  guide.set("width", GuideWindowSize.width);
  guide.set("height", GuideWindowSize.height);
  m_page.call<void>("guideOpen", guide);
}

void WebFace::RunsChanged() {
  m_page.call<void>("runsChanged");
  if (m_runsFollowed) m_runsFollowed();
}

void WebFace::ShowSetup(const SetupShown& shown) {
  val setup = val::object();
  setup.set("caption", shown.caption);
  setup.set("line", shown.line);
  setup.set("toolTip", shown.toolTip);
  m_page.call<void>("showSetup", setup);
}

// --- LocalStorageStore ---

std::string LocalStorageStore::Text(std::string_view key) const {
  // Within this class Text means the member, so the helper that converts a string needs its
  // namespace.
  return m_page.call<std::string>("storedText", web::Text(key));
}

void LocalStorageStore::SetText(std::string_view key, std::string_view value) {
  m_page.call<void>("storeText", web::Text(key), web::Text(value));
}

std::vector<std::string> LocalStorageStore::Texts(std::string_view key) const {
  return emscripten::vecFromJSArray<std::string>(m_page.call<val>("storedTexts", web::Text(key)));
}

bool LocalStorageStore::SetTexts(std::string_view key, const std::vector<std::string>& values) {
  val list = val::array();
  for (const std::string& value : values) list.call<void>("push", val(value));
  return m_page.call<bool>("storeTexts", web::Text(key), list);
}

// --- helpers ---

std::string BytesOf(const val& array) {
  const auto size = array["length"].as<std::size_t>();
  // The string gets its full size before the view is made, since an allocation may grow the
  // module's memory and detach views of it.
  std::string bytes(size, '\0');
  // A view of the string's memory, filled at once: nothing may grow the module's
  // memory in between.
  val view(emscripten::typed_memory_view(size, reinterpret_cast<unsigned char*>(bytes.data())));
  view.call<void>("set", array);
  return bytes;
}

val CommandTable(const std::vector<CommandItem>& items) {
  val table = val::array();
  for (const CommandItem& item : items) {
    val row = val::object();
    row.set("command", item.command);
    row.set("text", item.text);
    row.set("shortcut", item.shortcut);
    row.set("toolTip", item.toolTip);
    row.set("checkable", item.checkable);
    row.set("checked", item.checked);
    row.set("enabled", item.enabled);
    row.set("faces", FaceNames(item.faces));
    // Submenus are built by the same function. An item without any gets an empty array, which ends
    // the recursion.
    row.set("items", CommandTable(item.items));
    table.call<void>("push", row);
  }
  return table;
}

val RunListTable(const RunListTexts& texts, const std::vector<RunRow>& rows, const RunListButtons& buttons) {
  val table = val::object();
  table.set("title", texts.title);
  table.set("restore", texts.restore);
  table.set("remove", texts.remove);
  table.set("exportList", texts.exportList);
  table.set("close", texts.close);
  table.set("columns", val::array(texts.columns));
  val shown = val::array();
  for (const RunRow& row : rows) {
    val entry = val::object();
    entry.set("number", row.number);
    val color = val::array();
    for (const int channel : {row.color.r, row.color.g, row.color.b}) color.call<void>("push", channel);
    entry.set("color", color);
    entry.set("shown", row.shown);
    entry.set("chosen", row.chosen);
    entry.set("going", row.going);
    entry.set("cells", val::array(row.cells));
    entry.set("toolTips", val::array(row.toolTips));
    entry.set("j", row.j);
    entry.set("jStar", row.jStar);
    shown.call<void>("push", entry);
  }
  table.set("rows", shown);
  // In an object of their own because the same keys at the top level already hold the buttons'
  // texts.
  val enabled = val::object();
  enabled.set("restore", buttons.restore);
  enabled.set("remove", buttons.remove);
  enabled.set("exportList", buttons.exportList);
  table.set("enabled", enabled);
  return table;
}

}  // namespace ostrel::web
