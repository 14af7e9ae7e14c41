// The dense model through the engine's console road: one confined layer, a
// river of 500 head line-sinks near the west side of a 1000 m square and
// 1500 head wells on a jittered lattice east of it (2001 equations with the
// layer's constant), the window over the square. Timed: reading the model
// file with "switch" (2000 elements entered one by one), its SOLV, and its
// GRID 199.
//
// `bench_dense_model --write=PATH` writes the model file and ends: the
// window's timing (bench/window_work.cpp) plays the same model in the
// program and in nuvek_console.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/wells.h"
#include "engine/solver/state.h"

namespace {

std::string Format(const char* format, double a, double b, double c, double d, double e = 0) {
  char buffer[120];
  std::snprintf(buffer, sizeof buffer, format, a, b, c, d, e);
  return buffer;
}

// The model file's lines.
std::vector<std::string> ModelLines() {
  std::vector<std::string> l = {"AQUI", "PERM 10", "THIC 20", "BASE 0", "RETU", "REFE", "20000 0 30", "RETU",
                                "LINE", "HEAD"};
  const int sinks = 500;
  auto riverX = [](double y) { return -400.0 + 30.0 * std::sin(y / 90.0); };
  for (int i = 0; i < sinks; ++i) {
    const double ya = -490.0 + 980.0 * i / sinks, yb = -490.0 + 980.0 * (i + 1) / sinks;
    l.push_back(Format("%.4f %.4f %.4f %.4f %.3f", riverX(ya), ya, riverX(yb), yb, 25.0 - 4.0 * (i + 0.5) / sinks));
  }
  l.insert(l.end(), {"RETU", "WELL", "HEAD"});
  const int wells = 1500, columns = 30, rows = wells / columns;
  for (int i = 0; i < wells; ++i) {
    const double x = -320.0 + 800.0 * (i % columns + 0.5) / columns + 3.0 * std::sin(1.7 * i);
    const double y = -480.0 + 960.0 * (i / columns + 0.5) / rows + 3.0 * std::cos(2.3 * i);
    l.push_back(Format("%.4f %.4f %.3f %.2f", x, y, 18.0 + 6.0 * ((i * 7919) % 101) / 100.0, 0.1));
  }
  l.insert(l.end(), {"RETU", "WIND -500 -500 500 500"});
  return l;
}

bool WriteModel(const std::string& path) {
  std::ofstream f(path);
  for (const std::string& line : ModelLines()) f << line << '\n';
  return static_cast<bool>(f);
}

// An empty model, as at start.
void EmptyModel() {
  BNRESET();
  AQRESET();
  ResetRf();
  GVRESET();
  LSRESET();
  WLRESET();
  SVRESETALL();
}

// The model file in a directory of its own, which the benchmarks work in.
struct Folder {
  Folder() {
    char pattern[] = "/tmp/nuvek_dense_XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (dir == nullptr || chdir(dir) != 0 || !WriteModel("dense.dat")) std::abort();
    path = dir;
    bench::freshConsole();
    int setup = 1;
    GUENTRY(setup);
  }
  std::string path;
};

Folder* g_folder = nullptr;

void Prepare() {
  if (g_folder == nullptr) g_folder = new Folder;
}

void ReadModel() { bench::typed({"switch dense.dat"}); }

bool Complete() { return LSCOUNT() == 500 && WLNHEAD() == 1500; }

void BM_DenseModelRead(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    state.PauseTiming();
    EmptyModel();
    state.ResumeTiming();
    ReadModel();
  }
  if (!Complete()) state.SkipWithError("the model was not read whole");
}
BENCHMARK(BM_DenseModelRead)->Unit(benchmark::kMillisecond);

void BM_DenseModelSolve(benchmark::State& state) {
  Prepare();
  EmptyModel();
  ReadModel();
  if (!Complete()) state.SkipWithError("the model was not read whole");
  for (auto _ : state) bench::typed({"SOLV"});
}
BENCHMARK(BM_DenseModelSolve)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DenseModelGrid199(benchmark::State& state) {
  Prepare();
  EmptyModel();
  ReadModel();
  bench::typed({"SOLV"});
  for (auto _ : state) bench::typed({"GRID 199"});
}
BENCHMARK(BM_DenseModelGrid199)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--write=", 8) == 0) return WriteModel(argv[i] + 8) ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_folder != nullptr) {
    std::error_code ignored;
    std::filesystem::remove_all(g_folder->path, ignored);
  }
  return 0;
}
