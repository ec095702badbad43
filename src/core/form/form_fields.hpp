#pragma once
// The one table of the main form's fields: for each edit its control, its name
// (the driver's option and the name a message gives), its initial text, its
// tooltip and where Start puts its value in the problem. The form, the Qt window,
// the driver's options and parameter files all read it.

#include <span>
#include <string_view>

#include "regulator/problem.hpp"

namespace ostrel::form {

struct FormField {
  int id;
  std::string_view name;
  std::string_view initialText;
  std::string_view tooltip;
  // Where Start puts the value; null for the fields Start does not read as a
  // number of the problem (the Y0 readout, the amplitude).
  double RegulatorProblem::*member;
  // False for a field the program computes (the Y0 readout): nobody types it.
  bool typed = true;
};

// Every field, in the order the form fills them when it opens.
std::span<const FormField> FormFields();
const FormField* FindField(int id);
const FormField* FindFieldByName(std::string_view name);

// The tooltip of any control of the form; empty for controls without one.
std::string_view ToolTip(int id);

}  // namespace ostrel::form
