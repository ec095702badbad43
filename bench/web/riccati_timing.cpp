// The Riccati sweep of the form's initial problem (10,065,180 sub-steps), timed
// with the standard clock alone so that the same source runs natively and, built
// for WebAssembly, under node. Prints the fastest of the runs and checks that every
// run filled the table the same.
//   riccati_timing [RUNS]   (at least 5; 7 when not given)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "headless/headless_window.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "regulator/sweeps.hpp"

int main(int argc, char** argv) {
  using namespace ostrel;
  const int runs = std::max(5, argc > 1 ? std::atoi(argv[1]) : 7);

  // The problem exactly as Start reads it from the initial form.
  headless::HeadlessWindow window;
  COstrelDlg& dlg = window.dlg;
  if (!window.StartRun()) return 1;
  const RegulatorProblem problem = dlg.Engine().Problem();
  const RiccatiTable& reference = dlg.Engine().Riccati();

  RiccatiTable table(reference.size());
  double fastest = 1e300;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    SolveRiccati(problem, table);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    fastest = std::min(fastest, took.count());
    if (std::memcmp(table.data(), reference.data(), table.size() * sizeof table[0]) != 0) {
      std::fprintf(stderr, "run %d filled the table differently\n", i);
      return 1;
    }
  }
  std::printf("riccati sweep: fastest of %d runs %.1f ms (%.2f ns per sub-step)\n", runs, fastest,
              fastest * 1e6 / 10065180.0);
  return 0;
}
