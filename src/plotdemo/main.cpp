// ostrel-plotdemo: one plot control on its own, fed with a family of damped sine
// curves and a reference, and one more curve that grows while the window is open,
// so that drawing, zoom, scrolling, the menu and saving can be tried without the
// rest of the program.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>

#include "plot/wykres.hpp"
#include "qt/plot_widget.hpp"
#include "text/number.hpp"

namespace {

double DampedSine(double t, double damping) {
  return 1.5 * std::exp(-damping * t) * std::sin(3.0 * t) - 0.2;
}

// Shows the data coordinates under the pointer (in the program this is the main
// window's status line).
class Readout : public QObject {
 public:
  Readout(ostrel::Wykres& plot, QLabel& label) : m_plot(plot), m_label(label) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) {
      const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
      const double x = m_plot.View().ToDataX(p.x()), y = m_plot.View().ToDataY(p.y());
      m_label.setText(QStringLiteral("(%1, %2)").arg(
          QString::fromStdString(ostrel::FormatFixed(x, 4)),
          QString::fromStdString(ostrel::FormatFixed(y, 4))));
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  ostrel::Wykres& m_plot;
  QLabel& m_label;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);

  ostrel::Wykres plot;
  plot.m_title = "x1(t)";
  plot.m_showGrid = true;
  plot.m_showLabels = true;

  constexpr double kStep = 0.005;
  constexpr int kPoints = 1961;
  for (double damping : {0.2, 0.5, 1.0}) {
    plot.NewCurve();
    for (int i = 0; i < kPoints; ++i) {
      const double t = i * kStep;
      plot.AddPoint(t, DampedSine(t, damping), false);
    }
  }
  // The growing curve and its reference, as a tracking run would feed them.
  plot.NewCurve();
  for (int i = 0; i < kPoints; ++i) {
    const double t = i * kStep;
    plot.AddReferencePoint(t, 0.5 * std::sin(t), false);
  }

  QWidget window;
  window.setWindowTitle(QStringLiteral("Ostrel – wykres"));
  auto* layout = new QVBoxLayout(&window);
  auto* widget = new ostrel::qt::PlotWidget(&window);
  auto* label = new QLabel(QStringLiteral("(0.0000, 0.0000)"), &window);
  layout->addWidget(widget, 1);
  layout->addWidget(label);
  widget->Bind(plot);
  Readout readout(plot, *label);
  widget->installEventFilter(&readout);
  window.resize(520, 320);
  window.show();

  // Twenty points a second, as a run adds them; each asks for a repaint and the
  // requests merge.
  int next = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    for (int k = 0; k < 10 && next < kPoints; ++k, ++next) {
      const double t = next * kStep;
      plot.AddPoint(t, 0.5 * std::sin(t) + DampedSine(t, 0.8) * 0.3, true);
    }
    if (next >= kPoints) timer.stop();
  });
  timer.start(50);

  return app.exec();
}
