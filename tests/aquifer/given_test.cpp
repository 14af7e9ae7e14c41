// The given flow: uniform flow, ponds and rain against their closed forms, and
// the GIVEN command with its pond lines, limits and refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

#include "engine/command/modelstate.h"
#include "tests/aquifer/aquifer_fixture.h"

using namespace nuvek;

namespace {

using aquifer_test::AquiferTest;
using aquifer_test::contains;
using aquifer_test::Lines;
using cd = std::complex<double>;

using nuvek_test::kPi;

using GivenTest = AquiferTest;

// Drives the GIVEN command with typed lines and compares the resulting uniform flow, ponds and
// rain with closed forms. given() queues the input, the command parses it into the shared flow
// tables, and the tests read these back through the field routines, the getters and the recorded
// console output. Uniform flow belongs to the active layer, while ponds and rain act in layer 1.
// Cases that run in a loop call GVRESET first, since ponds would otherwise add up from one case to
// the next.
const char* const kBanner1 = "\\\\\\  Module=GIVEN; Layer=   1   Level=1    Routine=INPUT             ///";
const char* const kBanner2 = "<LAYER><UNIFLOW>(Q0)[ANG]<RAIN>(N,XC,YC,A,B)[ANG]<HELP><POND><RESET>";
const char* const kPondBanner1 = "\\\\\\  Module=GIVEN               Level=1    Routine=GIVEN POND        ///";
const char* const kPondBanner2 = "(XC,YC,RAD,EXTRACTION RATE)";

// Rounds the point to single precision, as GVOMEGA takes it, and widens the answer. Results carry
// single precision at best, which is why the tolerances below are relative to the size of the
// field.
cd omegaAt(int layer, cd z) {
  scomplex w;
  GVOMEGA(w, layer, scomplex(float(z.real()), float(z.imag())));
  return {w.real(), w.imag()};
}

cd dischAt(int layer, cd z) {
  scomplex w;
  GVDISCH(w, layer, scomplex(float(z.real()), float(z.imag())));
  return {w.real(), w.imag()};
}

double phiAt(int layer, double x, double y) { return omegaAt(layer, {x, y}).real(); }

// Runs the GIVEN command on the lines (RETU is added).
void given(const Lines& lines) {
  // The lines have to be queued before GIVEN starts, because it reads them until RETU ends it.
  for (const auto& l : lines) console_shell::typeLine(l);
  console_shell::typeLine("RETU");
  GIVEN();
}

TEST_F(GivenTest, UniformFlowOfALayerIsQ0TimesExpMinusIAlpha) {
  struct Case {
    int layer;
    double q0, degrees;
  };
  // Layer 6 is the last one. The angle 400 is kept as typed and not reduced to 40, as the getter
  // check below requires.
  const Case cases[] = {{1, 10, 0}, {2, 10, 0}, {1, 1, 90}, {3, -2.5, 30}, {6, 0.75, -135}, {2, 4, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    SCOPED_TRACE(c.degrees);
    GVRESET();
    // UNIF has no layer among its parameters and stores its flow in the active layer, so that must
    // be set before the line is run.
    MODELSTATE.LAYER = c.layer;
    int layer = c.layer;
    AQCHKLAYER(layer);
    given({"UNIF " + std::to_string(c.q0) + " " + std::to_string(c.degrees)});
    const double a = c.degrees * kPi / 180;
    const cd W = c.q0 * std::exp(cd(0, -a));
    for (cd z : {cd(0, 0), cd(3, -4), cd(-120.5, 77)}) {
      const cd w = dischAt(c.layer, z);
      EXPECT_NEAR(w.real(), W.real(), 1e-6 * std::abs(c.q0));
      EXPECT_NEAR(w.imag(), W.imag(), 1e-6 * std::abs(c.q0));
      const cd omega = omegaAt(c.layer, z);
      const cd expect = -W * z;
      EXPECT_NEAR(omega.real(), expect.real(), 1e-5 * (1 + std::abs(expect)));
      EXPECT_NEAR(omega.imag(), expect.imag(), 1e-5 * (1 + std::abs(expect)));
      // Other layers keep no flow.
      const int other = c.layer == 1 ? 2 : 1;
      EXPECT_EQ(dischAt(other, z), cd(0, 0));
    }
    double q0, direction;
    GVGETUNIF(c.layer, q0, direction);
    // The table keeps single precision, so the expected number takes the same rounding before the
    // exact comparison.
    EXPECT_EQ(q0, double(float(c.q0)));
    EXPECT_EQ(direction, double(float(c.degrees)));
  }
}

TEST_F(GivenTest, PondIsAWellOutsideAndAParaboloidInside) {
  struct Case {
    cd c;
    double R, n;
  };
  const Case cases[] = {{{0, 0}, 10, 0.002}, {{50, -20}, 3, -0.01}, {{-7.5, 2.25}, 0.5, 1.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.R);
    GVRESET();
    // std::to_string writes six decimals, enough to pass the numbers of these cases unchanged.
    given({"POND", std::to_string(c.c.real()) + " " + std::to_string(c.c.imag()) + " " + std::to_string(c.R) +
                       " " + std::to_string(c.n)});
    ASSERT_EQ(GVNPONDS(), 1);
    // The potential is of the order R^2 n, so errors are measured against it. For the first case
    // this is 100 * 0.002 = 0.2, and the potential at the centre is -0.05.
    const double scale = c.R * c.R * std::abs(c.n);
    // Centre and circle.
    EXPECT_NEAR(phiAt(1, c.c.real(), c.c.imag()), -c.R * c.R * c.n / 4, 1e-6 * scale);
    for (double t : {0.0, 1.0, 2.5, 4.0}) {
      const cd on = c.c + std::polar(c.R, t);
      EXPECT_NEAR(phiAt(1, on.real(), on.imag()), 0.0, 1e-5 * scale);
    }
    // Outside: the potential of a well of discharge pi R^2 n.
    const double Q = kPi * c.R * c.R * c.n;
    // With Q / (2 pi) = R^2 n / 2 the potential grows with the logarithm of r / R, which is f
    // here.
    for (double f : {1.5, 3.0, 40.0}) {
      const cd z = c.c + std::polar(f * c.R, 0.7);
      EXPECT_NEAR(phiAt(1, z.real(), z.imag()), Q / (2 * kPi) * std::log(f), 1e-5 * scale * (1 + std::log(f)));
    }
    // Inside: -(R^2 - r^2) n / 4.
    for (double f : {0.2, 0.5, 0.9}) {
      const cd z = c.c + std::polar(f * c.R, -2.0);
      EXPECT_NEAR(phiAt(1, z.real(), z.imag()), -(c.R * c.R - f * f * c.R * c.R) * c.n / 4, 1e-5 * scale);
    }
    // W = -dOmega/dz from the potential by central differences, inside and
    // outside; Qx = -dPhi/dx, Qy = -dPhi/dy.
    for (double f : {0.4, 2.0}) {
      const cd z = c.c + std::polar(f * c.R, 1.1);
      // One hundredth of the radius keeps the difference points on the same side of the circle for
      // f = 0.4 and f = 2, and is still wide enough for single precision potentials.
      const double h = 1e-2 * c.R;
      const double qx = -(phiAt(1, z.real() + h, z.imag()) - phiAt(1, z.real() - h, z.imag())) / (2 * h);
      const double qy = -(phiAt(1, z.real(), z.imag() + h) - phiAt(1, z.real(), z.imag() - h)) / (2 * h);
      const cd w = dischAt(1, z);
      const double tol = 2e-3 * c.R * std::abs(c.n);
      EXPECT_NEAR(w.real(), qx, tol);
      EXPECT_NEAR(w.imag(), -qy, tol);
    }
    // W is continuous at R.
    const cd in = dischAt(1, c.c + std::polar(c.R * (1 - 1e-6), 0.3));
    const cd out = dischAt(1, c.c + std::polar(c.R * (1 + 1e-6), 0.3));
    EXPECT_NEAR(std::abs(in - out), 0.0, 1e-4 * c.R * std::abs(c.n));
    // Only layer 1 has ponds.
    EXPECT_EQ(omegaAt(2, c.c), cd(0, 0));
  }
}

TEST_F(GivenTest, RainHasLaplacianMinusNForAnyEllipse) {
  struct Case {
    double N, xc, yc, A, B, degrees;
  };
  const Case cases[] = {
      {0.001, 0, 0, 1, 1, 0}, {0.002, 10, -5, 300, 100, 30}, {-0.0005, 0, 0, 50, 200, -60},
      {0.01, 3, 4, 0, 7, 10},  // a strip: one axis zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.A);
    SCOPED_TRACE(c.B);
    GVRESET();
    char line[200];
    std::snprintf(line, sizeof line, "RAIN %g %g %g %g %g %g", c.N, c.xc, c.yc, c.A, c.B, c.degrees);
    given({line});
    for (cd z : {cd(0, 0), cd(20, 30), cd(-45, 12)}) {
      const double h = 2.0;  // the potential is quadratic: differences are exact
      const double x = z.real(), y = z.imag();
      // Five-point Laplacian: the four neighbours less four times the centre, divided by h^2.
      const double lap = (phiAt(1, x + h, y) + phiAt(1, x - h, y) + phiAt(1, x, y + h) + phiAt(1, x, y - h) -
                          4 * phiAt(1, x, y)) /
                         (h * h);
      // The fixed 1e-5 allows for single precision: the five potentials are close to one another
      // and lose digits when subtracted.
      EXPECT_NEAR(lap, -c.N, 2e-3 * std::abs(c.N) + 1e-5);
      const double qx = -(phiAt(1, x + h, y) - phiAt(1, x - h, y)) / (2 * h);
      const double qy = -(phiAt(1, x, y + h) - phiAt(1, x, y - h)) / (2 * h);
      const cd w = dischAt(1, z);
      EXPECT_NEAR(w.real(), qx, 1e-3 * std::abs(c.N) * 100);
      EXPECT_NEAR(w.imag(), -qy, 1e-3 * std::abs(c.N) * 100);
      // Leakage counts positive out of the aquifer through its top, so rain enters with a minus
      // sign.
      EXPECT_FLOAT_EQ(GVLEAK(1, 1, scomplex(float(x), float(y)), 0.0f), float(-c.N));
    }
    double n, centre[2], A, B, direction;
    // The getter answers the axes and the direction in degrees, although the table holds squares
    // and radians; A, B and the angle thus come back rounded and are compared with a tolerance.
    GVGETRAIN(n, centre, A, B, direction);
    EXPECT_FLOAT_EQ(float(n), float(c.N));
    EXPECT_EQ(centre[0], c.xc);
    EXPECT_FLOAT_EQ(float(A), float(c.A));
    EXPECT_FLOAT_EQ(float(B), float(c.B));
    EXPECT_NEAR(direction, c.degrees, 1e-4);
  }
  // A = B: the potential is -N |z - ZC|^2 / 4.
  GVRESET();
  given({"RAIN 0.004 1 2 5 5"});
  // From (1, 2) to (4, 6) the squared distance is 9 + 16 = 25, so the potential is -0.025.
  EXPECT_NEAR(phiAt(1, 4, 6), -0.004 * 25 / 4, 1e-8);
  EXPECT_EQ(phiAt(2, 4, 6), 0.0);
}

TEST_F(GivenTest, LeakageCountsRainEverywhereAndPondsStrictlyInside) {
  given({"RAIN 0.001 0 0 1 1", "POND", "0 0 10 0.05", "100 0 5 0.2"});
  struct Case {
    float x, y;
    float leak;
  };
  // At the first pond's centre the sum is 0.05 - 0.001 = 0.049. (10, 0) lies exactly on its circle
  // and gets rain alone, and (103, 0) is 3 from the second centre, giving 0.2 - 0.001 = 0.199.
  const Case cases[] = {{0, 0, 0.049f}, {9.99f, 0, 0.049f}, {10, 0, -0.001f}, {50, 0, -0.001f}, {103, 0, 0.199f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_FLOAT_EQ(GVLEAK(1, 1, {c.x, c.y}, 0.0f), c.leak);
    EXPECT_EQ(GVLEAK(1, 2, {c.x, c.y}, 0.0f), 0.0f);
    EXPECT_EQ(GVLEAK(2, 1, {c.x, c.y}, 0.0f), 0.0f);
    EXPECT_EQ(GVLEAK(2, 2, {c.x, c.y}, 0.0f), 0.0f);
  }
}

TEST_F(GivenTest, BannerAndPondLinesEndAtALineThatStartsWithALetter) {
  // The minus sign of the second line does not end the pond input; the letter of UNIF does. That
  // line is not lost: GIVEN carries it out as a command, as the flow of 5 below confirms.
  given({"POND", "1 2 3 4", "-5 6 7 0.5", "UNIF 5"});
  const Lines expected = {kBanner1,     kBanner2,     "<RETURN>", "POND",    kPondBanner1, kPondBanner2, "1 2 3 4",
                          kPondBanner1, kPondBanner2, "-5 6 7 0.5", kPondBanner1, kPondBanner2, "UNIF 5",
                          kBanner1,     kBanner2,     "<RETURN>", "RETU"};
  EXPECT_EQ(written(), expected);
  EXPECT_EQ(console_shell::state().entryPath, "given#");
  ASSERT_EQ(GVNPONDS(), 2);
  double c[2], R, n;
  // Ponds are numbered from 1 here, so 2 is the last one entered.
  GVGETPOND(2, c, R, n);
  EXPECT_EQ(c[0], -5.0);
  EXPECT_EQ(c[1], 6.0);
  EXPECT_EQ(R, 7.0);
  EXPECT_EQ(n, 0.5);
  double q0, dir;
  GVGETUNIF(1, q0, dir);
  EXPECT_EQ(q0, 5.0);
}

TEST_F(GivenTest, TwentyFirstPondIsRefusedAndThePondLinesGoOn) {
  Lines l = {"POND"};
  // Of 22 lines the first 20 are stored and two are refused. Two messages prove that input went on
  // after the first refusal. Pond 20 has its centre at 10 * 19 = 190.
  for (int i = 0; i < 22; ++i) l.push_back(std::to_string(10 * i) + " 0 1 0.1");
  given(l);
  EXPECT_EQ(GVNPONDS(), 20);
  const Lines out = written();
  int refusals = 0;
  for (const auto& line : out) refusals += line == "+++MAX. NUMBER OF PONDS,   20 EXCEEDED+++";
  EXPECT_EQ(refusals, 2);
  double c[2], R, n;
  GVGETPOND(20, c, R, n);
  EXPECT_EQ(c[0], 190.0);
}

TEST_F(GivenTest, BadLinesAreReportedAndChangeNothing) {
  // The x ends the pond input, and GIVEN then meets the same line as a command it does not know,
  // so one bad line brings two messages.
  given({"POND", "1 2 x 4", "UNIF", "UNIF 1 y", "RAIN 1 2 3", "LAYE", "FOO"});
  const Lines out = written();
  EXPECT_TRUE(contains(out, "+++ILLEGAL OR MISSING PARAMETERS IN POND+++"));
  EXPECT_TRUE(contains(out, "+++ILLEGAL COMMAND IN GIVEN+++"));
  EXPECT_TRUE(contains(out, "+++ILLEGAL OR MISSING PARAMETERS IN GIVEN+++"));
  // After the bad pond line the GIVEN message comes before the banner.
  for (size_t i = 0; i + 1 < out.size(); ++i) {
    if (out[i] == "+++ILLEGAL OR MISSING PARAMETERS IN POND+++") {
      EXPECT_EQ(out[i + 1], "+++ILLEGAL COMMAND IN GIVEN+++");
      EXPECT_EQ(out[i + 2], kBanner1);
    }
  }
  EXPECT_EQ(GVNPONDS(), 0);
  double q0, dir;
  GVGETUNIF(1, q0, dir);
  // UNIF 1 y holds a valid first number, yet nothing is stored: the whole line has to be read
  // before the flow changes.
  EXPECT_EQ(q0, 0.0);
  double n, c[2], A, B;
  GVGETRAIN(n, c, A, B, dir);
  EXPECT_EQ(n, 0.0);
}

TEST_F(GivenTest, DegenerateRainAndPondsAreRefusedAndTheFieldStaysFinite) {
  given({"RAIN 0.001 0 0 2 3 45", "POND", "5 5 2 0.1"});
  written();
  // Two zero axes would make the divisor A^2 + B^2 zero, and 1e20 squared exceeds the range of a
  // float. Radius 0 and radius -3 share one message, which is why it is counted twice below. The
  // last line is valid and shows that refusals leave the pond input open.
  given({"RAIN 0.5 1 1 0 0", "RAIN 0.5 1 1 1e20 1", "POND", "0 0 0 1", "1 1 -3 1", "2 2 1e20 1", "3 3 1 1"});
  const Lines out = written();
  EXPECT_TRUE(contains(out, "+++RAIN AXES A AND B MUST NOT BOTH BE ZERO; RAIN NOT CHANGED+++"));
  EXPECT_TRUE(contains(out, "+++RAIN AXES A AND B TOO LARGE; RAIN NOT CHANGED+++"));
  int radius = 0;
  for (const auto& line : out) radius += line == "+++POND RADIUS MUST BE GREATER THAN 0; POND NOT ADDED+++";
  EXPECT_EQ(radius, 2);
  EXPECT_TRUE(contains(out, "+++POND RADIUS TOO LARGE; POND NOT ADDED+++"));
  // The earlier rain stays, the bad ponds are not added, the good one is.
  double n, c[2], A, B, dir;
  GVGETRAIN(n, c, A, B, dir);
  EXPECT_FLOAT_EQ(float(n), 0.001f);
  EXPECT_FLOAT_EQ(float(A), 2.0f);
  EXPECT_FLOAT_EQ(float(B), 3.0f);
  EXPECT_EQ(GVNPONDS(), 2);
  // (5, 5) and (3, 3) are the centres of the two stored ponds, where the formula for outside would
  // take the logarithm of 0 and divide by 0.
  for (cd z : {cd(0, 0), cd(5, 5), cd(-30, 8), cd(3, 3)}) {
    EXPECT_TRUE(std::isfinite(omegaAt(1, z).real()));
    EXPECT_TRUE(std::isfinite(dischAt(1, z).real()));
    EXPECT_TRUE(std::isfinite(dischAt(1, z).imag()));
  }
}

TEST_F(GivenTest, LayerCommandMovesTheActiveLayerAndUniformFlowFollowsIt) {
  int three = 3;
  AQCHKLAYER(three);
  // LAYE 8 is above the limit and ends at layer 6 with a message, so the following UNIF goes to
  // layer 6 instead of staying with layer 2.
  given({"LAYE 2", "UNIF 3", "LAYE 8", "UNIF 4"});
  EXPECT_EQ(MNACTLAYER(), 6);
  const Lines out = written();
  EXPECT_TRUE(contains(out, "\\\\\\  Module=GIVEN; Layer=   2   Level=1    Routine=INPUT             ///"));
  EXPECT_TRUE(contains(out, "+++LAYER NUMBER MUST BE LESS THAN  7"));
  double q0, dir;
  GVGETUNIF(2, q0, dir);
  EXPECT_EQ(q0, 3.0);
  GVGETUNIF(6, q0, dir);
  EXPECT_EQ(q0, 4.0);
  GVGETUNIF(1, q0, dir);
  EXPECT_EQ(q0, 0.0);
}

TEST_F(GivenTest, UniformFlowWithASeparatingBoundaryAsLayerGoesToALayer) {
  // A negative active layer names a boundary, which cannot carry uniform flow. UNIF reports this
  // and stores its 7 in layer 1.
  MODELSTATE.LAYER = -2;
  given({"UNIF 7"});
  EXPECT_TRUE(contains(written(), "+++layer number must be greater than 1; it is set to 1now+++"));
  double q0, dir;
  GVGETUNIF(1, q0, dir);
  EXPECT_EQ(q0, 7.0);
}

TEST_F(GivenTest, PondsAreDrawnForLayerOneAndAbove) {
  given({"POND", "1 2 3 4", "5 6 7 8"});
  // Recording starts after the ponds are entered, so the list holds what GVDRAWPONDS draws.
  console_shell::state().recordDrawing = true;
  GVDRAWPONDS(2);
  EXPECT_TRUE(console_shell::state().drawing.empty());
  GVDRAWPONDS(1);
  GVDRAWPONDS(0);
  GVDRAWPONDS(-1);
  // A circle consists of centre and radius; the extraction rate does not appear. Layers 1, 0 and
  // -1 draw both ponds in the order of entry.
  const std::vector<std::string> expected = {"circle 1 2 3", "circle 5 6 7", "circle 1 2 3", "circle 5 6 7",
                                             "circle 1 2 3", "circle 5 6 7"};
  EXPECT_EQ(console_shell::state().drawing, expected);
}

TEST_F(GivenTest, ResetAfterConfirmationRestoresTheDefaults) {
  // Flow is given to two layers so that a reset confined to the active one would be noticed. RESE
  // takes the next line as its answer, and NO must leave the pond in place.
  given({"POND", "1 2 3 4", "UNIF 5 10", "LAYE 2", "UNIF 6", "RAIN 1 2 3 4 5 6", "RESE", "NO"});
  EXPECT_EQ(GVNPONDS(), 1);
  given({"RESE", "YES"});
  EXPECT_EQ(GVNPONDS(), 0);
  double n, c[2], A, B, dir;
  GVGETRAIN(n, c, A, B, dir);
  EXPECT_EQ(n, 0.0);
  // The axes go back to 1 and not to 0, which keeps the divisor A^2 + B^2 of the rain potential
  // away from zero.
  EXPECT_EQ(A, 1.0);
  EXPECT_EQ(B, 1.0);
  EXPECT_EQ(dir, 0.0);
  for (int layer = 1; layer <= 6; ++layer) {
    double q0;
    GVGETUNIF(layer, q0, dir);
    EXPECT_EQ(q0, 0.0);
    EXPECT_EQ(dir, 0.0);
    EXPECT_EQ(dischAt(layer, {3, 3}), cd(0, 0));
  }
}

TEST_F(GivenTest, PondVariantsGiveTheUnitRatePotentialOfOnePond) {
  given({"POND", "0 0 2 0.5", "10 0 1 3"});
  scomplex one, all, w1;
  GVPONDOMEGA(one, {0.5f, 0.0f}, 1);
  // GVPONDOMEGA leaves out the pond's rate of 0.5 and answers for rate 1: at r = 0.5 in a radius
  // of 2 this is -0.9375.
  EXPECT_FLOAT_EQ(one.real(), -(4.0f - 0.25f) / 4.0f);
  GVPONDSOMEGA(all, 1, {0.5f, 0.0f});
  scomplex two;
  GVPONDOMEGA(two, {0.5f, 0.0f}, 2);
  // The sum weighs the unit potentials by the rates. The point is 9.5 from the second pond, so its
  // part is 3 * ln(9.5) / 2, about 3.377, and the total about 2.908.
  EXPECT_NEAR(all.real(), 0.5f * one.real() + 3.0f * two.real(), 1e-5);
  GVPONDDISCH(w1, {0.5f, 0.0f}, 1);
  // Inside, the potential at rate 1 rises by x / 2 along x, so the discharge there is -0.5 / 2 =
  // -0.25, pointing to the centre.
  EXPECT_FLOAT_EQ(w1.real(), -0.25f);
  scomplex ws;
  GVPONDSDISCH(ws, 2, {0.5f, 0.0f});
  EXPECT_EQ(ws, scomplex(0, 0));
}

}  // namespace
