// ostrel-sim: one simulation run without a window, through the same logic the
// window uses. The form is its model on the headless face; the timer is called
// back to back.

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analysis_output.hpp"
#include "form/form_fields.hpp"
#include "io/setup_link.hpp"
#include "form/ids.hpp"
#include "headless/headless_window.hpp"
#include "io/file_writer.hpp"
#include "io/parameter_file.hpp"
#include "io/system_reason.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "mainwindow/problem_reader.hpp"
#include "mainwindow/run_to_end.hpp"
#include "options.hpp"
#include "plot/pictures.hpp"
#include "progress.hpp"
#include "run/run_measures.hpp"
#include "text/escape.hpp"
#include "text/number.hpp"
#include "version.hpp"

namespace {

using namespace ostrel;
using Json = nlohmann::ordered_json;

// The exit statuses.
constexpr int kEnded = 0;       // the run ended by itself
constexpr int kRefused = 1;     // Start refused the data, or the run could never end
constexpr int kMalformed = 2;   // the command line or a parameter file cannot be used
constexpr int kUnwritten = 3;   // an output file or standard output could not be written
constexpr int kNotFinite = 4;   // J(u) or the final state is not finite
constexpr int kDropped = 5;     // a requested disturbance or event was not applied

// What went wrong in a run; the status says the gravest: 3 over 1, 4 and 5, and 4
// over 5.
struct Outcome {
  bool unwritten = false;
  bool refused = false;
  bool notFinite = false;
  bool dropped = false;
  int Status() const {
    if (unwritten) return kUnwritten;
    if (refused) return kRefused;
    if (notFinite) return kNotFinite;
    if (dropped) return kDropped;
    return kEnded;
  }
};

// Standard output has taken all that was written to it; otherwise says why on
// standard error.
bool StandardOutputWritten(const Language& language) {
  errno = 0;
  std::cout.flush();
  const bool written = std::cout && std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (written) return true;
  std::cerr << "ostrel-sim: cannot write to standard output"
            << (errno ? " (" + io::ErrnoReason(errno, language) + ")" : std::string()) << '\n';
  return false;
}

// Points of the plot's current curve.
std::size_t CurvePoints(const Wykres& plot) {
  return plot.Curves().CurrentCurve() < 0 ? 0 : plot.Curves().Curve(plot.Curves().CurrentCurve()).size();
}

// What an --event does to the form, as the user's press of its button or typing
// of the amplitude would.
void ApplyEvent(COstrelDlg& dlg, const sim::Event& event) {
  if (event.action == "dirac-u") dlg.Disturbances().Press(DisturbanceButton::DiracU);
  else if (event.action == "dirac-x") dlg.Disturbances().Press(DisturbanceButton::DiracX);
  else if (event.action == "step-u") dlg.Disturbances().Press(DisturbanceButton::StepU);
  else if (event.action == "step-x") dlg.Disturbances().Press(DisturbanceButton::StepX);
  else if (event.action == "random-u") dlg.Disturbances().Press(DisturbanceButton::RandomU);
  else if (event.action == "random-x") dlg.Disturbances().Press(DisturbanceButton::RandomX);
  else if (event.action == "amplitude") dlg.Form().Type(ids::Amplitude, event.text);
}

// Every recorded sample, t being the end time of its grid interval, accumulated
// by addition as the run accumulates it.
io::WriteResult WriteSamples(const COstrelDlg& dlg, const std::string& path, const Language& language) {
  const RunState& state = dlg.Engine().State();
  const double h = dlg.Engine().Problem().h;
  io::FileWriter file(path, language);
  std::string text = "t,x1,x2,u\n";
  double t = 0;
  for (std::uint32_t i = 0; i < state.sampleCount; ++i) {
    t = t + h;
    const SampleRecord& s = state.samples[i];
    text += FormatShortest(t);
    text += ',';
    text += FormatShortest(s.x1);
    text += ',';
    text += FormatShortest(s.x2);
    text += ',';
    text += FormatShortest(s.u);
    text += '\n';
    if (text.size() >= 1 << 16) {
      file.Write(text);
      text.clear();
    }
  }
  file.Write(text);
  return file.Commit();
}

// The plots the window shows, where they stand on the form at its initial size,
// with the run's t and J(u) under them: the window's export of its plots.
std::string PlotsPicture(COstrelDlg& dlg, const headless::HeadlessBackend& backend) {
  std::vector<pictures::PlacedPlot> plots;
  for (int id : PlotPanel::PlotIds) {
    if (!dlg.Form().Visible(id)) continue;
    if (const std::optional<ui::Rect> place = backend.ChildRect(id))
      plots.push_back({&dlg.Plots().Plot(id), *place});
  }
  return pictures::LayoutSvg(plots, dlg.Status().PictureText());
}

// Why a run whose tick advances no grid interval can never end: 10000/Tk intervals
// per tick, cut to a whole number, is either below one or beyond what a tick counts.
std::string NeverEnds(const RegulatorProblem& problem) {
  const double perTick = 10000 / problem.Tk;
  if (perTick < 1)
    return "the run cannot end by itself: with Tk=" + FormatShortest(problem.Tk) +
           " above 10000 a tick advances no grid interval (10000/Tk < 1)";
  return "the run cannot end by itself: with Tk=" + FormatShortest(problem.Tk) +
         " a tick would work 10000/Tk=" + FormatShortest(perTick) +
         " grid intervals, more than a tick can count (2^31)";
}

void PrintSummary(const COstrelDlg& dlg, bool started,
                  const std::string& error, bool json) {
  const RunState& state = dlg.Engine().State();
  const std::string status = dlg.Form().Text(ids::StatusLine);
  if (!json) {
    if (!error.empty()) std::cout << "error: " << error << '\n';
    std::cout << "samples: " << state.sampleCount << '\n'
              << "t: " << FormatShortest(state.t) << '\n'
              << "J(u): " << FormatShortest(state.performanceIndex) << '\n'
              << "status: " << status << '\n'
              << "points:";
    for (int id : PlotPanel::PlotIds) std::cout << ' ' << id << '=' << CurvePoints(dlg.Plots().Plot(id));
    std::cout << '\n';
    return;
  }
  Json out;
  out["samples"] = state.sampleCount;
  out["t"] = state.t;
  out["J"] = state.performanceIndex;
  out["status"] = status;
  Json points = Json::object();
  for (int id : PlotPanel::PlotIds) points[std::to_string(id)] = CurvePoints(dlg.Plots().Plot(id));
  out["points"] = points;
  const RunEngine& engine = dlg.Engine();
  if (started) {
    const RiccatiEntry& r0 = engine.Riccati().front();
    const RiccatiEntry& rl = engine.Riccati().back();
    out["riccati0"] = {r0.p11, r0.p12, r0.p21, r0.p22};
    out["riccatiLast"] = {rl.p11, rl.p12, rl.p21, rl.p22};
  } else {
    out["riccati0"] = nullptr;
    out["riccatiLast"] = nullptr;
  }
  if (started && dlg.Engine().Problem().mode == RegulatorMode::Tracking) {
    const TrackingEntry& g0 = engine.Tracking().front();
    const TrackingEntry& gl = engine.Tracking().back();
    out["tracking0"] = {g0.g1, g0.g2};
    out["trackingLast"] = {gl.g1, gl.g2};
  } else {
    out["tracking0"] = nullptr;
    out["trackingLast"] = nullptr;
  }
  out["analysis"] = started ? sim::AnalysisJson(engine.Analysis()) : Json(nullptr);
  if (started) {
    const RunMeasures m = MeasureRun(engine.Problem(), {state.samples.get(), state.sampleCount},
                                     dlg.Reference());
    out["measures"] = {{"peakU", m.peakU},
                       {"tPeakU", m.tPeakU},
                       {"settlingTime", m.settlingTime},
                       {"overshoot", m.overshoot}};
  } else {
    out["measures"] = nullptr;
  }
  out["error"] = error.empty() ? Json(nullptr) : Json(error);
  // Non-finite numbers come out as null; invalid UTF-8 in a typed text is replaced.
  std::cout << out.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGPIPE
  // A reader that goes away is a failed write of standard output, exit status 3,
  // not a silent end.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  std::string parseError;
  const auto options = sim::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), parseError);
  if (!options) {
    std::cerr << parseError << "\n(see ostrel-sim --help)\n";
    return kMalformed;
  }
  if (options->help) {
    std::cout << sim::UsageText;
    return StandardOutputWritten(options->language) ? kEnded : kUnwritten;
  }
  if (options->version) {
    std::cout << "ostrel-sim " << Version << '\n';
    return StandardOutputWritten(options->language) ? kEnded : kUnwritten;
  }
  if (const std::optional<std::string> shared = sim::SharedOutputFile(*options)) {
    std::cerr << *shared << "\n(see ostrel-sim --help)\n";
    return kMalformed;
  }

  const Language& language = options->language;
  headless::HeadlessWindow window(language);
  headless::HeadlessBackend& backend = window.backend;
  form::FormModel& form = window.form;
  COstrelDlg& dlg = window.dlg;
  if (options->seed) dlg.Recorder().SetSeed(*options->seed);

  // The form, filled in the order of the command line.
  for (const sim::FormStep& step : options->form) {
    using Kind = sim::FormStep::Kind;
    switch (step.kind) {
      case Kind::Field:
        form.Type(step.id, step.text);
        break;
      case Kind::Mode:
        form.Choose(ids::ModeList, step.index);
        break;
      case Kind::Reference: {
        // As a user would: the function list can be chosen only in the tracking mode.
        const int mode = static_cast<int>(dlg.Mode());
        form.Choose(ids::ModeList, static_cast<int>(RegulatorMode::Tracking));
        form.Choose(ids::FunctionList, step.index);
        form.Choose(ids::ModeList, mode);
        break;
      }
      case Kind::Load:
      case Kind::Link: {
        // A file that opens may still say which of its keys it left out.
        const FileOutcome opened = step.kind == Kind::Load
                                       ? dlg.Files().Open(step.text)
                                       : dlg.Files().OpenLoad(io::ReadSetupLink(step.text, language));
        if (!opened.message.empty()) std::cerr << "ostrel-sim: " << opened.message << '\n';
        if (!opened) return kMalformed;
        break;
      }
    }
  }
  // A field that does not read as typed runs as the form reads it: said once per
  // field, as the window marks it.
  for (const form::FormField& field : form::FormFields()) {
    const std::string note = form.Note(field.id);
    if (!note.empty()) std::cerr << "ostrel-sim: " << field.name << ": " << note << '\n';
  }
  if (options->randomX) dlg.Disturbances().Press(DisturbanceButton::RandomX);
  if (options->randomU) dlg.Disturbances().Press(DisturbanceButton::RandomU);

  Outcome outcome;
  const auto outputFailed = [&outcome](const std::string& message) {
    std::cerr << "ostrel-sim: " << message << '\n';
    outcome.unwritten = true;
  };
  // The form is saved as filled, whatever Start then makes of it.
  if (options->saveParamsPath) {
    const io::WriteResult written =
        io::WriteParameterFile(*options->saveParamsPath, dlg.CurrentParameters(), language);
    if (!written) outputFailed(written.error);
  }

  // A run that can never end by itself is refused before Start, whose sweeps take
  // long at such horizons (the window runs it until Stop).
  RegulatorProblem problem;
  problem.mode = dlg.Mode();
  const bool endless =
      !ReadProblem(form, dlg.Reference() != nullptr, problem, language) && problem.intervalsPerTick <= 0;
  StartOutcome start;
  std::string error;
  bool ran = false;
  if (endless) {
    error = NeverEnds(problem);
    std::cerr << "ostrel-sim: " << error << '\n';
  } else if (start = dlg.OnStart(); !start.started) {
    error = start.refusal;
    std::cerr << "ostrel-sim: Start refused: " << error << '\n';
  } else {
    ran = true;
    std::vector<bool> applied(options->events.size(), false);
    std::vector<TimedAction> events;
    for (std::size_t i = 0; i < options->events.size(); ++i)
      events.push_back({options->events[i].time, [&, i] {
                          ApplyEvent(dlg, options->events[i]);
                          applied[i] = true;
                        }});
    // The window's warnings during the run (an amplitude out of range) are the
    // driver's too: each once, as the window shows it.
    const std::size_t shownBefore = backend.messages.size();
    sim::ProgressLine progress(!options->quiet && sim::StandardErrorIsTerminal());
    RunToEnd(dlg, events, [&] {
      progress.Update(dlg.Engine().State().t, dlg.Engine().Problem().Tr);
      return true;
    });
    progress.Erase();
    for (std::size_t i = shownBefore; i < backend.messages.size(); ++i) {
      std::cerr << "ostrel-sim: " << backend.messages[i].text << '\n';
      outcome.dropped = true;
    }
    for (std::size_t i = 0; i < options->events.size(); ++i) {
      if (applied[i]) continue;
      std::cerr << "ostrel-sim: " << EscapeControls(options->events[i].option)
                << " was not applied: the run ended at t=" << FormatShortest(dlg.Engine().State().t)
                << '\n';
      outcome.dropped = true;
    }
  }

  // A run that was refused, or could never end, writes no file of its own.
  if (ran) {
    if (options->samplesPath) {
      const io::WriteResult written = WriteSamples(dlg, *options->samplesPath, language);
      if (!written) outputFailed(written.error);
    }
    for (const sim::CurveRequest& curve : options->curves) {
      const io::WriteResult written =
          dlg.Plots().Plot(curve.plotId).ExportCSV(curve.path, curve.separator);
      if (!written) outputFailed(written.error);
    }
    if (options->analysisPath) {
      const io::WriteResult written = io::WriteWholeFile(
          *options->analysisPath, sim::AnalysisCsv(dlg.Engine().Problem(), dlg.Engine().Riccati()), language);
      if (!written) outputFailed(written.error);
    }
    if (options->picturePath) {
      const io::WriteResult written =
          io::WriteWholeFile(*options->picturePath, PlotsPicture(dlg, backend), language);
      if (!written) outputFailed(written.error);
    }
    for (const sim::PlotPictureRequest& picture : options->plotPictures) {
      const io::WriteResult written = io::WriteWholeFile(
          picture.path,
          pictures::PlotSvg(dlg.Plots().Plot(picture.plotId), picture.width, picture.height, 1.0),
          language);
      if (!written) outputFailed(written.error);
    }
  }

  outcome.refused = !ran;
  if (const RunState& end = dlg.Engine().State();
      ran && (!std::isfinite(end.performanceIndex) || !std::isfinite(end.x1) || !std::isfinite(end.x2))) {
    std::cerr << "ostrel-sim: the run ended with a value that is not finite: J(u)="
              << FormatShortest(end.performanceIndex) << ", x1=" << FormatShortest(end.x1)
              << ", x2=" << FormatShortest(end.x2) << '\n';
    outcome.notFinite = true;
  }
  PrintSummary(dlg, start.started, error, options->json);
  if (!StandardOutputWritten(language)) outcome.unwritten = true;
  return outcome.Status();
}
