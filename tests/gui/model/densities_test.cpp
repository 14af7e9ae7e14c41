// The density points: their model-file block (the switched-off flag kept),
// the transfer to the engine and the read-back, against the real engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
