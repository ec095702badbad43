// The driver's command line on any bytes (arguments separated by NUL, as in argv):
// parsing never fails hard, and gives either options that hold together or a message.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "form/form_fields.hpp"
#include "io/setup_link.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "sim/options.hpp"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  std::size_t begin = 0;
  while (begin <= input.size() && args.size() < 64) {
    const std::size_t end = std::min(input.find('\0', begin), input.size());
    args.push_back(input.substr(begin, end - begin));
    begin = end + 1;
  }

  std::string error;
  const auto options = ostrel::sim::ParseOptions(args, error);
  if (!options) {
    // A malformed command line: a message, from the driver, naming what is wrong.
    Check(error.rfind("ostrel-sim: ", 0) == 0 && error.size() > 12);
    return 0;
  }
  Check(error.empty());

  using ostrel::sim::FormStep;
  for (const FormStep& step : options->form) {
    switch (step.kind) {
      case FormStep::Kind::Field: {
        const ostrel::form::FormField* field = ostrel::form::FindField(step.id);
        Check(field && field->typed);
        break;
      }
      case FormStep::Kind::Mode:
      case FormStep::Kind::Reference: Check(step.index >= 0 && step.index < 3); break;
      case FormStep::Kind::Load: Check(!step.text.empty()); break;
      case FormStep::Kind::Link: {
        // Any link gives a setup or the parameter file's message; a setup's own link
        // gives it back.
        const ostrel::io::ParameterLoad load = ostrel::io::ReadSetupLink(step.text, ostrel::Language());
        Check(load.parameters.has_value() == load.message.empty());
        if (load.parameters) {
          const ostrel::io::ParameterLoad again =
              ostrel::io::ReadSetupLink(ostrel::io::SetupLink(step.text, *load.parameters), ostrel::Language());
          Check(again.parameters && *again.parameters == *load.parameters);
        }
        break;
      }
    }
  }
  // Events in the order they apply, at times that are numbers.
  for (std::size_t i = 0; i < options->events.size(); ++i) {
    Check(std::isfinite(options->events[i].time));
    if (i > 0) Check(options->events[i - 1].time <= options->events[i].time);
  }
  if (options->samplesPath) Check(!options->samplesPath->empty());
  const auto& plots = ostrel::PlotPanel::PlotIds;
  for (const auto& curve : options->curves) {
    Check(std::find(plots.begin(), plots.end(), curve.plotId) != plots.end());
    Check(!curve.path.empty());
    Check(curve.separator == ',' || curve.separator == ';');
  }
  if (options->picturePath) Check(!options->picturePath->empty());
  for (const auto& picture : options->plotPictures) {
    Check(std::find(plots.begin(), plots.end(), picture.plotId) != plots.end());
    Check(picture.width >= 1 && picture.width <= ostrel::sim::kMaxPictureSide);
    Check(picture.height >= 1 && picture.height <= ostrel::sim::kMaxPictureSide);
    Check(!picture.path.empty());
  }
  // A language the program speaks.
  Check(options->language.Code() == "pl" || options->language.Code() == "en");
  return 0;
}
