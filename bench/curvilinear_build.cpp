// Building curvilinear strings of 100 and 1000 curved elements at 4 degrees
// of freedom (the longer one fills about 200,000 entries of the complex
// pool), through the shell's road: string record, elements with their
// mapping, degrees of freedom and flags, one data point, control points.
//
// Two variants per size: with a store created anew before every build, so
// that every value list grows from empty, and with the store of the build
// before, whose lists already have their room. The difference is the share
// of the build that goes to the growth of the store.
#include <benchmark/benchmark.h>

#include <complex>

#include "console/console_shell.h"
#include "engine/command/bridge.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/curvilinear/strings.h"
#include "gui/store/CUStorage.h"

using namespace nuvek;

namespace {

// A geometry string of n curved elements of chord 10 along the x axis,
// bulging alternately to either side.
void geometry(int n) {
  STCLEAR();
  int key[1] = {'B'};
  STBEGINSTRING(key, 1, LTRUE);
  std::complex<double> z(0.0, 0.0);
  for (int i = 0; i < n; ++i) {
    std::complex<double> start = z, end = z + 10.0, anchor = z + std::complex<double>(5.0, i % 2 ? -1.5 : 1.5);
    STADDELEMENT(LFALSE, start, end, anchor);
    z = end;
  }
}

void build() {
  CURESET();
  LFCUSETSTR(1, 6, 1, 0.0);
  LFCUBUILDELEMENTS(4, 2.0);
  LFCUSETSTRENGTHFLAGS();
  std::complex<double> z(5.0, 0.0);
  LFCUADDBC(z, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 10.0, 0.0);
  LFCUGENERATECON();
}

void freshStore() {
  delete aem::g_cuStorage;
  aem::g_cuStorage = nullptr;
  aem::CreateCUStorage();
}

void BM_BuildFreshStore(benchmark::State& state) {
  console_shell::reset();
  geometry(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    freshStore();
    state.ResumeTiming();
    build();
  }
  state.counters["complex"] = CUGETNUMCMPLX();
  state.counters["real"] = CUGETNUMREAL();
  state.counters["control"] = CUGETSTRNUMCP(1);
}

void BM_BuildGrownStore(benchmark::State& state) {
  console_shell::reset();
  geometry(static_cast<int>(state.range(0)));
  freshStore();
  build();
  for (auto _ : state) build();
  state.counters["complex"] = CUGETNUMCMPLX();
}

BENCHMARK(BM_BuildFreshStore)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildGrownStore)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
