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

using nuvek_test::Lines;
using nuvek_test::operator+;

const Lines kOneLayer = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU"};
const Lines kTwoLayers = {"AQUI", "GLOB", "PERM 10", "THIC 10", "BASE 10", "LAYE 2", "PERM 5", "THIC 10", "BASE 0",
                          "RETU", "REFE", "LAYE 1", "0 1000 20", "LAYE 2", "0 1000 20", "RETU"};

// Varels of twenty points on a square, in exact mode or not.
Lines varelModel(bool exact) {
  Lines v = kOneLayer + Lines{"POLY", "INPU BIG", "-600 -600", "600 -600", "600 600", "-600 600", "RETU", "VARE"};
  if (exact) v = v + Lines{"EXAC", "FZMT 5"};
  return v + Lines{"POLY BIG",
                   "RESI",
                   "122.902 241.787 418.1 29.14",
                   "239.899 422.325 111.6 21.98",
                   "443.357 148.975 460.4 16.70",
                   "-30.931 -253.427 317.5 23.61",
                   "-486.886 -283.270 211.8 28.75",
                   "265.725 -340.396 418.9 17.08",
                   "117.453 -373.301 100.7 28.07",
                   "-290.544 -284.519 493.0 28.09",
                   "-210.695 461.478 315.7 25.17",
                   "-295.220 440.976 376.3 29.50",
                   "393.742 -201.211 244.5 17.49",
                   "-354.298 -434.860 220.5 24.05",
                   "-496.617 177.934 235.2 19.65",
                   "318.518 -19.255 226.3 22.22",
                   "204.669 -442.999 490.0 15.34",
                   "249.795 344.881 107.2 26.82",
                   "-133.816 78.519 103.6 15.70",
                   "-319.081 455.180 178.6 26.34",
                   "429.655 442.044 237.8 20.32",
                   "24.702 275.603 143.2 26.23",
                   "RETU"};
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
      {"curvilinear strings",
       kOneLayer + Lines{"STRI", "INPUT A1", "TIP", "0 0", "10 0", "CU", "15 3", "20 0", "TIP", "30 0", "RETURN",
                         "RETU", "SD", "STRI A1", "GIVE", "BOUNDARY", "5 0 2 1", "RETURN", "RETU"},
       1},
      {"aquitards", kOneLayer + Lines{"ATAR", "POLY", "INPU sq", "0 0", "100 0", "100 100", "0 100", "RETU", "RRES",
                                      "10 10 1", "20 10 2", "50 60 3", "FHEA", "30 30 5", "RETU", "RETU"},
       1},
      {"varels", varelModel(false), 1},
      {"varels in exact mode", varelModel(true), 1},
  };
  return m;
}

class GridFamiliesThreads : public nuvek_test::MainLoopTest {
 protected:
  // A grid of 41 x 39 nodes over the window with the given number of threads.
  static std::vector<float> fill(GridValue f, int threads) {
    nv::WORKERS.THREADS = threads;
    PLOTSTATE.x1 = -700.0f;
    PLOTSTATE.y1 = -690.0f;
    PLOTSTATE.x2 = 700.0f;
    PLOTSTATE.y2 = 640.0f;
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
    // Not solved: the grid is then the first to evaluate the elements, as a
    // GRID typed after the input is.
    const Lines out = run(Lines{"RESE", "Y"} + m.script);
    for (const std::string& l : out) ASSERT_EQ(l.find("+++"), std::string::npos) << l;
    for (int layer = 1; layer <= m.layers; ++layer) {
      MODELSTATE.LAYER = layer;
      for (const auto& k : kinds) {
        SCOPED_TRACE(std::string(k.name) + " in layer " + std::to_string(layer));
        // The threads fill first, as the first evaluation after the input.
        const std::vector<float> parallel = fill(k.f, 4);
        const std::vector<float> serial = fill(k.f, 1);
        ASSERT_EQ(std::memcmp(parallel.data(), serial.data(), serial.size() * sizeof(float)), 0);
      }
    }
  }
  nv::WORKERS.THREADS = 0;
}

}  // namespace
