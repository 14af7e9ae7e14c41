// What the window waits for when a model changes: one layer, a river of 500
// head line-sinks beside 1500 head wells in a 1000 m square (2001 equations
// with the layer constant). The head grid of 200 x 200 nodes over the square,
// on one thread and on every thread the process may use (argument 0), and
// the SOLV command that solves the model again.
//
// Beside it, the cost of bed resistance: a river of 300 line-sinks with 100
// pumping wells, solved with head line-sinks and with resistance
// line-sinks. The resistance river's conditions depend on the heads: its
// first solve iterates, and every later one (timed) makes one pass that
// finds the solution converged, as the head river's does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/aquifer/aquifer.h"
#include "engine/command/modelstate.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/wells.h"
#include "engine/solver/state.h"
#include "engine/command/workers.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "bench/bench_support.h"
#include "console/console_shell.h"

using namespace nuvek;

namespace {

// Types the lines through the main loop.
void typedLines(const std::vector<std::string>& lines) {
  std::vector<const char*> p;
  p.reserve(lines.size());
  for (const std::string& l : lines) p.push_back(l.c_str());
  bench::typed(p);
}

std::string line(const char* format, double a, double b, double c, double d = 0, double e = 0, double f = 0,
                 double g = 0) {
  char buffer[120];
  std::snprintf(buffer, sizeof buffer, format, a, b, c, d, e, f, g);
  return buffer;
}

// A fresh engine with one confined layer and the reference point far away.
void freshModel() {
  static bool started = false;
  if (!started) {
    bench::freshConsole();
    int setup = 1;
    GUENTRY(setup);
    started = true;
  }
  LSRESET();
  WLRESET();
  AQRESET();
  ResetRf();
  SVRESETALL();
  typedLines({"AQUI", "PERM 10", "THIC 20", "BASE 0", "RETU", "REFE", "20000 0 30", "RETU"});
}

// A meandering river of n line-sinks from y = -490 to y = 490 near x = -400,
// its level falling from 25 to 21 downstream; kind is HEAD or RESI.
std::vector<std::string> river(int n, const char* kind) {
  std::vector<std::string> lines{"LINE", kind};
  auto x = [](double y) { return -400.0 + 30.0 * std::sin(y / 90.0); };
  for (int i = 0; i < n; ++i) {
    const double ya = -490.0 + 980.0 * i / n, yb = -490.0 + 980.0 * (i + 1) / n;
    const double level = 25.0 - 4.0 * (i + 0.5) / n;
    if (kind[0] == 'H')
      lines.push_back(line("%.4f %.4f %.4f %.4f %.3f", x(ya), ya, x(yb), yb, level));
    else
      lines.push_back(line("%.4f %.4f %.4f %.4f %.1f %.3f %.1f", x(ya), ya, x(yb), yb, 5.0, level, 8.0));
  }
  lines.push_back("RETU");
  return lines;
}

// n wells on a jittered lattice of `columns` columns east of the river:
// head wells (HEAD) between 18 and 24, or pumping wells (GIVE).
std::vector<std::string> wells(int n, int columns, const char* kind) {
  std::vector<std::string> lines{"WELL", kind};
  const int rows = (n + columns - 1) / columns;
  for (int i = 0; i < n; ++i) {
    const double x = -320.0 + 800.0 * (i % columns + 0.5) / columns + 3.0 * std::sin(1.7 * i);
    const double y = -480.0 + 960.0 * (i / columns + 0.5) / rows + 3.0 * std::cos(2.3 * i);
    const double value = kind[0] == 'H' ? 18.0 + 6.0 * ((i * 7919) % 101) / 100.0 : 20.0 + (i % 7);
    lines.push_back(line("%.4f %.4f %.3f %.2f", x, y, value, 0.1));
  }
  lines.push_back("RETU");
  return lines;
}

void solve() { bench::typed({"SOLV"}); }

void buildRedrawModel() {
  freshModel();
  typedLines(river(500, "HEAD"));
  typedLines(wells(1500, 30, "HEAD"));
  solve();
}

// The head grid of 200 x 200 nodes over the square with the thread count of
// the argument (0: every core the process may use).
void BM_RedrawGrid(benchmark::State& state) {
  buildRedrawModel();
  static std::vector<float> grid(static_cast<std::size_t>(1769) * 1769);
  nv::WORKERS.THREADS = static_cast<int>(state.range(0));
  MODELSTATE.LAYER = 1;
  int ld = 0, N = 1769;
  for (auto _ : state) {
    PLOTSTATE.x1 = PLOTSTATE.y1 = -500.0f;
    PLOTSTATE.x2 = PLOTSTATE.y2 = 500.0f;
    PLOTSTATE.nx = 200;
    GRSIZE(grid.data(), ld, N);
    GRFILL(grid.data(), ld, FEHEADCB);
    benchmark::DoNotOptimize(grid.data());
    console_shell::takeLines();
  }
  state.counters["threads"] = nv::workerThreads(PLOTSTATE.nx);
  state.counters["nodes"] = static_cast<double>(PLOTSTATE.nx) * PLOTSTATE.ny;
  nv::WORKERS.THREADS = 0;
}
BENCHMARK(BM_RedrawGrid)->Arg(1)->Arg(4)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RedrawSolve(benchmark::State& state) {
  buildRedrawModel();
  for (auto _ : state) solve();
}
BENCHMARK(BM_RedrawSolve)->Unit(benchmark::kMillisecond);

// The river of 300 line-sinks (argument 0: head, 1: resistance) with 100
// pumping wells, solved from the start by every iteration.
void BM_RiverSolve(benchmark::State& state) {
  freshModel();
  typedLines(river(300, state.range(0) == 0 ? "HEAD" : "RESI"));
  typedLines(wells(100, 10, "GIVE"));
  solve();  // the first solve of a resistance river iterates
  for (auto _ : state) solve();
  state.SetLabel(state.range(0) == 0 ? "head line-sinks" : "resistance line-sinks");
}
BENCHMARK(BM_RiverSolve)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
