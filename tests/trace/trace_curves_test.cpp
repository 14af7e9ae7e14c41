// Curvilinear strings in the tracing tables: one record per element with
// the element's geometry, the tracing code of its string's type and the
// width and porosity of the string; pathlines that end at a drain string
// and pass an impermeable one (unsolved strings leave the uniform flow as
// it is), and one that keeps its stream function round a solved wall.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "engine/curvilinear/curvilinear.h"
#include "engine/command/entry.h"
#include "engine/curvilinear/strings.h"
#include "tests/curvilinear/cu_fixture.h"
#include "tests/support/main_loop.h"
#include "tests/trace/trace_fixture.h"

using namespace nuvek;

namespace {

using cu_test::cd;
using cu_test::curvedTo;
using cu_test::geometry;
using cu_test::straightTo;
using cu_test::tipTo;
using namespace trace_test;

// Data point values: r1 r2 thick poros transm disch head sephead.
struct Data {
  cd z;
  double v[8];
};

// Lays a string of the type on geometry g in layer 1 (element order 2,
// factor 1) with its data points.
void lay(int g, int type, const std::vector<Data>& data, double q = 0.0) {
  ASSERT_EQ(LFCUSETSTR(g, type, 1, q), LTRUE);
  LFCUBUILDELEMENTS(2, 1.0);
  ASSERT_EQ(LFCUSETSTRENGTHFLAGS(), LTRUE);
  for (const Data& d : data) {
    cd z = d.z;
    ASSERT_EQ(LFCUADDBC(z, d.v[0], d.v[1], d.v[2], d.v[3], d.v[4], d.v[5], d.v[6], d.v[7]), LTRUE);
  }
  if (type == CU_GIVEN) {
    CUGIVENSTRENGTHS();
  } else {
    ASSERT_EQ(LFCUGENERATECON(), LTRUE);
  }
}

class TraceCurves : public TraceTest {
 protected:
  void SetUp() override {
    TraceTest::SetUp();
    STGETTOL();
  }
};

TEST_F(TraceCurves, RecordsCarryTheGeometryCodesWidthsAndPorosities) {
  // A head string of a curved and a straight element, and strings of every
  // other type, each with one data point whose width and porosity its
  // control points take.
  const int river = geometry("RIV", {0, 0}, {curvedTo({10, 0}, {5, 3}), straightTo({20, 0})});
  lay(river, CU_HEAD, {{{2, 0}, {0, 0, 1, 0, 0, 0, 10, 0}}});
  struct Case {
    int type;
    int code;
    double width, porosity;
  };
  const Case cases[] = {
      {CU_LEAKY, 2, 2.0, 0.3},   {CU_IMPERMEABLE, 3, 1.5, 0.0}, {CU_CRACK, 4, 0.5, 0.25},
      {CU_DRAIN, 5, 3.0, 0.0},   {CU_QDRAIN, 4, 4.0, 0.0},      {CU_GIVEN, 1, 2.5, 0.0},
      {CU_LDISCHARGE, 1, 1.0, 0.0}, {CU_RESISTANCE, 1, 5.0, 0.0}, {CU_MRESISTANCE, 1, 6.0, 0.0},
  };
  double y = 20.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const int g = geometry("S" + std::to_string(c.type), {0, y}, {straightTo({10, y}), straightTo({20, y + 5})});
    double v[8] = {0, 0, c.width, c.porosity, 0, 0, 10, 0};
    if (c.type == CU_LEAKY || c.type == CU_RESISTANCE || c.type == CU_MRESISTANCE) v[0] = 10.0;
    if (c.type == CU_MRESISTANCE) {
      v[1] = 20.0;
      v[7] = 9.0;
    }
    if (c.type == CU_CRACK) v[4] = 100.0;
    if (c.type == CU_GIVEN || c.type == CU_LDISCHARGE) v[5] = 1.0;
    lay(g, c.type, {{{1, y}, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]}}}, c.type == CU_QDRAIN ? 2.0 : 0.0);
    y += 20.0;
  }
  EXPECT_EQ(TRNCUELEM(), 2 + 2 * 9);
  int status = 0;
  TRFILL(status);
  ASSERT_EQ(status, 0);
  const TrCurveTab& t = TRCURVETAB;
  ASSERT_EQ(t.ncu, 20);
  // The river's arc: G = 0.3i, DYMIMA 1/3, chord length 10 along x; the
  // tangents point from the start to the anchor and from the anchor to the
  // end; its straight element has both along its chord.
  EXPECT_EQ(t.cukind[0], 1);
  EXPECT_EQ(t.cushape[0], 2);
  EXPECT_EQ(t.culayer[0], 1);
  EXPECT_NEAR(std::abs(t.cubigg[0] - std::complex<float>(0, 0.3f)), 0.0, 1e-7);
  EXPECT_NEAR(t.cudymima[0], 1.0 / 3.0, 1e-7);
  EXPECT_FLOAT_EQ(t.culength[0], 10.0f);
  EXPECT_FLOAT_EQ(t.cuslope[0], 0.0f);
  EXPECT_FLOAT_EQ(t.cutangent[0][0], static_cast<float>(std::atan2(3.0, 5.0)));
  EXPECT_FLOAT_EQ(t.cutangent[0][1], static_cast<float>(std::atan2(-3.0, 5.0)));
  EXPECT_EQ(t.cushape[1], 1);
  EXPECT_EQ(t.cux1[1], 10.0f);
  EXPECT_EQ(t.cux2[1], 20.0f);
  EXPECT_EQ(t.cutangent[1][0], 0.0f);
  EXPECT_EQ(t.cutangent[1][1], 0.0f);
  EXPECT_FLOAT_EQ(t.cuwidth[0][1], 1.0f);
  y = 20.0;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.type);
    for (int e = 0; e < 2; ++e) {
      const int r = 2 + 2 * static_cast<int>(i) + e;
      EXPECT_EQ(t.cukind[r], c.code);
      EXPECT_EQ(t.cushape[r], 1);
      EXPECT_EQ(t.cux1[r], e == 0 ? 0.0f : 10.0f);
      EXPECT_EQ(t.cuy1[r], static_cast<float>(y));
      EXPECT_EQ(t.cux2[r], e == 0 ? 10.0f : 20.0f);
      EXPECT_EQ(t.cuy2[r], static_cast<float>(e == 0 ? y : y + 5.0));
      const float slope = e == 0 ? 0.0f : static_cast<float>(std::atan2(5.0, 10.0));
      EXPECT_FLOAT_EQ(t.cuslope[r], slope);
      EXPECT_FLOAT_EQ(t.cutangent[r][0], slope);
      EXPECT_FLOAT_EQ(t.culength[r], e == 0 ? 10.0f : static_cast<float>(std::sqrt(125.0)));
      for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(t.cuwidth[r][k], static_cast<float>(c.width));
        EXPECT_FLOAT_EQ(t.cuporosity[r][k], static_cast<float>(c.porosity));
      }
    }
    y += 20.0;
  }
}

// The curvilinear table holds 900 elements: a model of exactly 900 fills
// it; one element more refuses the start and leaves the table as it was.
TEST_F(TraceCurves, NineHundredElementsFillTheTableAndOneMoreIsRefused) {
  std::vector<cu_test::Piece> pieces;
  for (int i = 1; i <= 900; ++i) pieces.push_back(straightTo({static_cast<double>(i), 0.0}));
  const int g = geometry("LONG", {0, 0}, pieces);
  lay(g, CU_IMPERMEABLE, {{{0.5, 0}, {0, 0, 1, 0, 0, 0, 0, 0}}});
  ASSERT_EQ(TRNCUELEM(), 900);
  int status = 0;
  TRFILL(status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(TRCURVETAB.ncu, 900);
  EXPECT_EQ(TRCURVETAB.cux1[899], 899.0f);
  EXPECT_EQ(TRCURVETAB.cux2[899], 900.0f);
  const int one = geometry("ONE", {0, 10}, {straightTo({1, 10})});
  lay(one, CU_IMPERMEABLE, {{{0.5, 10}, {0, 0, 1, 0, 0, 0, 0, 0}}});
  ASSERT_EQ(TRNCUELEM(), 901);
  TRFILL(status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(TRCURVETAB.ncu, 900);
  EXPECT_EQ(TRCURVETAB.cuy1[0], 0.0f);
}

// Uniform flow along +x: a drain string across the flow at x = 0 ends a
// pathline at the edge of its band; an impermeable string at x = 40 lets it pass (its
// strengths are not solved). Both strings have tips at their ends.
TEST_F(TraceCurves, PathlinesMeetCurvilinearStrings) {
  uniform(1.0f, 0.0f);
  steps(0.05f, 1.0f);
  const int drain = geometry("DR", {0, -60}, {tipTo({0, -50}), straightTo({0, 0}), straightTo({0, 50}), tipTo({0, 60})});
  lay(drain, CU_DRAIN, {{{0, -55}, {0, 0, 2, 0, 0, 0, 0, 0}}});
  const int wall = geometry("WA", {40, -60}, {straightTo({40, 0}), straightTo({40, 60})});
  lay(wall, CU_IMPERMEABLE, {{{40, -55}, {0, 0, 1, 0, 0, 0, 0, 0}}});
  aq::resetCaches();
  Particle p{-30.0f, 5.0f, 5.0f};
  trace(p);
  EXPECT_EQ(TRCURVETAB.ncu, 6);
  EXPECT_NEAR(p.x, -2.0f, 0.06f);  // captured at the edge of the drain's band (width 2)
  EXPECT_NEAR(p.y, 5.0f, 1e-3f);
  Particle q{20.0f, 5.0f, 5.0f};
  TRACESETTINGS.STOPDIST = LTRUE;
  TRACESETTINGS.MAXDISTANCE = 40.0f;
  trace(q);
  EXPECT_NEAR(q.x, 60.0f, 0.1f);  // through the wall
}

}  // namespace

namespace {

using trace_test::Lines;
using trace_test::Particle;

// A solved model through the main loop: an impermeable string on
// (-100,0)-(100,0) of tips at both ends across uniform flow of 1 towards
// +y. Its complex potential is i Q0 sqrt(z - a) sqrt(z + a) + C (a = 100),
// so a pathline keeps Psi = Q0 Re(sqrt(z - a) sqrt(z + a)) as it passes the
// wall round its end.
class TraceSolvedCurves : public nuvek_test::MainLoopTest {};

double psi(double x, double y) {
  const cd z(x, y), a(100.0, 0.0);
  return (std::sqrt(z - a) * std::sqrt(z + a)).real();
}

TEST_F(TraceSolvedCurves, APathlineKeepsItsStreamFunctionRoundAnImpermeableWall) {
  run({"AQUI", "PERM 10", "THIC 10", "BASE 0", "PORO 0.3", "RETU", "REFE", "0 1000 20", "RETU", "GIVE", "UNIF 1 90",
       "RETU", "STRI", "INPU W", "TIP", "-100 0", "-50 0", "CU", "-25 0", "0 0", "CU", "25 0", "50 0", "TIP", "100 0",
       "RETURN", "RETU", "SD", "DOF 4", "STRI W", "IMPE", "BOUNDARY", "-75 0 1", "RETURN", "RETU", "SOLV"});
  ASSERT_EQ(CUGETNUMSTR(), 1);
  TraceSettings& s = TRACESETTINGS;
  s.MINSTEP = 0.2f;
  s.MAXSTEP = 2.0f;
  s.MINSTEPSET = s.MAXSTEPSET = LTRUE;
  s.NEIGHBORHOOD = 0.4f;
  s.NEIGHBORSET = LTRUE;
  s.LOOPDIST = 0.02f;
  s.LOOPDISTSET = LTRUE;
  s.STOPDIST = LTRUE;
  s.MAXDISTANCE = 400.0f;
  // From below the wall, 40 inside its end: round the end and on above it.
  Particle p{60.0f, -150.0f, 5.0f};
  const double psi0 = psi(p.x, p.y);
  int status = 0;
  TRFILL(status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(TRCURVETAB.ncu, 4);
  EXPECT_EQ(TRCURVETAB.cukind[0], 3);
  TRTRACE(p.x, p.y, p.z, p.sh, p.s3, p.t, p.c);
  // Past the wall, on its own streamline: straight through the wall would
  // end on Psi = 55.9 instead of 50.73.
  EXPECT_GT(p.y, 100.0f);
  EXPECT_NEAR(psi(p.x, p.y), psi0, 0.02) << p.x << " " << p.y;
}

}  // namespace
