// The grid fill on worker threads: every kind of grid equals the serial
// fill bit for bit, with the same evaluation count and the same progress
// ticks; a worker starts from the engine thread's caches and leaves them
// alone; the loop shares out every item exactly once, on as many threads as
// the process has processors.
#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/aquifer/aquifer_internal.h"
#include "engine/command/modelstate.h"
#include "engine/command/registry.h"
#include "engine/command/workers.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "tests/aquifer/aquifer_fixture.h"
#include "tests/solver/solver_fixture.h"

using namespace nuvek;

namespace {

using aquifer_test::AquiferTest;

class GridThreadsTest : public AquiferTest {
 protected:
  // Two layers; in layer 1 a zone of other properties (its test and its
  // cache run at every node), uniform flow, rain, a pond, given and
  // transient wells.
  void model() {
    int two = 2;
    AQCHKLAYER(two);
    AQPUTLAYER(1, 0.0, 10.0, 20.0, 0.3, LTRUE);
    AQPUTLAYER(2, -30.0, 5.0, 10.0, 0.3, LTRUE);
    PutRfPoint(1, 40.0, dcomplex(500.0, 0.0), LTRUE);
    PutRfPoint(2, 40.0, dcomplex(500.0, 0.0), LTRUE);
    zone(1, -40, -30, 35, 45, 25.0, 15.0, 2.0, 0.2);
    GVDATA.UNIFQ0[0] = 0.4f;
    GVDATA.UNIFQU[0] = {std::cos(0.3f), -std::sin(0.3f)};
    GVDATA.RAINN = 0.001f;
    GVDATA.RAINA2 = 900.0f;
    GVDATA.RAINB2 = 400.0f;
    GVDATA.NPONDS = 1;
    GVDATA.PONDC[0] = {30.0f, -60.0f};
    GVDATA.PONDR[0] = 12.0f;
    GVDATA.PONDN[0] = 0.02f;
    for (int i = 0; i < 40; ++i)
      solver_test::givenWell(1, {-90.0 + 4.5 * i + 0.31, -80.0 + 3.7 * ((i * 7) % 40) + 0.17}, 0.2,
                             (i % 3 == 0 ? -1.0 : 1.0) * (20.0 + i));
    solver_test::transientWell(1, {15.3, 20.7}, 0.2, 60.0, 0.5, 0.001);
    MODELSTATE.TIME = 4.0;
    aq::resetCaches();
  }

  struct Fill {
    std::vector<float> values;
    int evaluations = 0;
    std::vector<std::string> console;
  };

  // A grid of 61 x 41 nodes over the window with the given number of threads.
  static Fill fill(GridValue f, int threads) {
    nv::WORKERS.THREADS = threads;
    PLOTSTATE.x1 = -120.0f;
    PLOTSTATE.y1 = -90.0f;
    PLOTSTATE.x2 = 120.0f;
    PLOTSTATE.y2 = 70.0f;
    PLOTSTATE.nx = 61;
    std::vector<float> grid(100 * 100, -7.0f);
    int ld = 0, N = 100;
    GRSIZE(grid.data(), ld, N);
    console_shell::takeLines();
    const int before = MNEVALCOUNT();
    GRFILL(grid.data(), ld, f);
    Fill r;
    r.evaluations = MNEVALCOUNT() - before;
    r.console = console_shell::takeLines();
    r.values = grid;
    return r;
  }
};

TEST_F(GridThreadsTest, EveryKindEqualsTheSerialFillBitForBit) {
  model();
  const struct {
    const char* name;
    GridValue f;
  } kinds[] = {{"head", FEHEADCB},     {"potential", FEPHICB}, {"stream function", FEPSICB},
               {"surface", FESURFCB},  {"base", FEBOTTCB},     {"leakage", FELEAKCB},
               {"qx", FEQXCB},         {"qy", FEQYCB},         {"density", FEDENSCB},
               {"error in head", FEHEADERRCB}};
  for (int layer : {1, 2}) {
    MODELSTATE.LAYER = layer;
    for (const auto& k : kinds) {
      SCOPED_TRACE(std::string(k.name) + " in layer " + std::to_string(layer));
      const Fill serial = fill(k.f, 1);
      ASSERT_EQ(PLOTSTATE.ny, 41);
      for (int threads : {2, 3, 8}) {
        SCOPED_TRACE(threads);
        const Fill parallel = fill(k.f, threads);
        ASSERT_EQ(std::memcmp(parallel.values.data(), serial.values.data(), serial.values.size() * sizeof(float)), 0);
        EXPECT_EQ(parallel.evaluations, serial.evaluations);
        EXPECT_EQ(parallel.console, serial.console);
      }
    }
  }
}

TEST_F(GridThreadsTest, HeadGridIsTheClosedFormOnEveryThreadCount) {
  // A confined layer (k, H, base b) with uniform flow and one well:
  // h = Phi/(kH) + H/2 + b, Phi = -Q0 (x cos a + y sin a) + Q/(2 pi) ln(|z - zw|/rw) + C,
  // C fixed by the reference head.
  const double k = 10.0, H = 20.0, b = 0.0, q0 = 0.4, a = 0.3, Q = 50.0, href = 40.0;
  const double rw = 0.2;
  const dcomplex zw(3.3, -7.1), zref(500.0, 0.0);
  AQPUTLAYER(1, b, k, H, 0.3, LTRUE);
  PutRfPoint(1, href, zref, LTRUE);
  GVDATA.UNIFQ0[0] = static_cast<float>(q0);
  GVDATA.UNIFQU[0] = {std::cos(static_cast<float>(a)), -std::sin(static_cast<float>(a))};
  solver_test::givenWell(1, zw, rw, Q);
  aq::resetCaches();
  auto phi0 = [&](dcomplex z) {
    return -q0 * (z.real() * std::cos(a) + z.imag() * std::sin(a)) + Q / (2 * solver_test::PI) * std::log(std::abs(z - zw) / rw);
  };
  // The constant from the reference head (confined: Phi = kH (h - H/2 - b)).
  const double C = k * H * (href - H / 2 - b) - phi0(zref);
  MODELSTATE.LAYER = 1;
  RFTABLE.CONST[0] = static_cast<float>(C);
  const Fill serial = fill(FEHEADCB, 1);
  const Fill parallel = fill(FEHEADCB, 8);
  ASSERT_EQ(std::memcmp(parallel.values.data(), serial.values.data(), serial.values.size() * sizeof(float)), 0);
  for (int j = 0; j < PLOTSTATE.ny; ++j)
    for (int i = 0; i < PLOTSTATE.nx; ++i) {
      const dcomplex z(GRIDTABLE.gridx[i], GRIDTABLE.gridy[j]);
      const double h = (phi0(z) + C) / (k * H) + H / 2 + b;
      ASSERT_NEAR(parallel.values[static_cast<std::size_t>(j * PLOTSTATE.nx + i)], h, 2e-6 * std::fabs(h)) << z;
    }
}

TEST(Workers, EveryItemRunsOnceAndEveryTickIsOnTheCallingThread) {
  for (int threads : {1, 2, 8}) {
    for (int count : {0, 1, 5, 1000}) {
      nv::WORKERS.THREADS = threads;
      std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
      int ticks = 0;
      bool ticksOnCaller = true;
      const std::thread::id caller = std::this_thread::get_id();
      nv::forEachItem(
          count, [&](int i) { runs[static_cast<std::size_t>(i)].fetch_add(1); },
          [&] {
            ++ticks;
            ticksOnCaller = ticksOnCaller && std::this_thread::get_id() == caller;
          });
      EXPECT_EQ(ticks, count) << threads;
      EXPECT_TRUE(ticksOnCaller);
      for (auto& r : runs) EXPECT_EQ(r.load(), 1);
    }
  }
}

TEST(Workers, AWorkerStartsFromTheEngineThreadsCachesAndLeavesThemAlone) {
  nv::WORKERS.THREADS = 4;
  aq::caches.find = {1.5f, 2.5f, 3.5f, 7};
  const aq::Caches mine = aq::caches;
  std::vector<aq::FindCache> seen(64);
  std::vector<int> worker(64);
  nv::forEachItem(
      64,
      [&](int i) {
        seen[static_cast<std::size_t>(i)] = aq::caches.find;
        worker[static_cast<std::size_t>(i)] = nv::workerState.active;
        aq::caches.find = {9.0f, 9.0f, 9.0f, i};  // a worker's own copy
      },
      [] {});
  // Every item finds either the engine thread's entry or one a thread wrote
  // itself; the engine thread's entry after the loop is its own last one.
  for (std::size_t i = 0; i < seen.size(); ++i)
    EXPECT_TRUE(seen[i].x == mine.find.x || seen[i].x == 9.0f) << i;
  EXPECT_FALSE(nv::isTrue(nv::workerState.active));
  EXPECT_TRUE(aq::caches.find.x == mine.find.x || aq::caches.find.x == 9.0f);
  EXPECT_EQ(nv::workerState.evaluations, 0u);
}

// With no thread count set, a loop takes one thread per processor that the
// process may run on: its affinity mask, not the machine's processors.
TEST(Workers, TheDefaultThreadCountIsTheProcessorsOfTheAffinityMask) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  const int allowed = CPU_COUNT(&all);
  nv::WORKERS.THREADS = 0;
  EXPECT_EQ(nv::allowedCores(), allowed);
  EXPECT_EQ(nv::workerThreads(1000), std::min(allowed, 64));
  EXPECT_EQ(nv::workerThreads(1), 1);
  // Masks of the first one and the first two allowed processors.
  cpu_set_t fewer;
  CPU_ZERO(&fewer);
  int taken = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
    if (!CPU_ISSET(cpu, &all)) continue;
    CPU_SET(cpu, &fewer);
    ++taken;
    ASSERT_EQ(sched_setaffinity(0, sizeof fewer, &fewer), 0);
    EXPECT_EQ(nv::workerThreads(1000), taken);
    std::vector<int> runs(100, 0);
    nv::forEachItem(100, [&](int i) { ++runs[static_cast<std::size_t>(i)]; }, [] {});
    for (int r : runs) EXPECT_EQ(r, 1);
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(nv::workerThreads(1000), std::min(allowed, 64));
  // A count set by the user stands, whatever the mask.
  nv::WORKERS.THREADS = 3;
  EXPECT_EQ(nv::workerThreads(1000), 3);
}

}  // namespace
