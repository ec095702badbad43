#include "web/web_face.hpp"

#include <emscripten/val.h>

#include <utility>

namespace ostrel::web {
namespace {

using emscripten::val;

val JsText(std::string_view text) { return val(std::string(text)); }

// What the file input offers: the extensions the request's types name, ".ostrel";
// empty, any file, when none names one.
std::string AcceptOf(const std::vector<FileType>& types) {
  std::string accept;
  for (const FileType& type : types) {
    if (type.extension.empty()) continue;
    if (!accept.empty()) accept += ',';
    accept += '.' + type.extension;
  }
  return accept;
}

val FaceNames(unsigned faces) {
  val names = val::array();
  if (faces & Desktop) names.call<void>("push", val("desktop"));
  if (faces & Page) names.call<void>("push", val("page"));
  return names;
}

}  // namespace

void WebFace::ChooseFile(const FileRequest& request, FileChosen chosen) {
  if (request.save) {
    ChosenFile file;
    file.name = request.suggestedName;
    chosen(std::move(file));
    return;
  }
  m_pendingOpen = std::move(chosen);
  m_page.call<void>("chooseFile", val(AcceptOf(request.types)),
                    static_cast<double>(request.maxBytes));
}

void WebFace::Chosen(std::optional<ChosenFile> file) {
  FileChosen chosen = std::exchange(m_pendingOpen, nullptr);
  if (chosen) chosen(std::move(file));
}

void WebFace::Download(std::string_view name, std::string_view bytes) {
  m_page.call<void>("download", JsText(name),
                    val(emscripten::typed_memory_view(
                        bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data()))));
}

std::string WebFace::LayoutPicture(const std::vector<pictures::PlacedPlot>&, std::string_view,
                                   pictures::Format) {
  return {};
}

// --- LocalStorageStore ---

std::string LocalStorageStore::Text(std::string_view key) const {
  return m_page.call<std::string>("storedText", JsText(key));
}

void LocalStorageStore::SetText(std::string_view key, std::string_view value) {
  m_page.call<void>("storeText", JsText(key), JsText(value));
}

std::vector<std::string> LocalStorageStore::Texts(std::string_view key) const {
  return emscripten::vecFromJSArray<std::string>(m_page.call<val>("storedTexts", JsText(key)));
}

bool LocalStorageStore::SetTexts(std::string_view key, const std::vector<std::string>& values) {
  val list = val::array();
  for (const std::string& value : values) list.call<void>("push", val(value));
  return m_page.call<bool>("storeTexts", JsText(key), list);
}

// --- helpers ---

std::string BytesOf(const val& array) {
  const auto size = array["length"].as<std::size_t>();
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
    row.set("items", CommandTable(item.items));
    table.call<void>("push", row);
  }
  return table;
}

}  // namespace ostrel::web
