// The main window's form: start-up, event routing, the small automatic
// behaviours of the form and the status line.

#include "mainwindow/ostrel_dlg.hpp"

#include <ctime>

#include "form/form_fields.hpp"
#include "text/number.hpp"
#include "text/translate.hpp"

namespace ostrel {

COstrelDlg::COstrelDlg(ui::Backend& backend)
    : m_backend(backend),
      m_reference(MakeReferenceFunction(1)),
      m_engine(static_cast<std::uint32_t>(std::time(nullptr))) {
  m_reference->a = 5;
  m_reference->b = 2;
  m_reference->c = 0;
}

COstrelDlg::~COstrelDlg() = default;

void COstrelDlg::OnInitDialog() {
  using namespace ids;
  for (int id : PlotIds) {
    Wykres& plot = Plot(id);
    m_backend.BindPlot(id, plot);
    plot.SetReadoutHandler([this](std::string_view text) { SetCursorReadout(text); });
  }

  m_plotU.m_title = "u(t)";
  m_plotPhase.m_title = "x2(x1)";
  m_plotX1.m_title = "x1(t)";
  m_plotX2.m_title = "x2(t)";

  // Setting the texts fires the form's change handlers, which agree with them:
  // Y0 becomes -2 and Q12, Q21 both hold 1.
  for (const form::FormField& field : form::FormFields())
    m_backend.SetText(field.id, field.initialText);

  for (int id : {C11, C12, FunctionList, ParamA, ParamB, ParamC}) m_backend.EnableControl(id, false);

  m_backend.AddComboItem(FunctionList, "z(t)=a t+b");
  m_backend.AddComboItem(FunctionList, "z(t)=a sin(bt)+c");
  m_backend.AddComboItem(FunctionList, "z(t)=a(1-exp(-bt))+c");
  m_backend.SelectComboItem(FunctionList, 1);

  m_backend.AddComboItem(ModeList, Translate(OSTREL_TR("Stabilizacja stanu")));
  m_backend.SelectComboItem(ModeList, 0);
  m_backend.AddComboItem(ModeList, Translate(OSTREL_TR("Stabilizacja wyjścia")));
  m_backend.AddComboItem(ModeList, Translate(OSTREL_TR("Nadążanie")));

  m_backend.SetSpinRange(AmplitudeSpin, -1000, 1000);
  m_backend.SetSpinPosition(AmplitudeSpin, 10);

  OnStop();
  m_backend.SetFocus(A11);
}

void COstrelDlg::OnClicked(int id) {
  switch (id) {
    case ids::Start: OnStart(); break;
    case ids::Pause: OnPause(); break;
    case ids::Stop: OnStop(); break;
    case ids::DiracU: OnDiracU(); break;
    case ids::StepU: OnStepU(); break;
    case ids::RandomU: OnRandomU(); break;
    case ids::DiracX: OnDiracX(); break;
    case ids::StepX: OnStepX(); break;
    case ids::ClearAll: OnClearAll(); break;
    default: break;  // "Los. X" is only read by the run
  }
}

void COstrelDlg::OnEditChanged(int id) {
  switch (id) {
    case ids::Q12: OnQ12Change(); break;
    case ids::Q21: OnQ21Change(); break;
    case ids::X01:
    case ids::X02: OnX0Change(); break;
    case ids::Amplitude: m_amplitudeTold = false; break;
    default: break;
  }
}

void COstrelDlg::OnSelectionChanged(int id) {
  if (id == ids::ModeList) OnModeChange();
  else if (id == ids::FunctionList) OnFunctionChange();
}

void COstrelDlg::OnSpinStep(int id, int newPosition) {
  if (id == ids::AmplitudeSpin) OnAmplitudeSpin(newPosition);
}

Wykres& COstrelDlg::Plot(int id) {
  switch (id) {
    case ids::PlotU: return m_plotU;
    case ids::PlotX1: return m_plotX1;
    case ids::PlotX2: return m_plotX2;
    default: return m_plotPhase;
  }
}

double COstrelDlg::ReadField(int id) const { return ReadNumber(m_backend.GetText(id)); }

void COstrelDlg::Warn(std::string_view message) {
  m_backend.ShowMessage(message, AppName, ui::MessageIcon::Warning,
                        ui::MessageButtons::Ok);
}

// --- the form's automatic behaviours ---

void COstrelDlg::OnQ12Change() {
  // The copy is textual, and skipped when the other edit already agrees, so the
  // two change events do not echo back and forth.
  const std::string text = m_backend.GetText(ids::Q12);
  if (m_backend.GetText(ids::Q21) != text) m_backend.SetText(ids::Q21, text);
}

void COstrelDlg::OnQ21Change() {
  const std::string text = m_backend.GetText(ids::Q21);
  if (m_backend.GetText(ids::Q12) != text) m_backend.SetText(ids::Q12, text);
}

void COstrelDlg::OnX0Change() {
  const double y0 = ReadField(ids::X01) * ReadField(ids::C11) + ReadField(ids::X02) * ReadField(ids::C12);
  const std::string text = FormatG(y0);
  if (m_backend.GetText(ids::Y01) != text) m_backend.SetText(ids::Y01, text);
}

void COstrelDlg::OnClearAll() {
  for (int id : PlotIds) Plot(id).Clear();
}

void COstrelDlg::OnFunctionChange() {
  const int index = m_backend.ComboSelection(ids::FunctionList);
  m_reference = MakeReferenceFunction(index);
  // The linear shape has no c.
  m_backend.EnableControl(ids::ParamC, index != 0);
  if (m_reference) {
    m_reference->a = ReadField(ids::ParamA);
    m_reference->b = ReadField(ids::ParamB);
    m_reference->c = ReadField(ids::ParamC);
  }
}

void COstrelDlg::OnSysCommand(int commandId) {
  if ((commandId & ~0xF) == ids::AboutCommand) m_backend.ShowAboutBox();
}

// --- status line ---

void COstrelDlg::UpdateStatusLine() {
  m_backend.SetText(ids::StatusLine, m_cursorReadout + "\t\tt=" + FormatFixed(State().t, 4) +
                                         "\t\tJ(u)=" + FormatG(State().performanceIndex));
}

void COstrelDlg::SetCursorReadout(std::string_view text) {
  m_cursorReadout = text;
  UpdateStatusLine();
}

}  // namespace ostrel
