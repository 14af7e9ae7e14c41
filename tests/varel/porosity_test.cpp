// The porosity of a separating boundary from its leaky varels: the later
// of two overlapping polygons wins, and the aquifer falls back to its own
// default where no polygon lies.
#include "tests/varel/varel_fixture.h"

using namespace nuvek;

namespace varel_test {
namespace {

TEST_F(VarelTest, LeakyPolygonsGiveTheirInterfaceItsPorosity) {
  int two = 2;
  AQCHKLAYER(two);
  rectangle(-100.0, -100.0, 100.0, 100.0, "SQ");
  rectangle(0.0, -50.0, 200.0, 50.0, "OV");
  varel({"POLY SQ", "LEAK", "-50 0 500 0.2", "POLY OV", "LEAK", "150 0 500 0.25"});
  ASSERT_EQ(VATABLE.nptrl[0], 2);
  struct Case {
    int boundary;
    std::complex<float> z;
    float porosity;
  };
  const Case cases[] = {
      {-1, {-50.0f, 0.0f}, 0.2f},    // only the first polygon
      {-1, {50.0f, 0.0f}, 0.25f},    // both: the later varel wins
      {-1, {150.0f, 0.0f}, 0.25f},   // only the second
      {-1, {500.0f, 500.0f}, 0.0f},  // none
      {-2, {-50.0f, 0.0f}, 0.0f},    // another interface
      {0, {-50.0f, 0.0f}, 0.0f},     // layer numbers name no boundary
      {1, {-50.0f, 0.0f}, 0.0f},
      {-6, {-50.0f, 0.0f}, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VAPOROSAT(c.boundary, c.z), c.porosity) << c.boundary << " " << c.z;
  }
  // The aquifer asks the varels for a separating boundary, and uses its
  // default where they give none.
  EXPECT_EQ(AQPOROSITY(-1, {50.0f, 0.0f}), 0.25f);
  EXPECT_EQ(AQPOROSITY(-1, {500.0f, 500.0f}), AQPOROSITY(-2, {500.0f, 500.0f}));
  EXPECT_GT(AQPOROSITY(-1, {500.0f, 500.0f}), 0.0f);
}

}  // namespace
}  // namespace varel_test
