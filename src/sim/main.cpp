// ostrel-sim: one simulation run without a window, through the same logic the
// window uses. The form is a scripted backend; the timer is called back to back.

#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "mainwindow/ostrel_dlg.hpp"
#include "options.hpp"
#include "platform/fake_backend.hpp"
#include "platform/file_writer.hpp"
#include "platform/ids.hpp"
#include "text/number.hpp"

namespace {

using namespace ostrel;

constexpr int kPlots[] = {ids::PlotPhaseOrOutput, ids::PlotU, ids::PlotX1, ids::PlotX2};

// Points of the plot's current curve.
std::size_t CurvePoints(const Wykres& plot) {
  return plot.CurrentCurve() < 0 ? 0 : plot.Curve(plot.CurrentCurve()).size();
}

// The shortest text that reads back to the same double.
std::string Exact(double value) { return FormatShortest(value); }

std::string JsonNumber(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return Exact(value);
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(ch) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(ch));
          out += escape;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

std::string JsonArray(std::initializer_list<double> values) {
  std::string out = "[";
  for (const double v : values) {
    if (out.size() > 1) out += ',';
    out += JsonNumber(v);
  }
  out += ']';
  return out;
}

void ApplyEvent(platform::FakeBackend& backend, const sim::Event& event) {
  if (event.action == "dirac-u") backend.Click(ids::DiracU);
  else if (event.action == "dirac-x") backend.Click(ids::DiracX);
  else if (event.action == "step-u") backend.Click(ids::StepU);
  else if (event.action == "step-x") backend.Click(ids::StepX);
  else if (event.action == "random-u") backend.Click(ids::RandomU);
  else if (event.action == "random-x") backend.Click(ids::RandomX);
  else if (event.action == "amplitude") backend.Type(ids::Amplitude, event.text);
}

// Every recorded sample, t being the end time of its grid interval, accumulated
// by addition as the run accumulates it.
bool WriteSamples(const COstrelDlg& dlg, const std::string& path, std::string& error) {
  const RunState& state = dlg.State();
  const double h = dlg.Problem().h;
  std::string text = "t,x1,x2,u\n";
  text.reserve(state.sampleCount * 80 + 16);
  double t = 0;
  for (std::uint32_t i = 0; i < state.sampleCount; ++i) {
    t = t + h;
    const SampleRecord& s = state.samples[i];
    text += Exact(t) + ',' + Exact(s.x1) + ',' + Exact(s.x2) + ',' + Exact(s.u) + '\n';
  }
  platform::WriteResult result = platform::WriteWholeFile(path, text);
  error = std::move(result.error);
  return result.ok;
}

void PrintSummary(const COstrelDlg& dlg, platform::FakeBackend& backend, bool started,
                  const std::string& error, bool json) {
  const RunState& state = dlg.State();
  const std::string status = backend.GetText(ids::StatusLine);
  if (!json) {
    if (!error.empty()) std::cout << "error: " << error << '\n';
    std::cout << "samples: " << state.sampleCount << '\n'
              << "t: " << Exact(state.t) << '\n'
              << "J(u): " << Exact(state.performanceIndex) << '\n'
              << "status: " << status << '\n'
              << "points:";
    for (int id : kPlots) std::cout << ' ' << id << '=' << CurvePoints(dlg.Plot(id));
    std::cout << '\n';
    return;
  }
  std::string out = "{\"samples\":" + std::to_string(state.sampleCount);
  out += ",\"t\":" + JsonNumber(state.t);
  out += ",\"J\":" + JsonNumber(state.performanceIndex);
  out += ",\"status\":" + JsonString(status);
  out += ",\"points\":{";
  for (int id : kPlots) {
    if (id != kPlots[0]) out += ',';
    out += '"';
    out += std::to_string(id);
    out += "\":";
    out += std::to_string(CurvePoints(dlg.Plot(id)));
  }
  out += '}';
  if (started) {
    const RiccatiEntry& r0 = dlg.Riccati().front();
    const RiccatiEntry& rl = dlg.Riccati().back();
    out += ",\"riccati0\":" + JsonArray({r0.p11, r0.p12, r0.p21, r0.p22});
    out += ",\"riccatiLast\":" + JsonArray({rl.p11, rl.p12, rl.p21, rl.p22});
  } else {
    out += ",\"riccati0\":null,\"riccatiLast\":null";
  }
  if (started && dlg.Mode() == RegulatorMode::Tracking) {
    const TrackingEntry& g0 = dlg.Tracking().front();
    const TrackingEntry& gl = dlg.Tracking().back();
    out += ",\"tracking0\":" + JsonArray({g0.g1, g0.g2});
    out += ",\"trackingLast\":" + JsonArray({gl.g1, gl.g2});
  } else {
    out += ",\"tracking0\":null,\"trackingLast\":null";
  }
  out += ",\"error\":" + (error.empty() ? std::string("null") : JsonString(error));
  std::cout << out << "}\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::string parseError;
  const auto options = sim::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), parseError);
  if (!options) {
    std::cerr << parseError << "\n(see ostrel-sim --help)\n";
    return 2;
  }
  if (options->help) {
    std::cout << sim::UsageText;
    return 0;
  }

  platform::FakeBackend backend;
  COstrelDlg dlg(backend);
  backend.SetSink(&dlg);
  dlg.OnInitDialog();
  if (options->seed) dlg.SeedRandom(*options->seed);

  // As a user would: the function list can be chosen only in the tracking mode.
  if (options->reference) {
    backend.Choose(ids::ModeList, static_cast<int>(RegulatorMode::Tracking));
    backend.Choose(ids::FunctionList, *options->reference);
  }
  backend.Choose(ids::ModeList, options->mode.value_or(static_cast<int>(dlg.Mode())));
  for (const auto& [id, text] : options->fields) backend.Type(id, text);
  if (options->randomX) backend.Click(ids::RandomX);
  if (options->randomU) backend.Click(ids::RandomU);

  const std::size_t messagesBefore = backend.messages.size();
  backend.Click(ids::Start);
  const bool started = dlg.IsRunning();
  std::string error;
  int status = 0;
  if (!started) {
    error = backend.messages.size() > messagesBefore ? backend.messages.back().text
                                                     : std::string("Start refused the data");
    std::cerr << "ostrel-sim: Start refused: " << error << '\n';
    status = 1;
  } else if (dlg.Problem().intervalsPerTick <= 0) {
    error = "the run cannot end by itself: with Tk above 10000 a tick advances no grid interval";
    std::cerr << "ostrel-sim: " << error << '\n';
    backend.Click(ids::Stop);
    status = 1;
  } else {
    auto next = options->events.begin();
    while (dlg.IsRunning()) {
      for (; next != options->events.end() && next->time <= dlg.State().t; ++next)
        ApplyEvent(backend, *next);
      backend.FireTimer(ids::RunTimer);
    }
  }

  if (started && options->samplesPath) {
    std::string writeError;
    if (!WriteSamples(dlg, *options->samplesPath, writeError)) {
      std::cerr << "ostrel-sim: " << writeError << '\n';
      if (status == 0) status = 3;
    }
  }
  for (const sim::CurveRequest& curve : options->curves) {
    platform::FakePlotHost& host = backend.PlotHostOf(curve.plotId);
    const std::size_t before = host.messages.size();
    dlg.Plot(curve.plotId).ExportCSV(curve.path, curve.separator);
    if (host.messages.size() > before) {
      std::cerr << "ostrel-sim: " << host.messages.back().text << '\n';
      if (status == 0) status = 3;
    }
  }
  PrintSummary(dlg, backend, started, error, options->json);
  return status;
}
