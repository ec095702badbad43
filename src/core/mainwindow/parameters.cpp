// The form as a parameter set: what a parameter file keeps of it, and the form
// filled from one.

#include "form/form_fields.hpp"
#include "form/ids.hpp"
#include "mainwindow/ostrel_dlg.hpp"

namespace ostrel {

io::ParameterSet COstrelDlg::CurrentParameters() const {
  io::ParameterSet set;
  for (const form::FormField& field : form::FormFields()) {
    if (io::IsStoredField(field)) set.fields.emplace(field.name, m_form.Text(field.id));
  }
  set.amplitude = m_form.Text(ids::Amplitude);
  set.mode = m_mode;
  const int function = m_form.Selection(ids::FunctionList);
  set.reference = function >= 0 && function <= 2 ? static_cast<io::ReferenceShape>(function)
                                                 : io::ReferenceShape::Sine;
  return set;
}

void COstrelDlg::ApplyParameters(const io::ParameterSet& parameters) {
  // The fields in the order the form fills them as it opens, so that C comes
  // before X0 for the Y0 readout; Q21 follows Q12 by the mirror.
  for (const form::FormField& field : form::FormFields()) {
    if (!io::IsStoredField(field)) continue;
    const auto it = parameters.fields.find(field.name);
    m_form.SetText(field.id, it != parameters.fields.end() ? std::string_view(it->second)
                                                              : field.initialText);
  }
  m_form.SetText(ids::Amplitude, parameters.amplitude);
  // The function reads a, b and c as they now stand; the mode, chosen last, sets
  // which of the function's controls are enabled.
  m_form.Select(ids::FunctionList, static_cast<int>(parameters.reference));
  OnFunctionChange();
  m_form.Select(ids::ModeList, static_cast<int>(parameters.mode));
  OnModeChange();
  FieldsFollowTexts();
}

}  // namespace ostrel
