// The driver as a whole process, as a script runs it.
//
//   BM_DriverRefusesAnEndlessRun  --Tk=1e-310 --Tr=1e-310: a tick of such a run would
//                                 work more grid intervals than it can count, so the
//                                 run could never end; the driver says so before the
//                                 sweeps, whose sub-steps at that grid step would take
//                                 seconds. Target: under 0.1 s.

#include <sys/wait.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

void BM_DriverRefusesAnEndlessRun(benchmark::State& state) {
  const std::string command =
      std::string("'") + OSTREL_SIM_PATH + "' --Tk=1e-310 --Tr=1e-310 >/dev/null 2>&1";
  for (auto _ : state) {
    const int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 1)
      state.SkipWithError("the driver did not refuse the run with exit status 1");
  }
}
BENCHMARK(BM_DriverRefusesAnEndlessRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
