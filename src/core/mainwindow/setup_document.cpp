/*
 * Tracks which named setup the form holds and shows that name, its description and an edited mark
 * through the face. Files and links pass through OpenNamed, which fills the form and only then
 * calls Set; examples and saves call Set directly. Set replaces name and description together and
 * clears the mark, which Edited puts back. m_fileName is kept apart from the shown name, so
 * opening an example or a link leaves the name a save proposes alone.
 */
#include "mainwindow/setup_document.hpp"

#include <optional>
#include <utility>

#include "form/dialog_template.hpp"
#include "io/setup_link.hpp"
#include "text/translate.hpp"

namespace ostrel {
namespace {

std::vector<FileType> ParameterTypes(const Language& language) {
  return {{language.Translate(OSTREL_TR("Parametry Ostrel (*.ostrel)")),
           std::string(io::ParameterFileExtension)},
          {language.Translate(OSTREL_TR("Wszystkie pliki (*)")), {}}};
}

}  // namespace

SetupShown SetupDocument::Shown() const {
  SetupShown shown;
  shown.caption = std::string(form::MainForm().caption);
  if (m_name.empty()) return shown;
  // A setup named "a.ostrel" with an edited field adds " — a.ostrel *" to the form's caption.
  shown.caption += " — " + m_name + (m_edited ? " *" : "");
  // Without a newline find gives npos and substr takes the whole text. A description that starts
  // with a newline gives an empty line, and so no tool tip either.
  shown.line = m_description.substr(0, m_description.find('\n'));
  if (!shown.line.empty()) shown.toolTip = m_description;
  return shown;
}

void SetupDocument::Open() {
  if (!m_dlg.Files().MayOpen()) return;
  FileRequest request;
  request.types = ParameterTypes(m_language);
  request.maxBytes = io::ParameterFileMaxBytes;
  m_files.Choose(request, UserSettings::Folder::Parameters, [this](std::optional<ChosenFile> chosen) {
    // OpenFile asks MayOpen again, since a run may have started while the choice was open.
    if (chosen) OpenFile(*chosen);
  });
}

void SetupDocument::OpenGiven(const ChosenFile& file) { OpenFile(file); }

void SetupDocument::OpenRecent(std::size_t index) {
  if (const std::optional<ChosenFile> file = m_files.Recent(index)) OpenFile(*file);
}

void SetupDocument::OpenFile(const ChosenFile& file) {
  // A run in progress refuses before the file is read.
  if (!m_dlg.Files().MayOpen()) return;
  // A failed reading leaves m_fileName and the shown setup as they were; the commands are then
  // refreshed only if Forget reports true.
  if (OpenNamed(m_files.ReadParameters(file), m_files.NameOf(file))) {
    m_fileName = m_files.NameOf(file);
    Remember(file);
  } else if (m_files.Forget(file)) {
    m_face.CommandsChanged();
  }
}

void SetupDocument::OpenExample(const Example& example) {
  // The order matters: the example is loaded only if opening is allowed, and the setup is renamed
  // only if the form took it.
  if (!m_dlg.Files().MayOpen() || !m_dlg.Files().OpenLoad(LoadExample(example, m_language))) return;
  // Named by its title, as the menu names it.
  Set(ExampleTitle(example, m_language), DescriptionInUse(example.parameters, m_language));
}

void SetupDocument::Save() {
  FileRequest request;
  request.save = true;
  request.types = ParameterTypes(m_language);
  request.suggestedName = m_fileName.empty() ? "Ostrel.ostrel" : m_fileName;
  m_files.Choose(request, UserSettings::Folder::Parameters, [this](std::optional<ChosenFile> chosen) {
    if (chosen) SaveTo(*chosen);
  });
}

void SetupDocument::SaveTo(const ChosenFile& file) {
  const std::string text = io::FormatParameters(m_dlg.CurrentParameters());
  const io::WriteResult written = m_files.Write(file, text);
  if (!written) {
    Tell(m_dlg,
         m_language.Translate(OSTREL_TR("Nie można zapisać pliku parametrów '%1':\n%2"), {m_files.Shown(file), written.error}),
         ui::MessageIcon::Error);
    // A failed write leaves the name, the edited mark and the recent files untouched.
    return;
  }
  m_fileName = m_files.NameOf(file);
  // The form is the setup saved, described as it was.
  Set(m_fileName, m_description);
  // The copy carries the text just written and its length, so what is remembered matches the saved
  // content and not what the chosen file came with.
  ChosenFile saved = file;
  saved.bytes = text;
  saved.size = text.size();
  Remember(saved);
}

void SetupDocument::Remember(const ChosenFile& file) {
  const std::string note = m_files.Remember(file);
  if (!note.empty()) Tell(m_dlg, note, ui::MessageIcon::Warning);
  m_face.CommandsChanged();
}

void SetupDocument::CopyLink() {
  const std::string link = io::SetupLink(m_face.PageAddress(), m_dlg.CurrentParameters());
  // The link is captured by value because the callback may run after CopyLink has returned. A
  // failed copy still shows it, so the user can take it from the message.
  m_face.CopyText(link, [this, link](bool copied) {
    Tell(m_dlg,
         m_language.Translate(copied ? OSTREL_TR("Link do ustawień skopiowano do schowka:\n%1")
                          : OSTREL_TR("Nie można skopiować linku do schowka. Oto on:\n%1"),
                   {link}),
         copied ? ui::MessageIcon::Information : ui::MessageIcon::Warning);
  });
}

void SetupDocument::AskForLink() {
  if (!m_dlg.Files().MayOpen()) return;
  m_face.AskText({m_language.Translate(OSTREL_TR("Otwórz link")), m_language.Translate(OSTREL_TR("Link do ustawień:"))},
                 [this](std::optional<std::string> link) {
                   if (link) OpenLink(*link);
                 });
}

bool SetupDocument::OpenLink(std::string_view link) {
  if (!m_dlg.Files().MayOpen()) return false;
  return OpenNamed(io::ReadSetupLink(link, m_language), std::string(io::SetupLinkName));
}

bool SetupDocument::OpenNamed(io::ParameterLoad load, std::string name) {
  // Read before the load is moved away on the next line. A load without parameters gets an empty
  // description and still goes to OpenLoad, whose refusal ends the opening here.
  std::string description = load.parameters ? DescriptionInUse(*load.parameters, m_language) : std::string();
  if (!m_dlg.Files().OpenLoad(std::move(load))) return false;
  // Set comes after the form is filled, so an edited mark raised during the filling is cleared
  // again.
  Set(std::move(name), std::move(description));
  return true;
}

void SetupDocument::Set(std::string name, std::string description) {
  m_name = std::move(name);
  m_description = std::move(description);
  // Cleared before Shown() is called, which would otherwise add the mark to the new name.
  m_edited = false;
  m_face.ShowSetup(Shown());
}

void SetupDocument::Edited() {
  // A form without a named setup has nothing to mark, and once marked, further edits don't redraw
  // the caption.
  if (m_name.empty() || m_edited) return;
  m_edited = true;
  m_face.ShowSetup(Shown());
}

}  // namespace ostrel
