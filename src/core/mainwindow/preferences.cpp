/*
 * Builds the menu rows for speed, plot size and language, and carries out the choice a row stands
 * for. A row's check mark is a function that looks up the value in use when called, so a choice
 * only has to tell the face that the commands changed. Speed and plot size act at once and are
 * stored; a language is only stored.
 */
#include "mainwindow/preferences.hpp"

#include <iterator>
#include <optional>

#include "mainwindow/command_ids.hpp"
#include "text/catalogue.hpp"
#include "text/translate.hpp"
#include "ui/plot_size.hpp"

namespace ostrel {
namespace {

// The speeds of "Szybkość", in RunSpeed's order, with the items' texts; the last
// one's is translated.
struct SpeedItem {
  RunSpeed speed;
  std::string_view text;
};
// The position here also makes the command id: ×1 stands at index 2 and gets FirstSpeed + 2, so
// reordering the entries shifts the ids.
constexpr SpeedItem kSpeeds[] = {
    {RunSpeed::Quarter, "×0.25"}, {RunSpeed::Half, "×0.5"}, {RunSpeed::Normal, "×1"},
    {RunSpeed::Double, "×2"},     {RunSpeed::Five, "×5"},   {RunSpeed::Ten, "×10"},
    {RunSpeed::Instant, OSTREL_TR("&Natychmiast")},
};

// Each language is named in itself, in KnownLanguages' order.
constexpr std::string_view kLanguageNames[] = {"&Polski", "&English"};
// Checks the count only; the order must be kept by hand, as LanguageRows uses one index for both
// arrays.
static_assert(std::size(kLanguageNames) == std::size(KnownLanguages));

}  // namespace

std::vector<CommandRow> Preferences::SpeedRows() {
  std::vector<CommandRow> rows;
  for (std::size_t i = 0; i < std::size(kSpeeds); ++i) {
    const RunSpeed speed = kSpeeds[i].speed;
    CommandRow row = Row(m_presentation.language, cmd::FirstSpeed + static_cast<int>(i), kSpeeds[i].text, {},
                         [this, speed] { ChooseSpeed(speed); });
    row.checked = [this, speed] { return m_dlg.Scheduler().Speed() == speed; };
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<CommandRow> Preferences::PlotSizeRows() {
  std::vector<CommandRow> rows;
  for (std::size_t i = 0; i < ui::PlotSizePercents.size(); ++i) {
    const int percent = ui::PlotSizePercents[i];
    CommandRow row = ListRow(cmd::FirstPlotSize + static_cast<int>(i), std::to_string(percent) + "%",
                             [this, percent] { ChoosePlotSize(percent); });
    row.checked = [this, percent] { return percent == m_presentation.plotSize.Percent(); };
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<CommandRow> Preferences::LanguageRows() {
  std::vector<CommandRow> rows;
  for (std::size_t i = 0; i < std::size(KnownLanguages); ++i) {
    // The lambdas copy this view, not its characters, so the text in KnownLanguages must outlive
    // the rows.
    const std::string_view code = KnownLanguages[i];
    CommandRow row = ListRow(cmd::FirstLanguage + static_cast<int>(i), std::string(kLanguageNames[i]),
                             [this, code] { ChooseLanguage(code); });
    row.checked = [this, code] { return CheckedLanguage() == code; };
    rows.push_back(std::move(row));
  }
  return rows;
}

void Preferences::RestoreSpeed() {
  // With nothing stored the scheduler keeps the speed it has. A stored speed takes the same path
  // as a click, so it is also written back.
  if (const std::optional<RunSpeed> speed = m_settings.Speed()) ChooseSpeed(*speed);
}

void Preferences::RestorePlotSize() {
  if (const std::optional<int> percent = m_settings.PlotSize()) ChoosePlotSize(*percent);
}

void Preferences::ChooseSpeed(RunSpeed speed) {
  m_dlg.Scheduler().SetSpeed(speed);
  m_settings.SetSpeed(speed);
  m_face.CommandsChanged();
}

void Preferences::ChoosePlotSize(int percent) {
  m_presentation.plotSize.Set(percent);
  // Read back after Set, so the settings keep the size the presentation really holds, not the raw
  // argument.
  m_settings.SetPlotSize(m_presentation.plotSize.Percent());
  m_face.CommandsChanged();
  m_face.RepaintPlots();
}

void Preferences::ChooseLanguage(std::string_view code) {
  m_settings.SetLanguage(code);
  m_face.CommandsChanged();
  // The presentation keeps its language, so the message comes in the one still in use; choosing
  // that one again shows none.
  if (code != m_presentation.language.Code())
    Tell(m_dlg, m_presentation.language.Translate(OSTREL_TR("Język zmieni się po ponownym uruchomieniu programu.")),
         ui::MessageIcon::Information);
}

std::string Preferences::CheckedLanguage() const {
  const std::string chosen = m_settings.Language();
  return chosen.empty() ? std::string(m_presentation.language.Code()) : chosen;
}

}  // namespace ostrel
