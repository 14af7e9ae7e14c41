// The well-area elements' services: the shell's exchange of wells, drawing,
// the grid layout points, CHECK WARE and the solution-file record.
#include <cstring>
#include <fstream>

#include "engine/check/check_warel.h"
#include "engine/command/units.h"
#include "engine/output/records.h"
#include "engine/solver/state.h"
#include "tests/warel/warel_fixture.h"

using namespace nuvek;

namespace warel_test {
namespace {

// Runs the well-area element services against a model of two aquifers and compares their results
// with the shared tables WARELTAB, WAMODULE and WACOEFSTORE. Elements get into the table in two
// ways: sendWell passes boundaries and then a well through the shell's calls, while ware types the
// same kind of input as command lines. The tests then read the elements back, draw them, write
// their layout points, list them through WACHECK, or pass them through a solution file. Boundaries
// have to be set before WAADDGUI, and a polygon has to exist before either way refers to it.
class WarelServices : public WarelTest {
 protected:
  void SetUp() override {
    WarelTest::SetUp();
    int mode = 1;  // the engine's set-up, as the program starts it
    GUENTRY(mode);
    // Drops what the start-up printed, so that a later takeLines returns only the output of the
    // test itself.
    console_shell::takeLines();
    addLayer(2, 2.0, 100.0, -200.0);
  }
  // Runs the main loop over the typed lines.
  Lines run(const Lines& lines) { return runMain(lines); }
  // Sends a well of the shell with the boundaries 1 (c1) and 2 (c2).
  void sendWell(int layer, cd z, double q, double r, int poly, double c1, double c2, int confined = 0,
                const std::string& label = "[S1]") {
    // LTRUE goes with the first boundary of a well and LFALSE with the one that follows, so the
    // order of these two calls matters.
    WAGUISETBND(LTRUE, 1, poly, c1);
    WAGUISETBND(LFALSE, 2, poly, c2);
    EInt codes[16];
    // The label travels as 16 character codes without a terminator: a shorter one is padded with
    // blanks, a longer one is cut.
    for (int i = 0; i < 16; ++i) codes[i] = i < static_cast<int>(label.size()) ? label[i] : ' ';
    WAADDGUI(layer, 1, confined, z, q, r, codes);
  }
};

TEST_F(WarelServices, SentWellsReadBackElementByElement) {
  const int p = square(1000.0, "SQ");
  WACLEAR();
  sendWell(1, cd(10, 20), 100.0, 0.3, p, 400.0, 800.0);
  sendWell(1, cd(10, 20), 100.0, 0.3, p, 400.0, 800.0);  // alike: one well
  sendWell(2, cd(-50, 0), 70.0, 0.2, p, 400.0, 800.0);
  // Each call adds four elements, two for each of its two boundaries, so three calls give 12. The
  // repeated well keeps its own rows in the table and is merged only when wells are counted.
  ASSERT_EQ(WARELTAB.nbw, 12);
  EXPECT_EQ(std::string(WARELTAB.bwLabel[0], 4), "[S1]");
  EXPECT_EQ(WANWELLS(), 2);
  EXPECT_EQ(WAWELLSTART(1), 1);
  // Starts are 1-based. The two alike wells fill rows 1 to 8, so the second distinct well starts
  // at 9; index 3, one past the last well, gives 12 + 1 = 13, and index 0 gives the number of
  // wells.
  EXPECT_EQ(WAWELLSTART(2), 9);
  EXPECT_EQ(WAWELLSTART(3), 13);
  EXPECT_EQ(WAWELLSTART(0), 2);
  int b = 0, layer = 0, poly = 0;
  cd z;
  double q = 0, r = 0;
  // The first well repeats its boundary sequence: 1, 2, 1, 2.
  const int expectedBoundaries[] = {1, 2, 1, 2};
  for (int e = 1; e <= 4; ++e) {
    ASSERT_TRUE(nv::isTrue(WAGETELEMENT(1, e, b, layer, z, q, r, poly))) << e;
    EXPECT_EQ(b, expectedBoundaries[e - 1]);
    EXPECT_EQ(layer, 1);
    EXPECT_EQ(z, cd(10, 20));
    EXPECT_EQ(q, 100.0);
    EXPECT_EQ(r, 0.3);
    EXPECT_EQ(poly, p);
  }
  // Element 5 is refused although the alike wells hold eight rows: only the first four count as
  // elements of the well.
  EXPECT_FALSE(nv::isTrue(WAGETELEMENT(1, 5, b, layer, z, q, r, poly)));
  ASSERT_TRUE(nv::isTrue(WAGETELEMENT(2, 2, b, layer, z, q, r, poly)));
  EXPECT_EQ(b, 2);
  EXPECT_EQ(layer, 2);
  EXPECT_FALSE(nv::isTrue(WAGETELEMENT(3, 1, b, layer, z, q, r, poly)));
  EXPECT_EQ(WAMAXSYSTEM(), 4);
}

TEST_F(WarelServices, ShellValuesRefusedAsTheCommandRefusesThem) {
  const int p = square(1000.0, "SQ");
  struct Case {
    int layer;
    double radius, c1;
    int confined;
  };
  const Case cases[] = {
      {1, 0.0, 400.0, 0},   // no radius
      {1, 0.3, 0.0, 0},     // first boundary without resistance: no system
      {1, 0.3, 400.0, -1},  // a closed top over boundary 1
      {3, 0.3, 400.0, 0},   // the well outside its system
  };
  for (const Case& c : cases) {
    // Cleared for every case, because a refused well also sets the flag and would otherwise hide a
    // later case that does not.
    WAMODULE.changed = LFALSE;
    sendWell(c.layer, cd(0, 0), 100.0, c.radius, p, c.c1, 800.0, c.confined);
    EXPECT_EQ(WARELTAB.nbw, 0);
    EXPECT_TRUE(nv::isTrue(WAMODULE.changed));
    EXPECT_EQ(WARELTAB.bwLabel[0][0], '\0');
  }
  // A full table: the label is not written either.
  WARELTAB.nbw = 997;
  // The well needs four rows and 997 + 4 = 1001 exceeds the maximum of 1000, so none is added, not
  // even the three that would fit.
  sendWell(1, cd(0, 0), 100.0, 0.3, p, 400.0, 800.0);
  EXPECT_EQ(WARELTAB.nbw, 997);
  EXPECT_EQ(WARELTAB.bwLabel[997][0], '\0');
}

TEST_F(WarelServices, ClosedTopFromTheShell) {
  // Two aquifers with a closed top: T1 = 100, T2 = 200, c2 = 1000.
  const int p = square(1000.0, "SQ");
  WAGUISETBND(LTRUE, 2, p, 1000.0);
  EInt codes[16];
  std::fill(codes, codes + 16, ' ');
  int confined = 5;
  WAADDGUI(2, 2, confined, cd(0, 0), 100.0, 0.3, codes);
  // The argument is passed by reference and comes back normalised: any 5 sent in returns as LTRUE.
  EXPECT_EQ(confined, LTRUE);
  ASSERT_EQ(WARELTAB.nbw, 1);
  // The upper aquifer supplies its share of the discharge through the resistance: 100 * 100 / (100
  // + 200) = 33.333, here with a negative sign.
  EXPECT_NEAR(WAEIGWK.S[0][0], -33.333, 1e-3);
  EXPECT_EQ(WARELTAB.bwTop[0], LFALSE);
}

TEST_F(WarelServices, DrawingAndLayoutPoints) {
  square(300.0, "SQ");
  ware({"CIRC ON", "POLY SQ", "WELL", "0 0 100", "RESI 400", "BOUN 1", "BOUN 2", "RETU"});
  ASSERT_EQ(WARELTAB.nbw, 4);
  console_shell::state().recordDrawing = true;
  console_shell::state().drawing.clear();
  int layer = 1;
  WADRAW(layer);
  EXPECT_TRUE(console_shell::state().drawing.empty());  // drawing is off
  ware({"DRAW ON"});
  MODELSTATE.UPPER = LTRUE;
  WADRAW(layer);
  const auto drawn = console_shell::state().drawing;
  EXPECT_FALSE(drawn.empty());
  console_shell::state().drawing.clear();
  // The bottom of layer 2 is boundary 3: nothing there.
  MODELSTATE.UPPER = LFALSE;
  layer = 2;
  WADRAW(layer);
  EXPECT_TRUE(console_shell::state().drawing.empty());
  // Layer 6 has no boundary below it.
  layer = 6;
  WADRAW(layer);
  EXPECT_TRUE(console_shell::state().drawing.empty());
  // The recorder is shared shell state, so it is switched off again once the drawing checks are
  // done.
  console_shell::state().recordDrawing = false;

  // The layout points of the top of layer 1: the sides of list 1 and one
  // point of the well.
  MODELSTATE.UPPER = LTRUE;
  constexpr int kUnit = 79;
  ASSERT_EQ(lu::openUnit(kUnit, std::string("layout.txt"), LuStatus::UNKNOWN, LuForm::FORMATTED), 0);
  WAWRITEPOINTS(1, kUnit);
  // Closed before reading, so that everything written to the unit is in the file.
  lu::closeUnit(kUnit, false);
  std::ifstream in(dir_.path() + "/layout.txt");
  Lines lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  const int sides = WAMODULE.nLaySides[0];
  // Three lines for each side, then a heading and one coordinate line for the well. Its elements
  // share one centre, which is written once.
  ASSERT_EQ(static_cast<int>(lines.size()), 3 * sides + 2);
  EXPECT_EQ(lines[3 * sides], "\"Warel point\" \"given\" 1");
  EXPECT_EQ(lines[3 * sides + 1], fmt::pdw(0.0, 23, 15) + fmt::pdw(0.0, 23, 15));
}

TEST_F(WarelServices, CheckSummaryAndWellListing) {
  square(1000.0, "SQ");
  ware({"POLY SQ", "WELL", "10 20 100", "RESI 400", "BOUN 1", "BOUN 2", "RETU"});
  console_shell::takeLines();
  // The lines are queued before WACHECK reads them. The distances are 0.05 under the initial
  // tolerance, then 0.25 and 0.125 under 0.25. These last values are exact in binary, so the query
  // at the limit tests a strict comparison without rounding.
  for (const char* l : {"SUMM", "WELL 10.05 20", "TOL 0.25", "WELL 10.25 20", "WELL 10.125 20", "RETU"})
    console_shell::typeLine(l);
  WACHECK();
  const Lines out = console_shell::takeLines();
  EXPECT_TRUE(contains(out, "\\\\\\  Module=CHECK; Layer=   1 Level=2 Routine= Well Area Element Check///"));
  EXPECT_TRUE(contains(out, "MAXIMUM NUMBER OF ELEMENTS                  =   1000"));
  EXPECT_TRUE(contains(out, "THE TOTAL NUMBER OF WELL-AREA ELEMENTS IS:      4"));
  EXPECT_TRUE(contains(out, "THE TOTAL NUMBER OF SIDES IN LAYER    2 IS " + fmt::iw(WAMODULE.nLaySides[1], 6)));
  EXPECT_TRUE(contains(out, "R0= " + fmt::pdw(4.0, 13, 5) + " POWER M =     6 POWER N =     5"));
  EXPECT_TRUE(contains(out, "ORDER=   10 TERMS IN FAR-FIELD=   15"));
  // Within the tolerance: one heading, four elements; exactly at it: none.
  EXPECT_EQ(count(out, "The following warels were generated by the well of discharge"), 2);
  // The listing gives the well's own position, not the point typed in the query.
  EXPECT_EQ(count(out, fmt::pdw(100.0, 13, 5) + " located at " + fmt::pdw(10.0, 13, 5) + fmt::pdw(20.0, 13, 5)), 2);
  EXPECT_EQ(count(out, "no WARELS found for this well, reset tolerance"), 1);
  const double om = WARELTAB.bwLamInv[0];
  EXPECT_TRUE(contains(out, "boundary nr    1 omega= " + fmt::pdw(om, 13, 5) + ", lambda= " + fmt::pdw(1 / om, 13, 5)));
  // The running leakage: boundaries 1 (at the check layer) subtract, 2 add.
  double sum = 0.0;
  for (int k = 0; k < 4; ++k) sum += (WARELTAB.bwLayer[k] > 1 ? 1 : -1) * WARELTAB.bwNet[k];
  EXPECT_TRUE(contains(out, "cumulative leakage " + fmt::pdw(sum, 13, 5)));
  // The tolerance outlives the command: RETU does not put the earlier value back.
  EXPECT_EQ(CKWAREL.tol, 0.25);
}

TEST_F(WarelServices, SolutionFileRestoresTheElementsBitForBit) {
  square(300.0, "SQ");
  ware({"POLY SQ", "WELL", "10 20 100", "RESI 400", "BOUN 1", "BOUN 2", "RETU"});
  // Guards against a comparison of empty arrays, which would succeed without proving anything.
  ASSERT_GT(WACOEFSTORE.nsides, 0);
  const WaTable table = WARELTAB;
  const WaModule module = WAMODULE;
  // The coefficients are copied out by value, since the reset below releases the store.
  const std::vector<dcomplex> near(WACOEFSTORE.near, WACOEFSTORE.near + WACOEFSTORE.count1);
  const std::vector<dcomplex> far(WACOEFSTORE.farc, WACOEFSTORE.farc + WACOEFSTORE.count3);
  const std::vector<double> ends(WACOEFSTORE.endVal, WACOEFSTORE.endVal + WACOEFSTORE.nsides);
  const double before = phi(1, cd(250, 100));
  run({"SAVE", "S", "wa", "RESE", "YES"});
  EXPECT_EQ(WARELTAB.nbw, 0);
  EXPECT_EQ(WACOEFSTORE.allocated, LFALSE);
  const Lines out = run({"READ", "S", "wa"});
  EXPECT_TRUE(contains(out, "SOLUTION FILE HAS BEEN READ"));
  // Bytes are compared rather than values within a tolerance, so a change in the last bit of a
  // number fails the test.
  EXPECT_EQ(std::memcmp(&WARELTAB, &table, sizeof table), 0);
  EXPECT_EQ(std::memcmp(WAMODULE.laySides, module.laySides, sizeof module.laySides), 0);
  EXPECT_EQ(std::memcmp(WAMODULE.nLaySides, module.nLaySides, sizeof module.nLaySides), 0);
  ASSERT_EQ(WACOEFSTORE.count1, static_cast<int>(near.size()));
  EXPECT_EQ(std::memcmp(WACOEFSTORE.near, near.data(), near.size() * sizeof(dcomplex)), 0);
  EXPECT_EQ(std::memcmp(WACOEFSTORE.farc, far.data(), far.size() * sizeof(dcomplex)), 0);
  EXPECT_EQ(std::memcmp(WACOEFSTORE.endVal, ends.data(), ends.size() * sizeof(double)), 0);
  const double after = phi(1, cd(250, 100));
  EXPECT_EQ(std::memcmp(&after, &before, 8), 0);
}

TEST_F(WarelServices, SolutionFileOfTooHighAnOrderIsRefused) {
  for (int order : {25, 26}) {
    run({"RESE", "YES"});
    WARELTAB.terms = order;  // written as it stands; a read checks it
    const std::string name = "order" + std::to_string(order);
    run({"SAVE", "S", name});
    // Resetting between SAVE and READ makes sure that an order of 25 found afterwards can only
    // have come from the file.
    run({"RESE", "YES"});
    const Lines out = run({"READ", "S", name});
    const bool refused = contains(out, "+++The order of the warel elements read in from file is   26");
    EXPECT_EQ(refused, order == 26);
    if (refused) {
      EXPECT_TRUE(contains(out, "   This is higher than the maximum of   25"));
      EXPECT_TRUE(contains(out, "   allowed by this version of the program+++"));
    }
    // The limit itself is accepted. After the refused 26 the order is 10, the value CHECK also
    // reports for a model whose order was not changed.
    EXPECT_EQ(WARELTAB.terms, order == 26 ? 10 : 25);
  }
}

}  // namespace
}  // namespace warel_test
