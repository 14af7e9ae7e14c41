// The potential of 1000 given area elements at 100 x 100 points: the unit
// kernel in its far-field form against its general near form (per element
// and point), and the potential over a window with superblock boxes against
// direct summation. The elements are squares of side 10 on a 100 m lattice
// around a centred window of side 1000 divided into 10 x 10 boxes; the
// largest relative difference of the heads is reported as a counter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/areas/areas.h"
#include "engine/command/bridge.h"
#include "engine/command/entry.h"
#include "engine/command/lutable.h"
#include "engine/command/parse.h"
#include "engine/elements/superblocks.h"
#include "bench/bench_support.h"
#include "console/console_shell.h"

using namespace nuvek;

namespace {

constexpr int kElements = 1000;

using bench::freshConsole;
using bench::typed;

void buildModel() {
  static bool built = false;
  if (built) return;
  built = true;
  freshConsole();
  int setup = 1;
  GUENTRY(setup);
  typed({"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "5000 0 20", "RETU"});
  for (int k = 0; k < kElements; ++k) {
    const double x = -1600.0 + 100.0 * (k % 32) + 13.0, y = -1600.0 + 100.0 * (k / 32) + 29.0;
    char line[CMDLEN + 1];
    std::snprintf(line, sizeof line, "%.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f 0.0001", x, y, x + 10, y, x + 10,
                  y + 10, x, y + 10);
    std::memset(CMDLINE, ' ', CMDLEN);
    std::memcpy(CMDLINE, line, std::strlen(line));
    PRTOKEN();
    pr::clearFlags();
    float thickness = 1.0f;
    ARENTRY(1, 1, 1, 1, thickness, 0.3f);
  }
  const int first = 1;
  ARGEOM(first);
  typed({"SOLV", "SUPE", "BWIN -500 -500 500 500", "XBOX 10", "SOLV", "RETU"});
}

// The unit kernel of every element at points at `offset` from its corner 1
// (in side lengths): near (inside the far-field distance) or far.
void unitKernel(benchmark::State& state, float offset) {
  buildModel();
  float sum = 0.0f;
  for (auto _ : state) {
    for (int n = 1; n <= kElements; ++n) {
      const scomplex c = ARTABLE.ARZCORNER[n - 1][0];
      for (int j = 0; j < 10; ++j) {
        scomplex u;
        AROMEGAUNIT(u, c + scomplex(10.0f * offset, 0.37f * static_cast<float>(j)), n);
        sum += u.real();
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kElements * 10);
}

void BM_UnitNear(benchmark::State& state) { unitKernel(state, 0.55f); }
void BM_UnitFar(benchmark::State& state) { unitKernel(state, 4.0f); }

// The sum of the discharge potentials at the points.
double potentials(const std::vector<dcomplex>& p) {
  double sum = 0.0;
  for (const dcomplex& z : p) sum += FEOMEGAD(1, z).real();
  return sum;
}

void BM_PotentialDirect(benchmark::State& state) {
  buildModel();
  const auto p = bench::windowPoints();
  SBOFF();
  for (auto _ : state) benchmark::DoNotOptimize(potentials(p));
  SBON();
}

void BM_PotentialBoxes(benchmark::State& state) {
  buildModel();
  const auto p = bench::windowPoints();
  const double worst = bench::boxHeadsDifference(p);
  for (auto _ : state) benchmark::DoNotOptimize(potentials(p));
  state.counters["max_rel_diff_heads"] = worst;
}

}  // namespace

BENCHMARK(BM_UnitNear);
BENCHMARK(BM_UnitFar);
BENCHMARK(BM_PotentialDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PotentialBoxes)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
