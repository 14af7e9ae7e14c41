// Solving models of N head wells through the engine's own solve road: the
// main menu's SOLV command (preparation, the preliminary reference solve
// once, one pass of assembly and elimination, the convergence tests). Beside
// it, the two halves of a pass timed apart on the same model: the assembly
// (control points, known values, and the composed row of every control
// point) and the elimination of those rows by the dense solver.
//
// The well table holds at most 1500 wells, so the largest model has 1500
// head wells (1501 equations with the layer constant).
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

#include "console/console_shell.h"
#include "engine/aquifer/aquifer.h"
#include "engine/command/bridge.h"
#include "engine/command/entry.h"
#include "engine/command/lutable.h"
#include "engine/elements/wells.h"
#include "engine/numeric/numeric.h"
#include "engine/solver/families.h"
#include "engine/solver/solver.h"

using namespace nuvek;

namespace {

// A fresh console shell with the four streams on the console.
void freshConsole() {
  console_shell::reset();
  int units[17] = {45, 46, 46, 46, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  SETLU(units);
}

// One confined layer and N head wells on a square grid 10 apart, with heads
// between 14 and 16; the reference point far outside.
void buildModel(int n) {
  static bool started = false;
  if (!started) {
    freshConsole();
    int setup = 1;
    GUENTRY(setup);
    started = true;
  }
  WLRESET();
  AQRESET();
  ResetRf();
  SVRESETALL();
  int one = 1;
  AQCHKLAYER(one);
  AQPUTLAYER(1, 0.0, 10.0, 10.0, 0.3, LTRUE);
  PutRfPoint(1, 20.0, dcomplex(5000.0, 5000.0), LTRUE);
  EInt label[WLLABELLEN];
  for (EInt& c : label) c = ' ';
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  for (int i = 0; i < n; ++i) {
    int layer = 1, layers = 1, kind = WLKHEAD;
    dcomplex z(10.0 * (i % side), 10.0 * (i / side));
    double radius = 0.1, head = 14.0 + 2.0 * ((i * 7919) % 101) / 100.0;
    WLADDWELL(layer, layers, kind, z, radius, head, label);
  }
  aq::resetCaches();
}

// The SOLV command through the main loop.
void solveCommand() {
  if (console_shell::state().exitRequested) freshConsole();
  console_shell::typeLine("SOLV");
  int run = 0;
  GUENTRY(run);
  console_shell::takeLines();
}

// Work arrays of the standard sizes.
struct Tables {
  std::vector<dcomplex> pts1, pts2;
  std::vector<int> lay1, lay2, kinds, tags, rowFlags, colFlags, blockRows, blockUnknowns;
  std::vector<double> fac1, fac2, leak1, leak2, known, row1, row2;
  Tables()
      : pts1(MAXCTRLPOINTS), pts2(MAXCTRLPOINTS), lay1(MAXCTRLPOINTS), lay2(MAXCTRLPOINTS), kinds(MAXCTRLPOINTS),
        tags(MAXCTRLPOINTS), rowFlags(MAXCTRLPOINTS), colFlags(UNKNOWN_LEN), blockRows(UNKNOWN_LEN),
        blockUnknowns(UNKNOWN_LEN), fac1(MAXCTRLPOINTS), fac2(MAXCTRLPOINTS), leak1(MAXCTRLPOINTS),
        leak2(MAXCTRLPOINTS), known(MAXCTRLPOINTS), row1(UNKNOWN_LEN), row2(UNKNOWN_LEN) {}
  SvTables view() {
    SvWork w{};
    w.maxRows = MAXCTRLPOINTS;
    w.known = known.data();
    w.pts1 = pts1.data();
    w.lay1 = lay1.data();
    w.fac1 = fac1.data();
    w.leak1 = leak1.data();
    w.row1 = row1.data();
    w.tags = tags.data();
    w.pts2 = pts2.data();
    w.lay2 = lay2.data();
    w.fac2 = fac2.data();
    w.leak2 = leak2.data();
    w.row2 = row2.data();
    w.kinds = kinds.data();
    w.blockRows = blockRows.data();
    w.blockUnknowns = blockUnknowns.data();
    w.rowFlags = rowFlags.data();
    w.colFlags = colFlags.data();
    return svTables(w, MAXEQUATIONS);
  }
};

// The assembly of one pass as SOLUT makes it (one square block per family
// here): every composed row is handed to `take`.
template <class Take>
int assemble(Tables& tb, std::vector<double>& eqrow, Take take) {
  SvTables t = tb.view();
  const int nlayers = AQNLAYERS();
  int rows = 0;
  for (int f = 0; f < SVF_COUNT; ++f) svPhase1(f, 1, nlayers, rows, t);
  int n = 0;
  svPhase2(nlayers, n, t);
  const int neq = t.openUnknown - 1;
  eqrow.assign(neq + 1, 0.0);
  int block = 1;
  for (int r = 1; r <= rows; ++r) {
    while (block < t.nblocks && r >= t.blockRows[block]) ++block;
    t.diag = 0.0;
    int col = 0;
    svPhase3(nlayers, r, col, t);
    SVROWBUILD(neq, r, t.blockRows[block - 1], t.blockUnknowns[block - 1], eqrow.data(), t.known, t.fac1, t.row1,
               t.fac2, t.row2, t.diag, t.kinds, t.rowFlags, t.colFlags);
    take(r, neq);
  }
  return neq;
}

void BM_SolveHeadWells(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  buildModel(n);
  solveCommand();  // the preliminary reference solve and the coincidence check, once
  for (auto _ : state) solveCommand();
  state.counters["equations"] = n + 1;
}

void BM_AssemblyHeadWells(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  buildModel(n);
  solveCommand();
  Tables tb;
  std::vector<double> eqrow;
  for (auto _ : state) {
    assemble(tb, eqrow, [&eqrow](int, int) { benchmark::DoNotOptimize(eqrow.data()); });
  }
}

void BM_EliminationHeadWells(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  buildModel(n);
  solveCommand();
  Tables tb;
  std::vector<double> eqrow, rows;
  const int neq = assemble(tb, eqrow, [&rows, &eqrow](int, int m) {
    rows.insert(rows.end(), eqrow.begin(), eqrow.begin() + m + 1);
  });
  const std::size_t m = static_cast<std::size_t>(neq) * neq / 4 + neq + 3;
  std::vector<double> grid(m), row(neq + 1), work(neq + 1);
  std::vector<int> perm(neq + 1), pinv(neq + 1);
  for (auto _ : state) {
    for (int k = 1; k <= neq; ++k) {
      const double* src = &rows[static_cast<std::size_t>(k - 1) * (neq + 1)];
      for (int j = 0; j <= neq; ++j) row[j] = src[j];
      NMDENSESOLVE(grid.data(), neq, row.data(), k, perm.data(), work.data(), pinv.data());
    }
    benchmark::DoNotOptimize(row.data());
  }
}

}  // namespace

BENCHMARK(BM_SolveHeadWells)->Arg(250)->Arg(1000)->Arg(1500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssemblyHeadWells)->Arg(250)->Arg(1000)->Arg(1500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EliminationHeadWells)->Arg(250)->Arg(1000)->Arg(1500)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
