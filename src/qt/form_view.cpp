/*
 * Builds the main form's widgets from the dialog template and keeps them in step with a FormModel
 * in both directions. CreateControls makes one widget per template entry and files those with an
 * id of zero or more in m_controls, which later lookups go through. User input travels from widget
 * signals to the model, and is dropped while none is bound. Changes come back through the observer
 * registered in Bind, and Show refreshes the property concerned from the model's current value.
 * The model must outlive the binding, which Unbind ends.
 */
#include "qt/form_view.hpp"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <string>
#include <vector>

#include "form/dialog_template.hpp"
#include "form/form_fields.hpp"
#include "form/ids.hpp"
#include "form/tab_order.hpp"
#include "qt/form_widgets.hpp"
#include "qt/plot_widget.hpp"
#include "qt/ui_text.hpp"

namespace ostrel::qt {
namespace {

using form::Change;
using form::ControlKind;

// The thin grey bracket font, its character cell (the line from ascent to
// descent) cellHeight pixels.
QFont BracketFont(int cellHeight) {
  QFont font(QStringLiteral("Arial"));
  font.setWeight(QFont::Thin);
  // A trial size: the ascent and descent measured at it let BracketFontPixelSize work out the
  // final one, because a font's pixel size need not equal its ascent plus descent.
  font.setPixelSize(cellHeight);
  const QFontMetrics metrics(font);
  font.setPixelSize(form::BracketFontPixelSize(cellHeight, metrics.ascent() + metrics.descent()));
  return font;
}

// Static controls let the mouse through to what lies under them, as the
// platform's static controls do; the "X" control is the one that takes clicks.
void MakeStatic(QWidget* widget) {
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  widget->setFocusPolicy(Qt::NoFocus);
}

}  // namespace

// The widgets belong to parent, not to this object; m_window is the top-level window around them,
// kept as the place focus falls back to.
FormView::FormView(QWidget* parent, const form::DialogUnits& units, const Language& language)
    : QObject(parent), m_window(parent->window()), m_language(language) {
  CreateControls(parent, units);
}

// The observer captures this, so it has to be withdrawn before the view goes.
FormView::~FormView() { Unbind(); }

void FormView::CreateControls(QWidget* parent, const form::DialogUnits& units) {
  QWidget* previous = nullptr;
  std::vector<QGroupBox*> groups;
  const auto controls = form::MainFormControls();
  const std::vector<ui::Rect> places = form::PlaceControls(units);
  // The two lists run in parallel: places[i] is the rectangle of controls[i].
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const form::ControlTemplate& c = controls[i];
    const QRect place = ToQRect(places[i]);
    const QString text = CoreText(m_language, c.text);
    const int id = c.id;
    QWidget* widget = nullptr;
    // Each case has to set widget, which is dereferenced right after the switch; a new control
    // kind needs its own case here.
    switch (c.kind) {
      case ControlKind::Edit:
      case ControlKind::EditRightAligned:
      case ControlKind::EditReadOnly: {
        auto* edit = new QLineEdit(text, parent);
        if (c.kind == ControlKind::EditRightAligned) edit->setAlignment(Qt::AlignRight);
        if (c.kind == ControlKind::EditReadOnly) {
          edit->setReadOnly(true);
          QPalette palette = edit->palette();
          // The field is filled with the window's own background colour, so it doesn't look like
          // one that can be typed in.
          palette.setColor(QPalette::Base, palette.color(QPalette::Window));
          edit->setPalette(palette);
        }
        // textChanged also fires when setText changes the text, so a text shown from the model is
        // passed to Type as well; the comparison in ShowText ends such a round trip. The initial
        // text is set before this connection and is not reported.
        connect(edit, &QLineEdit::textChanged, this, [this, id](const QString& typed) {
          if (m_model) m_model->Type(id, ToUtf8(typed));
        });
        widget = edit;
        break;
      }
      case ControlKind::Label:
      case ControlKind::Bracket: {
        auto* label = new QLabel(text, parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (c.kind == ControlKind::Bracket) {
          label->setFont(BracketFont(form::BracketCellHeight(id)));
          QPalette palette = label->palette();
          palette.setColor(QPalette::WindowText, QColor(140, 140, 140));
          label->setPalette(palette);
        }
        MakeStatic(label);
        widget = label;
        break;
      }
      case ControlKind::LabelBorder: {
        auto* status = new StatusLine(parent);
        status->SetText(text);
        MakeStatic(status);
        widget = status;
        break;
      }
      case ControlKind::LabelNotify: {
        auto* label = new NotifyLabel(text, parent);
        connect(label, &NotifyLabel::clicked, this, [this, id] { if (m_model) m_model->Click(id); });
        widget = label;
        break;
      }
      case ControlKind::Group: {
        auto* group = new QGroupBox(text, parent);
        MakeStatic(group);
        groups.push_back(group);
        widget = group;
        break;
      }
      case ControlKind::Push:
      case ControlKind::Toggle: {
        auto* button = new QPushButton(text, parent);
        // Qt makes push buttons inside a QDialog auto-default, which would let Enter in another
        // field press one of them.
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setCheckable(c.kind == ControlKind::Toggle);
        // The button's own check mark flips as the model's does.
        connect(button, &QPushButton::clicked, this, [this, id] { if (m_model) m_model->Click(id); });
        widget = button;
        break;
      }
      case ControlKind::List: {
        auto* list = new DropDownList(parent);
        // activated comes from the user's choice, not from setCurrentIndex, so selections shown
        // from the model are not sent back as choices.
        connect(list, &QComboBox::activated, this,
                [this, id](int index) { if (m_model) m_model->Choose(id, index); });
        widget = list;
        break;
      }
      case ControlKind::Plot:
        widget = new PlotWidget(parent, m_language);
        break;
      case ControlKind::Spin: {
        auto* spin = new UpDownControl(parent);
        // It sits on the right end of the edit before it, already narrowed for it.
        if (auto* buddy = qobject_cast<QLineEdit*>(previous)) spin->AttachBuddy(buddy);
        connect(spin, &UpDownControl::arrowPressed, this,
                [this, id](int delta) { if (m_model) m_model->Spin(id, delta); });
        widget = spin;
        break;
      }
      case ControlKind::EtchedLine: {
        auto* line = new QFrame(parent);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        MakeStatic(line);
        widget = line;
        break;
      }
    }
    widget->setGeometry(place);
    // Entries with a negative id get no name and no place in the map: Control can't find them, and
    // they keep what the template gave them.
    widget->setObjectName(id >= 0 ? QStringLiteral("control%1").arg(id) : QString());
    if (id >= 0) m_controls[id] = widget;
    // Only the entry directly before a spin control can become its buddy, so the template must
    // keep the edit and its spin next to each other.
    previous = widget;
  }
  // Group boxes lie under the controls they frame.
  for (QGroupBox* group : groups) group->lower();

  // A control's tooltip is its name for a screen reader too.
  for (const form::ControlTemplate& control : form::MainFormControls()) {
    const std::string_view tip = form::ToolTip(control.id);
    if (QWidget* widget = Control(control.id); widget && !tip.empty()) {
      widget->setToolTip(CoreText(m_language, tip));
      widget->setAccessibleName(CoreText(m_language, tip));
    }
  }
  // Tab follows what the form is about, not the order it was laid out in.
  QWidget* before = nullptr;
  // Ids without a widget are skipped without breaking the chain: for A, missing, C the order links
  // A straight to C.
  for (int id : form::TabOrder()) {
    QWidget* widget = Control(id);
    if (!widget) continue;
    if (before) QWidget::setTabOrder(before, widget);
    before = widget;
  }
}

QWidget* FormView::Control(int id) const {
  const auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

// Gives nullptr both for an unknown id and for a control of another kind, since qobject_cast
// passes null through.
PlotWidget* FormView::PlotControl(int id) const { return qobject_cast<PlotWidget*>(Control(id)); }

UpDownControl* FormView::AmplitudeSpin() const {
  return qobject_cast<UpDownControl*>(Control(ids::AmplitudeSpin));
}

// The ancestor test makes a widget nested inside a control count as that control. Group boxes
// don't claim the controls they frame, because those are siblings under the same parent.
int FormView::ControlOf(const QWidget* widget) const {
  if (!widget) return ids::WindowItself;
  for (const auto& [id, control] : m_controls)
    if (control == widget || control->isAncestorOf(widget)) return id;
  return ids::WindowItself;
}

// Erasing the ids along with the widgets keeps m_controls free of dangling pointers; later changes
// for these plots find no widget, and a second call deletes only null pointers.
void FormView::DeletePlots() {
  for (int id : {ids::PlotX1, ids::PlotPhaseOrOutput, ids::PlotX2, ids::PlotU}) {
    delete PlotControl(id);
    m_controls.erase(id);
  }
}

// --- the model's side ---

void FormView::Bind(form::FormModel& model) {
  // Any earlier model is released first, so that its changes no longer reach these widgets.
  Unbind();
  m_model = &model;
  m_observer = model.Observe([this](int id, Change change) { Show(id, change); });
  // The widgets were made from the template: what the model holds beyond it is
  // shown once.
  for (const auto& [id, widget] : m_controls)
    for (Change change : model.ChangesFromTemplate(id)) Show(id, change);
}

void FormView::Unbind() {
  // Clearing m_model afterwards makes a repeated call harmless, as when the destructor follows an
  // explicit Unbind.
  if (m_model) m_model->Forget(m_observer);
  m_model = nullptr;
}

void FormView::Show(int id, Change change) {
  if (!m_model) return;
  QWidget* widget = Control(id);
  // Focus is handled before the null check below because an id without a widget is meaningful
  // here: it sends the focus to the window.
  if (change == Change::Focus) {
    // The window itself takes it where no control is to have it.
    if (QWidget* target = widget ? widget : m_window) target->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (!widget) return;
  switch (change) {
    case Change::Text: ShowText(id); break;
    // setChecked doesn't emit clicked, so showing the model's state is not taken for another
    // click, which would reach the model through Click.
    case Change::Checked:
      if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isCheckable())
        button->setChecked(m_model->Checked(id));
      break;
    case Change::ItemAdded: ShowItems(id); break;
    case Change::Selection:
      if (auto* list = qobject_cast<QComboBox*>(widget)) {
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(m_model->Selection(id));
      }
      break;
    case Change::SpinRange:
      if (auto* spin = qobject_cast<UpDownControl*>(widget))
        spin->SetRange(m_model->SpinLow(id), m_model->SpinHigh(id));
      break;
    case Change::SpinPosition:
      if (auto* spin = qobject_cast<UpDownControl*>(widget)) spin->SetPosition(m_model->SpinPosition(id));
      break;
    case Change::Enabled: widget->setEnabled(m_model->Enabled(id)); break;
    // The two flags are opposites, so equal values mean a mismatch: hidden and wanted visible
    // (true, true) calls setVisible(true), while shown and wanted visible (false, true) does
    // nothing.
    case Change::Visible:
      // Visible as a child of the window, whether or not the window is shown yet.
      if (widget->isHidden() == m_model->Visible(id)) widget->setVisible(m_model->Visible(id));
      break;
    case Change::Mark: ShowMark(id); break;
    case Change::Focus: break;
  }
}

void FormView::ShowText(int id) {
  QWidget* widget = Control(id);
  const QString text = ToQString(m_model->Text(id));
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    // While the user types, the model's text may come back identical; returning here keeps the
    // cursor where it is, instead of sending it to the start after each key.
    if (edit->text() == text) return;
    edit->setText(text);
    // A text longer than its box shows its beginning (a number's sign and first
    // digits), not its end, where Qt leaves the cursor.
    edit->setCursorPosition(0);
  } else if (auto* status = qobject_cast<StatusLine*>(widget)) {
    status->SetText(text);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(text);
  }
}

void FormView::ShowMark(int id) {
  auto* edit = qobject_cast<QLineEdit*>(Control(id));
  if (!edit) return;
  const QString note = ToQString(m_model->Note(id));
  static const QString kRedFrame = QStringLiteral("QLineEdit { border: 1px solid #d00000; }");
  // An empty note clears the style sheet and with it the frame. The properties below are written
  // only when they differ, which spares the edit a needless restyling on repeated marks.
  const QString frame = note.isEmpty() ? QString() : kRedFrame;
  if (edit->styleSheet() != frame) edit->setStyleSheet(frame);
  if (edit->accessibleDescription() != note) edit->setAccessibleDescription(note);
  const QString tip = ToQString(m_model->ToolTip(id));
  if (edit->toolTip() != tip) edit->setToolTip(tip);
}

void FormView::ShowItems(int id) {
  auto* list = qobject_cast<QComboBox*>(Control(id));
  if (!list) return;
  const std::vector<std::string>& items = m_model->Items(id);
  // With 2 entries in the list and 5 in the model, indexes 2, 3 and 4 are appended; with equal
  // counts nothing is added, so a repeated notice does no harm. Signals are held back because
  // adding to an empty combo box changes its current index.
  const QSignalBlocker quiet(list);
  // The model only adds items: those the list lacks go at its end.
  for (std::size_t i = static_cast<std::size_t>(list->count()); i < items.size(); ++i)
    list->addItem(ToQString(items[i]));
  // Qt selects the first item added to an empty box by itself, so the model's selection is put
  // back after the additions.
  list->setCurrentIndex(m_model->Selection(id));
}

}  // namespace ostrel::qt
