// The main window's form: start-up, event routing, the small automatic
// behaviours of the form and the mode's layout.

#include "mainwindow/ostrel_dlg.hpp"

#include "form/choices.hpp"
#include "form/form_fields.hpp"
#include "form/ids.hpp"
#include "mainwindow/problem_reader.hpp"
#include "text/number.hpp"
#include "text/translate.hpp"

namespace ostrel {
namespace {

constexpr int kStateOnlyWeights[] = {ids::Q12, ids::Q21, ids::Q22, ids::F12, ids::F21, ids::F22};

}  // namespace

COstrelDlg::COstrelDlg(ui::Backend& backend, const ui::Presentation& presentation)
    : m_backend(backend), m_presentation(presentation), m_reference(MakeReferenceFunction(1)) {
  m_form.SetSink(this);
  m_reference->SetParameters(5, 2, 0);
  m_plots.SetReference(m_reference.get());
  m_plots.SetFedHandler([this] { m_status.Update(); });
  m_plots.SetClearedHandler([this](int plot) { Runs().PlotCleared(plot, m_plots.CurrentSlots()[plot]); });
  m_plots.SetCursorHandler([this](double) {
    const std::string values = m_status.CursorValues();
    if (!values.empty()) m_status.SetCursorReadout(values);
  });
}

COstrelDlg::~COstrelDlg() = default;

void COstrelDlg::OnInitDialog() {
  using namespace ids;
  // Over time, the status line shows a run's values at the cursor, which the
  // cursor's move brings, rather than the pointer's place.
  m_plots.Bind(m_backend, [this](std::string_view text, bool overTime) {
    if (overTime && !text.empty() && m_status.ReadsARun()) return;
    m_status.SetCursorReadout(text);
  });

  // Setting the texts fires the form's change handlers, which agree with them:
  // Y0 becomes -2 and Q12, Q21 both hold 1. A text the template holds already
  // changes nothing; Y0 and the marks are worked out once more below.
  for (const form::FormField& field : form::FormFields())
    m_form.SetText(field.id, field.initialText);

  for (int id : {C11, C12, FunctionList, ParamA, ParamB, ParamC}) m_form.SetEnabled(id, false);

  for (std::string_view text : form::ReferenceTexts()) m_form.AddItem(FunctionList, text);
  m_form.Select(FunctionList, 1);

  // The mode is chosen as the first item comes, before the others are added.
  const std::span<const std::string_view> modes = form::ModeTexts();
  for (std::size_t i = 0; i < modes.size(); ++i) {
    m_form.AddItem(ModeList, m_presentation.language.Translate(modes[i]));
    if (i == 0) m_form.Select(ModeList, 0);
  }

  m_form.SetSpinRange(AmplitudeSpin, -1000, 1000);
  m_form.SetSpinPosition(AmplitudeSpin, 10);
  FieldsFollowTexts();

  OnStop();
  m_form.RequestFocus(A11);
}

void COstrelDlg::OnDestroy() {
  m_scheduler.Destroy();
  m_reference.reset();
  // The plots still hold the freed object's address at this point, so it is cleared before they
  // can use it again.
  m_plots.SetReference(nullptr);
}

void COstrelDlg::OnClicked(int id) {
  switch (id) {
    case ids::Start: OnStart(); break;
    case ids::Pause: OnPause(); break;
    case ids::Stop: OnStop(); break;
    case ids::ClearAll:
      m_plots.ClearAll();
      Runs().Clear();
      break;
    default: m_disturbances.OnClicked(id); break;
  }
}

void COstrelDlg::OnEditChanged(int id) {
  if (const form::FormField* field = form::FindField(id); field && field->typed) {
    MarkIfMisread(m_form, id, m_presentation.language);
    if (m_formEdited) m_formEdited();
  }
  switch (id) {
    case ids::Q12: OnQ12Change(); break;
    case ids::Q21: OnQ21Change(); break;
    case ids::X01:
    case ids::X02: OnX0Change(); break;
    case ids::Amplitude: m_disturbances.AmplitudeEdited(); break;
    default: break;
  }
}

void COstrelDlg::FieldsFollowTexts() {
  for (const form::FormField& field : form::FormFields())
    if (field.typed) MarkIfMisread(m_form, field.id, m_presentation.language);
  OnX0Change();
}

void COstrelDlg::OnSelectionChanged(int id) {
  if (id == ids::ModeList) OnModeChange();
  else if (id == ids::FunctionList) OnFunctionChange();
  else return;
  if (m_formEdited) m_formEdited();
}

void COstrelDlg::OnSpinStep(int id, int newPosition) {
  if (id == ids::AmplitudeSpin) OnAmplitudeSpin(newPosition);
}

void COstrelDlg::OnTimer(int timerId) { m_scheduler.OnTimer(timerId); }

void COstrelDlg::OnSize(SizeKind kind, int cx, int cy) { m_layout.OnSize(kind, cx, cy, m_mode); }

void COstrelDlg::OnSysCommand(int commandId) {
  // Windows uses the low four bits of a system command itself, so they are masked off before the
  // comparison: 0x0013 would compare as 0x0010.
  if ((commandId & ~0xF) == ids::AboutCommand) m_backend.ShowAboutBox();
}

void COstrelDlg::OnEscape(std::function<void()> close) {
  // A stray Escape must not lose the runs in the plots, which are kept nowhere
  // else; the close box and the window menu close without asking.
  if (!m_plots.HoldCurves()) {
    close();
    return;
  }
  m_backend.Ask({m_presentation.language.Translate(OSTREL_TR("Zakończyć program? Wykresy nie zostały zapisane.")),
                 std::string(AppName), ui::MessageIcon::Question, ui::MessageButtons::YesNoDefaultNo},
                [close = std::move(close)](ui::MessageResult answer) {
                  if (answer == ui::MessageResult::Yes) close();
                });
}

// There is nothing to decide, so the handler is empty, and code after a call to Warn must not
// count on the message having been dismissed.
void COstrelDlg::Warn(std::string_view message) {
  m_backend.Ask({std::string(message), std::string(AppName), ui::MessageIcon::Warning,
                 ui::MessageButtons::Ok},
                {});
}

// --- the form's automatic behaviours ---

void COstrelDlg::OnQ12Change() {
  // The copy is textual, and skipped when the other edit already agrees, so the
  // two change events do not echo back and forth.
  const std::string text = m_form.Text(ids::Q12);
  if (m_form.Text(ids::Q21) != text) m_form.SetText(ids::Q21, text);
}

void COstrelDlg::OnQ21Change() {
  const std::string text = m_form.Text(ids::Q21);
  if (m_form.Text(ids::Q12) != text) m_form.SetText(ids::Q12, text);
}

void COstrelDlg::OnX0Change() {
  const auto field = [this](int id) { return ReadNumber(m_form.Text(id)); };
  const double y0 = field(ids::X01) * field(ids::C11) + field(ids::X02) * field(ids::C12);
  const std::string text = FormatG(y0);
  if (m_form.Text(ids::Y01) != text) m_form.SetText(ids::Y01, text);
}

void COstrelDlg::OnFunctionChange() {
  const int index = m_form.Selection(ids::FunctionList);
  m_reference = MakeReferenceFunction(index);
  m_plots.SetReference(m_reference.get());
  // The linear shape has no c.
  m_form.SetEnabled(ids::ParamC, index != 0);
  if (m_reference)
    m_reference->SetParameters(ReadNumber(m_form.Text(ids::ParamA)),
                               ReadNumber(m_form.Text(ids::ParamB)),
                               ReadNumber(m_form.Text(ids::ParamC)));
}

void COstrelDlg::OnModeChange() {
  using namespace ids;
  m_mode = static_cast<RegulatorMode>(m_form.Selection(ModeList));
  const bool stateMode = m_mode == RegulatorMode::StateStabilization;
  const ui::PlotHost* phaseHost = m_plots.Plot(PlotPhaseOrOutput).Host();
  m_layout.ArrangeForMode(m_mode, phaseHost ? phaseHost->ClientRect().Width() : 0);
  m_plots.ShowMode(m_mode);
  for (int id : kStateOnlyWeights) m_form.SetEnabled(id, stateMode);

  m_form.SetEnabled(C11, !stateMode);
  m_form.SetEnabled(C12, !stateMode);
  const bool tracking = m_mode == RegulatorMode::Tracking;
  for (int id : {FunctionList, ParamA, ParamB}) m_form.SetEnabled(id, tracking);
  m_form.SetEnabled(ParamC, tracking && m_form.Selection(FunctionList) != 0);
  m_backend.InvalidateWindow(true);
}

void COstrelDlg::OnAmplitudeSpin(int newPosition) {
  m_form.SetText(ids::Amplitude, FormatFixed(newPosition / 10.0, 1));
}

}  // namespace ostrel
