#pragma once
// Where the window's files come from and go, as each face has them. The desktop
// keeps files by path: it reads and writes them itself, starts its dialogs in the
// folder used last and remembers the recent files' paths. A page has no paths: a
// file comes as its name and bytes, a file saved goes out as a download, and the
// recent files are kept with their contents. The commands ask the store and never
// which face they run in.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/file_writer.hpp"
#include "io/parameter_file.hpp"
#include "mainwindow/user_settings.hpp"
#include "mainwindow/window_face.hpp"

namespace ostrel {

class FileStore {
 public:
  virtual ~FileStore() = default;

  // Asks the user for a file to open or a place to save (WindowFace::ChooseFile).
  // Given a kind of folder, the dialog starts where a file of that kind was last
  // opened or saved, and the file chosen moves that place.
  virtual void Choose(FileRequest request, std::optional<UserSettings::Folder> folder,
                      FileChosen chosen) = 0;
  // How a message names the file: its path, or the name it came under.
  virtual std::string Shown(const ChosenFile& file) const = 0;
  // The file's own name, without a folder: what the title names and a save proposes.
  virtual std::string NameOf(const ChosenFile& file) const = 0;
  // The parameter file, read; its messages name it as Shown does.
  virtual io::ParameterLoad ReadParameters(const ChosenFile& file) const = 0;
  // Puts the bytes into the file: written whole or not at all, or handed to the
  // user as a download. On failure, error gives the reason.
  virtual io::WriteResult Write(const ChosenFile& file, std::string_view bytes) = 0;

  // The recent parameter files as their menu shows them, newest first.
  virtual std::vector<std::string> RecentNames() const = 0;
  // The recent file of that place in the list, as if chosen again.
  virtual std::optional<ChosenFile> Recent(std::size_t index) const = 0;
  // Puts a parameter file opened or saved first among the recent ones, as it now
  // is (a page keeps its bytes). Gives what the user is to be told of it, empty for
  // nothing.
  virtual std::string Remember(const ChosenFile& file) = 0;
  // A file that did not open: one that is gone leaves the recent ones. True when
  // the list changed.
  virtual bool Forget(const ChosenFile& file) = 0;
};

class DesktopFiles final : public FileStore {
 public:
  // Its messages are in the language given.
  DesktopFiles(WindowFace& face, UserSettings& settings, const Language& language)
      : m_face(face), m_settings(settings), m_language(language) {}

  void Choose(FileRequest request, std::optional<UserSettings::Folder> folder,
              FileChosen chosen) override;
  std::string Shown(const ChosenFile& file) const override { return file.path; }
  std::string NameOf(const ChosenFile& file) const override;
  io::ParameterLoad ReadParameters(const ChosenFile& file) const override;
  io::WriteResult Write(const ChosenFile& file, std::string_view bytes) override;
  std::vector<std::string> RecentNames() const override;
  std::optional<ChosenFile> Recent(std::size_t index) const override;
  std::string Remember(const ChosenFile& file) override;
  bool Forget(const ChosenFile& file) override;

 private:
  WindowFace& m_face;
  UserSettings& m_settings;
  Language m_language;
};

class PageFiles final : public FileStore {
 public:
  // Its messages are in the language given.
  PageFiles(WindowFace& face, UserSettings& settings, const Language& language)
      : m_face(face), m_settings(settings), m_language(language) {}

  void Choose(FileRequest request, std::optional<UserSettings::Folder> folder,
              FileChosen chosen) override;
  std::string Shown(const ChosenFile& file) const override { return file.name; }
  std::string NameOf(const ChosenFile& file) const override { return file.name; }
  // None when the file is larger than a parameter file may be; the browser's
  // reason when it could not be read.
  io::ParameterLoad ReadParameters(const ChosenFile& file) const override;
  io::WriteResult Write(const ChosenFile& file, std::string_view bytes) override;
  std::vector<std::string> RecentNames() const override;
  std::optional<ChosenFile> Recent(std::size_t index) const override;
  // Says so when the browser's store is too full to keep the list.
  std::string Remember(const ChosenFile& file) override;
  bool Forget(const ChosenFile&) override { return false; }

 private:
  WindowFace& m_face;
  UserSettings& m_settings;
  Language m_language;
};

// Paths as UTF-8 text, whatever the system's own encoding.
std::filesystem::path FsPath(std::string_view utf8);
std::string Utf8(const std::filesystem::path& path);

}  // namespace ostrel
