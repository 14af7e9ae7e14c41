// Helpers of the benchmarks: a fresh console shell with the engine's four
// streams on it, and typed lines run through the main loop.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "engine/aquifer/field.h"
#include "engine/command/entry.h"
#include "engine/command/lutable.h"
#include "engine/elements/superblocks.h"
#include "engine/command/workers.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "console/console_shell.h"

using namespace nuvek;

namespace bench {

inline void freshConsole() {
  console_shell::reset();
  int units[17] = {45, 46, 46, 46, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  SETLU(units);
}

// Runs the main loop over the lines (the console types STOP at their end)
// and drops what it wrote.
inline void typed(const std::vector<const char*>& lines) {
  if (console_shell::state().exitRequested) freshConsole();
  for (const char* l : lines) console_shell::typeLine(l);
  int run = 0;
  GUENTRY(run);
  console_shell::takeLines();
}

// 100 x 100 points over the window (-500, -500)..(500, 500), off the lines
// of a 10 m lattice.
inline std::vector<std::complex<double>> windowPoints() {
  std::vector<std::complex<double>> p;
  for (int i = 0; i < 100; ++i)
    for (int j = 0; j < 100; ++j) p.emplace_back(-495.0 + 10.0 * i + 0.3, -495.0 + 10.0 * j + 0.7);
  return p;
}

// The largest relative difference of the heads in layer 1 at the points
// between superblock evaluation and direct summation; evaluation is on
// afterwards.
inline double boxHeadsDifference(const std::vector<std::complex<double>>& p) {
  std::vector<double> direct(p.size());
  SBOFF();
  for (std::size_t k = 0; k < p.size(); ++k) direct[k] = FEHEADD(1, p[k]);
  SBON();
  double worst = 0.0;
  for (std::size_t k = 0; k < p.size(); ++k)
    worst = std::max(worst, std::fabs(FEHEADD(1, p[k]) - direct[k]) / std::fabs(direct[k]));
  return worst;
}

// Times grids of heads of nx columns over the window (-200, -200)..(200,
// 200) with the thread count of the benchmark's argument (0: one per core),
// reported as (node x source) pairs per second, in all and per thread.
inline void gridOfHeads(benchmark::State& state, int nx, int sources) {
  static std::vector<float> grid(static_cast<std::size_t>(1769) * 1769);
  PLOTSTATE.x1 = PLOTSTATE.y1 = -200.0f;
  PLOTSTATE.x2 = PLOTSTATE.y2 = 200.0f;
  PLOTSTATE.nx = nx;
  int ld = 0, N = 1769;
  nv::WORKERS.THREADS = static_cast<int>(state.range(0));
  const int threads = nv::workerThreads(PLOTSTATE.nx);
  for (auto _ : state) {
    PLOTSTATE.nx = nx;
    GRSIZE(grid.data(), ld, N);
    GRFILL(grid.data(), ld, FEHEADCB);
    benchmark::DoNotOptimize(grid.data());
    console_shell::takeLines();
  }
  const double pairs = static_cast<double>(PLOTSTATE.nx) * PLOTSTATE.ny * sources;
  state.counters["threads"] = threads;
  state.counters["pairs/s"] = benchmark::Counter(pairs, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["pairs/s/thread"] = benchmark::Counter(pairs / threads, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace bench
