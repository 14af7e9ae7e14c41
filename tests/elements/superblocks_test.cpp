// Superblock boxes: the SUPERBLOCK command's layout, terms, switches and
// refusals, the box of a point, the near-list limit, and box evaluation
// against direct summation in a solved model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/aquifer/field.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/superblocks.h"
#include "engine/elements/wells.h"
#include "tests/elements/linesinks_fixture.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace superblocks_test {

using ls_test::contains;
using ls_test::count;
using ls_test::dcomplex;
using ls_test::Lines;
using ls_test::LsTest;
using ls_test::operator+;
using ls_test::PI;
using ls_test::scomplex;
using nuvek_test::Expect;

const Lines kBanner = {"\\\\\\  Module=SUPERBLOCK;             Level=1          Routine=INPUT  ///",
                       "<HELP><BWINDOW>[(X1,Y1,X2,Y2)/<WINDOW>]<XBOXES>(NX)<ON><OFF>",
                       "<DRAW>(<ON>/<OFF>)<SOLVE><TERMS>(N)<TOL>(TOLERANCE)<RETURN>"};
const std::string kParams = "+++ ILLEGAL OR MISSING PARAMETERS IN SUPERBLOCK +++";

using nuvek_test::mainMenu;

const Lines kAquifer = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU"};

TEST(SuperblockTranscript, LayoutTermsSwitchesAndRefusals) {
  const Lines script = kAquifer + Lines{"SUPE", "BWIN", "BWIN 0 0 10 3", "XBOX 5", "SOLV", "TERM 51", "XBOX x",
                                        "XBOX 0", "OFF", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Lines out;
  for (const auto& l : std::vector<std::string>(std::find(t.out.begin(), t.out.end(), "SUPE"), t.out.end()))
    if (!solver_test::isProgress(l)) out.push_back(l);
  Expect e;
  e << "SUPE" << kBanner;
  // The first entry takes the drawing window.
  e << "BWIN" << "CURRENT BOX WINDOW:" << "X1,Y1=  -2.00000E+02 -2.00000E+02" << "X2,Y2=   2.00000E+02  2.00000E+02"
    << kBanner;
  e << "BWIN 0 0 10 3" << kBanner << "XBOX 5" << kBanner;
  e << "SOLV" << "THE COORDINATES OF THE UPPER RIGHT CORNER OF THE BOX WINDOW"
    << "ARE   1.00000E+01  4.00000E+00" << "--INITIALIZING SUPERBLOCK DATA--" << "  LAYER    1 FOR   11 BOXES"
    << kBanner;
  // Boxes that are on get series of the new length at once.
  e << "TERM 51" << "+++THE NUMBER OF TERMS MUST BE LESS THAN   51;" << "   IT HAS BEEN SET TO                      50 +++"
    << "--INITIALIZING SUPERBLOCK DATA--" << "  LAYER    1 FOR   11 BOXES" << kBanner;
  e << "XBOX x" << kParams << kBanner;
  // A count that cannot be laid out is refused as it is entered.
  e << "XBOX 0" << "+++THE NUMBER OF BOXES MUST BE POSITIVE+++" << kBanner;
  e << "OFF" << kBanner << "RETU" << mainMenu(1) << "STOP";
  EXPECT_EQ(out, e.lines);
}

// Runs the SUPERBLOCK command on the lines (RETU is added when the last line
// is not one).
class SbTest : public LsTest {
 protected:
  Lines sb(Lines lines) {
    freshConsole();
    console_shell::takeLines();
    for (const auto& l : lines) console_shell::typeLine(l);
    if (lines.empty() || lines.back() != "RETU") console_shell::typeLine("RETU");
    SUPERBLOCK();
    return solver_test::withoutProgress(console_shell::takeLines());
  }
};

TEST_F(SbTest, LayoutOfTheBoxesAndTheBoxOfAPoint) {
  run(kAquifer);
  sb({"BWIN 0 0 10 3", "XBOX 5", "TOL 1e-3", "SOLV"});
  EXPECT_EQ(SBNBOXES(), 10);
  EXPECT_EQ(SBTABLE.NY, 2);
  EXPECT_EQ(SBTABLE.Y2, 4.0f);
  EXPECT_EQ(SBTABLE.WIDTH, 2.0f);
  EXPECT_TRUE(nv::isTrue(SBISON()));
  struct Case {
    scomplex z;
    int box;
  };
  for (const Case& c : {Case{{1, 1}, 1}, Case{{2, 1}, 1}, Case{{2.0005f, 1}, 1}, Case{{2.002f, 1}, 2},
                        Case{{2, 2}, 1}, Case{{3, 3}, 7}, Case{{9.9f, 3.9f}, 10}, Case{{10.5f, 1}, 11},
                        Case{{-1, 1}, 11}, Case{{5, 4.5f}, 11}}) {
    EXPECT_EQ(SBFINDBOX(c.z), c.box) << c.z;
  }
  // Without a tolerance a border point still belongs to the lower box, and
  // a point of a wide window to a box, not to the window slot.
  sb({"TOL 0", "SOLV"});
  for (const Case& c : {Case{{2, 1}, 1}, Case{{2, 2}, 1}, Case{{4, 3}, 7}, Case{{0, 0}, 1}, Case{{10, 4}, 10},
                        Case{{10.01f, 4}, 11}}) {
    EXPECT_EQ(SBFINDBOX(c.z), c.box) << c.z;
  }
  sb({"BWIN -750 -500 750 500", "XBOX 6", "TOL 1e-5", "SOLV"});
  EXPECT_EQ(SBFINDBOX(scomplex(250.0f, 250.0f)), 4 + 6 * 2);
  EXPECT_EQ(SBFINDBOX(scomplex(-500.0f, 0.0f)), 1 + 6 * 1);
  sb({"BWIN 0 0 10 3", "XBOX 5", "TOL 1e-3", "SOLV"});
  // A bad number keeps the old value; a window of no area is refused by
  // the layout.
  Lines out = sb({"XBOX 7.5", "TERM x", "TOL y", "BWIN 0 0 x 3"});
  EXPECT_EQ(count(out, kParams), 4);
  EXPECT_EQ(SBTABLE.NX, 5);
  EXPECT_EQ(SBTABLE.X2, 10.0f);
  // A window of no area is refused as it is entered: the old one stays and
  // lays out.
  out = sb({"BWIN 5 0 5 3", "SOLV", "OFF", "RETU"});
  const std::string negative = "+++THE WINDOW DEFINES A NEGATIVE AREA TO BE BOXED; PLEASE RE-ENTER+++";
  EXPECT_EQ(count(out, negative), 1);
  EXPECT_EQ(SBTABLE.X1, 0.0f);
  EXPECT_EQ(SBTABLE.X2, 10.0f);
  EXPECT_EQ(SBNBOXES(), 10);
  // More than 10 columns are refused as they are entered; the count before
  // them lays out.
  out = sb({"BWIN 0 0 12 1", "XBOX 12", "SOLV", "OFF", "RETU"});
  EXPECT_TRUE(contains(out, "+++THE TOTAL NUMBER OF BOXES   12 EXCEEDS THE MAXIMUM OF  101"));
  EXPECT_EQ(SBTABLE.NX, 5);
  EXPECT_EQ(SBNBOXES(), 5);
  // TERM below 1 is refused.
  out = sb({"TERM 0", "OFF", "RETU"});
  EXPECT_EQ(count(out, kParams), 1);
}

TEST_F(SbTest, ReturnAndOnBuildTheSeriesTheyUse) {
  run(kAquifer + Lines{"WELL", "GIVE", "300 40 500 0.1", "RETU"});
  const dcomplex z(-150, -150);
  const double direct = FEHEADD(1, z);
  // RETU lays the boxes out and switches evaluation on: the far well must
  // come from a series, not vanish.
  Lines out = sb({"BWIN -200 -200 200 200", "XBOX 4", "RETU"});
  ASSERT_TRUE(nv::isTrue(SBISON()));
  EXPECT_TRUE(contains(out, "--INITIALIZING SUPERBLOCK DATA--"));
  EXPECT_NEAR(FEHEADD(1, z), direct, 1e-5 * std::fabs(direct));
  // OFF, a new number of terms, then ON: the series are built for it.
  out = sb({"OFF", "TERM 12", "ON", "RETU"});
  ASSERT_TRUE(nv::isTrue(SBISON()));
  EXPECT_TRUE(contains(out, "--INITIALIZING SUPERBLOCK DATA--"));
  EXPECT_NEAR(FEHEADD(1, z), direct, 1e-4 * std::fabs(direct));
}

TEST_F(SbTest, AnOverflowingNearListStopsTheBoxesAndSwitchesThemOff) {
  Lines wells;
  for (int k = 0; k < 11; ++k) wells.push_back(std::to_string(10 + k) + " 10 1 0.1");
  run(kAquifer + Lines{"WELL", "GIVE"} + wells + Lines{"RETU"});
  Lines out = sb({"BWIN 0 0 400 400", "XBOX 2", "SOLV"});
  EXPECT_TRUE(contains(out, "+++THE NUMBER OF WELLS IN BOX NR    1 EXCEEDS THE MAXIMUMOF   10+++"));
  EXPECT_FALSE(nv::isTrue(SBISON()));
  WLRESET();
  LSRESET();
  Lines sinks = {"LINE", "GIVE"};
  for (int k = 0; k < 11; ++k) sinks.push_back("10 " + std::to_string(10 + k) + " 20 " + std::to_string(10 + k) + " 1");
  run(sinks + Lines{"RETU"});
  out = sb({"SOLV"});
  EXPECT_TRUE(contains(out, "+++THE NUMBER OF LINESINKS IN BOX NR    1 EXCEEDS THE MAXIMUMOF   10+++"));
  EXPECT_FALSE(nv::isTrue(SBISON()));
  EXPECT_EQ(LSTABLE.NEARCOUNT[0][0], 10);
}

// A solved model with head and given wells and head line-sinks, boxes 250
// wide over 1500 x 1000 and 40 terms, against direct summation.
TEST_F(SbTest, BoxModeEqualsDirectMode) {
  run(kAquifer + Lines{"WELL", "GIVE", "-500 300 300 0.1", "400 -200 -150 0.1", "HEAD", "100 100 17 0.1",
                       "-300 -250 18 0.1", "600 350 18.5 0.1", "RETU", "LINE", "HEAD", "-650 -400 -590 -400 19",
                       "200 320 260 320 18", "-80 -60 -40 -20 19.5", "RETU", "SOLV"});
  ASSERT_EQ(LSCOUNT(), 3);
  ASSERT_NE(LSTABLE.SIGMA[0], 0.0f);
  sb({"BWIN -750 -500 750 500", "XBOX 6", "TERM 40", "SOLV"});
  ASSERT_TRUE(nv::isTrue(SBISON()));
  ASSERT_EQ(SBNBOXES(), 24);
  const int N = 40;
  const double T = 100.0;
  const double R = SBTABLE.R;

  // Elements: position (centre), the radius of their near zone's margin,
  // half their extent and their strength times extent.
  struct Element {
    dcomplex z;
    double margin, half, q;
  };
  std::vector<Element> elements;
  for (int i = 0; i < WLTABLE.N; ++i)
    elements.push_back({{WLTABLE.Z[i].real(), WLTABLE.Z[i].imag()},
                        static_cast<double>(WLTABLE.SBFAR) * WLTABLE.RADIUS[i], 0.0, std::fabs(WLTABLE.Q[i])});
  for (int i = 0; i < LSCOUNT(); ++i)
    elements.push_back({{LSTABLE.ZC[i].real(), LSTABLE.ZC[i].imag()},
                        static_cast<double>(LSTABLE.SBHALF) * LSTABLE.LENGTH[i], 0.5 * LSTABLE.LENGTH[i],
                        std::fabs(LSTABLE.SIGMA[i]) * LSTABLE.LENGTH[i]});

  auto both = [&](dcomplex z, double& direct, double& box, dcomplex& wDirect, dcomplex& wBox) {
    box = FEHEADD(1, z);
    FEDISCHD(wBox, 1, z);
    SBOFF();
    direct = FEHEADD(1, z);
    FEDISCHD(wDirect, 1, z);
    SBON();
  };

  // In the boxes and on their borders. A far element lies at least R plus
  // its margin from the centre, and a point of the box at most R (the
  // tolerance aside): the tail of the local series of the discharge beyond
  // N terms is at most q^N/(1 - q) times q_e/(2 pi R), q = R/(R + margin - half).
  double dischargeBound = 0.0;
  for (const Element& e : elements) {
    const double q = R / (R + e.margin - e.half);
    dischargeBound += e.q / (2 * PI * R) * std::pow(q, N) / (1 - q);
  }
  for (double x = -750; x <= 750; x += 62.5) {
    for (double y = -500; y <= 500; y += 62.5) {
      const dcomplex z(x + 0.3, y + 0.7);  // off the element positions
      double hd, hb;
      dcomplex wd, wb;
      both(z, hd, hb, wd, wb);
      ASSERT_NEAR(hb, hd, 1e-5 * std::fabs(hd)) << z;
      ASSERT_NEAR(std::abs(wb - wd), 0.0, dischargeBound + 1e-5 * std::abs(wd)) << z;
    }
  }
  for (const dcomplex z : {dcomplex(-500, 0), dcomplex(0, -250), dcomplex(250, 250), dcomplex(-250, 0)}) {
    double hd, hb;
    dcomplex wd, wb;
    both(z, hd, hb, wd, wb);
    EXPECT_NEAR(hb, hd, 1e-5 * std::fabs(hd)) << z;
  }

  // Outside the window the outer series: of the elements it holds (inside
  // the inscribed circle of radius 500), the tail beyond N - 2 terms at a
  // distance rho is at most q_e/(2 pi) q^(N-1)/((N-1)(1-q)), q = r/rho, in
  // the potential; the discharge tail is that times (N-1)/rho.
  auto outerBound = [&](double rho, bool discharge) {
    double b = 0.0;
    for (const Element& e : elements) {
      const double r = std::abs(e.z) + e.half;
      if (r >= 500.0) continue;
      const double q = r / rho;
      const double t = e.q / (2 * PI) * std::pow(q, N - 1) / ((N - 1) * (1 - q));
      b += discharge ? t * (N - 1) / rho : t;
    }
    return b;
  };
  for (const dcomplex z : {dcomplex(760, 0), dcomplex(0, -510), dcomplex(-760, 505), dcomplex(5000, 3000),
                           dcomplex(-2e4, 1e4)}) {
    SCOPED_TRACE(z);
    ASSERT_EQ(SBFINDBOX(scomplex(static_cast<float>(z.real()), static_cast<float>(z.imag()))), 25);
    double hd, hb;
    dcomplex wd, wb;
    both(z, hd, hb, wd, wb);
    const double rho = std::abs(z);
    EXPECT_NEAR(hb, hd, outerBound(rho, false) / T + 1e-5 * std::fabs(hd));
    EXPECT_NEAR(std::abs(wb - wd), 0.0, outerBound(rho, true) + 1e-5 * std::abs(wd));
  }
}

}  // namespace superblocks_test

namespace superblocks_test {

// The far tests of the window slot: an element goes into the outer series
// only when it lies, with its margin, inside the circle inscribed in the
// window; near a corner or beyond the middle of a side it stays exact.
TEST_F(SbTest, WindowSlotTakesOnlyElementsInsideTheInscribedCircle) {
  run(kAquifer);
  sb({"BWIN -100 -50 100 50", "XBOX 4", "SOLV"});
  ASSERT_EQ(SBNBOXES(), 8);
  const int w = SBWINSLOT();
  EXPECT_EQ(w, 9);
  struct Point {
    scomplex z;
    float f, r;
    bool far;
  };
  for (const Point& p : {Point{{0, 0}, 10, 1, true}, Point{{35, 0}, 10, 1, true}, Point{{45, 0}, 10, 1, false},
                         Point{{90, 40}, 1, 1, false}, Point{{0, 45}, 1, 1, true}, Point{{0, 49.5f}, 1, 1, false}, Point{{20, 20}, 1, 1, true}}) {
    EXPECT_EQ(nv::isTrue(SBFARPOINT(w, p.z, p.f, p.r)), p.far) << p.z;
  }
  struct Line {
    scomplex z1, z2;
    float f;
    bool far;
  };
  for (const Line& l : {Line{{-10, 0}, {10, 0}, 0.5f, true}, Line{{-10, 0}, {10, 0}, 1.0f, false},
                        Line{{60, 0}, {80, 0}, 0.1f, false}, Line{{-5, 30}, {5, 30}, 0.1f, true},
                        Line{{-5, 42}, {5, 42}, 0.1f, true}, Line{{-5, 44}, {5, 44}, 0.1f, false}}) {
    const float L = std::abs(l.z2 - l.z1);
    EXPECT_EQ(nv::isTrue(SBFARLINE(w, l.z1, l.z2, L, l.f)), l.far) << l.z1 << l.z2;
  }
  // A box: far beyond R plus the margin from its centre.
  const float R = SBGETRADIUS();
  scomplex c;
  SBGETCENTRE(c, 1);
  EXPECT_TRUE(nv::isTrue(SBFARPOINT(1, c + scomplex(R + 2.5f, 0), 1, 2)));
  EXPECT_FALSE(nv::isTrue(SBFARPOINT(1, c + scomplex(R + 1.5f, 0), 1, 2)));
}

}  // namespace superblocks_test

namespace superblocks_test {

// The classification of a polygonal area element against a slot.
TEST_F(SbTest, AreaElementsAgainstBoxesAndTheWindowSlot) {
  run(kAquifer);
  sb({"BWIN 0 0 40 20", "XBOX 2", "SOLV"});
  ASSERT_EQ(SBNBOXES(), 2);
  auto square = [](scomplex c, float h, scomplex* w) {
    w[0] = c + scomplex(-h, -h);
    w[1] = c + scomplex(h, -h);
    w[2] = c + scomplex(h, h);
    w[3] = c + scomplex(-h, h);
  };
  struct Case {
    int box;
    scomplex centre;
    float half;
    bool crosses, inside, contains;
  };
  const Case cases[] = {
      {1, {100, 100}, 2, false, false, false},  // far from the box
      {1, {10, 10}, 1, false, true, false},     // inside the box
      {1, {10, 10}, 60, false, false, true},    // around the box
      {1, {20, 10}, 5, true, false, false},     // across its right side
      {1, {13, 13}, 5, false, true, false},     // inside, but near enough for the side test
      {3, {20, 10}, 1, false, false, false},    // the window slot: near its centre
      {3, {100, 100}, 2, false, true, false},   // the window slot: far outside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.centre);
    scomplex w[4];
    square(c.centre, c.half, w);
    const float rin = c.half, rout = c.half * std::sqrt(2.0f);
    int inside = 7, contains = 7;
    const int crosses = SBAREALOC(c.box, 4, w, c.centre, rin, rout, inside, contains);
    EXPECT_EQ(nv::isTrue(crosses), c.crosses);
    EXPECT_EQ(nv::isTrue(inside), c.inside);
    EXPECT_EQ(nv::isTrue(contains), c.contains);
  }
}

}  // namespace superblocks_test

namespace superblocks_test {

// XBOX only changes what the next layout makes: the boxes that exist keep
// their numbers, and a failed layout leaves nothing to switch on.
TEST_F(SbTest, BoxesKeepTheirNumbersUntilTheNextLayout) {
  run(kAquifer);
  sb({"BWIN 0 0 10 4", "XBOX 5", "SOLV"});
  ASSERT_EQ(SBFINDBOX(scomplex(3, 3)), 7);
  // Leaving after OFF lays nothing out: box 7 is still box 7.
  sb({"XBOX 3", "OFF", "RETU"});
  EXPECT_EQ(SBFINDBOX(scomplex(3, 3)), 7);
  EXPECT_EQ(SBBOXAT(2, 2), 7);
  // More than 10 columns are refused as they are entered; SOLV lays out the
  // 3 columns kept, and OFF switches them off.
  const Lines out = sb({"BWIN 0 0 11 1", "XBOX 11", "SOLV", "ON", "OFF", "RETU"});
  EXPECT_EQ(count(out, "+++THE TOTAL NUMBER OF BOXES   11 EXCEEDS THE MAXIMUM OF  101"), 1);
  EXPECT_EQ(count(out, "+++THE NUMBER OF BOXES MUST BE POSITIVE+++"), 0);
  EXPECT_EQ(SBTABLE.NX, 3);
  EXPECT_FALSE(nv::isTrue(SBISON()));
  EXPECT_EQ(SBFINDBOX(scomplex(3, 0.5f)), 1);
}

}  // namespace superblocks_test
