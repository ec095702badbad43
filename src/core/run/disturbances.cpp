// Disturbances injected by hand: impulses, steps and random terms on the control
// or on the state, all with the one amplitude of the form.

#include "mainwindow/ostrel_dlg.hpp"
#include "platform/ids.hpp"
#include "text/number.hpp"

namespace ostrel {

double COstrelDlg::ReadAmplitude() const { return ReadField(ids::Amplitude); }

void COstrelDlg::OnAmplitudeSpin(int newPosition) {
  m_backend.SetText(ids::Amplitude, FormatFixed(newPosition / 10.0, 1));
}

void COstrelDlg::OnDiracU() {
  // An area of a, held for one grid interval.
  m_state.uDisturbance = ReadAmplitude() / m_problem.h;
  m_state.uImpulse = true;
}

void COstrelDlg::OnStepU() {
  m_state.uDisturbance = m_backend.IsChecked(ids::StepU) ? ReadAmplitude() : 0.0;
  m_state.uImpulse = false;
}

void COstrelDlg::OnRandomU() {
  // Once checked, each tick draws a new term.
  if (m_backend.IsChecked(ids::RandomU)) return;
  m_state.uDisturbance = 0;
  m_state.uImpulse = false;
}

void COstrelDlg::OnDiracX() {
  // Offsets given before the next interval ends add up, and all are taken back then.
  const double d = ReadAmplitude() / m_problem.h;
  m_state.xImpulse += d;
  m_state.x1 += d;
  m_state.x2 += d;
}

void COstrelDlg::OnStepX() {
  const double a = ReadAmplitude();
  if (m_backend.IsChecked(ids::StepX)) {
    m_state.x1 += a;
    m_state.x2 += a;
  } else {
    m_state.x1 -= a;
    m_state.x2 -= a;
  }
}

}  // namespace ostrel
