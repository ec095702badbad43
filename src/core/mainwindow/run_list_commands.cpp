/*
 * Supplies the run list's window with its translated texts and button states, and carries out its
 * commands on the runs the dialog holds. Restoring hands a run's parameters to the dialog and its
 * name to m_named, while exporting passes through a file choice whose callback does the writing.
 */
#include "mainwindow/run_list_commands.hpp"

#include <utility>

#include "mainwindow/file_store.hpp"
#include "mainwindow/window_face.hpp"
#include "text/escape.hpp"
#include "text/translate.hpp"

namespace ostrel {

RunListTexts RunListCommands::Words() const {
  const Language& language = m_language;
  // Filled by position in the order RunListTexts declares its members; they are all strings, so a
  // swapped pair would compile and mislabel the window.
  RunListTexts texts{language.Translate(OSTREL_TR("Przebiegi")),
                     language.Translate(OSTREL_TR("Przywróć ustawienia")),
                     language.Translate(OSTREL_TR("Usuń")),
                     language.Translate(OSTREL_TR("Eksportuj przebiegi…")),
                     language.Translate(OSTREL_TR("Zamknij")),
                     {}};
  for (int column = 0; column < static_cast<int>(RunColumn::Count); ++column)
    texts.columns.push_back(language.Translate(RunColumnHeader(static_cast<RunColumn>(column))));
  return texts;
}

RunListCommands::RunListCommands(COstrelDlg& dlg, WindowFace& face, FileStore& files,
                                 const Language& language, std::function<void(std::string name)> named)
    : m_dlg(dlg), m_face(face), m_files(files), m_language(language), m_named(std::move(named)) {}

RunListButtons RunListCommands::Buttons() const {
  const RunRecord* chosen = m_dlg.Runs().Chosen();
  const bool movable = chosen && chosen->end != RunEnd::Going;
  return {movable, movable, !m_dlg.Runs().Records().empty()};
}

void RunListCommands::Restore(int number) {
  const RunRecord* run = m_dlg.Runs().Find(number);
  if (!run || !m_dlg.Files().MayOpen()) return;
  // Copied first, so the values don't depend on the record staying in the list while the form is
  // filled.
  const io::ParameterSet parameters = run->parameters;
  m_dlg.ApplyParameters(parameters);
  if (m_named) m_named(m_language.Translate(OSTREL_TR("przebieg %1"), {std::to_string(number)}));
}

void RunListCommands::Export() {
  FileRequest request;
  request.save = true;
  request.types = {{m_language.Translate(OSTREL_TR("Plik CSV (*.csv)")), "csv"}};
  request.suggestedName = m_language.Translate(OSTREL_TR("przebiegi")) + ".csv";
  // The callback keeps this, so the object must outlive the choice. The CSV is built only once a
  // file is chosen, from the list as it stands then.
  m_files.Choose(request, std::nullopt, [this](std::optional<ChosenFile> chosen) {
    if (chosen) ExportChosen(*chosen);
  });
}

void RunListCommands::ExportChosen(const ChosenFile& chosen) {
  const io::WriteResult written = m_files.Write(chosen, RunsCsv(m_dlg.Runs()));
  if (!written)
    Tell(m_dlg,
         m_language.Translate(OSTREL_TR("Nie można zapisać przebiegów '%1':\n%2"),
                   {EscapeControls(m_files.Shown(chosen)), written.error}),
         ui::MessageIcon::Error);
}

void RunListCommands::OnRunsChanged() {
  m_face.RunsChanged();
  if (!m_openedItself && m_dlg.Runs().Records().size() >= 2) {
    // Set before the window is shown and never cleared: a list that shrinks to one run and grows
    // to two again doesn't reopen it.
    m_openedItself = true;
    m_face.ShowRunList(false);
  }
}

}  // namespace ostrel
