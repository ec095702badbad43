/*
 * Turns a regulator analysis into text for output: one function builds the JSON object, the other
 * the CSV table. Nothing is computed here but each table row's time and gain. Matrices go out in
 * the order 11, 12, 21, 22 in both.
 */
#include "analysis_output.hpp"

#include "text/number.hpp"

namespace ostrel::sim {
namespace {

using Json = nlohmann::ordered_json;

Json PolesJson(const PolePair& poles) {
  // Eigenvalues2x2 gives them sorted already.
  return Json::array({Json::array({poles[0].re, poles[0].im}), Json::array({poles[1].re, poles[1].im})});
}

Json MatrixJson(const RiccatiEntry& P) { return Json::array({P.p11, P.p12, P.p21, P.p22}); }
Json GainJson(const Gain& K) { return Json::array({K.k1, K.k2}); }

void AddRow(std::string& csv, double t, const RiccatiEntry& P, const Gain& K) {
  for (const double value : {t, P.p11, P.p12, P.p21, P.p22, K.k1}) {
    csv += FormatG(value, 17);
    csv += ',';
  }
  csv += FormatG(K.k2, 17);
  csv += "\r\n";
}

}  // namespace

Json AnalysisJson(const RegulatorAnalysis& a) {
  Json out;
  out["P0"] = MatrixJson(a.P0);
  out["K0"] = GainJson(a.K0);
  const SteadyState& s = a.steadyState;
  // The key is written either way, so a reader finds null instead of a missing member.
  if (s.exists) {
    Json are;
    are["P"] = MatrixJson(s.P);
    are["K"] = GainJson(s.K);
    are["poles"] = PolesJson(s.poles);
    out["are"] = are;
  } else {
    out["are"] = nullptr;
  }
  Json openLoop;
  openLoop["plant"] = PolesJson(a.plantPoles);
  openLoop["model"] = PolesJson(a.modelPoles);
  out["openLoopPoles"] = openLoop;
  out["frozenPoles0"] = PolesJson(a.frozenPoles0);
  out["predictedJ"] = a.predictedJ;
  return out;
}

std::string AnalysisCsv(const RegulatorProblem& problem, const RiccatiTable& riccati) {
  std::string csv = "t,P11,P12,P21,P22,K1,K2\r\n";
  // A %.17g number takes at most 24 characters, as -1.2345678901234567e-100 does; 26 leaves room
  // for the comma or CR LF.
  csv.reserve(csv.size() + (riccati.size() / AnalysisCsvStride + 1) * 7 * 26);
  for (std::size_t k = 0; k < riccati.size(); k += AnalysisCsvStride) {
    const RiccatiEntry& P = riccati[k];
    AddRow(csv, static_cast<double>(k) * problem.h, P, GainOf(problem, P));
  }
  // This row comes from the terminal weight, not from the table, so it is there whatever entries
  // the stride skips.
  const RiccatiEntry terminal = ModeTerminalWeight(problem);
  AddRow(csv, problem.Tk, terminal, GainOf(problem, terminal));
  return csv;
}

}  // namespace ostrel::sim
