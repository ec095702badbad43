#pragma once
// FormView: the main form's widgets, built from the dialog template in the client
// area and bound to the form's model both ways. A change of the model updates its
// widget; what the user types, clicks, chooses and steps goes to the model, which
// tells the logic.

#include <QObject>
#include <QWidget>

#include <map>

#include "form/dialog_units.hpp"
#include "form/form_model.hpp"

namespace ostrel::qt {

class PlotWidget;
class UpDownControl;

class FormView : public QObject {
  Q_OBJECT

 public:
  // The controls of the template in parent, placed for the dialog units given.
  // The controls' texts are in the language given.
  FormView(QWidget* parent, const form::DialogUnits& units, const Language& language);
  ~FormView() override;

  // The widgets show the model as it stands and follow it from now on; the user's
  // acts go to it. Unbind comes before the model goes.
  void Bind(form::FormModel& model);
  void Unbind();

  // The widget of a control, or nullptr.
  QWidget* Control(int id) const;
  PlotWidget* PlotControl(int id) const;
  UpDownControl* AmplitudeSpin() const;
  // The control a widget is, or lies inside of; ids::WindowItself for none.
  int ControlOf(const QWidget* widget) const;
  // Deletes the plots' widgets, which go before the plots they show.
  void DeletePlots();

 private:
  void CreateControls(QWidget* parent, const form::DialogUnits& units);
  // A change of the model, shown on its widget.
  void Show(int id, form::Change change);
  void ShowText(int id);
  void ShowMark(int id);
  void ShowItems(int id);

  QWidget* m_window;  // the window the controls lie in
  Language m_language;
  std::map<int, QWidget*> m_controls;
  form::FormModel* m_model = nullptr;
  int m_observer = 0;
};

}  // namespace ostrel::qt
