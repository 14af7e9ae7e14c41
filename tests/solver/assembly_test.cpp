// The assembly: the limits of the tables, the composed rows, the normal
// equations of overspecified blocks, the reference family, the well rows,
// one pass of SOLUT on tables of a chosen size, and the solution state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/command/lutable.h"
#include "engine/numeric/numeric.h"
#include "engine/solver/families.h"
#include "tests/solver/solver_fixture.h"

using namespace nuvek;

namespace {

using namespace solver_test;

// Work arrays of a chosen size for SOLUT, with a guard entry behind each
// table of the control points and of the unknowns that must stay untouched.
struct Work {
  static constexpr double GUARD = 12345.0;
  int maxEq, maxRows, maxBig;
  std::vector<double> grid, known, eqrow, work1, work2, fac1, leak1, fac2, leak2, row1, row2, big;
  std::vector<dcomplex> pts1, pts2;
  std::vector<int> lay1, lay2, kinds, tags, rowFlags, colFlags, pivot, blockRows, blockUnknowns;

  Work(int eq, int rows, int bigRows = 8) : maxEq(eq), maxRows(rows), maxBig(bigRows) {
    const int cols = eq + 1;
    grid.assign(static_cast<std::size_t>(eq) * eq / 4 + eq + 3, 0.0);
    for (auto* v : {&known, &fac1, &leak1, &fac2, &leak2}) v->assign(rows + 1, GUARD);
    for (auto* v : {&eqrow, &work1, &work2, &row1, &row2}) v->assign(cols + 1, GUARD);
    big.assign(static_cast<std::size_t>(bigRows) * cols, 0.0);
    pts1.assign(rows + 1, dcomplex(GUARD, GUARD));
    pts2 = pts1;
    for (auto* v : {&lay1, &lay2, &kinds, &tags, &rowFlags}) v->assign(rows + 1, 777);
    for (auto* v : {&colFlags, &pivot, &blockRows, &blockUnknowns}) v->assign(cols + 1, 777);
  }
  SvWork view() {
    return SvWork{grid.data(),    maxEq,          maxRows,        known.data(),  eqrow.data(),
                  work1.data(),   work2.data(),   pts1.data(),    lay1.data(),   fac1.data(),
                  leak1.data(),   row1.data(),    tags.data(),    pts2.data(),   lay2.data(),
                  fac2.data(),    leak2.data(),   row2.data(),    kinds.data(),  pivot.data(),
                  blockRows.data(), blockUnknowns.data(), big.data(), maxBig,   rowFlags.data(),
                  colFlags.data()};
  }
  void solut(int& abort) { SOLUT(view(), abort); }
  bool rowGuardsIntact() const {
    return pts1[maxRows] == dcomplex(GUARD, GUARD) && lay1[maxRows] == 777 && kinds[maxRows] == 777 &&
           known[maxRows] == GUARD && fac1[maxRows] == GUARD;
  }
  bool columnGuardsIntact() const {
    return row1[maxEq + 1] == GUARD && colFlags[maxEq + 1] == 777 && blockRows[maxEq + 1] == 777;
  }
};

SvTables svtables(Work& w) { return svTables(w.view(), w.maxEq); }

using Assembly = SolverTest;

// --- Helpers of the families -----------------------------------------------

TEST_F(Assembly, RowsBlocksKnownValuesAndColumnsBeyondTheirTablesAreCountedNotStored) {
  Work w(2, 2);
  SvTables t = svtables(w);
  int n = 0;
  const dcomplex z(1.0, 2.0);
  EXPECT_TRUE(sv::addRow(t, n, z, 1, 1.0, z, 1, 1.0, 1));
  EXPECT_TRUE(sv::addRow(t, n, z, 1, 1.0, z, 1, 1.0, 1));
  EXPECT_FALSE(sv::addRow(t, n, z, 1, 1.0, z, 1, 1.0, 1));
  EXPECT_EQ(n, 3);
  EXPECT_TRUE(t.rowsOver);
  // Blocks: the table has maxEq + 1 = 3 entries.
  sv::closeBlock(t, 2, 2);
  sv::closeBlock(t, 3, 3);
  EXPECT_FALSE(t.blocksOver);
  sv::closeBlock(t, 4, 4);
  EXPECT_TRUE(t.blocksOver);
  EXPECT_EQ(t.nblocks, 4);
  EXPECT_EQ(t.openRow, 4);
  EXPECT_EQ(t.openUnknown, 4);
  n = 0;
  for (int i = 0; i < 3; ++i) sv::setKnown(t, n, 5.0);
  EXPECT_TRUE(t.knownOver);
  int col = 0;
  for (int i = 0; i < 4; ++i) sv::setColumn(t, col, 1.0, 2.0, LTRUE);
  EXPECT_EQ(col, 4);
  EXPECT_TRUE(t.colsOver);
  EXPECT_TRUE(w.rowGuardsIntact());
  EXPECT_TRUE(w.columnGuardsIntact());
}

TEST_F(Assembly, SquareBlocksCloseOnlyAfterRows) {
  Work w(10, 10);
  SvTables t = svtables(w);
  int n = 0;
  sv::closeSquare(t, n);  // no rows yet: the block stays open
  EXPECT_EQ(t.nblocks, 1);
  const dcomplex z(0.0, 0.0);
  for (int i = 0; i < 3; ++i) sv::addRow(t, n, z, 1, 1.0, z, 1, 1.0, 1);
  sv::closeSquare(t, n);
  EXPECT_EQ(t.nblocks, 2);
  EXPECT_EQ(w.blockRows[1], 4);
  EXPECT_EQ(w.blockUnknowns[1], 4);
  sv::addRow(t, n, z, 1, 1.0, z, 1, 1.0, 1);
  sv::addRow(t, n, z, 1, 1.0, z, 1, 1.0, 1);
  sv::closeBlock(t, 6, 5);  // two rows, one unknown
  sv::addRow(t, n, z, 1, 1.0, z, 1, 1.0, 1);
  sv::closeSquare(t, n);
  EXPECT_EQ(w.blockRows[3], 7);
  EXPECT_EQ(w.blockUnknowns[3], 6);
}

// --- Composing a row and the normal equations --------------------------------

TEST_F(Assembly, ComposingARow) {
  // Row 2 of a block starting at row 1 and unknown 1: a two-layer row with
  // the row flag set; column 2 is flagged.
  const double known[2] = {0.0, 7.0};
  const double fac1[2] = {0.0, 2.0}, fac2[2] = {0.0, 3.0};
  const double row1[3] = {1.0, 10.0, 100.0}, row2[3] = {0.5, 0.25, 4.0};
  const int kinds[2] = {1, -1}, rowFlags[2] = {LFALSE, LTRUE}, colFlags[3] = {LFALSE, LTRUE, LFALSE};
  double eqrow[4];
  SVROWBUILD(3, 2, 1, 1, eqrow, known, fac1, row1, fac2, row2, 0.125, kinds, rowFlags, colFlags);
  EXPECT_DOUBLE_EQ(eqrow[0], 2.0 * 1.0 - 3.0 * 0.5);
  EXPECT_DOUBLE_EQ(eqrow[1], 10.0 - 3.0 * 0.25 + 0.125);  // flagged: no factor; the diagonal
  EXPECT_DOUBLE_EQ(eqrow[2], 2.0 * 100.0 - 3.0 * 4.0);
  EXPECT_DOUBLE_EQ(eqrow[3], 7.0);
  // A one-layer row ignores the second term; unflagged rows take the factor.
  const int kinds1[2] = {1, 1}, noFlags[2] = {LFALSE, LFALSE};
  SVROWBUILD(3, 2, 2, 3, eqrow, known, fac1, row1, fac2, row2, 1.0, kinds1, noFlags, colFlags);
  EXPECT_DOUBLE_EQ(eqrow[0], 2.0);
  EXPECT_DOUBLE_EQ(eqrow[1], 20.0);
  EXPECT_DOUBLE_EQ(eqrow[2], 201.0);  // offset 0 in a block starting at row 2 and unknown 3
}

// Five points fitted by a straight line y = a + b x through the normal
// equations of an overspecified block: the least-squares line of the
// textbook formulas.
TEST_F(Assembly, NormalEquationsGiveTheLeastSquaresFit) {
  const double x[5] = {0.0, 1.0, 2.0, 3.0, 5.0}, y[5] = {1.1, 2.9, 5.2, 6.8, 11.3};
  const int ld = 6, n = 2;
  std::vector<double> big(static_cast<std::size_t>(ld) * (n + 1), 0.0);
  for (int i = 0; i < 5; ++i) {
    big[i] = 1.0;
    big[i + ld] = x[i];
    big[i + 2 * ld] = y[i];
  }
  std::vector<double> grid(n * n / 4 + n + 3), row(n + 1), work(n + 1);
  std::vector<int> perm(n + 1), pinv(n + 1);
  for (int u = 1; u <= n; ++u) {
    SVNORMROW(1, 5, u, n + 1, row.data(), big.data(), ld);
    NMDENSESOLVE(grid.data(), n, row.data(), u, perm.data(), work.data(), pinv.data());
  }
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (int i = 0; i < 5; ++i) {
    sx += x[i];
    sy += y[i];
    sxx += x[i] * x[i];
    sxy += x[i] * y[i];
  }
  const double b = (5 * sxy - sx * sy) / (5 * sxx - sx * sx);
  const double a = (sy - b * sx) / 5;
  EXPECT_NEAR(row[0], a, 1e-12);
  EXPECT_NEAR(row[1], b, 1e-12);
  // No stored rows: every value 0.
  SVNORMROW(1, 0, 1, n + 1, row.data(), big.data(), ld);
  EXPECT_EQ(row[0], 0.0);
  EXPECT_EQ(row[2], 0.0);
}

// --- The reference family ------------------------------------------------------

TEST_F(Assembly, ReferenceRowsAndTheirCoefficients) {
  for (int l = 1; l <= 6; ++l) layer(l, 10.0, 10.0, -20.0 * (l - 1), 30.0, {100.0 * l, -5.0});
  Work w(20, 20);
  SvTables t = svtables(w);
  int n = 0;
  RFEQCTRL(1, 6, n, t);
  EXPECT_EQ(n, 6);
  EXPECT_EQ(t.nblocks, 2);
  EXPECT_EQ(w.blockUnknowns[1], 7);
  for (int r = 1; r <= 6; ++r) {
    EXPECT_EQ(w.pts1[r - 1], dcomplex(100.0 * r, -5.0));
    EXPECT_EQ(w.lay1[r - 1], r);
    EXPECT_EQ(w.kinds[r - 1], 1);
  }
  // A two-layer row of another family (layers 2 and 5), then rows of kinds
  // 2 to 5: the constants enter only potential rows.
  w.kinds[0] = -1;
  w.lay1[0] = 2;
  w.lay2[0] = 5;
  int col = 0;
  RFEQROW(6, 1, col, t);
  EXPECT_EQ(col, 6);
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(w.row1[c], c == 1 ? 1.0 : 0.0);
    EXPECT_EQ(w.row2[c], c == 4 ? 1.0 : 0.0);
    EXPECT_EQ(w.colFlags[c], LFALSE);
  }
  for (int kind : {2, -3, 4, 5}) {
    w.kinds[0] = kind;
    col = 0;
    RFEQROW(6, 1, col, t);
    for (int c = 0; c < 6; ++c) EXPECT_EQ(w.row1[c], 0.0) << kind;
  }
}

// The only unknowns are the layer constants: each comes out as the potential
// of the reference head minus that of the given elements there.
TEST_F(Assembly, AModelOfReferencePointsOnly) {
  layer(1, 10.0, 10.0, 0.0, 20.0, {300.0, 100.0});
  layer(2, 4.0, 20.0, -40.0, 12.0, {-50.0, 0.0});
  givenWell(1, {0.0, 0.0}, 0.2, 100.0);
  const Lines out = run({"GIVE", "UNIF 0.3 45", "RETU", "SOLV"});
  EXPECT_TRUE(contains(out, "SOLVING    2 EQUATIONS"));
  EXPECT_TRUE(contains(out, "SOLVING      2 EQUATIONS"));
  EXPECT_NEAR(head(1, {300.0, 100.0}), 20.0, 2e-5);
  EXPECT_NEAR(head(2, {-50.0, 0.0}), 12.0, 2e-5);
  // Layer 2 has no element; its head stands 52 above its base, above its
  // top: confined.
  const double phi2 = 4.0 * 20.0 * (12.0 + 40.0 - 10.0);
  EXPECT_NEAR(RFTABLE.CONST[1], phi2, phi2 * 1e-7);
}

TEST_F(Assembly, ThePreliminaryReferenceSolveRunsOnceAfterAGlobalReset) {
  for (int l = 1; l <= 6; ++l) layer(l, 10.0, 10.0, -20.0 * (l - 1), 30.0, {100.0 * l, -5.0});
  Lines out = run({"SOLV"});
  EXPECT_TRUE(contains(out, "SOLVING    6 EQUATIONS"));
  EXPECT_EQ(SVSTATE.REFPASS, LFALSE);
  out = run({"SOLV"});
  EXPECT_FALSE(contains(out, "SOLVING    6 EQUATIONS"));
  // A module reset does not bring it back; the reset of the whole model does.
  SVRESET();
  out = run({"SOLV"});
  EXPECT_FALSE(contains(out, "SOLVING    6 EQUATIONS"));
  SVRESETALL();
  // With the zone constants switched off nothing is solved in advance, and
  // the step is used up all the same.
  AQZONES.CONSTON = LFALSE;
  out = run({"SOLV"});
  AQZONES.CONSTON = LTRUE;
  EXPECT_FALSE(contains(out, "SOLVING    6 EQUATIONS"));
  EXPECT_EQ(SVSTATE.REFPASS, LFALSE);
  for (int l = 1; l <= 6; ++l) EXPECT_NEAR(head(l, {100.0 * l, -5.0}), 30.0, 2e-5);
}

// --- The well rows -------------------------------------------------------------

TEST_F(Assembly, TheRowsOfAMultiAquiferWellOfThreeLayers) {
  layer(1, 10.0, 10.0, 0.0, 30.0, {1000.0, 0.0});
  layer(2, 20.0, 10.0, -20.0, 20.0, {1000.0, 0.0});
  layer(3, 5.0, 10.0, -40.0, 25.0, {1000.0, 0.0});
  headWell(2, {50.0, 50.0}, 0.5, 18.0);
  multiWell(1, 3, {0.0, 0.0}, 0.1, 90.0);
  EXPECT_EQ(WLNEQN(), 4);  // the head well and the three sections
  Work w(20, 20);
  SvTables t = svtables(w);
  int n = 0;
  WLEQCTRL(1, 3, n, t);
  ASSERT_EQ(n, 4);
  // Layer 1 first: the multi-aquifer well's two two-layer rows, then layer
  // 2's head well, then the strength row.
  EXPECT_EQ(w.kinds[0], -1);
  EXPECT_EQ(w.kinds[1], -1);
  EXPECT_EQ(w.lay1[0], 1);
  EXPECT_EQ(w.lay1[1], 2);
  EXPECT_EQ(w.lay2[0], 3);
  EXPECT_EQ(w.lay2[1], 3);
  EXPECT_EQ(w.kinds[2], 1);
  EXPECT_EQ(w.lay1[2], 2);
  EXPECT_EQ(w.pts1[2], dcomplex(50.5, 50.0));
  EXPECT_EQ(w.kinds[3], 5);
  EXPECT_EQ(w.pts1[3], dcomplex(0.0, 0.0));
  // Before any solution the average head is the mean of the reference heads
  // (25), and the factors are the transmissivities there: T3 on the upper
  // term, the upper layer's own T on the deepest.
  EXPECT_FLOAT_EQ(WLTABLE.HAVG[1], 25.0f);
  EXPECT_DOUBLE_EQ(w.fac1[0], 5.0 * 10.0);
  EXPECT_DOUBLE_EQ(w.fac2[0], 10.0 * 10.0);
  EXPECT_DOUBLE_EQ(w.fac2[1], 20.0 * 10.0);
  EXPECT_EQ(t.nblocks, 2);
  EXPECT_EQ(w.blockUnknowns[1], 5);  // square
  // The strength row sums the three sections only.
  int col = 0;
  WLEQROW(3, 4, col, t);
  EXPECT_EQ(col, 4);
  EXPECT_EQ(w.row1[0], 1.0);
  EXPECT_EQ(w.row1[1], 1.0);
  EXPECT_EQ(w.row1[2], 1.0);
  EXPECT_EQ(w.row1[3], 0.0);  // the head well of layer 2
  n = 0;
  WLEQKNOWN(3, n, t);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(w.known[3], 90.0);
}

// --- One pass on tables of a chosen size -----------------------------------------

class SolutLimits : public SolverTest {
 protected:
  void SetUp() override {
    SolverTest::SetUp();
    layer(1, 10.0, 10.0, 0.0, 20.0, {1000.0, 0.0});
    headWell(1, {0.0, 0.0}, 0.1, 15.0);
    headWell(1, {100.0, 0.0}, 0.1, 15.0);
    SVSTATE.REFPASS = LFALSE;
  }
};

TEST_F(SolutLimits, EnoughRoomSolves) {
  Work w(4, 3);
  int abort = LFALSE;
  w.solut(abort);
  EXPECT_EQ(abort, LFALSE);
  EXPECT_EQ(SVSTATE.SOLFAIL, LFALSE);
  EXPECT_GT(WLTABLE.Q[0], 0.0f);
  EXPECT_GT(WLTABLE.Q[1], 0.0f);
  EXPECT_NEAR(head(1, {0.1, 0.0}), 15.0, 2e-5);
  EXPECT_NEAR(head(1, {100.1, 0.0}), 15.0, 2e-5);
  EXPECT_TRUE(w.rowGuardsIntact());
  EXPECT_TRUE(w.columnGuardsIntact());
}

TEST_F(SolutLimits, TooManyControlPointsAreRefusedBeforeAnyIsWrittenPastTheTable) {
  Work w(4, 2);
  int abort = LFALSE;
  w.solut(abort);
  const Lines out = withoutProgress(console_shell::takeLines());
  EXPECT_TRUE(contains(out, "+++THE NUMBER OF CONTROL POINTS (IN ITERATION) WILL EXCEED THE MAXIMUM."));
  EXPECT_TRUE(contains(out, "THE NUMBER OF CONTROL POINTS IS      3 AND THE MAXIMUM IS      2 +++"));
  EXPECT_EQ(SVSTATE.SOLFAIL, LTRUE);
  EXPECT_EQ(abort, LFALSE);
  EXPECT_EQ(WLTABLE.Q[0], 0.0f);
  EXPECT_TRUE(w.rowGuardsIntact());
}

TEST_F(SolutLimits, APreCountAtTheMaximumIsRefused) {
  Work w(3, 10);
  int abort = LFALSE;
  w.solut(abort);
  const Lines out = withoutProgress(console_shell::takeLines());
  const Lines expected = {"WELLS,LINE-SINKS,ARELS     2     0     0", "DROOTS,DOUBLETS,CURELS         0     0     0",
                          "VARELS,REFERENCE               0     1",
                          "+++THE NUMBER OF EQUATIONS (IN 2ND ITERATION) WILL EXCEED THE MAXIMUM.",
                          "THIS NUMBER OF EQUATIONS IS      3 AND THE MAXIMUM IS      3 +++"};
  EXPECT_EQ(out, expected);
  EXPECT_EQ(SVSTATE.SOLFAIL, LTRUE);
  EXPECT_TRUE(w.columnGuardsIntact());
}

// A failed pass stops the iteration at once: no second pass, no new
// iteration number.
TEST_F(SolutLimits, AFailedPassStopsTheIteration) {
  Work w(3, 10);
  nuvek_test::setLine("ITER 0.05");
  int neq = 3, ncp = 10, fromStart = LFALSE;
  // WKVEC as ITERATE splits it: the known values, then three parts.
  std::vector<double> vec(ncp + 3 * (neq + 1), 0.0);
  int nvec = static_cast<int>(vec.size());
  WorkArrays arrays{};
  arrays.grid = w.grid.data();
  arrays.vec = vec.data();
  arrays.nvec = nvec;
  arrays.neq = neq;
  arrays.ncp = ncp;
  arrays.pts1 = w.pts1.data();
  arrays.lay1 = w.lay1.data();
  arrays.fac1 = w.fac1.data();
  arrays.leak1 = w.leak1.data();
  arrays.tags = w.tags.data();
  arrays.pts2 = w.pts2.data();
  arrays.lay2 = w.lay2.data();
  arrays.fac2 = w.fac2.data();
  arrays.leak2 = w.leak2.data();
  arrays.kinds = w.kinds.data();
  arrays.rowFlags = w.rowFlags.data();
  arrays.row1 = w.row1.data();
  arrays.row2 = w.row2.data();
  arrays.colFlags = w.colFlags.data();
  arrays.pivot = w.pivot.data();
  arrays.blockRows = w.blockRows.data();
  arrays.blockUnknowns = w.blockUnknowns.data();
  arrays.big = w.big.data();
  arrays.nbig = w.maxBig;
  ITERATE(arrays, fromStart);
  const Lines out = withoutProgress(console_shell::takeLines());
  EXPECT_EQ(count(out, "ITERATION    1"), 1);
  EXPECT_EQ(count(out, "ITERATION    2"), 0);
  EXPECT_EQ(SVSTATE.ITERNR, 0);
  EXPECT_EQ(SVSTATE.SOLFAIL, LTRUE);
}

// --- The solution state ------------------------------------------------------------

TEST_F(Assembly, ResetsOfTheSolutionState) {
  SVSTATE.ITERNR = 4;
  SVSTATE.ITERCOUNT = 9;
  SVSTATE.ITERMAX = 3;
  SVSTATE.ITERACC = 0.01;
  SVSTATE.COINCDIST = 3.0;
  SVSTATE.COINCFACTOR = 1e-6;
  SVSTATE.COINCFOUND = LTRUE;
  SVSTATE.COINCDUE = LFALSE;
  SVSTATE.REFPASS = LFALSE;
  SVINVALID();
  EXPECT_EQ(SVSTATE.COINCDUE, LTRUE);
  EXPECT_EQ(SVSTATE.ITERNR, 4);  // the solution stays
  SVRESET();
  EXPECT_EQ(SVSTATE.ITERNR, 0);
  EXPECT_EQ(SVSTATE.ITERCOUNT, 0);
  EXPECT_EQ(SVSTATE.ITERMAX, -1);
  EXPECT_EQ(SVSTATE.ITERACC, 0.05);
  EXPECT_EQ(SVSTATE.COINCFACTOR, 1e-8);
  EXPECT_EQ(SVSTATE.COINCFOUND, LFALSE);
  EXPECT_EQ(SVSTATE.COINCDIST, 3.0);  // a module reset keeps the user's distance
  EXPECT_EQ(SVSTATE.REFPASS, LFALSE);
  SVRESETALL();
  EXPECT_EQ(SVSTATE.COINCDIST, -1.0);
  EXPECT_EQ(SVSTATE.REFPASS, LTRUE);
  SVSETREFPASS(LFALSE);
  EXPECT_EQ(SVSTATE.REFPASS, LFALSE);
}

}  // namespace
