// The plot as the rest of the program meets it: the feeding of its curves, their
// clearing, the cursor, and the drawings of the window and of its pictures.

#include "plot/wykres.hpp"

#include <cmath>
#include <utility>

#include "text/translate.hpp"

namespace ostrel {

Wykres::Wykres(const ui::Presentation& presentation) : m_presentation(presentation) {
  // The handler captures this, so it stays valid only while the plot keeps its address; the
  // deleted copying upholds that.
  m_curves.SetChangedHandler([this] { Invalidate(); });
}

void Wykres::Attach(ui::PlotHost* host) {
  m_host = host;
  // The null host is stored first, so detaching ends here and later repaints and scroll requests
  // do nothing.
  if (!m_host) return;
  m_host->SetScrollRange(ui::ScrollBar::Horizontal, 0, 100);
  m_host->SetScrollRange(ui::ScrollBar::Vertical, 0, 100);
  m_host->ShowScrollBars(false);
  const ui::Rect client = m_host->ClientRect();
  OnSize(client.Width(), client.Height());
}

void Wykres::Invalidate() {
  if (m_host) m_host->Invalidate();
}

void Wykres::AddPoint(double x, double y, bool redraw) {
  // A point for which the curves return false causes no repaint, even with redraw set.
  if (m_curves.AddPoint(x, y) && redraw) Invalidate();
}

void Wykres::AddReferencePoint(double x, double y, bool redraw) {
  m_curves.AddReferencePoint(x, y);
  if (redraw) Invalidate();
}

std::int32_t Wykres::NewCurve() {
  NewCurve([] {});
  // Where the host answers its question later, this is still the slot from before the answer.
  return m_curves.CurrentCurve();
}

void Wykres::NewCurve(std::function<void()> then) {
  if (m_curves.NextSlot()) {
    then();
    return;
  }
  // With nobody to ask, a refused slot clears the curves at once.
  if (!m_host) {
    Clear();
    then();
    return;
  }
  const Language& language = m_presentation.language;
  // The callback holds this and owns then, so the plot must outlive a pending question. Any answer
  // runs then; only Yes clears first.
  m_host->Ask(ui::MessageOwner::Plot,
              {language.Translate(OSTREL_TR("Za dużo wykresów (Max=16)!\nWyczyścić ?")),
               language.Translate(OSTREL_TR("Wykres")), ui::MessageIcon::Question, ui::MessageButtons::YesNo},
              [this, then = std::move(then)](ui::MessageResult answer) {
                if (answer == ui::MessageResult::Yes) Clear();
                then();
              });
}

void Wykres::Clear() {
  m_curves.Clear();
  Invalidate();
  if (m_cleared) m_cleared();
}

void Wykres::Restart() {
  m_curves.Restart();
  m_cursorTime.reset();
  Invalidate();
  if (m_cleared) m_cleared();
}

void Wykres::SetCursorTime(std::optional<double> t) {
  // NaN differs from itself, so storing it would defeat the equality test below and repaint on
  // every call.
  if (t && !std::isfinite(*t)) t.reset();
  if (t == m_cursorTime) return;
  m_cursorTime = t;
  Invalidate();
}

void Wykres::OnSize(int cx, int cy) {
  if (!m_host) return;
  m_view.PlaceScrollBars(*m_host, cx, cy);
  Invalidate();
}

void Wykres::OnScroll(ui::ScrollBar bar, ui::ScrollRequest request, int thumbPosition) {
  if (!m_host || request == ui::ScrollRequest::EndScroll) return;
  m_view.Scroll(*m_host, bar, request, thumbPosition);
  Invalidate();
}

void Wykres::UpdateScrollBars() {
  if (!m_host) return;
  m_view.UpdateScrollBars(*m_host, m_curves);
  Invalidate();
}

ui::Rect Wykres::DrawingRect(const ui::Rect& client) const { return m_view.DrawingRect(client); }

void Wykres::Paint(ui::Canvas& canvas) {
  if (!m_host || !m_host->IsVisible()) return;
  // The size factor widens the margin but not the strips: at factor 2 the margin is 2 pixels and
  // the strips stay 18.
  Draw(canvas, m_host->ClientRect(), m_presentation.plotSize.Factor(), 1.0, true);
}

void Wykres::Paint(ui::Canvas& canvas, const ui::Rect& client, double scale) {
  Draw(canvas, client, scale, 1.0, false);
}

void Wykres::Draw(ui::Canvas& canvas, const ui::Rect& client, double scale, double stripScale,
                  bool cursor) {
  const double s = scale > 0 && std::isfinite(scale) ? scale : 1.0;
  // Frame must run first: it sets the scales and origins that Ticks and CursorColumn read, and
  // widens an empty range so that neither scale divides by zero.
  m_view.Frame(m_view.DrawingRect(client, stripScale), m_curves, s);
  const ViewTicks ticks = m_view.Ticks(m_curves, s);
  std::optional<int> cursorColumn;
  if (cursor && m_curves.HorizontalIsTime() && m_cursorTime)
    cursorColumn = m_view.CursorColumn(*m_cursorTime);
  PlotPainter(canvas, m_curves, m_view, *this, s).Paint(ticks, cursorColumn);
}

}  // namespace ostrel
