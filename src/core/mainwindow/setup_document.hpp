#pragma once
// The setup the form holds, as a document: the parameter file, example, link or run
// it was opened from or saved to last, under its name and with its description,
// marked once a field is edited; the name a save proposes. It opens and saves
// through the face's FileStore and shows itself through WindowFace::ShowSetup.

#include <string>
#include <string_view>

#include "mainwindow/examples.hpp"
#include "mainwindow/file_store.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "mainwindow/window_face.hpp"

namespace ostrel {

class SetupDocument {
 public:
  // Its messages, and the descriptions it shows, are in the language given.
  SetupDocument(COstrelDlg& dlg, WindowFace& face, FileStore& files, const Language& language)
      : m_dlg(dlg), m_face(face), m_files(files), m_language(language) {}
  SetupDocument(const SetupDocument&) = delete;
  SetupDocument& operator=(const SetupDocument&) = delete;

  // What the window shows of it.
  SetupShown Shown() const;

  // Plik → "Otwórz parametry…": a file chosen, then opened. A run in progress
  // refuses before a file is chosen.
  void Open();
  // A file the face was given without asking (one dropped on the window).
  void OpenGiven(const ChosenFile& file);
  // A recent file; one that is gone leaves the list.
  void OpenRecent(std::size_t index);
  // An example, named by its title; it joins no list of recent files.
  void OpenExample(const Example& example);
  // Plik → "Zapisz parametry…": the form saved where the user chooses.
  void Save();

  // Plik → "Kopiuj link do ustawień" (the page's): the link to the form's setup,
  // put on the clipboard and shown.
  void CopyLink();
  // Plik → "Otwórz link…" (the desktop's): asks for a link, then opens it.
  void AskForLink();
  // Fills the form from the setup a link carries, as opening its file would; says
  // why where the link cannot be used. True when the form was filled.
  bool OpenLink(std::string_view link);

  // The form now holds a setup of that name that has no description (a run's).
  void Name(std::string name) { Set(std::move(name), {}); }
  // A field was edited: the setup is marked as changed.
  void Edited();

 private:
  // Opens a file chosen; remembered among the recent ones when it opens, dropped
  // from them when it is gone.
  void OpenFile(const ChosenFile& file);
  void SaveTo(const ChosenFile& file);
  // Fills the form from a reading (or says why it cannot) and names the setup;
  // true when the form was filled.
  bool OpenNamed(io::ParameterLoad load, std::string name);
  void Set(std::string name, std::string description);
  // Keeps the file among the recent ones, saying what the store has to say of it.
  void Remember(const ChosenFile& file);

  COstrelDlg& m_dlg;
  WindowFace& m_face;
  FileStore& m_files;
  Language m_language;
  std::string m_name;  // empty before any setup was opened or saved
  std::string m_description;
  bool m_edited = false;
  // The name of the parameter file opened or saved last: the name a save proposes.
  std::string m_fileName;
};

}  // namespace ostrel
