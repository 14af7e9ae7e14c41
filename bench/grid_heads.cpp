// A grid of heads through the grid fill: 200 x 200 nodes over a model of
// 1000 given-discharge wells in uniform flow, reported as (node x well)
// pairs per second of wall time, and per thread, for one thread and for one
// thread per core (the argument; 0 takes one per core).
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <vector>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/command/bridge.h"
#include "engine/command/entry.h"
#include "engine/command/lutable.h"
#include "engine/command/workers.h"
#include "engine/elements/wells.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "bench/bench_support.h"
#include "console/console_shell.h"

using namespace nuvek;

namespace {

constexpr int kWells = 1000;

void buildModel() {
  console_shell::reset();
  int units[17] = {45, 46, 46, 46, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  SETLU(units);
  int setup = 1;
  GUENTRY(setup);
  WLRESET();
  AQRESET();
  ResetRf();
  int one = 1;
  AQCHKLAYER(one);
  AQPUTLAYER(1, 0.0, 10.0, 10.0, 0.3, LTRUE);
  PutRfPoint(1, 20.0, dcomplex(5000.0, 5000.0), LTRUE);
  GVDATA.UNIFQ0[0] = 0.3f;
  EInt label[WLLABELLEN];
  for (EInt& c : label) c = ' ';
  for (int i = 0; i < kWells; ++i) {
    int layer = 1, layers = 1, kind = WLKGIVEN;
    // Scattered over the window, off the grid's nodes.
    dcomplex z(-190.0 + 380.0 * ((i * 7919) % 1000) / 1000.0 + 0.37,
               -190.0 + 380.0 * ((i * 104729) % 997) / 997.0 + 0.61);
    double radius = 0.1, q = 10.0 + (i % 7);
    WLADDWELL(layer, layers, kind, z, radius, q, label);
  }
  aq::resetCaches();
}

void GridOfHeads(benchmark::State& state) {
  buildModel();
  bench::gridOfHeads(state, 200, kWells);
}
BENCHMARK(GridOfHeads)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
