#pragma once
// FormLayout: where the plots and the status line stand as the window's size
// changes, and the grid of four plots (the state mode) or the two wide plots (the
// other modes).

#include "form/form_model.hpp"
#include "regulator/problem.hpp"
#include "ui/backend.hpp"

namespace ostrel {

enum class SizeKind { Restored = 0, Minimized = 1, Maximized = 2, Other = 3 };

class FormLayout {
 public:
  FormLayout(ui::Backend& backend, form::FormModel& form) : m_backend(backend), m_form(form) {}

  // The window's client area is now cx by cy. The first notice comes as the window
  // is created and is only remembered.
  void OnSize(SizeKind kind, int cx, int cy, RegulatorMode mode);
  // Four plots in the state mode, two wide ones otherwise; plotWidth is the width
  // of a plot's client area as it stands.
  void ArrangeForMode(RegulatorMode mode, int plotWidth);

 private:
  void MoveEdge(int id, int dLeft, int dTop, int dRight, int dBottom);

  ui::Backend& m_backend;
  form::FormModel& m_form;
  bool m_firstSize = true;
  int m_prevWidth = 0;
  int m_prevHeight = 0;
};

}  // namespace ostrel
