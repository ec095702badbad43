#pragma once
// ParameterFiles: the form saved as a parameter file and opened again, between
// runs only.

#include <string>

#include "io/parameter_file.hpp"

namespace ostrel {

class COstrelDlg;

// What opening or saving a parameter file did: done or not, and the message shown
// (why it failed, or the keys an opened file left out; empty when none was).
struct FileOutcome {
  bool ok = false;
  std::string message;
  explicit operator bool() const { return ok; }
};

class ParameterFiles {
 public:
  // Its messages are in the language given.
  ParameterFiles(COstrelDlg& dlg, const Language& language) : m_dlg(dlg), m_language(language) {}

  // False, after a message saying to stop the run first, while a run is going or
  // paused: a file may be opened only between runs.
  bool MayOpen();
  // Opens a file into the form. Refused while a run is going or paused; a file
  // that cannot be read leaves the form as it was. Shows its message on failure,
  // and after filling the form the keys of the file it left out, if any.
  FileOutcome Open(const std::string& path);
  // The same for a file read or refused elsewhere (a page's file, see
  // io::ParseParameterFile).
  FileOutcome OpenLoad(io::ParameterLoad load);
  // Saves the form, whole or not at all. Shows its message on failure.
  FileOutcome Save(const std::string& path);

 private:
  COstrelDlg& m_dlg;
  Language m_language;
};

}  // namespace ostrel
