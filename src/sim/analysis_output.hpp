#pragma once
// What the driver reports of the regulator analysis of a Start: the JSON object
// "analysis" and the CSV table of P(t) and K(t).

#include <string>

#include <nlohmann/json.hpp>

#include "regulator/analysis.hpp"
#include "regulator/problem.hpp"
#include "regulator/sweeps.hpp"

namespace ostrel::sim {

// {"P0": [4], "K0": [2], "are": {"P": [4], "K": [2], "poles": [[re, im], [re, im]]}
// or null, "openLoopPoles": {"plant": [...], "model": [...]}, "frozenPoles0": [...],
// "predictedJ": J*}; every pole pair sorted by real part, then imaginary part.
nlohmann::ordered_json AnalysisJson(const RegulatorAnalysis& analysis);

// "t,P11,P12,P21,P22,K1,K2" and one row for every AnalysisCsvStride-th entry of the
// Riccati table, k = 0, 200, ..., at t = k*h, then the row of t = Tk with P(Tk);
// numbers as %.17g with three-digit exponents, CR LF line ends.
inline constexpr int AnalysisCsvStride = 200;
std::string AnalysisCsv(const RegulatorProblem& problem, const RiccatiTable& riccati);

}  // namespace ostrel::sim
