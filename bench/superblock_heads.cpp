// Heads over a window in superblock mode against direct summation: 1000
// given line-sinks on a ring of radius 1000 around a centred window of side
// 1000 divided into 10 x 10 boxes, heads at 100 x 100 points of the window.
// Besides the two timings, the building of the series (SBINIT) is timed,
// and the largest relative difference of the heads is reported as a counter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/command/bridge.h"
#include "engine/command/entry.h"
#include "engine/command/lutable.h"
#include "engine/command/parse.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/superblocks.h"
#include "engine/solver/state.h"
#include "bench/bench_support.h"
#include "console/console_shell.h"

using namespace nuvek;

namespace {

constexpr double PI = 3.14159265358979323846;

using bench::freshConsole;
using bench::typed;

// The model, solved for its constant, with the boxes laid out and built.
void buildModel() {
  static bool built = false;
  if (built) return;
  built = true;
  freshConsole();
  int setup = 1;
  GUENTRY(setup);
  typed({"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "5000 0 20", "RETU"});
  const int n = 1000;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * PI * i / n, b = 2 * PI * (i + 1) / n;
    char line[CMDLEN + 1];
    std::snprintf(line, sizeof line, "%.4f %.4f %.4f %.4f 0.001", 1000 * std::cos(a), 1000 * std::sin(a),
                  1000 * std::cos(b), 1000 * std::sin(b));
    std::memset(CMDLINE, ' ', CMDLEN);
    std::memcpy(CMDLINE, line, std::strlen(line));
    PRTOKEN();
    pr::clearFlags();
    int layer = 1, kind = LSKGIVEN;
    LSADDLINE(layer, kind);
  }
  typed({"SOLV", "SUPE", "BWIN -500 -500 500 500", "XBOX 10", "SOLV", "RETU"});
}

double heads(const std::vector<dcomplex>& p, std::vector<double>* out) {
  double sum = 0.0;
  for (std::size_t k = 0; k < p.size(); ++k) {
    const double h = FEHEADD(1, p[k]);
    if (out) (*out)[k] = h;
    sum += h;
  }
  return sum;
}

void BM_HeadsDirect(benchmark::State& state) {
  buildModel();
  const auto p = bench::windowPoints();
  SBOFF();
  for (auto _ : state) benchmark::DoNotOptimize(heads(p, nullptr));
  SBON();
}

void BM_HeadsBoxes(benchmark::State& state) {
  buildModel();
  const auto p = bench::windowPoints();
  const double worst = bench::boxHeadsDifference(p);
  for (auto _ : state) benchmark::DoNotOptimize(heads(p, nullptr));
  state.counters["max_rel_diff"] = worst;
}

void BM_Sbinit(benchmark::State& state) {
  buildModel();
  for (auto _ : state) {
    SBINIT();
    console_shell::takeLines();
  }
}

}  // namespace

BENCHMARK(BM_HeadsDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadsBoxes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sbinit)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
