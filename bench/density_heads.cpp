// Variable density: a 100 x 100 grid of heads in a layer with 1000 density
// points, reported as (node x point) pairs per second for one thread and
// for one thread per core; and the time of the fit of the 1000 points.
#include <benchmark/benchmark.h>

#include <complex>
#include <vector>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/command/bridge.h"
#include "engine/command/entry.h"
#include "engine/command/lutable.h"
#include "engine/command/workers.h"
#include "engine/density/density.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "bench/bench_support.h"
#include "console/console_shell.h"

using namespace nuvek;

namespace {

constexpr int kPoints = 1000;

void buildModel() {
  bench::freshConsole();
  int setup = 1;
  GUENTRY(setup);
  AQRESET();
  ResetRf();
  int one = 1;
  AQCHKLAYER(one);
  AQPUTLAYER(1, 0.0, 10.0, 20.0, 0.3, LTRUE);
  PutRfPoint(1, 30.0, dcomplex(5000.0, 5000.0), LTRUE);
  GVDATA.UNIFQ0[0] = 0.3f;
  VDDATA = VdData{};
  VDDATA.DBLETOL = 1.0e-6;
  VDDATA.HSCALE[0] = 1.0;
  VDDATA.DELTA[0] = 5.0;
  VDDATA.D2[0] = 25.0;
  for (int i = 0; i < kPoints; ++i) {
    // Scattered over the window and the thickness; denser water below.
    const double z = 20.0 * ((i * 31) % 101) / 101.0;
    const dcomplex p(-190.0 + 380.0 * ((i * 7919) % 1000) / 1000.0 + 0.37,
                     -190.0 + 380.0 * ((i * 104729) % 997) / 997.0 + 0.61);
    VDADDPOINT(1, p, 1025.0 - 1.2 * z, z, LFALSE);
  }
  aq::resetCaches();
}

void DensityFit(benchmark::State& state) {
  buildModel();
  for (auto _ : state) {
    VDDATA.REFIT[0] = LTRUE;
    GUVDDEFAULTS();
    console_shell::takeLines();
  }
  state.counters["points"] = VDNACTIVE(1);
}
BENCHMARK(DensityFit)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void DensityGridOfHeads(benchmark::State& state) {
  buildModel();
  GUVDDEFAULTS();
  console_shell::takeLines();
  bench::gridOfHeads(state, 100, kPoints);
}
BENCHMARK(DensityGridOfHeads)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
