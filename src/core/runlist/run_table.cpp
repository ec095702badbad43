/*
 * Turns the run list into texts, for the table's rows and for a CSV file. RunRows walks the
 * records in list order and remembers the one before, which DescribeChanges needs to tell what
 * differs; its short figures go into the cells and the exact ones into the tool tips. RunsCsv
 * reads the same records but writes stored names and exact figures, untranslated. Nothing here
 * changes the list, and both keep pointers into its records only while they run.
 */
#include "runlist/run_table.hpp"

#include <array>
#include <initializer_list>
#include <cmath>

#include "form/choices.hpp"
#include "form/dialog_template.hpp"
#include "form/form_fields.hpp"
#include "form/ids.hpp"
#include "text/number.hpp"
#include "text/translate.hpp"

namespace ostrel {
namespace {

// One header per RunColumn, in the enumerators' order, since the column's value is the index.
// OSTREL_TR marks the texts that have a translation; the lookup is left to the caller.
constexpr std::array<std::string_view, static_cast<int>(RunColumn::Count)> kHeaders = {
    OSTREL_TR("Przebieg"),
    OSTREL_TR("Zmiany"),
    "J(u)",
    "J*",
    "J(u) − J*",
    "max |u|",
    OSTREL_TR("t przy max |u|"),
    OSTREL_TR("Czas ustalania (2%)"),
    OSTREL_TR("Przeregulowanie [%]"),
    OSTREL_TR("Koniec"),
    OSTREL_TR("Zakłócenia"),
};

// The text of a figure; empty for none.
std::string Figure(double value) { return std::isnan(value) ? std::string() : FormatG(value); }
// The shortest text that reads back as the same double, where Figure gives the rounded one for
// display.
std::string Exact(double value) { return std::isnan(value) ? std::string() : FormatShortest(value); }

int ButtonId(DisturbanceButton button) {
  switch (button) {
    case DisturbanceButton::DiracU: return ids::DiracU;
    case DisturbanceButton::StepU: return ids::StepU;
    case DisturbanceButton::RandomU: return ids::RandomU;
    case DisturbanceButton::DiracX: return ids::DiracX;
    case DisturbanceButton::StepX: return ids::StepX;
    case DisturbanceButton::RandomX: return ids::RandomX;
  }
  return 0;
}

std::string Caption(DisturbanceButton button, const Language& language) {
  // The caption comes from the dialog's own template, so the list names a disturbance as its
  // button does.
  const form::ControlTemplate* control = form::FindControl(ButtonId(button));
  return control ? language.Translate(control->text) : std::string();
}

std::string EndText(const RunRecord& run, const Language& language) {
  switch (run.end) {
    case RunEnd::Going: return language.Translate(OSTREL_TR("trwa"));
    case RunEnd::Ended: return language.Translate(OSTREL_TR("do końca"));
    case RunEnd::Stopped:
      // stoppedAt is still None for a run that Begin closed because it was going when the next one
      // started, so no time can be given.
      if (std::isnan(run.stoppedAt)) return language.Translate(OSTREL_TR("zatrzymany"));
      return language.Translate(OSTREL_TR("zatrzymany przy t=%1"), {FormatG(run.stoppedAt)});
  }
  return {};
}

// Appends the parts in order (a chain of + trips a false alarm of GCC 12).
void Append(std::string& to, std::initializer_list<std::string_view> parts) {
  for (std::string_view part : parts) to += part;
}

// A CSV cell of text: always quoted, a quote inside doubled.
std::string Quoted(std::string_view text) {
  std::string cell = "\"";
  for (const char c : text) {
    if (c == '"') cell += '"';
    cell += c;
  }
  cell += '"';
  return cell;
}

}  // namespace

std::string_view RunColumnHeader(RunColumn column) {
  // A negative value would turn into a huge index, so the one comparison covers both ends; Count
  // itself gives an empty header.
  const auto index = static_cast<std::size_t>(column);
  return index < kHeaders.size() ? kHeaders[index] : std::string_view();
}

std::string DescribeChanges(const RunRecord* before, const RunRecord& run, const Language& language) {
  if (!before) return "—";
  const io::ParameterSet& was = before->parameters;
  const io::ParameterSet& now = run.parameters;
  std::string text;
  const auto add = [&text](std::string_view change) {
    if (!text.empty()) text += ", ";
    text += change;
  };
  // Values are compared as texts, so "1" and "1.0" count as a change. A field absent from a set
  // reads as empty and therefore equals one stored empty.
  for (const form::FormField& field : form::FormFields()) {
    if (!io::IsStoredField(field)) continue;
    const auto a = was.fields.find(field.name), b = now.fields.find(field.name);
    const std::string_view old = a == was.fields.end() ? std::string_view() : std::string_view(a->second);
    const std::string_view value = b == now.fields.end() ? std::string_view() : std::string_view(b->second);
    if (old != value) {
      std::string change;
      Append(change, {field.name, "=", value});
      add(change);
    }
  }
  if (was.amplitude != now.amplitude) {
    std::string change;
    Append(change, {"amplitude=", now.amplitude});
    add(change);
  }
  if (was.mode != now.mode) add(language.Translate(form::ModeText(now.mode)));
  if (was.reference != now.reference) add(form::ReferenceText(static_cast<int>(now.reference)));
  return text.empty() ? language.Translate(OSTREL_TR("bez zmian")) : text;
}

std::string DescribeDisturbances(const RunRecord& run, const Language& language) {
  std::string text;
  for (const AppliedDisturbance& given : run.disturbances) {
    const Disturbance& d = given.disturbance;
    if (!text.empty()) text += "; ";
    // The Dirac buttons give a single push and have no off state, so their amplitude is written
    // whatever d.on says. For the others off is tested first; a random box switched on gets the
    // word for on before its amplitude, a step the amplitude alone.
    const bool pushed = d.button == DisturbanceButton::DiracU || d.button == DisturbanceButton::DiracX;
    const bool random = d.button == DisturbanceButton::RandomU || d.button == DisturbanceButton::RandomX;
    Append(text, {"t=", FormatG(given.t), ": ", Caption(d.button, language), " "});
    if (!d.on && !pushed) Append(text, {language.Translate(OSTREL_TR("wył."))});
    else if (random) Append(text, {language.Translate(OSTREL_TR("wł.")), " ", FormatG(d.amplitude)});
    else Append(text, {FormatG(d.amplitude)});
  }
  return text;
}

std::vector<RunRow> RunRows(const RunList& runs, const Language& language) {
  std::vector<RunRow> rows;
  const RunRecord* before = nullptr;
  const RunRecord* chosen = runs.Chosen();
  for (const RunRecord& run : runs.Records()) {
    RunRow row;
    row.number = run.number;
    row.color = run.color;
    row.shown = run.shown;
    // Chosen points into the same vector that is walked here, so the addresses can be compared;
    // with no run chosen it is null and matches no record.
    row.chosen = &run == chosen;
    row.going = run.end == RunEnd::Going;
    // The cells must stand in RunColumn's order, because headers and tool tips are found by the
    // column's value.
    row.cells = {std::to_string(run.number),
                 DescribeChanges(before, run, language),
                 Figure(run.J),
                 Figure(run.JStar()),
                 Figure(run.JDifference()),
                 Figure(run.measures.peakU),
                 Figure(run.measures.tPeakU),
                 Figure(run.measures.settlingTime),
                 Figure(run.measures.overshoot),
                 EndText(run, language),
                 DescribeDisturbances(run, language)};
    // Sized like the cells first, so that each column's value is a valid index below.
    row.toolTips.assign(row.cells.size(), std::string());
    row.toolTips[static_cast<int>(RunColumn::J)] = Exact(run.J);
    row.toolTips[static_cast<int>(RunColumn::JStar)] = Exact(run.JStar());
    // The same test by which JDifference gives None, so the note explains an empty cell.
    if (run.problem.Tr != run.problem.Tk)
      row.toolTips[static_cast<int>(RunColumn::JDifference)] =
          language.Translate(OSTREL_TR("J* obejmuje [0, Tk], J(u) obejmuje [0, Tr]"));
    // back() is the disturbances' cell only while that column is the last one.
    row.toolTips[static_cast<int>(RunColumn::Disturbances)] = row.cells.back();
    row.j = Exact(run.J);
    row.jStar = Exact(run.JStar());
    rows.push_back(std::move(row));
    before = &run;
  }
  return rows;
}

std::string RunsCsv(const RunList& runs) {
  // Collected once, so the header and every row have the same fields in the same order.
  std::vector<const form::FormField*> fields;
  for (const form::FormField& field : form::FormFields())
    if (io::IsStoredField(field)) fields.push_back(&field);

  std::string csv = Quoted("number");
  for (const form::FormField* field : fields) Append(csv, {",", Quoted(field->name)});
  for (std::string_view name : {"amplitude", "mode", "reference", "J", "Jstar", "peakU", "tPeakU",
                                "settlingTime", "overshoot"})
    Append(csv, {",", Quoted(name)});
  csv += "\r\n";
  for (const RunRecord& run : runs.Records()) {
    const io::ParameterSet& p = run.parameters;
    // The number opens the row without a comma and each later cell brings its own in front, so no
    // row ends in one.
    csv += std::to_string(run.number);
    for (const form::FormField* field : fields) {
      const auto it = p.fields.find(field->name);
      // A field the run lacks still gets a quoted empty cell; leaving it out would shift the rest
      // of the row.
      Append(csv, {",", Quoted(it == p.fields.end() ? std::string_view() : std::string_view(it->second))});
    }
    Append(csv, {",", Quoted(p.amplitude), ",", Quoted(io::ModeName(p.mode)), ",",
                 Quoted(io::ReferenceName(p.reference))});
    // These follow the order of the header's last six names. An infinite figure is left empty as
    // well as a NaN, unlike in the table's cells.
    for (const double value : {run.J, run.JStar(), run.measures.peakU, run.measures.tPeakU,
                               run.measures.settlingTime, run.measures.overshoot})
      Append(csv, {",", std::isfinite(value) ? FormatShortest(value) : std::string()});
    csv += "\r\n";
  }
  return csv;
}

}  // namespace ostrel
