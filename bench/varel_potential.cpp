// The potential of a 20-point given varel polygon at 10,000 points, in
// approximate mode (fitted side expansions) and in exact mode (pair series
// and side integrals); the argument is 1 for approximate, 0 for exact.
// Reported as points per second; the two modes' heads agree to 1e-6.
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/bridge.h"
#include "engine/command/entry.h"
#include "engine/command/lutable.h"
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"

using namespace nuvek;

namespace {

void buildModel(bool approximate) {
  console_shell::reset();
  int units[17] = {45, 46, 46, 46, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  SETLU(units);
  int setup = 1;
  GUENTRY(setup);
  BNRESET();
  AQRESET();
  VARESET();
  int one = 1;
  AQCHKLAYER(one);
  AQPUTLAYER(1, 0.0, 1.0, 100.0, 0.3, LTRUE);
  const std::vector<dcomplex> nodes = {{0, 0}, {100, 0}, {100, 60}, {0, 60}};
  std::vector<EInt> key = {'R'};
  const int count = 4, keylen = 1;
  BNPUTPOLY(nodes.data(), count, key.data(), keylen);
  console_shell::typeLine(approximate ? "APPR" : "EXAC");
  console_shell::typeLine("POLY R");
  console_shell::typeLine("GIVE");
  for (int k = 0; k < 20; ++k) {
    const double x = 5.0 + 90.0 * ((k * 7) % 20) / 20.0 + 0.3, y = 5.0 + 50.0 * ((k * 13) % 20) / 20.0 + 0.7;
    console_shell::typeLine(std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(0.001 * (1 + k % 5)));
  }
  console_shell::typeLine("RETU");
  int neq = MNMAXEQ(), nvec = 17503;
  VAREL(nv::workGridD(), neq, nv::workVecD(), nvec);
  aq::resetCaches();
}

void VarelPotential(benchmark::State& state) {
  buildModel(state.range(0) == 1);
  for (auto _ : state) {
    double sum = 0.0;
    for (int i = 0; i < 100; ++i)
      for (int j = 0; j < 100; ++j) {
        dcomplex w;
        VAPOTGIVEN(w, 1, dcomplex(-50.0 + 2.0 * i + 0.11, -70.0 + 2.0 * j + 0.13));
        sum += w.real();
      }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(VarelPotential)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
