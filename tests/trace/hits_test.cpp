// The step check and the element crossings on element records made by the
// tests: the outcome codes of start points and steps, the moves of the
// trial point, the line and curvilinear kinds, and the element tables.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/trace/trace_internal.h"
#include "tests/trace/trace_fixture.h"

using namespace nuvek;

namespace {

using namespace trace_test;

class HitTest : public TraceTest {
 protected:
  void SetUp() override {
    TraceTest::SetUp();
    uniform(1.0f, 0.0f);
  }
  // A line record from (x1, y1) to (x2, y2) of the kind in layer 1.
  static int lineRecord(float x1, float y1, float x2, float y2, int kind, float width = 0.0f, float poro = 0.0f) {
    TrLineTab& t = TRLINETAB;
    const int e = t.nln++;
    t.lnx1[e] = x1, t.lny1[e] = y1, t.lnx2[e] = x2, t.lny2[e] = y2;
    t.lnkind[e] = kind;
    t.lnlayer[e] = 1;
    t.lnlength[e] = std::hypot(x2 - x1, y2 - y1);
    t.lnangle[e] = std::atan2(y2 - y1, x2 - x1);
    t.lnwidth[e] = width;
    t.lnporosity[e] = poro;
    return e + 1;
  }
  // A straight (g = 0) or arc curvilinear record of the kind in layer 1.
  static int curveRecord(float x1, float y1, float x2, float y2, int kind, std::complex<float> g = {}) {
    TrCurveTab& t = TRCURVETAB;
    const int e = t.ncu++;
    t.cux1[e] = x1, t.cuy1[e] = y1, t.cux2[e] = x2, t.cuy2[e] = y2;
    t.cukind[e] = kind;
    t.culayer[e] = 1;
    t.cubigg[e] = g;
    t.cushape[e] = g == std::complex<float>() ? 1 : 2;
    t.culength[e] = std::hypot(x2 - x1, y2 - y1);
    t.cuslope[e] = std::atan2(y2 - y1, x2 - x1);
    t.cutangent[e][0] = t.cutangent[e][1] = t.cuslope[e];
    for (int i = 0; i < 3; ++i) t.cuwidth[e][i] = t.cuporosity[e][i] = 0.0f;
    return e + 1;
  }
  struct Outcome {
    int stop = 0, code = 0, jump = 0;
    float x1 = 0.0f, y1 = 0.0f, z1 = 0.0f;
  };
  static Outcome start(float x, float y, float z, float v = 1.0f) {
    Outcome o;
    TRHITTEST(LTRUE, x, y, z, o.x1, o.y1, o.z1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, v, o.jump, o.stop, o.code);
    return o;
  }
  static Outcome step(float x0, float y0, float z0, float x1, float y1, float z1, float d1 = 1.0f, float t1 = 1.0f,
                      float v = 1.0f) {
    Outcome o;
    o.x1 = x1, o.y1 = y1, o.z1 = z1;
    TRHITTEST(LFALSE, x0, y0, z0, o.x1, o.y1, o.z1, 0.0f, d1, 0.0f, t1, 0.0f, v, o.jump, o.stop, o.code);
    return o;
  }
};

struct StartCase {
  const char* what;
  float x, y, z, v;
  int code;
  bool stop;
};

TEST_F(HitTest, StartPointOutcomes) {
  well(50.0, 50.0, 1.0, 3.0);
  int status = 0;
  TRFILL(status);
  lineRecord(-100.0f, 100.0f, -50.0f, 100.0f, 4);  // a crack: ends a pathline
  lineRecord(-100.0f, -100.0f, -50.0f, -100.0f, 2);  // a zone side: never does
  curveRecord(100.0f, -100.0f, 150.0f, -100.0f, 5);  // a drain
  curveRecord(100.0f, 100.0f, 150.0f, 100.0f, 3);    // an impermeable string
  const StartCase cases[] = {
      {"above the aquifer", 0.0f, 0.0f, 12.0f, 1.0f, 1, true},
      {"below the aquifer", 0.0f, 0.0f, -3.0f, 1.0f, 1, true},
      {"outside the window", 250.0f, 0.0f, 5.0f, 1.0f, 2, true},
      {"in a well", 51.0f, 50.0f, 5.0f, 1.0f, 102, true},
      {"on a crack", -70.0f, 100.05f, 5.0f, 1.0f, 103, true},
      {"on a zone side", -70.0f, -100.05f, 5.0f, 1.0f, 103, false},
      {"on a drain string", 120.0f, -100.05f, 5.0f, 1.0f, 104, true},
      {"on an impermeable string", 120.0f, 100.05f, 5.0f, 1.0f, 104, false},
      {"at rest", 0.0f, 0.0f, 5.0f, 0.0f, 201, true},
      {"clear", 0.0f, 0.0f, 5.0f, 1.0f, 0, false},
  };
  for (const StartCase& c : cases) {
    const Outcome o = start(c.x, c.y, c.z, c.v);
    EXPECT_EQ(o.code, c.code) << c.what;
    EXPECT_EQ(nv::isTrue(o.stop), c.stop) << c.what;
    EXPECT_EQ(o.x1, 0.0f) << c.what;  // the start-point mode never writes P1
  }
}

TEST_F(HitTest, StopCriteriaCutTheStepBack) {
  TraceSettings& s = TRACESETTINGS;
  s.STOPDIST = LTRUE;
  s.MAXDISTANCE = 10.0f;
  Outcome o = step(0.0f, 0.0f, 5.0f, 2.0f, 0.0f, 5.0f, 10.0f);
  EXPECT_EQ(o.code, 0) << "equal to the limit does not stop";
  o = step(0.0f, 0.0f, 5.0f, 2.0f, 0.0f, 5.0f, 10.5f);
  EXPECT_EQ(o.code, 202);
  EXPECT_NEAR(o.x1, 1.5f, 1e-6);
  s.STOPDIST = LFALSE;
  s.STOPTIME = LTRUE;
  s.MAXTIME = 4.0f;
  o = step(0.0f, 0.0f, 5.0f, 2.0f, 0.0f, 5.0f, 1.0f, -5.0f, 0.5f);  // backward: |T1 - T0| = 5
  EXPECT_EQ(o.code, 203);
  EXPECT_NEAR(o.x1, 1.5f, 1e-6);  // 1 time unit at speed 0.5 cut back
  s.STOPTIME = LFALSE;
  s.STOPHEAD = LTRUE;
  scomplex p(2.0f, 0.0f);
  int one = 1;
  s.MINHEAD = FEHEAD(one, p) + 1.0f;
  o = step(0.0f, 0.0f, 5.0f, 2.0f, 0.0f, 5.0f);
  EXPECT_EQ(o.code, 204);
  EXPECT_EQ(o.x1, 2.0f);
  s.STOPHEAD = LFALSE;
  s.STOPVELO = LTRUE;
  s.MINVELOCITY = 2.0f;
  o = step(0.0f, 0.0f, 5.0f, 2.0f, 0.0f, 5.0f, 1.0f, 1.0f, 1.5f);
  EXPECT_EQ(o.code, 201);
}

TEST_F(HitTest, AStepIntoAWellEndsJustPastItsCircle) {
  well(10.0, 0.0, 1.0e-3, 2.0);
  int status = 0;
  TRFILL(status);
  const Outcome o = step(0.0f, 0.0f, 5.0f, 9.0f, 0.0f, 5.0f);
  EXPECT_EQ(o.code, 102);
  EXPECT_TRUE(nv::isTrue(o.stop));
  const float m = TRSMALLSTEP();
  EXPECT_NEAR(o.x1, 8.0f + m * 2.0f, 1e-4);  // the entry point plus m R
}

TEST_F(HitTest, SectionStretchOfTheLayer) {
  SCSETTINGS.TRSECTVIEW = LTRUE;
  TRRECORDING.SECTLIMITS = LTRUE;
  TRRECORDING.SECTLAYERFROM[0] = 0.0f;
  TRRECORDING.SECTLAYERTO[0] = 50.0f;
  PLOTSTATE.y1 = -20.0f;
  Outcome o;
  o.x1 = 4.0f, o.y1 = 0.0f, o.z1 = 5.0f;
  TRHITTEST(LFALSE, 0.0f, 0.0f, 5.0f, o.x1, o.y1, o.z1, 52.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, o.jump, o.stop, o.code);
  EXPECT_EQ(o.code, 3);
  EXPECT_NEAR(o.x1, 2.0f, 1e-6);  // back to the abscissa 50
  // A start beyond the stretch: nothing is written to P1.
  Outcome s;
  TRHITTEST(LTRUE, 0.0f, 0.0f, 5.0f, s.x1, s.y1, s.z1, 60.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, s.jump, s.stop, s.code);
  EXPECT_EQ(s.code, 3);
  EXPECT_TRUE(nv::isTrue(s.stop));
  EXPECT_EQ(s.x1, 0.0f);
}

TEST_F(HitTest, StepsBetweenLayersAndSeparatingZones) {
  int two = 2;
  AQCHKLAYER(two);
  AQPUTLAYER(2, -12.0, kK, kH, kN, LTRUE);
  RFTABLE.CONST[1] = 1.0e4f;
  aq::resetCaches();
  // From the separating zone (-2..0) down into layer 2: just below its top.
  Outcome o = step(0.0f, 0.0f, -1.0f, 1.0f, 0.0f, -3.0f);
  EXPECT_EQ(o.code, 101);
  EXPECT_FALSE(nv::isTrue(o.stop));
  EXPECT_NEAR(o.z1, -2.0f - 1e-4f, 1e-6);
  // From the separating zone up into layer 1: just above its base.
  o = step(0.0f, 0.0f, -1.0f, 1.0f, 0.0f, 0.5f);
  EXPECT_EQ(o.code, 101);
  EXPECT_NEAR(o.z1, 1e-4f, 1e-6);
  // Below the base of layer 1 with no flow through it: back inside.
  o = step(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, -0.5f);
  EXPECT_EQ(o.code, 0);
  EXPECT_NEAR(o.z1, 1e-4f, 1e-6);
  // Upward from outside every layer there is no layer to enter.
  o = step(0.0f, 0.0f, -30.0f, 1.0f, 0.0f, -5.0f);
  EXPECT_EQ(o.code, 1);
  EXPECT_TRUE(nv::isTrue(o.stop));
}

TEST_F(HitTest, LineKindsCaptureOrPass) {
  struct Case {
    int kind;
    bool stops;
  } cases[] = {{1, false}, {2, false}, {3, false}, {4, true}, {5, true}};
  for (const Case& c : cases) {
    TRLINETAB.nln = 0;
    const int e = lineRecord(0.0f, -50.0f, 0.0f, 50.0f, c.kind);
    tr::forgetProbes();
    int ie = 0, estop = 0;
    // A step across the element (uniform flow passes through it).
    EXPECT_TRUE(nv::isTrue(TRLNPROBE(LFALSE, -0.05f, 0.0f, 5.0f, 0.05f, 0.0f, 5.0f, ie, estop))) << c.kind;
    EXPECT_EQ(ie, e);
    EXPECT_EQ(nv::isTrue(estop), c.stops) << c.kind;
    float z1 = 5.0f;
    EXPECT_TRUE(nv::isTrue(TRLNCROSS(e, -0.05f, 0.0f, 5.0f, 0.05f, 0.0f, z1))) << c.kind;
    EXPECT_EQ(z1, 5.0f) << "equal flow and aquifer on both sides keep the elevation";
  }
}

TEST_F(HitTest, LineCrossingIsTheSameWhicheverWayTheStepCrosses) {
  steps(0.05f, 1.0f);
  const int e = lineRecord(-10.0f, 0.0f, 10.0f, 0.0f, 1);
  // The step passes beyond the element's end: no crossing either way.
  float z1 = 5.0f;
  EXPECT_FALSE(nv::isTrue(TRLNCROSS(e, 9.95f, 0.05f, 5.0f, 11.95f, -0.15f, z1)));
  EXPECT_FALSE(nv::isTrue(TRLNCROSS(e, 9.95f, -0.05f, 5.0f, 11.95f, 0.15f, z1)));
  // Beside the element both ways cross.
  EXPECT_TRUE(nv::isTrue(TRLNCROSS(e, 5.0f, 0.04f, 5.0f, 5.5f, -0.04f, z1)));
  EXPECT_TRUE(nv::isTrue(TRLNCROSS(e, 5.0f, -0.04f, 5.0f, 5.5f, 0.04f, z1)));
}

TEST_F(HitTest, LineMoveEndsTheStepJustInsideTheBand) {
  steps(0.5f, 2.0f);
  const int e = lineRecord(-10.0f, 0.0f, 10.0f, 0.0f, 2, 1.0f);
  float x1 = 0.0f, y1 = 0.5f, z1 = 5.0f;
  TRLINEMOVE(e, 0.0f, 3.0f, 5.0f, x1, y1, z1);  // entering across the long side
  const float m = TRSMALLSTEP();
  EXPECT_NEAR(y1, 3.0f - std::min(2.0f - m, 0.5f), 1e-5);
  // From the element's line the step ends (1 + m) C along it, at most MINSTEP.
  x1 = 0.0f, y1 = 3.0f, z1 = 5.0f;
  TRLINEMOVE(e, 0.0f, 0.0f, 5.0f, x1, y1, z1);
  EXPECT_NEAR(y1, std::min((1.0f + m) * 1.0f, 0.5f), 1e-6);
}

TEST_F(HitTest, CurveLocalCoordinatesOfStraightAndArcRecords) {
  const int s = curveRecord(0.0f, 0.0f, 20.0f, 0.0f, 2);
  const int a = curveRecord(0.0f, 50.0f, 20.0f, 50.0f, 2, {0.0f, 0.3f});
  for (int r : {s, a}) {
    std::complex<float> Z;
    TRCULOCAL(Z, r, {TRCURVETAB.cux1[r - 1], TRCURVETAB.cuy1[r - 1]});
    EXPECT_NEAR(Z.real(), -1.0f, 1e-6);
    EXPECT_NEAR(Z.imag(), 0.0f, 1e-6);
    TRCULOCAL(Z, r, {TRCURVETAB.cux2[r - 1], TRCURVETAB.cuy2[r - 1]});
    EXPECT_NEAR(Z.real(), 1.0f, 1e-6);
    EXPECT_NEAR(Z.imag(), 0.0f, 1e-6);
  }
  // The foot point of a local abscissa on the arc maps back onto the arc.
  std::complex<float> W(0.4f, 0.0f), F, E1, E2;
  TRCUNEAR(a, W, 0.1f, F, E1, E2);
  const std::complex<float> g(0.0f, 0.3f);
  const std::complex<float> back = F + (F * F - 1.0f) * g;
  EXPECT_NEAR(back.real(), 0.4f, 1e-5);
  EXPECT_NEAR(back.imag(), 0.0f, 1e-5);
  // The side points lie at the local distance r on either side.
  const std::complex<float> e1 = E1 + (E1 * E1 - 1.0f) * g, e2 = E2 + (E2 * E2 - 1.0f) * g;
  EXPECT_NEAR(e1.imag(), 0.1f, 1e-5);
  EXPECT_NEAR(e2.imag(), -0.1f, 1e-5);
}

TEST_F(HitTest, CurveKindsCaptureOrPass) {
  for (int kind = 1; kind <= 5; ++kind) {
    TRCURVETAB.ncu = 0;
    const int e = curveRecord(0.0f, -50.0f, 0.0f, 50.0f, kind);
    tr::forgetProbes();
    int ie = 0, estop = 0;
    EXPECT_TRUE(nv::isTrue(TRCUPROBE(LFALSE, -0.05f, 0.0f, 5.0f, 0.05f, 0.0f, 5.0f, ie, estop))) << kind;
    EXPECT_EQ(ie, e);
    EXPECT_EQ(nv::isTrue(estop), kind >= 4) << kind;
    float z1 = 5.0f;
    EXPECT_TRUE(nv::isTrue(TRCUCROSS(e, -0.05f, 0.0f, 5.0f, 0.05f, 0.0f, z1))) << kind;
    EXPECT_EQ(z1, 5.0f);
  }
}

TEST_F(HitTest, TablesOfWellsAndZoneSides) {
  well(10.0, 20.0, 1.0, 0.5);
  well(-30.0, 5.0, 2.0, 0.7);
  const dcomplex nodes[4] = {{-50.0, -50.0}, {50.0, -50.0}, {50.0, 50.0}, {-50.0, 50.0}};
  const EInt key[1] = {'z'};
  const int count = 4, keylen = 1;
  BNPUTPOLY(nodes, count, key, keylen);
  BNFINISH();
  AQADDZONE(1, BNNPOLY());
  int status = 0;
  TRFILL(status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(TRPOINTTAB.npt, 2);
  EXPECT_EQ(TRPOINTTAB.ptx[1], -30.0f);
  EXPECT_EQ(TRPOINTTAB.ptradius[1], 0.7f);
  EXPECT_EQ(TRPOINTTAB.ptkind[0], 2);
  ASSERT_EQ(TRLINETAB.nln, 4);
  EXPECT_EQ(TRLINETAB.lnx1[3], -50.0f);  // the fourth side closes the polygon
  EXPECT_EQ(TRLINETAB.lny1[3], 50.0f);
  EXPECT_EQ(TRLINETAB.lnx2[3], -50.0f);
  EXPECT_EQ(TRLINETAB.lny2[3], -50.0f);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(TRLINETAB.lnkind[i], 2);
    EXPECT_EQ(TRLINETAB.lnwidth[i], 0.0f);
    EXPECT_EQ(TRLINETAB.lnporosity[i], 0.0f);
    EXPECT_EQ(TRLINETAB.lnlength[i], 100.0f);
  }
  int index = 0;
  EXPECT_TRUE(nv::isTrue(TRNEARWELL(10.0f, 20.0f, 5.0f, index, 0.0f)));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(nv::isTrue(TRNEARWELL(10.1f, 20.0f, 5.0f, index, 0.0f)));
  EXPECT_EQ(index, 0);
}

TEST_F(HitTest, MoreElementsThanTheTablesHoldAreRefused) {
  TRPOINTTAB.npt = 7;  // what an earlier fill left stays
  for (int i = 0; i <= 1500 && WLTABLE.N < 1500; ++i) well(-100.0 + 0.1 * i, 0.0, 0.0, 0.01);
  int status = 0;
  TRFILL(status);
  EXPECT_EQ(status, 0);  // 1500 wells: within the table
  EXPECT_EQ(TRPOINTTAB.npt, 1500);
}

// The probes of large tables look only at the records whose bins their
// point or step touches: they find what a scan of the whole table finds,
// the first crossing of a step included, also after the tables change.
TEST_F(HitTest, BinnedProbesFindWhatAScanFinds) {
  unsigned seed = 12345u;
  const auto rnd = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
  };
  for (int i = 0; i < 300; ++i) well(rnd(-150, 150), rnd(-150, 150), 0.0, rnd(0.05f, 3.0f));
  int status = 0;
  TRFILL(status);
  ASSERT_EQ(status, 0);
  for (int i = 0; i < 400; ++i) {
    const float x = rnd(-150, 150), y = rnd(-150, 150), a = rnd(0, 6.3f), l = rnd(0.5f, 12.0f);
    lineRecord(x, y, x + l * std::cos(a), y + l * std::sin(a), 1 + i % 5, i % 3 == 0 ? rnd(0.1f, 1.0f) : 0.0f);
  }
  lineRecord(-400, -3, 400, 5, 2);  // a record across the whole table
  struct Result {
    int found, index, stop;
    bool operator==(const Result& o) const { return found == o.found && index == o.index && stop == o.stop; }
  };
  const auto probeAll = [](float x0, float y0, float x1, float y1) {
    std::vector<Result> r;
    int ie = 0, st = 0;
    tr::forgetProbes();
    r.push_back({TRPTPROBE(x1, y1, 5.0f, ie, st), ie, st});
    tr::forgetProbes();
    r.push_back({TRLNPROBE(LFALSE, x0, y0, 5.0f, x1, y1, 5.0f, ie, st), ie, st});
    tr::forgetProbes();
    r.push_back({TRLNPROBE(LTRUE, x1, y1, 5.0f, 0.0f, 0.0f, 0.0f, ie, st), ie, st});
    return r;
  };
  int hits = 0;
  for (int k = 0; k < 3000; ++k) {
    const float x0 = rnd(-170, 170), y0 = rnd(-170, 170), a = rnd(0, 6.3f), l = rnd(0.0f, 6.0f);
    const float x1 = x0 + l * std::cos(a), y1 = y0 + l * std::sin(a);
    const int old = tr::binsFrom(1);
    const auto binned = probeAll(x0, y0, x1, y1);
    tr::binsFrom(1 << 30);
    const auto scanned = probeAll(x0, y0, x1, y1);
    tr::binsFrom(old);
    ASSERT_TRUE(binned == scanned) << k << " " << x0 << " " << y0 << " " << x1 << " " << y1;
    for (const Result& r : binned) hits += r.index != 0;
  }
  EXPECT_GT(hits, 200);  // the probes met records, not only empty space
  // The wells filled anew, as many as before but elsewhere: the bins follow.
  WLRESET();
  for (int i = 0; i < 300; ++i) well(1000.0 + i, 1000.0, 0.0, 0.5);
  TRFILL(status);
  int iw = 0, wstop = 0;
  tr::forgetProbes();
  EXPECT_TRUE(nv::isTrue(TRPTPROBE(1010.2f, 1000.0f, 5.0f, iw, wstop)));
  EXPECT_EQ(iw, 11);
}

// Tables that do not describe the model (a filler that disagrees with its
// count) refuse the start with a message and are left empty; the program
// goes on.
TEST_F(HitTest, AFillerThatDisagreesWithItsCountRefusesTheStart) {
  well(10.0, 20.0, 0.0, 0.5);
  int status = 0;
  TRFILL(status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(TRPOINTTAB.npt, 1);
  console_shell::takeLines();
  WLTABLE.N = 0;  // the well filler now finds nothing while the count is 1
  TRFILL(status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(console_shell::takeLines(), Lines{"+++TRFILL: ERROR IN READING POINT ELEMENTS+++"});
  EXPECT_EQ(TRPOINTTAB.npt, 0);
  EXPECT_EQ(TRLINETAB.nln, 0);
}

// A line-sink that takes water out of uniform flow passing through it: the
// pathline continues at the elevation that keeps the flow beneath it,
// z0 Qs / Qe; above the saturated zone it is captured.
TEST_F(TraceTest, PathlineThroughAGivenLineSink) {
  uniform(1.0f, 0.0f);
  steps(0.05f, 1.0f);
  console_shell::takeLines();
  for (const char* l : {"GIVE", "0 -150 0 150 0.4", "RETU"}) console_shell::typeLine(l);
  LINESINK();
  aq::resetCaches();
  const double qs = 1.0 + 0.2, qe = 1.0 - 0.2;
  TRACESETTINGS.STOPDIST = LTRUE;
  TRACESETTINGS.MAXDISTANCE = 60.0f;
  Particle p{-30.0f, 0.0f, 4.0f};
  trace(p);
  // The crossing adds the rise to the length travelled, not to the plan length.
  EXPECT_NEAR(p.x, -30.0 + p.sh, 0.05);
  EXPECT_GT(p.x, 25.0f);
  EXPECT_NEAR(p.z, 4.0 * qs / qe, 0.03);
  Particle high{-30.0f, 0.0f, 7.0f};
  trace(high);
  EXPECT_NEAR(high.x, 0.0, 0.1);  // captured at the line-sink
  EXPECT_LT(high.sh, 30.2f);
}

}  // namespace

namespace {

using namespace trace_test;

// Double-roots in the tracing tables: a crack across the flow ends a
// pathline in its band, an impermeable wall lets it pass (the unsolved
// elements leave the uniform flow as it is).
TEST_F(TraceTest, PathlinesMeetDoubleRoots) {
  uniform(1.0f, 0.0f);
  steps(0.05f, 1.0f);
  console_shell::takeLines();
  for (const char* l : {"CRAC", "0 -50 0 50 5 0.5 0.25", "IMPE", "40 -50 40 50", "RETU"})
    console_shell::typeLine(l);
  DROOT();
  aq::resetCaches();
  int status = 0;
  TRFILL(status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(TRLINETAB.nln, 2);
  EXPECT_EQ(TRLINETAB.lnkind[0], 4);
  EXPECT_EQ(TRLINETAB.lnwidth[0], 0.5f);
  EXPECT_EQ(TRLINETAB.lnporosity[0], 0.25f);
  EXPECT_EQ(TRLINETAB.lnkind[1], 3);
  EXPECT_EQ(TRLINETAB.lnwidth[1], 0.0f);
  Particle p{-30.0f, 0.0f, 5.0f};
  trace(p);
  EXPECT_NEAR(p.x, -0.5f, 0.06f);  // captured at the edge of the crack's band
  Particle q{20.0f, 0.0f, 5.0f};
  TRACESETTINGS.STOPDIST = LTRUE;
  TRACESETTINGS.MAXDISTANCE = 40.0f;
  trace(q);
  EXPECT_NEAR(q.x, 60.0f, 0.1f);  // through the wall
}

}  // namespace
