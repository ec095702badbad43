/*
 * Carries out the window's file operations in two ways. DesktopFiles works from paths, reading and
 * writing the disk and keeping paths in the settings, while PageFiles works from the names and
 * bytes a chosen file brings. Both ask the user through the face. RecentNames and Recent each read
 * the list from the settings anew, so an index fits only while the list is unchanged.
 */
#include "mainwindow/file_store.hpp"

#include <algorithm>
#include <utility>

#include "io/system_reason.hpp"
#include "text/escape.hpp"
#include "text/translate.hpp"

namespace ostrel {
namespace {

// A path as the system writes it: with backslashes on Windows.
std::string NativePath(std::string path) {
#ifdef _WIN32
  // Only the names shown are changed; Recent hands out the path as the settings hold it.
  std::replace(path.begin(), path.end(), '/', '\\');
#endif
  return path;
}

}  // namespace

std::filesystem::path FsPath(std::string_view utf8) {
  // The char8_t string tells std::filesystem that the text is UTF-8. Plain char would be read in
  // the system's own encoding, which on Windows may garble letters such as "ł".
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// --- DesktopFiles ---

void DesktopFiles::Choose(FileRequest request, std::optional<UserSettings::Folder> folder,
                          FileChosen chosen) {
  if (folder) request.folder = m_settings.LastFolder(*folder);
  // The callback owns copies of folder and chosen but holds the store by pointer, so the store
  // must live until the face has answered.
  m_face.ChooseFile(request, [this, folder, chosen = std::move(chosen)](std::optional<ChosenFile> file) {
    // Done before the file is moved into chosen. An empty answer leaves the folder as it was and
    // is still passed on.
    if (file && folder) m_settings.SetLastFolder(*folder, Utf8(FsPath(file->path).parent_path()));
    chosen(std::move(file));
  });
}

std::string DesktopFiles::NameOf(const ChosenFile& file) const { return Utf8(FsPath(file.path).filename()); }

io::ParameterLoad DesktopFiles::ReadParameters(const ChosenFile& file) const {
  return io::ReadParameterFile(file.path, m_language);
}

io::WriteResult DesktopFiles::Write(const ChosenFile& file, std::string_view bytes) {
  return io::WriteWholeFile(file.path, bytes, m_language);
}

std::vector<std::string> DesktopFiles::RecentNames() const {
  std::vector<std::string> names;
  for (const std::string& path : m_settings.RecentFiles()) names.push_back(NativePath(path));
  return names;
}

std::optional<ChosenFile> DesktopFiles::Recent(std::size_t index) const {
  const std::vector<std::string> paths = m_settings.RecentFiles();
  if (index >= paths.size()) return std::nullopt;
  ChosenFile file;
  file.path = paths[index];
  return file;
}

std::string DesktopFiles::Remember(const ChosenFile& file) {
  // Made absolute because a relative path would point elsewhere once the working directory
  // changed.
  m_settings.AddRecentFile(Utf8(std::filesystem::absolute(FsPath(file.path))));
  return {};
}

bool DesktopFiles::Forget(const ChosenFile& file) {
  std::error_code error;
  // The file is forgotten only when the system says plainly that it does not exist. If the check
  // itself fails, the entry stays, since the file may still be there.
  if (std::filesystem::exists(FsPath(file.path), error) || error) return false;
  m_settings.RemoveRecentFile(file.path);
  return true;
}

// --- PageFiles ---

void PageFiles::Choose(FileRequest request, std::optional<UserSettings::Folder>, FileChosen chosen) {
  // A page has no folders: the browser starts its file input where it likes.
  m_face.ChooseFile(request, std::move(chosen));
}

io::ParameterLoad PageFiles::ReadParameters(const ChosenFile& file) const {
  // Checked first, so that the browser's own reason is reported instead of a complaint about
  // missing bytes.
  if (!file.readError.empty())
    return io::UnreadableParameterFile(file.name, io::BrowserReason(file.readError, m_language), m_language);
  std::optional<std::string_view> bytes;
  // Bytes that are missing or over the limit leave this empty, and the parser is then told there
  // are none. The view points into file, which outlives the call.
  if (file.bytes && file.size <= io::ParameterFileMaxBytes) bytes = *file.bytes;
  return io::ParseParameterFile(file.name, bytes, m_language);
}

io::WriteResult PageFiles::Write(const ChosenFile& file, std::string_view bytes) {
  m_face.Download(file.name, bytes);
  // The face reports nothing back about a download, so the result carries no error.
  return {};
}

std::vector<std::string> PageFiles::RecentNames() const {
  std::vector<std::string> names;
  for (const UserSettings::PageFile& file : m_settings.RecentPageFiles()) names.push_back(file.name);
  return names;
}

std::optional<ChosenFile> PageFiles::Recent(std::size_t index) const {
  // A copy of the list, so the chosen entry's strings can be moved out of it.
  std::vector<UserSettings::PageFile> files = m_settings.RecentPageFiles();
  if (index >= files.size()) return std::nullopt;
  ChosenFile file;
  file.name = std::move(files[index].name);
  // Taken before the contents are moved away on the next line.
  file.size = files[index].contents.size();
  file.bytes = std::move(files[index].contents);
  return file;
}

std::string PageFiles::Remember(const ChosenFile& file) {
  // Only a full store is worth a message; any other outcome passes silently. The name comes from
  // outside the program, so its control characters are escaped before it is shown.
  if (m_settings.AddRecentPageFile(file.name, file.bytes.value_or(std::string())) != UserSettings::Kept::StoreFull)
    return {};
  return m_language.Translate(OSTREL_TR("Nie można zapamiętać pliku '%1' wśród ostatnich: pamięć przeglądarki "
                             "jest pełna."),
                   {EscapeControls(file.name)});
}

}  // namespace ostrel
