// Tracing 100 pathlines through a model of 1000 wells and 2000 zone-side
// records: steps per second of the whole tracer, and the share of that time
// spent scanning the tracing tables (the probes of the step check and of
// the velocity), measured by replaying the same steps through the probes
// alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <complex>
#include <vector>

#include "console/console_shell.h"
#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/command/bridge.h"
#include "engine/command/entry.h"
#include "engine/command/lutable.h"
#include "engine/command/modelstate.h"
#include "engine/elements/wells.h"
#include "engine/trace/trace.h"
#include "engine/trace/trace_internal.h"

using namespace nuvek;

namespace {

struct Step {
  float x0, y0, z0, x1, y1, z1;
};

void freshConsole() {
  console_shell::reset();
  int units[17] = {45, 46, 46, 46, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  SETLU(units);
}

// One confined layer in uniform flow along x, 1000 weak wells on a grid
// (radius 0.5) and 2000 short zone-side records in squares between them.
void buildModel() {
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
  GVRESET();
  int one = 1;
  AQCHKLAYER(one);
  AQPUTLAYER(1, 0.0, 10.0, 10.0, 0.3, LTRUE);
  RFTABLE.CONST[0] = 1.0e5f;
  GVDATA.UNIFQ0[0] = 1.0f;
  GVDATA.UNIFQU[0] = {1.0f, 0.0f};
  EInt label[WLLABELLEN];
  for (EInt& c : label) c = ' ';
  for (int i = 0; i < 1000; ++i) {
    int layer = 1, layers = 1, kind = WLKGIVEN;
    dcomplex z(-180.0 + 12.0 * (i % 31), -180.0 + 11.0 * (i / 31) + 0.37 * (i % 7));
    double radius = 0.5, q = 0.02;
    WLADDWELL(layer, layers, kind, z, radius, q, label);
  }
  aq::resetCaches();
  TraceSettings& s = TRACESETTINGS;
  s.MINSTEP = 0.2f, s.MAXSTEP = 2.0f, s.NEIGHBORHOOD = 0.4f, s.LOOPDIST = 0.02f;
  s.MINSTEPSET = s.MAXSTEPSET = s.NEIGHBORSET = s.LOOPDISTSET = LTRUE;
  int status = 0;
  TRFILL(status);
  TrLineTab& t = TRLINETAB;
  for (int i = 0; t.nln < 2000; ++i) {
    const float cx = -174.0f + 12.0f * static_cast<float>(i % 30), cy = -175.0f + 11.0f * static_cast<float>(i / 30 % 32);
    const float corners[5][2] = {{cx, cy}, {cx + 2.0f, cy}, {cx + 2.0f, cy + 2.0f}, {cx, cy + 2.0f}, {cx, cy}};
    for (int k = 0; k < 4 && t.nln < 2000; ++k) {
      const int e = t.nln++;
      t.lnx1[e] = corners[k][0], t.lny1[e] = corners[k][1];
      t.lnx2[e] = corners[k + 1][0], t.lny2[e] = corners[k + 1][1];
      t.lnkind[e] = 2;
      t.lnlayer[e] = 1;
      t.lnlength[e] = 2.0f;
      t.lnangle[e] = std::atan2(t.lny2[e] - t.lny1[e], t.lnx2[e] - t.lnx1[e]);
      t.lnwidth[e] = t.lnporosity[e] = 0.0f;
    }
  }
  tr::forgetProbes();
}

// Traces the pathlines; returns the number of steps and keeps the moves.
long tracePaths(std::vector<Step>* moves) {
  long steps = 0;
  for (int p = 0; p < 100; ++p) {
    float x = -195.0f, y = -170.0f + 3.4f * static_cast<float>(p), z = 5.0f, sh = 0.0f, s3 = 0.0f, t = 0.0f,
          c = 1.0f;
    int stop = 0, code = 0;
    for (int n = 0; n < 5000 && !nv::isTrue(stop); ++n) {
      const float x0 = x, y0 = y, z0 = z;
      TRSTEP(LOGICAL(n == 0), x, y, z, sh, s3, t, c, stop, code);
      ++steps;
      if (moves != nullptr) moves->push_back({x0, y0, z0, x, y, z});
    }
  }
  float t0 = 0.0f;
  MNSWAPTIMES(t0);
  return steps;
}

void BM_TracePathlines(benchmark::State& state) {
  buildModel();
  std::vector<Step> moves;
  tracePaths(&moves);
  long steps = 0;
  double traceSeconds = 0.0;
  for (auto _ : state) {
    const auto a = std::chrono::steady_clock::now();
    steps += tracePaths(nullptr);
    traceSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
  }
  // The probes alone on the same moves: each step scans the tables for its
  // three trial moves and for the three points whose velocity it takes.
  double probeSeconds = 0.0;
  for (int r = 0; r < state.iterations(); ++r) {
    const auto a = std::chrono::steady_clock::now();
    for (const Step& m : moves) {
      for (int k = 0; k < 3; ++k) {
        tr::forgetProbes();
        const float f = 0.3f * static_cast<float>(k + 1);
        const float xa = m.x0 + f * (m.x1 - m.x0), ya = m.y0 + f * (m.y1 - m.y0);
        int ie = 0, st = 0;
        const float zero = 0.0f;
        TRPTPROBE(xa, ya, m.z1, ie, st);
        TRLNPROBE(LFALSE, m.x0, m.y0, m.z0, xa, ya, m.z1, ie, st);
        TRCUPROBE(LFALSE, m.x0, m.y0, m.z0, xa, ya, m.z1, ie, st);
        TRLNPROBE(LTRUE, xa, ya, m.z1, zero, zero, zero, ie, st);
        TRCUPROBE(LTRUE, xa, ya, m.z1, zero, zero, zero, ie, st);
      }
    }
    probeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
  }
  state.counters["steps_per_second"] = static_cast<double>(steps) / traceSeconds;
  state.counters["steps_per_pass"] = static_cast<double>(moves.size());
  state.counters["probe_share"] = probeSeconds / traceSeconds;
}
BENCHMARK(BM_TracePathlines)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
