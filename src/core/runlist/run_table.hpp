#pragma once
// What the run list's window shows of the runs, as texts in the language given,
// one row per run, and the list saved as CSV.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runlist/run_list.hpp"
#include "text/translate.hpp"
#include "ui/canvas.hpp"

namespace ostrel {

// The table's columns, in order.
enum class RunColumn : int {
  Number = 0,    // the run's number, beside its colour and its check box
  Changes,       // what differs from the run before
  J,             // J(u)
  JStar,         // J*
  JDifference,   // J(u) − J*
  PeakU,         // max |u|
  TimeOfPeakU,   // its t
  SettlingTime,  // the 2% band
  Overshoot,     // in percent
  End,           // how the run ended
  Disturbances,  // what was given while it went
  Count
};

struct RunRow {
  int number = 0;
  ui::Color color;
  bool shown = true;
  bool chosen = false;
  bool going = false;  // a run going can be neither removed nor brought back
  // The cells' texts in the columns' order; empty where a figure is none.
  std::vector<std::string> cells;
  // More about a cell: the exact J(u) and J*, the note of a J(u) − J* left out.
  std::vector<std::string> toolTips;
  // The exact figures as the driver writes them, for a page's data attributes:
  // empty where none.
  std::string j, jStar;
};

// A column's header, before translation.
std::string_view RunColumnHeader(RunColumn column);

// What differs between a run and the one before it, as "R=0.05, Tk=2": the fields
// whose texts differ (as a parameter file names them), then the mode and the
// reference where they changed; "—" for the first run, "bez zmian" where the
// setup is the same. The disturbances are not part of the setup.
std::string DescribeChanges(const RunRecord* before, const RunRecord& run, const Language& language);

// The disturbances given to a run, as "t=1.5: Dirac U 1; t=2: Skok U wył.".
std::string DescribeDisturbances(const RunRecord& run, const Language& language);

// The rows of the list, their texts in the language given.
std::vector<RunRow> RunRows(const RunList& runs, const Language& language);

// The list as CSV: a header row, then one row per run with its number, every field
// a parameter file keeps, the amplitude, the mode, the reference, J(u), J* and the
// measures. Commas, CR LF, texts quoted, numbers as the driver writes them, an
// empty cell for a figure that is none.
std::string RunsCsv(const RunList& runs);

}  // namespace ostrel
