// Zones: hierarchy and inherited values, zone constants against the
// potential formula, the properties on both sides of a zone boundary, and
// the stacking check of the layers.
#include <cmath>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/command/modelstate.h"
#include "tests/aquifer/aquifer_fixture.h"

using namespace nuvek;

namespace aquifer_test {
namespace {

class ZonesTest : public AquiferTest {
 protected:
  // A zone on a rectangle with the given data points (kind, value) at its
  // lower-left corner plus (1, 1).
  static int dataZone(int layer, double x1, double y1, double x2, double y2,
                      std::initializer_list<std::pair<int, double>> points) {
    const int poly = rectangle(x1, y1, x2, y2);
    const int z = AQADDZONE(layer, poly);
    for (const auto& [kind, value] : points) AQADDPOINT(kind, layer, z, value, {x1 + 1.0, y1 + 1.0});
    return z;
  }
  static void rebuild() {
    const int no = LFALSE;
    ASSERT_TRUE(nv::isTrue(AQCHKSTACK(no, no)));
  }
};

TEST_F(ZonesTest, NestedZonesTakeTheirParentsValuesAndCrossingZonesTheirLayers) {
  AQPUTLAYER(1, -5.0, 1.5, 12.0, 0.35, LFALSE);
  AQPUTLAYER(2, -30.0, 1.0, 10.0, 0.3, LFALSE);
  const int a = dataZone(1, 0, 0, 100, 100, {{AQKPERM, 20.0}});
  const int b = dataZone(1, 40, 40, 60, 60, {{AQKPORO, 0.1}});
  const int c = dataZone(1, 45, 45, 50, 50, {{AQKTHICK, 3.0}});
  // d crosses a's boundary, e lies in another layer on the same square as b.
  const int d = dataZone(1, 90, 90, 120, 120, {{AQKBASE, -9.0}});
  const int e = dataZone(2, 40, 40, 60, 60, {});
  rebuild();

  struct Expect {
    int zone, parent, level;
    double k, H, b, n;
  };
  const Expect expected[] = {
      {a, -1, 1, 20.0, 12.0, -5.0, 0.35},  // a's boundary is crossed by d's
      {b, a, 2, 20.0, 12.0, -5.0, 0.1},    // k from a, n its own, H and b the layer's
      {c, b, 3, 20.0, 3.0, -5.0, 0.1},     // k from a through b, n from b
      {d, -1, 1, 1.5, 12.0, -9.0, 0.35},
      {e, 0, 1, 1.0, 10.0, -30.0, 0.3},    // layer 2's own values
  };
  for (const Expect& x : expected) {
    SCOPED_TRACE(x.zone);
    const int i = x.zone - 1;
    EXPECT_EQ(AQZONES.PARENT[i], x.parent);
    EXPECT_EQ(AQZONES.LEVEL[i], x.level);
    EXPECT_EQ(AQZONES.K[i], x.k);
    EXPECT_EQ(AQZONES.H[i], x.H);
    EXPECT_EQ(AQZONES.B[i], x.b);
    EXPECT_EQ(AQZONES.N[i], x.n);
  }
  EXPECT_EQ(AQZONES.MAXLEVEL, 3);
  EXPECT_EQ(AQZONES.NSIDES, 20);
  // The representative location is where the zone's data point lies.
  EXPECT_EQ(AQZONES.XREP[b - 1], 41.0);
  EXPECT_EQ(AQZONES.YREP[b - 1], 41.0);
  // The zone rule then finds the innermost zone's values.
  double k, H, bb, n;
  AQPROPS(1, {47, 47}, k, H, bb, n);
  EXPECT_EQ(k, 20.0);
  EXPECT_EQ(H, 3.0);
  EXPECT_EQ(n, 0.1);
}

TEST_F(ZonesTest, ALaterPointOfAKindOverwritesAnEarlierOneInTheZoneValues) {
  const int z = dataZone(1, 0, 0, 10, 10, {{AQKPERM, 4.0}, {AQKPERM, 6.0}});
  AQADDPOINT(AQKPERM, 1, z, 8.0, {7, 3});
  rebuild();
  EXPECT_EQ(AQZONES.K[z - 1], 8.0);
  EXPECT_EQ(AQZONES.XREP[z - 1], 7.0);
  // The data-point rule agrees: the last entered.
  EXPECT_EQ(AQPERMD(1, {5, 5}), 8.0);
}

// The potential of the reference head with the innermost zone's properties
// must equal that with the layer's properties plus the zone constants there.
TEST_F(ZonesTest, ZoneConstantsMakeTheReferenceHeadGiveEachZonesOwnPotential) {
  AQPUTLAYER(1, 0.0, 5.0, 10.0, 0.3, LTRUE);
  const int a = dataZone(1, 0, 0, 100, 100, {{AQKPERM, 10.0}});
  const int b = dataZone(1, 40, 40, 60, 60, {{AQKPERM, 20.0}, {AQKBASE, 2.0}});
  rebuild();
  const double href = 20.0;
  PutRfPoint(1, href, {0, 0}, LTRUE);
  AQZONESOLVE();
  // Confined: Phi = k H (h - b - H/2).
  const double layerPhi = 5.0 * 10.0 * (href - 5.0);
  const double aPhi = 10.0 * 10.0 * (href - 5.0);
  const double bPhi = 20.0 * 10.0 * (href - 2.0 - 5.0);
  EXPECT_DOUBLE_EQ(AQZONES.CONST[a - 1], aPhi - layerPhi);
  EXPECT_DOUBLE_EQ(AQZONES.CONST[b - 1], bPhi - aPhi);

  struct Probe {
    dcomplex z;
    double phi;
  };
  for (const Probe& p : {Probe{{200, 200}, layerPhi}, Probe{{10, 10}, aPhi}, Probe{{50, 50}, bPhi}}) {
    SCOPED_TRACE(p.z.real());
    dcomplex c;
    AQZONECONST(c, 1, p.z);
    EXPECT_DOUBLE_EQ(layerPhi + c.real(), p.phi);
    EXPECT_EQ(c.imag(), 0.0);
  }
  EXPECT_EQ(AQZONECONST1(b, {10, 10}), 0.0);
  EXPECT_EQ(AQZONECONST1(b, {50, 50}), bPhi - aPhi);
  EXPECT_EQ(AQZONECONST1(99, {50, 50}), 0.0);
  // Another layer has none.
  dcomplex other;
  AQZONECONST(other, 2, {50, 50});
  EXPECT_EQ(other, dcomplex(0.0, 0.0));

  // Not in use: none anywhere, whatever they hold.
  AQZONES.CONSTON = LFALSE;
  EXPECT_FALSE(nv::isTrue(AQZONECONSTON()));
  dcomplex c;
  AQZONECONST(c, 1, {50, 50});
  EXPECT_EQ(c, dcomplex(0.0, 0.0));
  EXPECT_NE(AQZONES.CONST[b - 1], 0.0);
  AQZONES.CONSTON = LTRUE;
  AQZONERESET();
  AQZONECONST(c, 1, {50, 50});
  EXPECT_EQ(c, dcomplex(0.0, 0.0));
}

TEST_F(ZonesTest, AZoneWhoseBoundaryCrossesAnotherTakesTheLayerAsItsSurroundings) {
  AQPUTLAYER(1, 0.0, 5.0, 10.0, 0.3, LTRUE);
  const int a = dataZone(1, 0, 0, 10, 10, {{AQKPERM, 10.0}});
  const int b = dataZone(1, 5, 5, 15, 15, {{AQKPERM, 20.0}});
  rebuild();
  PutRfPoint(1, 4.0, {0, 0}, LTRUE);  // unconfined: Phi = k h^2 / 2
  AQZONESOLVE();
  EXPECT_DOUBLE_EQ(AQZONES.CONST[a - 1], 0.5 * (10.0 - 5.0) * 16.0);
  EXPECT_DOUBLE_EQ(AQZONES.CONST[b - 1], 0.5 * (20.0 - 5.0) * 16.0);
  dcomplex c;
  AQZONECONST(c, 1, {7, 7});  // in both: both constants
  EXPECT_DOUBLE_EQ(c.real(), 0.5 * (5.0 + 15.0) * 16.0);
}

TEST_F(ZonesTest, ASegmentOnACommonSideGetsEachZoneOnItsOwnSide) {
  AQPUTLAYER(1, 0.0, 5.0, 10.0, 0.3, LTRUE);
  const int a = dataZone(1, 0, 0, 10, 10, {{AQKPERM, 10.0}, {AQKTHICK, 12.0}});
  const int b = dataZone(1, 10, 0, 20, 10, {{AQKPERM, 20.0}, {AQKBASE, -3.0}});
  rebuild();
  PutRfPoint(1, 20.0, {0, 0}, LTRUE);
  AQZONESOLVE();
  const double ca = AQZONES.CONST[a - 1], cb = AQZONES.CONST[b - 1];

  struct Case {
    dcomplex z1, z2;
    double kL, HL, bL, kR, HR, bR, constLeft, constDiff;
  };
  const Case cases[] = {
      // Upward along x = 10: a lies on the left, b on the right.
      {{10, 2}, {10, 8}, 10.0, 12.0, 0.0, 20.0, 10.0, -3.0, ca, ca - cb},
      {{10, 8}, {10, 2}, 20.0, 10.0, -3.0, 10.0, 12.0, 0.0, cb, cb - ca},
      // Along a's outer side x = 0, upward: outside on the left.
      {{0, 0}, {0, 10}, 5.0, 10.0, 0.0, 10.0, 12.0, 0.0, 0.0, -ca},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z1.real() + c.z1.imag());
    int off = LTRUE;
    double kL = 0, HL = 0, bL = 0, kR = 0, HR = 0, bR = 0, cl = 0, cd = 0;
    AQSEGZONES(1, c.z1, c.z2, off, kL, HL, bL, kR, HR, bR, cl, cd);
    EXPECT_EQ(off, LFALSE);
    EXPECT_EQ(kL, c.kL);
    EXPECT_EQ(HL, c.HL);
    EXPECT_EQ(bL, c.bL);
    EXPECT_EQ(kR, c.kR);
    EXPECT_EQ(HR, c.HR);
    EXPECT_EQ(bR, c.bR);
    EXPECT_DOUBLE_EQ(cl, c.constLeft);
    EXPECT_DOUBLE_EQ(cd, c.constDiff);
  }

  // Not on any side: the flag, no constant, the rest untouched.
  int off = LFALSE;
  double kL = -1, HL = -1, bL = -1, kR = -1, HR = -1, bR = -1, cl = 7, cd = 7;
  AQSEGZONES(1, {3, 3}, {4, 4}, off, kL, HL, bL, kR, HR, bR, cl, cd);
  EXPECT_EQ(off, LTRUE);
  EXPECT_EQ(cl, 0.0);
  EXPECT_EQ(cd, 7.0);
  EXPECT_EQ(kL, -1.0);
  EXPECT_EQ(bR, -1.0);
  // A zone of another layer is no boundary of layer 2.
  AQSEGZONES(2, {10, 2}, {10, 8}, off, kL, HL, bL, kR, HR, bR, cl, cd);
  EXPECT_EQ(off, LTRUE);
}

// ---------------------------------------------------------------------------
// Stacking
// ---------------------------------------------------------------------------

TEST_F(ZonesTest, StackingBasesFollowThicknessesAndBoundaries) {
  AQLAYERS.B[0] = 10.0;
  AQLAYERS.H[1] = 5.0;
  AQLAYERS.S[0] = 2.0;
  AQSTACKBASES();
  const double expected[AQMAXLAY] = {10.0, 3.0, -8.0, -19.0, -30.0, -41.0};
  for (int L = 0; L < AQMAXLAY; ++L) EXPECT_EQ(AQLAYERS.B[L], expected[L]) << L;
}

TEST_F(ZonesTest, ANegativeSeparatingBoundaryIsReportedAndStopsTheRebuild) {
  AQPUTLAYER(1, 0.0, 1.0, 10.0, 0.3, LFALSE);
  AQPUTLAYER(2, -5.0, 1.0, 10.0, 0.3, LFALSE);
  AQPUTLAYER(3, -40.0, 1.0, 10.0, 0.3, LFALSE);
  const int z = dataZone(1, 0, 0, 10, 10, {{AQKPERM, 7.0}});
  written();
  struct Case {
    int report, lower;
    Lines message;
  };
  const Case cases[] = {
      {LFALSE, LFALSE, {}},
      {LTRUE, LFALSE,
       {"NEGATIVE THICKNESS OF SEPARATING BOUNDARY FOUND BETWEEN", "AQUIFER  1 WITH BASE AT   0.00000E+00 AND",
        "AQUIFER  2 WITH BASE AT  -5.00000E+00 AND THICKNESS   1.00000E+01"}},
      {LFALSE, LTRUE,
       {"Negative thickness of separating boundary found between", "aquifer  1 with base at   0.00000E+00 and",
        "aquifer  2 with base at  -5.00000E+00 and thickness   1.00000E+01."}},
      {LTRUE, LTRUE,
       {"Negative thickness of separating boundary found between", "aquifer  1 with base at   0.00000E+00 and",
        "aquifer  2 with base at  -5.00000E+00 and thickness   1.00000E+01."}},
  };
  for (const Case& c : cases) {
    AQLAYERS.S[0] = AQLAYERS.S[1] = 77.0;
    EXPECT_FALSE(nv::isTrue(AQCHKSTACK(c.report, c.lower)));
    EXPECT_EQ(written(), c.message);
    EXPECT_EQ(AQLAYERS.S[0], 1.0);
    EXPECT_EQ(AQLAYERS.S[1], 77.0);  // the later boundaries are not computed
    EXPECT_EQ(AQZONES.K[z - 1], 1.0);  // no rebuild
    EXPECT_FALSE(nv::isTrue(AQLAYERINIT(1)));
  }
  int error = LFALSE;
  AQCHKSTACKSB(LFALSE, 0.0, error, LFALSE, LFALSE);
  EXPECT_EQ(error, LTRUE);

  // Corrected: every boundary computed, zones rebuilt, layers initialised.
  AQLAYERS.B[1] = -15.0;
  AQSETCURRENT(4);
  const int report = LTRUE, lower = LFALSE;
  EXPECT_TRUE(nv::isTrue(AQCHKSTACK(report, lower)));
  EXPECT_TRUE(written().empty());
  EXPECT_EQ(AQLAYERS.S[0], 5.0);
  EXPECT_EQ(AQLAYERS.S[1], 15.0);
  EXPECT_EQ(AQZONES.K[z - 1], 7.0);
  for (int L = 1; L <= 3; ++L) EXPECT_TRUE(nv::isTrue(AQLAYERINIT(L))) << L;
  EXPECT_FALSE(nv::isTrue(AQLAYERINIT(4)));
  EXPECT_EQ(AQGETCURRENT(), -1);
}

TEST_F(ZonesTest, TheSystemBasePinsTheLowestBaseAndMovesAllLayers) {
  int three = 3;
  AQCHKLAYER(three);
  ASSERT_EQ(AQLAYERS.B[2], -22.0);
  int error = LTRUE;
  AQCHKSTACKSB(LTRUE, -100.0, error, LFALSE, LFALSE);
  EXPECT_EQ(error, LFALSE);
  EXPECT_EQ(AQLAYERS.B[0], -78.0);
  EXPECT_EQ(AQLAYERS.B[1], -89.0);
  EXPECT_EQ(AQLAYERS.B[2], -100.0);
  EXPECT_EQ(AQLAYERS.B[3], -33.0);  // below the model: not moved
  EXPECT_EQ(AQLAYERS.S[0], 1.0);
  // Without the flag nothing moves.
  AQCHKSTACKSB(LFALSE, -500.0, error, LFALSE, LFALSE);
  EXPECT_EQ(AQLAYERS.B[2], -100.0);
}

TEST_F(ZonesTest, TheRebuildCountsThePolygonChoicesAfresh) {
  AQZONES.NPOLYCHOSEN = 300;
  EXPECT_FALSE(nv::isTrue(AQNOPOLY()));
  rebuild();
  EXPECT_EQ(AQZONES.NPOLYCHOSEN, 0);
  EXPECT_TRUE(nv::isTrue(AQNOPOLY()));  // no polygon was chosen with the command
  AQZONES.NPOLYCHOSEN = 1;
  AQZONES.POLYEVER = LTRUE;
  rebuild();
  EXPECT_FALSE(nv::isTrue(AQNOPOLY()));  // one was, before the rebuild
}

TEST_F(ZonesTest, TheLayerChangeOfTheModelRebuildsTheZonesQuietly) {
  const int z = dataZone(1, 0, 0, 10, 10, {{AQKPERM, 7.0}});
  int two = 2, ask = LFALSE, notify = LFALSE;
  MNSETLAYERQ(two, ask, notify);
  EXPECT_EQ(AQZONES.K[z - 1], 7.0);
  EXPECT_EQ(AQNLAYERS(), 2);
  EXPECT_FALSE(nv::isTrue(AQLAYERINIT(1)));
}

}  // namespace
}  // namespace aquifer_test
