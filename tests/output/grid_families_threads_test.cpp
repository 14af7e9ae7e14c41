// The grid fill on worker threads over models of every element family: each
// fill equals the serial one bit for bit. The workers must share nothing
// they write (the thread sanitizer build runs these same fills): a varel's
// series read on a worker must not grow the value store under another.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/aquifer/field.h"
#include "engine/command/modelstate.h"
#include "engine/command/workers.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "tests/support/main_loop.h"

namespace {

using Lines = std::vector<std::string>;

Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Lines kOneLayer = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU"};
const Lines kTwoLayers = {"AQUI", "GLOB", "PERM 10", "THIC 10", "BASE 10", "LAYE 2", "PERM 5", "THIC 10", "BASE 0",
                          "RETU", "REFE", "LAYE 1", "0 1000 20", "LAYE 2", "0 1000 20", "RETU"};

// Varels of every point on a square, in exact mode or not.
Lines varelModel(bool exact) {
  Lines v = kOneLayer + Lines{"POLY", "INPU BIG", "-300 -300", "300 -300", "300 300", "-300 300", "RETU", "VARE"};
  if (exact) v = v + Lines{"EXAC", "FZMT 5"};
  return v + Lines{"POLY BIG", "RESI",       "122.9 241.8 418.1 29.1",  "239.9 -22.3 111.6 22.0",
                   "-30.9 -253.4 317.5 23.6", "-186.9 -83.3 211.8 28.8", "65.7 -140.4 418.9 17.1",
                   "-210.7 161.5 315.7 25.2", "RETU"};
}

struct Model {
  const char* name;
  Lines script;
  int layers;
};

const std::vector<Model>& models() {
  static const std::vector<Model> m = {
      {"wells, area elements and superblocks",
       kTwoLayers + Lines{"WELL", "LAYE 2", "GIVE", "30 20 50 0.2", "RETU", "AREL", "LAYE 1", "SBFA 3", "GIVE",
                          "-300 -300 -200 -300 -200 -200 -300 -200 0.001", "RESI",
                          "-50 -300 50 -300 50 -200 -50 -200 100 24", "MRES",
                          "200 0 300 0 300 100 200 100 100 50 21 24 23", "LEAK",
                          "-100 -100 100 -100 100 100 -100 100 500 0.2", "RETU", "RETU", "SUPE",
                          "BWIN -400 -400 400 400", "XBOX 4", "TERM 20", "ON", "RETU"},
       2},
      {"line-sinks", kOneLayer + Lines{"LINE", "HEAD", "0 0 100 0 18", "-50 80 60 120 19", "RETU"}, 1},
      {"double roots", kOneLayer + Lines{"DROO", "IMPE", "0 0 100 0", "DRAI", "-80 -60 -20 -100", "RETU"}, 1},
      {"Bessel wells", kOneLayer + Lines{"WARE", "MANU", "LAMB 20", "BOUN", "0 0", "60 -60", "GIVE", "10 -20 25 0.3",
                                          "RETU", "RETU"},
       1},
      {"varels", varelModel(false), 1},
      {"varels in exact mode", varelModel(true), 1},
  };
  return m;
}

class GridFamiliesThreads : public nuvek_test::MainLoopTest {
 protected:
  // A grid of 41 x 33 nodes over the window with the given number of threads.
  static std::vector<float> fill(GridValue f, int threads) {
    nv::WORKERS.THREADS = threads;
    PLOTSTATE.x1 = -350.0f;
    PLOTSTATE.y1 = -320.0f;
    PLOTSTATE.x2 = 360.0f;
    PLOTSTATE.y2 = 250.0f;
    PLOTSTATE.nx = 41;
    std::vector<float> grid(100 * 100, -7.0f);
    int ld = 0, N = 100;
    GRSIZE(grid.data(), ld, N);
    GRFILL(grid.data(), ld, f);
    return grid;
  }
};

TEST_F(GridFamiliesThreads, EveryFamilysGridEqualsTheSerialFill) {
  const struct {
    const char* name;
    GridValue f;
  } kinds[] = {{"head", FEHEADCB}, {"potential", FEPHICB}, {"leakage", FELEAKCB}, {"qx", FEQXCB}};
  for (const Model& m : models()) {
    SCOPED_TRACE(m.name);
    nuvek_test::freshConsole();
    const Lines out = run(Lines{"RESE", "Y"} + m.script + Lines{"SOLV"});
    for (const std::string& l : out) ASSERT_EQ(l.find("+++"), std::string::npos) << l;
    for (int layer = 1; layer <= m.layers; ++layer) {
      MODELSTATE.LAYER = layer;
      for (const auto& k : kinds) {
        SCOPED_TRACE(std::string(k.name) + " in layer " + std::to_string(layer));
        const std::vector<float> serial = fill(k.f, 1);
        const std::vector<float> parallel = fill(k.f, 4);
        ASSERT_EQ(std::memcmp(parallel.data(), serial.data(), serial.size() * sizeof(float)), 0);
      }
    }
  }
  nv::WORKERS.THREADS = 0;
}

}  // namespace
