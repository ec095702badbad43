/*
 * Fills the form from a parameter file and writes the form to one, with a load passing the run
 * check before the dialog applies it. Failures are both shown in a box and returned in the
 * FileOutcome, so a caller has no need to show them again.
 */
#include "mainwindow/parameter_files.hpp"

#include <utility>

#include "mainwindow/ostrel_dlg.hpp"
#include "text/translate.hpp"

namespace ostrel {
namespace {

constexpr std::string_view kStopFirst =
    OSTREL_TR("Symulacja trwa. Zatrzymaj ją (Stop), zanim otworzysz plik parametrów.");

}  // namespace

bool ParameterFiles::MayOpen() {
  if (!m_dlg.Scheduler().IsRunning()) return true;
  m_dlg.Warn(m_language.Translate(kStopFirst));
  return false;
}

FileOutcome ParameterFiles::Open(const std::string& path) {
  if (!MayOpen()) return {false, m_language.Translate(kStopFirst)};
  return OpenLoad(io::ReadParameterFile(path, m_language));
}

FileOutcome ParameterFiles::OpenLoad(io::ParameterLoad load) {
  // Open has already asked this, but a load read elsewhere enters here directly, so the check must
  // stand in both.
  if (!MayOpen()) return {false, m_language.Translate(kStopFirst)};
  if (!load.parameters) {
    // Shown before the return below moves the text out of load.
    m_dlg.Warn(load.message);
    return {false, std::move(load.message)};
  }
  m_dlg.ApplyParameters(*load.parameters);
  // What the file left out is said once the form shows what it held.
  if (!load.notice.empty()) m_dlg.Warn(load.notice);
  return {true, std::move(load.notice)};
}

FileOutcome ParameterFiles::Save(const std::string& path) {
  const io::WriteResult written = io::WriteParameterFile(path, m_dlg.CurrentParameters(), m_language);
  if (!written) {
    m_dlg.Backend().Ask({written.error, std::string(AppName), ui::MessageIcon::Error, ui::MessageButtons::Ok},
                        {});
    return {false, written.error};
  }
  return {true, {}};
}

}  // namespace ostrel
