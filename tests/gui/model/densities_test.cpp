// The density points: their model-file block (the switched-off flag kept),
// the transfer to the engine and the read-back, and the window's send after
// a deletion beside a switch the engine holds alone, against the real
// engine.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/density/density.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/Densities.h"
#include "tests/gui/model/model_fixture.h"
#include "tests/gui/model/round_trip.h"

namespace {

using aem::Point2d;
using model_test::ModelTest;
using model_test::Written;
using nuvek_test::operator+;

class DensitiesTest : public ModelTest {
 protected:
  aem::Density_c* Add(Point2d at, double elevation, double density, int layer = 1, int off = 0) {
    auto* p = new aem::Density_c;
    EXPECT_FALSE(p->PutPosition(at));
    p->PutLayer(layer);
    p->PutValues(density, elevation, off);
    aem::Densities(Container()).points.Append(p);
    return p;
  }
  aem::ObjectArray<aem::Density_c>& Points() { return aem::Densities(Container()).points; }
};

TEST_F(DensitiesTest, TheBlockOfALayer) {
  Add({10, 20}, -5, 1025, 2);
  Add({1, 2}, 3, 1000, 2, 1);
  Add({7, 7}, 0, 1010, 1);
  Points()[2]->ToggleHighlight();
  struct Case {
    const char* name;
    int layer;
    bool highlighted;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"layer 2: exponent form, then fixed; a switched-off point ends in off", 2, false,
       {"vdens\n", "  layer 2\n", "  input\n", "  1.0000000000e+01 2.0000000000e+01 -5.000000 1025.000000\n",
        "  1.0000000000e+00 2.0000000000e+00 3.000000 1000.000000 off\n", "  return\n"}},
      {"a layer without points", 3, false, {}},
      {"highlighted only", 1, true,
       {"vdens\n", "  layer 1\n", "  input\n", "  7.0000000000e+00 7.0000000000e+00 0.000000 1010.000000\n",
        "  return\n"}},
      {"no highlighted point on the layer", 2, true, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Written([&](std::FILE* f) { aem::WriteDensities(Container(), f, c.layer, c.highlighted); }), c.lines)
        << c.name;
}

// Without points the engine's settings are not written; a model file's
// density block read by the engine brings a switched-off point back
// switched off.
TEST_F(DensitiesTest, TheSwitchedOffFlagSurvivesTheModelFile) {
  run({"AQUI", "LAYE 2", "RETU"});
  std::FILE* none = std::tmpfile();
  Container().PutModelFile(none);
  aem::WriteDensitySettings(Container());
  EXPECT_EQ(std::ftell(none), 0L);
  std::fclose(none);
  Container().PutModelFile(nullptr);
  Add({1, 2}, 3, 1000, 2, 1);
  Add({4, 5}, 3, 1020, 2, 0);
  const auto block = model_test::Typed(Written([&](std::FILE* f) { aem::WriteDensities(Container(), f, 2, false); }));
  run(block);
  ASSERT_EQ(FTRANvdnpoints(), 2);
  int layer = 0, off = -1, n = 1;
  double position[2], density = 0, elevation = 0;
  FTRANvdgetpoint(&n, &layer, position, &density, &elevation, &off);
  EXPECT_EQ(layer, 2);
  EXPECT_NE(off, 0);
  n = 2;
  FTRANvdgetpoint(&n, &layer, position, &density, &elevation, &off);
  EXPECT_EQ(off, 0);
}

// Points sent with ToNUVEK and solved give the engine's tables and heads of
// the same points typed into the driver; a VDEN command's points come back
// as the objects, the surplus deleted from the end.
TEST_F(DensitiesTest, RoundTripAgainstTheDriver) {
  const auto& base = model_test::BaseAquifer();
  const nuvek_test::Lines well = {"WELL", "HEAD", "0 0 15 0.1", "RETU"};
  run(base + well);
  Add({10, 10}, 5, 1025);
  Add({-20, 5}, 5, 1000);
  Add({30, -15}, 5, 1010);
  values_.SetChanged(9);
  Container().ToNUVEK();
  EXPECT_FALSE(FTRANvdgetlayer());
  EXPECT_EQ(FTRANvdnpoints(), 3);
  const std::vector<Point2d> at = {{100, 0}, {5, 5}, {-50, 20}};
  const auto shell = run(model_test::Account(at));
  // The shell sends from the last point to the first.
  const nuvek_test::Lines typed = {"VDEN", "INPU", "30 -15 5 1010", "-20 5 5 1000", "10 10 5 1025", "RETU"};
  model_test::ExpectSameAccount(shell, base + well + typed, at);

  run({"VDEN", "RESE", "YES", "INPU", "1 2 3 1005", "RETU"});
  ASSERT_TRUE(FTRANvdgetlayer());
  Container().FromNUVEK();
  ASSERT_EQ(Points().Count(), 1);
  EXPECT_EQ(Points()[0]->Position(), Point2d(1, 2));
  EXPECT_EQ(Points()[0]->Elevation(), 3.0);
  EXPECT_EQ(Points()[0]->Density(), 1005.0);
  EXPECT_EQ(Points()[0]->Layer(), 1);
  EXPECT_FALSE(FTRANvdgetlayer());
}

// ---------------------------------------------------------------------------
// The window's send beside a switch without points
// ---------------------------------------------------------------------------

// Two layers, a well in each, and three density points in each layer; VDEN
// READ of a file saved before any point leaves both layers' switches on
// without points (the file's constants 0), and layer 2's points are typed
// again. Layer 1's switch, on without points, is the engine's alone. The
// heads stand below the layers' tops: where the saturated thickness
// follows the head, a layer's switch changes its heads (in a confined layer
// it shifts the potential by a constant that the reference point takes up).
const nuvek_test::Lines kNoPoints = {"VDEN", "SAVE", "none.vd", "RETU"};
const nuvek_test::Lines kModel = {
    "AQUI", "PERM 5", "THIC 12", "BASE 0", "LAYE 2", "GLOB", "PERM 3", "THIC 10", "BASE -20", "RETU",
    "REFE", "LAYE 1", "300 0 8", "LAYE 2", "300 0 -14", "RETU",
    "WELL", "LAYE 1", "GIVE", "0 0 30 0.3", "LAYE 2", "GIVE", "20 10 20 0.3", "RETU", "LAYE 1"};
const nuvek_test::Lines kLayer1 = {"100 -200 5 1024", "-400 300 4 1016", "-70 140 6 1004"};
const nuvek_test::Lines kLayer2 = {"100 -200 -15 1024", "-400 300 -16 1016", "-70 140 -17 1004"};
const nuvek_test::Lines kReadNoPoints = {"VDEN", "LAYE 1", "READ", "none.vd"};

nuvek_test::Lines Input(int layer, const nuvek_test::Lines& points) {
  return nuvek_test::Lines{"VDEN", "LAYE " + std::to_string(layer), "INPU"} + points + nuvek_test::Lines{"RETU"};
}

// The probes: the account lists their heads in the active layer (2), and
// these CHEC lines in layer 1.
const std::vector<Point2d> kProbes = {{10, 12}, {150, 110}, {-250, -250}, {200, 0}, {-450, 350}, {100, -180}};
nuvek_test::Lines HeadsOfLayer1() {
  nuvek_test::Lines lines = {"LAYE 1"};
  for (const Point2d& p : kProbes)
    lines.push_back("HEAD " + std::to_string(p.real()) + " " + std::to_string(p.imag()));
  return lines;
}

struct Deletion {
  const char* name;
  std::vector<Point2d> deleted;  // points of layer 2 the window deletes
  // The same model typed: layer 2's points after the read (in the order the
  // window sends them, from the last to the first), or none at all when
  // the window holds none of layer 2 (and layer 2 active, as in the
  // window's run).
  nuvek_test::Lines typed;
  bool layer2On;  // layer 2's switch after the send
};

void PrintTo(const Deletion& d, std::ostream* os) { *os << d.name; }

class WindowSend : public DensitiesTest, public ::testing::WithParamInterface<Deletion> {};

// The window deletes points of layer 2 and sends its density points again:
// layer 1's switch stays on, as the engine holds it, and the heads are
// those of the same model typed into the console. A layer whose points the
// window took away all has the reference density, as a model without them
// has.
TEST_P(WindowSend, KeepsTheSwitchTheEngineHoldsWithoutPoints) {
  const Deletion& d = GetParam();
  run(kNoPoints + kModel + Input(1, kLayer1) + Input(2, kLayer2) + kReadNoPoints + Input(2, kLayer2));
  ASSERT_EQ(nuvek::vd::switchesWithoutPoints(), 1) << "layer 1's switch on without points";
  Container().FromNUVEK();
  ASSERT_EQ(Points().Count(), 3);
  for (const Point2d& at : d.deleted) {
    for (int i = 0; i < Points().Count(); ++i) {
      if (Points()[i]->Position() != at) continue;
      aem::DeleteDensity(Container(), Points()[i]);
      break;
    }
  }
  ASSERT_EQ(Points().Count(), 3 - static_cast<int>(d.deleted.size()));
  Container().ToNUVEK();
  EXPECT_EQ(nuvek::vd::switchesWithoutPoints(), 1) << "layer 1's switch";
  EXPECT_EQ(nuvek::nv::isTrue(nuvek::VDLAYERON(2)), d.layer2On);
  const auto shell = run(model_test::Account(kProbes, HeadsOfLayer1()));
  model_test::ExpectSameAccount(shell, d.typed, kProbes, HeadsOfLayer1());
}

const Deletion kDeletions[] = {
    {"OnePointOfLayer2",
     {{100, -200}},
     kNoPoints + kModel + Input(1, kLayer1) + Input(2, kLayer2) + kReadNoPoints +
         Input(2, {"-70 140 -17 1004", "-400 300 -16 1016"}),
     true},
    {"EveryPointOfLayer2",
     {{100, -200}, {-400, 300}, {-70, 140}},
     kNoPoints + kModel + Input(1, kLayer1) + kReadNoPoints + nuvek_test::Lines{"LAYE 2"},
     false},
};

INSTANTIATE_TEST_SUITE_P(Deletions, WindowSend, ::testing::ValuesIn(kDeletions),
                         [](const ::testing::TestParamInfo<Deletion>& p) { return std::string(p.param.name); });

}  // namespace
