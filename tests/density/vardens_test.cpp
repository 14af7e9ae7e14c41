// The VARDENS command through the main menu: the point input level with its
// refusals, the settings, the fit on leaving, SUSP, SOLV, RESE, the
// hand-made function, TIME and the CONV refusal, the listing unit, and bad
// input of every command leaving the data as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/aquifer/field.h"
#include "engine/command/lutable.h"
#include "engine/command/modelstate.h"
#include "tests/density/main_fixture.h"

using namespace nuvek;

namespace {

using namespace density_test;
using nuvek_test::Expect;

// These three lines are expected after the fit when both the scale and delta were left at their
// defaults. Spacing and wrapping count, because the transcript is compared line by line.
const Lines kWarning = {"BY RELYING ON THE DEFAULT VALUES FOR THE PARAMETERS FOR",
                        "SCALE AND DELTA (FUDGE FACTOR) THE DENSITY REPRESENTATION",
                        "MAY BE POOR; PLEASE CHECK YOUR DENSITY FUNCTION BY CONTOURING"};
const Lines kDefaults1 = {"LAYER   1: HORIZONTAL SCALE SET TO DEFAULT (=1)",
                          "LAYER   1: ADDITIVE CONSTANT DELTA SET TO DEFAULT (=1)"};

// Returns the output from the first line equal to the given one, that line included, or an empty
// list when it does not occur. Callers therefore check the size before they index: element 0 is
// the echoed command and element 1 the first line of the answer.
Lines from(const Lines& out, const std::string& line) {
  const auto at = std::find(out.begin(), out.end(), line);
  return Lines(at, out.end());
}

// Before DENS a point needs four numbers, so "10 0 5" is refused. After DENS 1000 the same line is
// complete and takes density 1000. DENS also leaves the point level, which is why INPU has to be
// given a second time.
TEST_F(MainLoopTest, PointInputRefusesMissingAndDuplicatePointsAndFitsOnReturn) {
  const Lines out = run({"VDEN", "INPU", "0 0 5 1025", "10 0 5", "0 0 5 1000", "DENS 1000", "INPU", "10 0 5", "1 2",
                         "RETU"});
  Expect e;
  // The second argument of input() follows the default density: false until DENS 1000 was given,
  // true from then on. The equation count is one more than the number of points, so two stored
  // points give 3.
  e << "VDEN" << menu(1) << "INPU" << input(1, false) << "0 0 5 1025" << input(1, false) << "10 0 5" << kMissing
    << input(1, false) << "0 0 5 1000" << kDuplicate << input(1, false) << "DENS 1000" << menu(1) << "INPU"
    << input(1, true) << "10 0 5" << input(1, true) << "1 2" << kMissing << input(1, true) << "RETU" << kDefaults1
    << "solving for density distribution;    3 equations"
    << Lines{"", "", "   0 .."} << kWarning << mainMenu(1);
  // The comparison starts at the echo of VDEN and covers the expected lines as a prefix. What the
  // run writes after returning to the main menu is left out, and the size check keeps the iterator
  // arithmetic inside the list.
  const Lines got = from(out, "VDEN");
  ASSERT_GE(got.size(), e.lines.size());
  const Lines head(got.begin(), got.begin() + static_cast<long>(e.lines.size()));
  EXPECT_EQ(nuvek_test::firstDifference(head, e.lines), "");
  EXPECT_EQ(VDDATA.NPTS, 2);
  EXPECT_EQ(VDDATA.RHO[1], 1000.0);
  // The duplicate "0 0 5 1000" must not have overwritten the first entry, so the fit still passes
  // through 1025 there.
  EXPECT_NEAR(VDDENSITY(1, 0, 0, 5), 1025.0, 1e-9);
  EXPECT_NEAR(VDDENSITY(1, 10, 0, 5), 1000.0, 1e-9);
}

// The count is set to the limit by hand, without filling in any points. SUSP is needed so that
// RETU does not try to fit a table of points that were never entered. The refused point must
// change neither the total nor the list of layer 1.
TEST_F(MainLoopTest, FullTableRefusesThePoint) {
  VDDATA.NPTS = VDMAXPTS;
  const Lines out = run({"VDEN", "INPU", "1 1 1 1000", "SUSP", "RETU"});
  EXPECT_EQ(nuvek_test::count(out, "+++maximum number of density points ( 1000 )exceeded+++"), 1);
  EXPECT_EQ(VDDATA.NPTS, VDMAXPTS);
  EXPECT_EQ(VDDATA.NLIST[0], 0);
}

// One plain visit comes first, so that what entering and leaving the menu settles is already in
// the snapshots. After that a difference can be put down to the bad line itself.
TEST_F(MainLoopTest, BadInputOfEveryCommandChangesNothing) {
  run({"VDEN", "RETU"});
  const struct {
    const char* line;
    const std::string& message;
  } cases[] = {
      {"HSCA", kMissing},         {"HSCA x", kIllegal},      {"DELT", kMissing},     {"DELT 2a", kIllegal},
      {"DENS", kMissing},         {"MANU 1 2 3", kMissing},  {"CMAN 1 2 3 4 q", kIllegal}, {"ACCU", kMissing},
      {"MAXI z", kIllegal},       {"DBLE", kMissing},        {"CONV", kMissing},     {"SOLV", kMissing},
      {"SOLV x", kIllegal},       {"WRIT", kMissing},        {"TIME t", kIllegal},   {"BOGU", kIllegal},
  };
  for (const auto& c : cases) {
    // Snapshots are taken anew for each case, by value. The point data are compared byte by byte,
    // so a field added to VdData is covered without touching this test, whereas the default
    // density and the time live elsewhere and are compared by name.
    const VdData before = VDDATA;
    const VdCommand cmd = VDCOMMAND;
    const double time = MODELSTATE.TIME;
    const Lines out = run({"VDEN", c.line, "RETU"});
    const Lines tail = from(out, c.line);
    ASSERT_GE(tail.size(), 2u) << c.line;
    EXPECT_EQ(tail[1], c.message) << c.line;
    EXPECT_EQ(std::memcmp(&before, &VDDATA, sizeof(VdData)), 0) << c.line;
    EXPECT_EQ(cmd.defaultOn, VDCOMMAND.defaultOn) << c.line;
    EXPECT_EQ(cmd.defaultDensity, VDCOMMAND.defaultDensity) << c.line;
    EXPECT_EQ(time, MODELSTATE.TIME) << c.line;
  }
}

// Each setting must leave the other alone and keep its stored square in step: scale 2 gives HS2 =
// 4, delta 3 gives D2 = 9. The refit mark is cleared by hand before each visit, since otherwise a
// mark left by the previous one would hide a command that sets none.
TEST_F(MainLoopTest, ScaleAndDeltaAreSetApartAndMarkARefit) {
  run({"VDEN", "DELT 7", "INPU", "0 0 5 1025", "SUSP", "RETU"});
  VDDATA.REFIT[0] = LFALSE;
  run({"VDEN", "SUSP", "HSCA 2", "RETU"});
  EXPECT_EQ(VDDATA.HSCALE[0], 2.0);
  EXPECT_EQ(VDDATA.HS2[0], 4.0);
  EXPECT_EQ(VDDATA.DELTA[0], 7.0);
  EXPECT_TRUE(nv::isTrue(VDDATA.REFIT[0]));
  VDDATA.REFIT[0] = LFALSE;
  run({"VDEN", "SUSP", "DELT 3", "CUBI", "RETU"});
  EXPECT_EQ(VDDATA.HSCALE[0], 2.0);
  EXPECT_EQ(VDDATA.DELTA[0], 3.0);
  EXPECT_EQ(VDDATA.D2[0], 9.0);
  EXPECT_FALSE(nv::isTrue(VDDATA.LINEAR));
  VDDATA.REFIT[0] = LFALSE;
  // The variant marks no refit.
  run({"VDEN", "SUSP", "LINE", "RETU"});
  EXPECT_TRUE(nv::isTrue(VDDATA.LINEAR));
  EXPECT_FALSE(nv::isTrue(VDDATA.REFIT[0]));
}

// Three visits show the life of the mark: the suspended one fits nothing, the next one fits once,
// and the third finds no mark left. One point gives 2 equations.
TEST_F(MainLoopTest, SuspendedFitWaitsForTheNextVisit) {
  Lines out = run({"VDEN", "HSCA 1", "DELT 1", "INPU", "0 0 5 1025", "SUSP", "RETU"});
  EXPECT_EQ(nuvek_test::count(out, "solving for density distribution;    2 equations"), 0);
  EXPECT_TRUE(nv::isTrue(VDDATA.REFIT[0]));
  out = run({"VDEN", "RETU"});
  EXPECT_EQ(nuvek_test::count(out, "solving for density distribution;    2 equations"), 1);
  // With a single point the constant carries the whole relative density: (1025 - 1000) / 1000 =
  // 0.025.
  EXPECT_NEAR(VDDATA.C0[0], 0.025, 1e-15);
  // A visit that was not suspended clears the marks at the next entry.
  out = run({"VDEN", "RETU"});
  EXPECT_EQ(nuvek_test::count(out, "solving for density distribution;    2 equations"), 0);
}

// Layer 2 exists but has no points, while 0 and 7 are no valid layers. All three must get the same
// message. The number is printed four wide, so layer 2 reads "LAYER    2".
TEST_F(MainLoopTest, SolveNamesTheLayerWithoutData) {
  const Lines out = run({"VDEN", "INPU", "0 0 5 1025", "SOLV 2", "SOLV 0", "SOLV 7", "SOLV 1", "RETU"});
  for (int n : {2, 0, 7})
    EXPECT_EQ(
        nuvek_test::count(out, "+++NO DATA HAVE BEEN ENTERED FOR LAYER " + fmt::iw(n, 4) + " COMMAND 'IGNORED+++"), 1);
  // SOLV 1 does the fit itself and leaves the menu, so the count stays at one and no second fit
  // follows from a return.
  EXPECT_EQ(nuvek_test::count(out, "solving for density distribution;    2 equations"), 1);
  // SOLV 1 returned to the main menu: the RETU after it is the main menu's.
  const Lines tail = from(out, "SOLV 1");
  EXPECT_EQ(nuvek_test::count(tail, menu(1)[0]), 0);
}

// The first RESE is answered NO and must keep the point, the second is answered YES. ACCU and MAXI
// are first set away from their defaults, so that finding 0.005 and 20 afterwards proves that the
// reset restored them.
TEST_F(MainLoopTest, ResetAsksFirst) {
  run({"VDEN", "HSCA 3", "INPU", "0 0 5 1025", "SUSP", "RETU"});
  // The fit was suspended, so the constant is set by hand to give the reset something to clear.
  VDDATA.C0[0] = 0.5;
  run({"VDEN", "RESE", "NO", "SUSP", "RETU"});
  EXPECT_EQ(VDDATA.NPTS, 1);
  const Lines out = run({"VDEN", "ACCU 0.1", "MAXI 5", "RESE", "YES", "SUSP", "RETU"});
  EXPECT_EQ(VDDATA.NPTS, 0);
  EXPECT_EQ(VDDATA.NLIST[0], 0);
  // The scale was unset again: the return sets its default.
  EXPECT_EQ(nuvek_test::count(out, kDefaults1[0]), 1);
  EXPECT_EQ(VDDATA.HS2[0], 1.0);
  EXPECT_EQ(VDDATA.ACCU, 0.005);
  EXPECT_EQ(VDDATA.MAXIT, 20);
  EXPECT_EQ(VDDATA.DBLETOL, -0.0001);
  // The constant of the fit and the density's part in the heads go with
  // the points: the layer has its reference density again.
  EXPECT_EQ(VDDATA.C0[0], 0.0);
  EXPECT_FALSE(nv::isTrue(VDDATA.ACTIVE[0]));
  EXPECT_EQ(VDDENSITY(1, 3.0, 4.0, 5.0), VDREFDENS(1));
}

// RETU comes without SUSP here: a fit on leaving would replace the entered coefficient and
// constant. MANU takes the coefficient, the position and the constant, and with delta 1 the root
// at the point is 1, so the value is 0.5 + 0.01 = 0.51.
TEST_F(MainLoopTest, HandMadeFunctionIsKeptOnReturn) {
  Lines out = run({"VDEN", "HSCA 1", "DELT 1", "MANU 0.01 1 2 3 0.5", "RETU"});
  EXPECT_EQ(VDDATA.NPTS, 1);
  EXPECT_EQ(VDDATA.NLIST[0], 1);
  EXPECT_TRUE(nv::isTrue(VDLAYERON(1)));
  // nu = c0 + a sqrt(d^2) at the point itself.
  EXPECT_NEAR(VDRELDENS(1, 1, 2, 3), 0.51, 1e-15);
  // CMAN replaces the existing function instead of adding a point: the position moves to (4, 5,
  // 6), the count stays 1, and the value there becomes 0.25 + 0.02 = 0.27. Layer 2 has no function
  // to replace, so CMAN is refused there.
  out = run({"VDEN", "CMAN 0.02 4 5 6 0.25", "LAYE 2", "CMAN 1 2 3 4 5", "RETU"});
  EXPECT_EQ(nuvek_test::count(out, "+++NO DATA HAVE BEEN ENTERED FOR LAYER    2 COMMAND 'IGNORED+++"), 1);
  EXPECT_EQ(VDDATA.NPTS, 1);
  EXPECT_EQ(VDDATA.X[0], 4.0);
  EXPECT_NEAR(VDRELDENS(1, 4, 5, 6), 0.27, 1e-15);
  EXPECT_EQ(VDDATA.NLIST[1], 0);
}

// TIME with a number sets the time silently, TIME alone reports it. A convection has to end later
// than the current time: 3 is refused, and so is 5, which equals it, with the same wording.
TEST_F(MainLoopTest, TimeAndConvectionRefusal) {
  const Lines out = run({"VDEN", "TIME 5", "TIME", "CONV 3", "CONV 5", "SUSP", "RETU"});
  EXPECT_EQ(MODELSTATE.TIME, 5.0);
  EXPECT_EQ(nuvek_test::count(out, "STARTING TIME FOR CONVECTION OF DATA POINTS SET TO   5.000000E+00"), 1);
  Expect e;
  e << "CONV 3" << "TERMINATION TIME FOR CONVECTION,   3.000000E+00"
    << "IS LESS THAN CURRENT TIME      ,   5.000000E+00" << menu(1) << "CONV 5"
    << "TERMINATION TIME FOR CONVECTION,   5.000000E+00" << "IS LESS THAN CURRENT TIME      ,   5.000000E+00";
  const Lines tail = from(out, "CONV 3");
  ASSERT_GE(tail.size(), e.lines.size());
  EXPECT_EQ(nuvek_test::firstDifference(Lines(tail.begin(), tail.begin() + static_cast<long>(e.lines.size())), e.lines),
            "");
}

// WRIT ON reads the file name from the next line. The second WRIT ON comes while a listing is
// already open, so the unit count shows whether both were given back. After WRIT OFF, leaving must
// not give back the same unit again.
TEST_F(MainLoopTest, ListingUnitIsGivenBackOnLeaving) {
  const int before = LUTABLE.TMPCOUNT;
  run({"VDEN", "WRIT ON", "list1.txt", "WRIT ON", "list2.txt", "SUSP", "RETU"});
  EXPECT_EQ(LUTABLE.TMPCOUNT, before);
  EXPECT_EQ(VDCOMMAND.listUnit, -1);
  run({"VDEN", "WRIT ON", "list3.txt", "WRIT OFF", "SUSP", "RETU"});
  EXPECT_EQ(LUTABLE.TMPCOUNT, before);
}

}  // namespace

namespace {

using namespace density_test;

// Rain on a confined layer with density points: the vertical discharge
// meets the infiltration at the top and the closed base, and the discharge
// is free of divergence inside.
TEST_F(MainLoopTest, VerticalDischargeMeetsTheLeakageOfRain) {
  // The order matters: the aquifer and the rain come first, RETU from VDEN fits the densities, and
  // the last SOLV belongs to the main menu and solves with the density already active.
  run({"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "-1000 0 40", "RETU", "GIVE",
       "RAIN 0.002 0 0 100 80 0", "RETU", "VDEN", "HSCA 0.5", "DELT 2", "INPU", "0 0 2 1000", "8 3 3 1002.5",
       "-4 6 7 1010", "3 -5 8 1025", "RETU", "SOLV"});
  ASSERT_TRUE(nv::isTrue(VDLAYERON(1)));
  const double x = 2.0, y = -1.0;
  const dcomplex p(x, y);
  // Evaluates the discharge vector at one point and returns component i: 0 for x, 1 for y, 2 for
  // z.
  const auto q = [](double px, double py, double z, int i) {
    double v[3];
    VDQXYZ(1, px, py, z, v[0], v[1], v[2]);
    return v[i];
  };
  // The top lies at 10, base 0 plus thickness 10. The check that Nt is not small keeps the
  // comparison at the top from passing with zero on both sides.
  const double Nt = FELEAKD(1, 1, p, 10.0);
  ASSERT_GT(std::fabs(Nt), 1e-4);
  EXPECT_NEAR(q(x, y, 10.0, 2), Nt, 1e-12);
  EXPECT_NEAR(q(x, y, 0.0, 2), 0.0, 1e-12);
  const double h = 1e-2;
  for (const double z : {2.0, 5.0, 8.0}) {
    // Central differences in the three directions. As |Nt| exceeds 1e-4 over a thickness of 10,
    // the mean vertical slope is above 1e-5, well over the tolerance, so a missing vertical part
    // would show.
    const double div = (q(x + h, y, z, 0) - q(x - h, y, z, 0)) / (2 * h) +
                       (q(x, y + h, z, 1) - q(x, y - h, z, 1)) / (2 * h) +
                       (q(x, y, z + h, 2) - q(x, y, z - h, 2)) / (2 * h);
    EXPECT_NEAR(div, 0.0, 2e-6) << z;
  }
}

}  // namespace

namespace {

using namespace density_test;

// The first run solves a uniform flow, the second moves the points in it. Both points have density
// 1010, so the fitted density is uniform and they travel alike.
TEST_F(MainLoopTest, ConvectionThroughTheCommandListsAndAdvancesTheTime) {
  run({"AQUI", "PERM 10", "THIC 10", "BASE 0", "PORO 0.25", "RETU", "REFE", "-1000 0 40", "RETU", "GIVE", "UNIF 1 0",
       "RETU", "SOLV"});
  const Lines out = run({"VDEN", "HSCA 1", "DELT 1", "INPU", "0 0 5 1010", "0 30 5 1010", "WRIT ON", "conv.txt",
                         "CONV 50", "TIME", "RETU"});
  EXPECT_EQ(nuvek_test::count(out, "STARTING TIME FOR CONVECTION OF DATA POINTS SET TO   5.000000E+01"), 1);
  // Refitted on leaving: the moved points keep their density.
  EXPECT_EQ(nuvek_test::count(out, "solving for density distribution;    3 equations"), 1);
  // 1 * 50 / (0.25 * 10) = 20 along x.
  EXPECT_NEAR(VDDATA.X[0], 20.0, 1e-3);
  EXPECT_NEAR(VDDATA.X[1], 20.0, 1e-3);
  EXPECT_NEAR(VDDENSITY(1, 20, 0, 5), 1010.0, 1e-6);
  const Lines listing = nuvek_test::splitLines(dir_.read("conv.txt"));
  // One heading, one line for each of the two points and a closing line. The check of the first
  // row stops at column 26, the end of the time and X fields, which are 13 wide.
  ASSERT_EQ(listing.size(), 4u);
  EXPECT_EQ(listing[0], "      TIME          X            Y            Z           DENS");
  EXPECT_EQ(listing[1].substr(0, 26), "  5.00000E+01  2.00000E+01");
  EXPECT_EQ(listing[3], " ");
}

}  // namespace

namespace {

// A fifth word "OFF" enters the point switched off (the model file's form
// of a point a convection switched off); any other fifth word is refused
// and leaves the table as it was.
TEST_F(MainLoopTest, APointLineEndingInOffEntersTheSwitchedOffPoint) {
  // The word is accepted in lower case, and "ofx" shows that it is compared beyond its first two
  // letters. The refused third line must not be stored with its four valid numbers.
  const Lines out = run({"VDEN", "INPU", "0 0 5 1025", "10 0 5 1000 off", "20 0 5 1000 ofx", "SUSP", "RETU"});
  EXPECT_EQ(nuvek_test::count(out, kMissing), 1);
  ASSERT_EQ(VDDATA.NPTS, 2);
  EXPECT_EQ(VDDATA.OFF[0], LFALSE);
  EXPECT_EQ(VDDATA.OFF[1], LTRUE);
  EXPECT_EQ(VDDATA.X[1], 10.0);
}

}  // namespace
