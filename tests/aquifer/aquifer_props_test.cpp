// The layered aquifer: defaults, the zone rule and the data-point rule, the
// layer and boundary checks, the layer at an elevation, resets, the shell's
// accessors and the refusal of values that would stop the head conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/command/fmt.h"
#include "tests/aquifer/aquifer_fixture.h"

using namespace nuvek;

namespace {

using aquifer_test::AquiferTest;
using aquifer_test::contains;
using aquifer_test::Lines;

using AquiferPropsTest = AquiferTest;

TEST_F(AquiferPropsTest, DefaultsHoldForEveryLayerWithoutZones) {
  EXPECT_EQ(AQNLAYERS(), 1);
  EXPECT_EQ(AQNBOUNDS(), 0);
  EXPECT_EQ(AQMAXLAYERS(), 6);
  const double bases[6] = {0, -11, -22, -33, -44, -55};
  for (int layer = 1; layer <= 6; ++layer) {
    SCOPED_TRACE(layer);
    double b, k, H, n;
    int init;
    AQGETLAYER(layer, b, k, H, n, init);
    EXPECT_EQ(b, bases[layer - 1]);
    EXPECT_EQ(k, 1.0);
    EXPECT_EQ(H, 10.0);
    EXPECT_EQ(n, 0.3);
    EXPECT_EQ(init, 0);
    const dcomplex p(123.0, -45.0);
    const scomplex ps(123.0f, -45.0f);
    double kz, Hz, bz, nz;
    AQPROPS(layer, p, kz, Hz, bz, nz);
    EXPECT_EQ(kz, 1.0);
    EXPECT_EQ(Hz, 10.0);
    EXPECT_EQ(bz, bases[layer - 1]);
    EXPECT_EQ(AQPERMD(layer, p), 1.0);
    EXPECT_EQ(AQBASED(layer, p), bases[layer - 1]);
    EXPECT_EQ(AQTHICK(layer, ps), 10.0f);
    EXPECT_EQ(AQPOROSITY(layer, ps), 0.3f);
    EXPECT_EQ(AQTOPD(layer, p), bases[layer - 1] + 10.0);
  }
  const scomplex p(1.0f, 2.0f);
  EXPECT_EQ(AQTHICK(-1, p), 1.0f);
  // The boundary between layers 1 and 2: base of 1 minus top of 2.
  EXPECT_EQ(AQTHICK(-2, p), 1.0f);
  // A separating boundary without elements that give a porosity.
  EXPECT_EQ(AQPOROSITY(0, p), 0.3f);
  EXPECT_EQ(AQPOROSITY(-3, p), 0.3f);
}

TEST_F(AquiferPropsTest, ZoneRuleTakesTheInnermostZoneOfTheLayer) {
  // Layer 1: a large zone A and a small zone B inside it; layer 2: zone C
  // over everything; zones D and E of equal area side by side in layer 1.
  const int a = zone(1, 0, 0, 100, 100, 5, 20, -2, 0.25);
  const int b = zone(1, 10, 10, 20, 20, 7, 30, -4, 0.35);
  zone(2, -1000, -1000, 1000, 1000, 9, 40, -60, 0.1);
  const int d = zone(1, 200, 0, 210, 10, 11, 11, 11, 0.11);
  zone(1, 200, 0, 210, 10, 12, 12, 12, 0.12);  // same polygon area as D
  ASSERT_EQ(a, 1);
  ASSERT_EQ(b, 2);
  ASSERT_EQ(d, 4);
  struct Case {
    dcomplex z;
    double k, H, b, n;
  };
  const Case cases[] = {
      {{15, 15}, 7, 30, -4, 0.35},    // inside B (and A): B wins
      {{50, 50}, 5, 20, -2, 0.25},    // inside A only
      {{20, 15}, 7, 30, -4, 0.35},    // on B's side: inside by the boundary rule
      {{-50, 50}, 1, 10, 0, 0.3},     // outside every zone: the layer
      {{205, 5}, 11, 11, 11, 0.11},   // equal areas: the lower zone number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    double k, H, b2, n;
    AQPROPS(1, c.z, k, H, b2, n);
    EXPECT_EQ(k, c.k);
    EXPECT_EQ(H, c.H);
    EXPECT_EQ(b2, c.b);
    EXPECT_EQ(n, c.n);
    EXPECT_EQ(AQTOPD(1, c.z), c.b + c.H);
    float bs, ks, Hs, ns;
    AQPROPSS(1, scomplex(float(c.z.real()), float(c.z.imag())), bs, ks, Hs, ns);
    EXPECT_EQ(bs, float(c.b));
    EXPECT_EQ(ks, float(c.k));
    EXPECT_EQ(Hs, float(c.H));
    EXPECT_EQ(ns, float(c.n));
  }
  // The zone of layer 2 does not reach layer 1, and layer 1's zones do not
  // reach layer 2.
  double k, H, b2, n;
  AQPROPS(2, {15, 15}, k, H, b2, n);
  EXPECT_EQ(k, 9.0);
  AQPROPS(3, {15, 15}, k, H, b2, n);
  EXPECT_EQ(k, 1.0);
}

TEST_F(AquiferPropsTest, ZonesWhosePolygonsLeftTheStoreHoldNoPoint) {
  // The polygon store emptied on its own (the POLYGON command's RESE): the
  // zones and data points still name its polygons, which hold nothing now.
  const int a = zone(1, 0, 0, 100, 100, 5, 20, -2, 0.25);
  const double value = 8.0;
  AQADDPOINT(AQKPERM, 1, a, value, dcomplex(50, 50));
  ASSERT_TRUE(nv::isTrue(AQINZONE(dcomplex(50, 50), a)));  // remembered by the zone test
  ASSERT_EQ(AQPERMD(1, {50, 50}), 8.0);
  BNRESET();
  ASSERT_EQ(BNNPOLY(), 0);
  const dcomplex points[] = {{50, 50}, {-500, 300}, {1e6, -1e6}};
  for (const dcomplex& z : points) {
    SCOPED_TRACE(z);
    EXPECT_FALSE(nv::isTrue(AQINZONE(z, a)));
    double k, H, b, n;
    AQPROPS(1, z, k, H, b, n);
    EXPECT_EQ(k, 1.0);  // the layer's own values
    EXPECT_EQ(H, 10.0);
    EXPECT_EQ(AQPERMD(1, z), 1.0);
  }
}

TEST_F(AquiferPropsTest, DataPointRuleTakesThePointOfTheSmallestZone) {
  const int outer = zone(1, 0, 0, 100, 100, 1, 10, 0, 0.3);
  const int inner = zone(1, 10, 10, 20, 20, 1, 10, 0, 0.3);
  const int other = zone(1, 10, 10, 20, 20, 1, 10, 0, 0.3);  // same polygon area as inner
  AQADDPOINT(AQKPERM, 1, outer, 4.0, {50, 50});
  AQADDPOINT(AQKPERM, 1, inner, 6.0, {15, 15});
  AQADDPOINT(AQKPERM, 1, inner, 8.0, {16, 16});   // second point of one zone: it replaces the first
  AQADDPOINT(AQKPERM, 1, other, 9.0, {17, 17});   // equal area, entered later: loses
  AQADDPOINT(AQKBASE, 1, outer, -3.0, {50, 50});
  AQADDPOINT(AQKTHICK, 1, inner, 12.0, {15, 15});
  AQADDPOINT(AQKPORO, 1, outer, 0.2, {50, 50});
  AQADDPOINT(AQKBASE, 2, outer, -30.0, {50, 50});
  EXPECT_EQ(AQNPOINTS(), 8);
  struct Case {
    dcomplex z;
    double k, H, b, n;
  };
  const Case cases[] = {
      {{15, 15}, 8, 12, -3, 0.2},
      {{50, 50}, 4, 10, -3, 0.2},
      {{-5, -5}, 1, 10, 0, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    const scomplex zs(float(c.z.real()), float(c.z.imag()));
    EXPECT_EQ(AQPERMD(1, c.z), c.k);
    EXPECT_EQ(AQPERM(1, zs), float(c.k));
    EXPECT_EQ(AQLAYTHICKD(1, c.z), c.H);
    EXPECT_EQ(AQTHICKD(1, c.z), c.H);
    EXPECT_EQ(AQBASED(1, c.z), c.b);
    int layer = 1;
    scomplex p = zs;
    EXPECT_EQ(AQBASE(layer, p), float(c.b));
    EXPECT_EQ(AQBASECB(layer, p), float(c.b));
    EXPECT_EQ(AQPOROSITYD(1, c.z), c.n);
    EXPECT_EQ(AQPOROSITY(1, zs), float(c.n));
  }
  // The boundary between layers 1 and 2 at (15, 15): base of layer 1 by its
  // data points (-3) minus the top of layer 2 by the zone rule (-11 + 10).
  EXPECT_EQ(AQTHICKD(-2, {15, 15}), -3.0 - (-1.0));
  // A data point of layer 2 does not change layer 1, and the reverse.
  EXPECT_EQ(AQBASED(2, {50, 50}), -30.0);
  EXPECT_EQ(AQPERMD(2, {50, 50}), 1.0);
}

TEST_F(AquiferPropsTest, LayerCheckClampsWithItsMessagesAndAddsLayers) {
  struct Case {
    int n, result, layersAfter;
    Lines messages;
  };
  const Case cases[] = {
      {4, 4, 4, {}},
      {2, 2, 4, {}},
      {9, 6, 6, {"+++LAYER NUMBER MUST BE LESS THAN  7", ": IT IS SET TO  6 NOW+++"}},
      {0, 1, 6, {"+++LAYER NUMBER MUST BE GREATER THAN 1; IT IS SET TO 1 NOW+++"}},
  };
  int two = 2;
  AQCHKLAYER(two);  // two layers to start with
  written();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    int n = c.n;
    EXPECT_EQ(AQCHKLAYER(n), c.result);
    EXPECT_EQ(n, c.result);
    EXPECT_EQ(AQNLAYERS(), c.layersAfter);
    EXPECT_EQ(written(), c.messages);
  }
}

TEST_F(AquiferPropsTest, BoundaryCheckAndQuietClampKeepTheirOwnRules) {
  int two = 2;
  AQCHKLAYER(two);
  struct Case {
    int n, result, layersAfter;
    Lines messages;
  };
  const Case bounds[] = {
      {3, 3, 4, {}},
      {0, 1, 4, {"+++seperating boundary number must be greater than 1; it is set to 1 now+++"}},
      {7, 5, 4, {"+++seperating boundary number must be less than   6  ;it is set to   5 now+++"}},
  };
  for (const Case& c : bounds) {
    SCOPED_TRACE(c.n);
    int n = c.n;
    EXPECT_EQ(AQCHKBOUND(n), c.result);
    EXPECT_EQ(AQNLAYERS(), c.layersAfter);
    EXPECT_EQ(written(), c.messages);
  }
  const Case clamps[] = {
      {5, 5, 4, {}},
      {-2, 1, 4, {"+++layer number must be greater than 1; it is set to 1now+++"}},
      {8, 6, 4, {"+++layer number must be less than   7; it is set to   6 now+++"}},
  };
  for (const Case& c : clamps) {
    SCOPED_TRACE(c.n);
    int n = c.n;
    EXPECT_EQ(AQCLAMPLAYER(n), c.result);
    EXPECT_EQ(AQNLAYERS(), c.layersAfter);
    EXPECT_EQ(written(), c.messages);
  }
}

// A leaky element on the lower boundary of the lowest layer adds the layer
// below. Whatever the base and thickness of the layer above, the new layer
// lies below it with a separating bed of positive thickness, the stacking
// check accepts it, and the console says where it went.
TEST_F(AquiferPropsTest, ALayerAddedBelowTheLowestLiesBelowItWithABed) {
  struct Case {
    double base, thick;  // of layer 2, the lowest
    double newBase;      // of layer 3: its stored -22 when that fits
  };
  const Case cases[] = {
      {-20.0, 10.0, -31.0},        // top of the stored layer 3 (-12) above -20
      {-11.0, 10.0, -22.0},        // the start values fit: kept
      {-21.0, 10.0, -32.0},        // stored top -12 above -21
      {-12.0, 10.0, -23.0},        // no bed between the stored layers
      {250.0, 0.5, -22.0},         // the stored layer far below: kept
      {-1.0e6, 1.0e4, -1.0e6 - 11.0},
      {-1.0e12, 1.0e3, -1.0e12 - 11.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    aquifer_test::freshModel();
    AQPUTLAYER(1, c.base + c.thick + 5.0, 1.0, 1.0, 0.3, LTRUE);
    AQPUTLAYER(2, c.base, 5.0, c.thick, 0.3, LTRUE);
    ASSERT_TRUE(nv::isTrue(AQCHKSTACK(LFALSE, LFALSE)));
    written();
    aq::addLayerBelow(2);
    ASSERT_EQ(AQNLAYERS(), 3);
    EXPECT_EQ(AQLAYERS.B[2], c.newBase);
    EXPECT_EQ(AQLAYERS.H[2], 10.0);
    EXPECT_GT(AQLAYERS.B[1] - (AQLAYERS.B[2] + AQLAYERS.H[2]), 0.0);
    const Lines out = written();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], "LAYER  3 ADDED BELOW LAYER  2 WITH BASE AT " + fmt::pew(c.newBase, 13, 5) + ",");
    EXPECT_NE(out[2].find("CHANGE THEM IN THE AQUIFER MODULE"), std::string::npos);
    EXPECT_TRUE(nv::isTrue(AQCHKSTACK(LFALSE, LFALSE)));
    EXPECT_GT(AQLAYERS.S[1], 0.0);
  }
}

// Only the end of the aquifer grows: a layer with one below it, and the
// sixth layer, add nothing and say nothing.
TEST_F(AquiferPropsTest, NoLayerIsAddedBelowALayerThatHasOneOrIsTheLast) {
  int three = 3;
  AQCHKLAYER(three);
  written();
  aq::addLayerBelow(2);
  EXPECT_EQ(AQNLAYERS(), 3);
  EXPECT_EQ(AQLAYERS.B[2], -22.0);
  int six = 6;
  AQCHKLAYER(six);
  aq::addLayerBelow(6);
  EXPECT_EQ(AQNLAYERS(), 6);
  EXPECT_TRUE(written().empty());
}

TEST_F(AquiferPropsTest, FindLayerNamesLayersBoundariesAndOutside) {
  int three = 3;
  AQCHKLAYER(three);
  // Layers: 1 from 0 to 10, 2 from -11 to -1, 3 from -22 to -12.
  struct Case {
    float z;
    int layer;
  };
  const Case cases[] = {{5, 1},   {10, 1},   {0, 1},     {10.5f, 0}, {-0.5f, -1}, {-1, 2},
                        {-5, 2},  {-11, 2},  {-11.5f, -2}, {-20, 3},  {-22, 3},    {-60, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    EXPECT_EQ(AQFINDLAYER(3.0f, 4.0f, c.z), c.layer);
  }
  // A zone that raises the base of layer 1 where it lies.
  zone(1, 0, 0, 10, 10, 1, 10, 5, 0.3);
  EXPECT_EQ(AQFINDLAYER(3.0f, 4.0f, 2.0f), -1);
  EXPECT_EQ(AQFINDLAYER(30.0f, 4.0f, 2.0f), 1);
}

TEST_F(AquiferPropsTest, FindLayerForgetsItsLastAnswerWhenTheLayersChange) {
  EXPECT_EQ(AQFINDLAYER(1.0f, 1.0f, 5.0f), 1);
  // Layer 1 raised above the elevation: the same question has a new answer.
  AQPUTLAYER(1, 10.0, 1.0, 10.0, 0.3, 0);
  int two = 2;
  AQCHKLAYER(two);
  EXPECT_EQ(AQFINDLAYER(1.0f, 1.0f, 5.0f), -1);
}

TEST_F(AquiferPropsTest, ZoneTestCacheForgetsAZoneNumberGivenToAnotherPolygon) {
  zone(1, 0, 0, 10, 10, 3, 10, 0, 0.3);
  const dcomplex p(5, 5);
  EXPECT_TRUE(nv::isTrue(AQINZONE(p, 1)));
  AQRESET();
  // Zone 1 is now a polygon far away; the same question must be asked again.
  zone(1, 100, 100, 110, 110, 3, 10, 0, 0.3);
  EXPECT_FALSE(nv::isTrue(AQINZONE(p, 1)));
  double k, H, b, n;
  AQPROPS(1, p, k, H, b, n);
  EXPECT_EQ(k, 1.0);
}

TEST_F(AquiferPropsTest, ResetsClearWhatTheyOwnAndKeepTheRest) {
  zone(1, 0, 0, 10, 10, 3, 10, 0, 0.3);
  AQADDPOINT(AQKPERM, 1, 1, 3.0, {5, 5});
  AQZONES.NPOLYCHOSEN = 2;
  AQZONES.CURPOLY = 1;
  AQZONES.TOL = 0.5;
  AQSETCURRENT(7);
  int four = 4;
  AQCHKLAYER(four);
  AQPUTLAYER(2, -50.0, 2.0, 20.0, 0.2, -1);
  AQLAYERS.S[0] = 3.0;
  ASSERT_EQ(AQFINDLAYER(1.0f, 1.0f, -40.0f), 2);

  AQRESETTABLES();
  EXPECT_EQ(AQZONES.NZONES, 0);
  EXPECT_EQ(AQNPOINTS(), 0);
  EXPECT_EQ(AQPOINTS.NLIST[0][0], 0);
  EXPECT_EQ(AQZONES.CURPOLY, 1);  // the shell's reset keeps the current polygon,
  EXPECT_EQ(AQNLAYERS(), 4);      // the number of layers,
  EXPECT_EQ(AQLAYERS.B[1], -50.0);  // the bases
  EXPECT_TRUE(nv::isTrue(AQLAYERINIT(2)));  // and the flags
  EXPECT_EQ(AQLAYERS.K[1], 1.0);
  EXPECT_EQ(AQLAYERS.H[1], 10.0);
  EXPECT_EQ(AQLAYERS.S[0], 1.0);
  EXPECT_EQ(AQGETCURRENT(), -1);
  EXPECT_EQ(AQFINDLAYER(1.0f, 1.0f, -40.0f), 2);  // layer 2 from -50 to -40 now

  AQRESET();
  EXPECT_EQ(AQNLAYERS(), 1);
  EXPECT_EQ(AQFINDLAYER(1.0f, 1.0f, -40.0f), 0);  // below the only layer now
  EXPECT_EQ(AQZONES.CURPOLY, 0);
  EXPECT_EQ(AQZONES.TOL, 1.0e-5);
  EXPECT_EQ(AQLAYERS.B[1], -11.0);
  EXPECT_FALSE(nv::isTrue(AQLAYERINIT(2)));
  EXPECT_EQ(AQZONES.NPOLYCHOSEN, 2);  // no reset clears the POLY count
  EXPECT_FALSE(nv::isTrue(AQNOPOLY()));
  EXPECT_EQ(std::string(AQPOINTS.LABEL[0], 16), std::string(16, ' '));
}

TEST_F(AquiferPropsTest, ShellAccessorsStoreAndReadLayersZonesAndPoints) {
  AQPUTLAYER(3, -40.0, 2.5, 12.0, 0.25, -1);
  EXPECT_EQ(AQNLAYERS(), 3);
  double b, k, H, n;
  int init;
  AQGETLAYER(3, b, k, H, n, init);
  EXPECT_EQ(b, -40.0);
  EXPECT_EQ(k, 2.5);
  EXPECT_EQ(H, 12.0);
  EXPECT_EQ(n, 0.25);
  EXPECT_EQ(init, -1);
  EXPECT_EQ(AQLAYPERM(3), 2.5f);
  EXPECT_EQ(AQLAYTHICK(3), 12.0f);
  EXPECT_EQ(AQLAYBASE(3), -40.0f);
  EXPECT_EQ(AQLAYPORO(3), 0.25f);

  const int p1 = rectangle(0, 0, 1, 1);
  const int p2 = rectangle(5, 5, 6, 6);
  EXPECT_EQ(AQADDZONE(2, p2), 1);
  EXPECT_EQ(AQADDZONE(3, p1), 2);
  EXPECT_EQ(AQZONEOFPOLY(p1), 2);
  EXPECT_EQ(AQZONEOFPOLY(p2), 1);
  EXPECT_EQ(AQZONEOFPOLY(99), 0);
  AQADDPOINT(AQKPORO, 3, 2, 0.4, {0.5, 0.25});
  EXPECT_EQ(AQNPOINTS(), 1);
  int kind, layer, poly;
  double value;
  dcomplex z;
  AQGETPOINT(kind, layer, poly, 1, value, z);
  EXPECT_EQ(kind, AQKPORO);
  EXPECT_EQ(layer, 3);
  EXPECT_EQ(poly, p1);
  EXPECT_EQ(value, 0.4);
  EXPECT_EQ(z, dcomplex(0.5, 0.25));
  AQPOINTXY(z, 1);
  EXPECT_EQ(z, dcomplex(0.5, 0.25));
  EXPECT_EQ(AQPOINTLAYER(1), 3);
  EXPECT_EQ(AQPOINTPOLY(1), p1);
  AQSETCURRENT(5);
  EXPECT_EQ(AQGETCURRENT(), 5);
  EXPECT_EQ(AQPOINTS.CURNPTS, 1);
  EXPECT_EQ(AQMAXPOINTS(), 4000);
  EXPECT_EQ(AQMAXZONES(), 300);
  EXPECT_EQ(AQMAXSIDES(), 5000);
  EXPECT_TRUE(written().empty());
}

TEST_F(AquiferPropsTest, ValuesThatWouldStopTheHeadConversionAreRefusedWhereEntered) {
  AQPUTLAYER(1, 0.0, 2.0, 10.0, 0.3, -1);
  const int z = zone(1, 0, 0, 10, 10, 2, 10, 0, 0.3);
  written();
  struct Case {
    int kind;
    double value;
    std::string message;
  };
  const std::string kmsg = "+++HYDRAULIC CONDUCTIVITY MUST BE GREATER THAN 0; VALUE IGNORED+++";
  const std::string hmsg = "+++THICKNESS MUST BE GREATER THAN 0; VALUE IGNORED+++";
  const std::string krange = "+++HYDRAULIC CONDUCTIVITY OUT OF RANGE; VALUE IGNORED+++";
  const std::string hrange = "+++THICKNESS OUT OF RANGE; VALUE IGNORED+++";
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Not normal positive numbers of single precision: a subnormal would turn
  // into 0 in the conversions, a value beyond the range into infinity.
  const Case cases[] = {{AQKPERM, 0.0, kmsg},     {AQKPERM, -1.0, kmsg},   {AQKPERM, nan, kmsg},
                        {AQKTHICK, 0.0, hmsg},    {AQKTHICK, -5.0, hmsg},  {AQKPERM, 1e-320, krange},
                        {AQKPERM, 1e-39, krange}, {AQKPERM, 1e39, krange}, {AQKPERM, inf, krange},
                        {AQKTHICK, 1e-320, hrange}, {AQKTHICK, 4e38, hrange}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    AQADDPOINT(c.kind, 1, z, c.value, {5, 5});
    EXPECT_EQ(written(), Lines({c.message}));
    EXPECT_EQ(AQNPOINTS(), 0);
    const double k = c.kind == AQKPERM ? c.value : 2.0;
    const double H = c.kind == AQKTHICK ? c.value : 10.0;
    AQPUTLAYER(1, 0.0, k, H, 0.3, -1);
    EXPECT_EQ(written(), Lines({c.message}));
    EXPECT_EQ(AQLAYERS.K[0], 2.0);
    EXPECT_EQ(AQLAYERS.H[0], 10.0);
  }
  // The layer's conductivity and thickness together: k H and k H^2 / 2
  // within single precision.
  const std::string pmsg = "+++CONDUCTIVITY TIMES THICKNESS OUT OF RANGE; VALUE IGNORED+++";
  for (const auto& [k, H] : {std::pair{1e30, 1e10}, std::pair{1e20, 1e20}, std::pair{1e-30, 1e-10}}) {
    AQPUTLAYER(1, 0.0, k, H, 0.3, -1);
    EXPECT_EQ(written(), Lines({pmsg})) << k << " " << H;
    EXPECT_EQ(AQLAYERS.K[0], 2.0);
    EXPECT_EQ(AQLAYERS.H[0], 10.0);
  }
  // The smallest and largest that are taken.
  AQPUTLAYER(1, 0.0, 1e-30, 1e-3, 0.3, -1);
  EXPECT_EQ(written(), Lines());
  EXPECT_EQ(AQLAYERS.K[0], 1e-30);
  AQPUTLAYER(1, 0.0, 2.0, 10.0, 0.3, -1);
  // Base and porosity have no such condition.
  AQADDPOINT(AQKBASE, 1, z, -100.0, {5, 5});
  AQADDPOINT(AQKPORO, 1, z, 0.0, {5, 5});
  EXPECT_EQ(AQNPOINTS(), 2);
  // The head conversion goes on working everywhere.
  EXPECT_EQ(AQHEADFROMPOTD(1, 100.0, {5, 5}), 10.0);
}

TEST_F(AquiferPropsTest, ShellRoadIsRefusedAtTheTableLimitsAndForUnknownNumbers) {
  const int p = rectangle(0, 0, 1, 1);
  for (int i = 0; i < AQMAXZONE; ++i) ASSERT_EQ(AQADDZONE(1, p), i + 1);
  written();
  EXPECT_EQ(AQADDZONE(1, p), 0);
  EXPECT_EQ(written(), Lines({"+++MAXIMUM NUMBER OF ZONES,  300 EXCEEDED+++"}));
  EXPECT_EQ(AQZONES.NZONES, AQMAXZONE);
  for (int i = 0; i < AQMAXPT; ++i) AQADDPOINT(AQKPORO, 1 + i % 6, 1 + i % AQMAXZONE, 0.2, {0.5, 0.5});
  EXPECT_TRUE(written().empty());
  AQADDPOINT(AQKPORO, 1, 1, 0.2, {0.5, 0.5});
  EXPECT_EQ(written(), Lines({"+++MAXIMUM NUMBER OF AQUIFER DATA POINTS,  4000 EXCEEDED+++"}));
  EXPECT_EQ(AQNPOINTS(), AQMAXPT);

  AQRESET();
  written();
  EXPECT_EQ(AQADDZONE(7, p), 0);
  EXPECT_EQ(AQADDZONE(1, p + 1), 0);
  EXPECT_EQ(AQADDZONE(0, p), 0);
  EXPECT_EQ(AQZONES.NZONES, 0);
  AQADDZONE(1, p);
  AQADDPOINT(5, 1, 1, 1.0, {0, 0});
  AQADDPOINT(AQKPERM, 7, 1, 1.0, {0, 0});
  AQADDPOINT(AQKPERM, 1, 2, 1.0, {0, 0});
  EXPECT_EQ(AQNPOINTS(), 0);
  const Lines out = written();
  EXPECT_EQ(out.size(), 6u);
  EXPECT_TRUE(contains(out, "+++ILLEGAL LAYER OR POLYGON FOR AN AQUIFER ZONE; ZONE IGNORED+++"));
  EXPECT_TRUE(contains(out, "+++ILLEGAL KIND, LAYER OR ZONE OF AN AQUIFER DATA POINT; POINT IGNORED+++"));
}

TEST_F(AquiferPropsTest, NumbersThatNameNoLayerReadNoTable) {
  const dcomplex p(1, 1);
  const scomplex ps(1, 1);
  for (int layer : {0, -1, 7, 100, -100}) {
    SCOPED_TRACE(layer);
    double k = 9, H = 9, b = 9, n = 9;
    AQPROPS(layer, p, k, H, b, n);
    EXPECT_EQ(k + H + b + n, 0.0);
    EXPECT_EQ(AQPERMD(layer, p), 0.0);
    EXPECT_EQ(AQBASED(layer, p), 0.0);
    EXPECT_EQ(AQTOPD(layer, p), 0.0);
    EXPECT_EQ(AQLAYPERM(layer), 0.0f);
    EXPECT_FALSE(nv::isTrue(AQLAYERINIT(layer)));
  }
  EXPECT_EQ(AQTHICKD(-7, p), 0.0);
  EXPECT_EQ(AQTHICKD(0, p), 0.0);
  EXPECT_EQ(AQTHICKD(7, p), 0.0);
}

}  // namespace
