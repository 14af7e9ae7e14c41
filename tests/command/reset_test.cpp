// The main menu's RESE brings the engine back to its start: after a model of
// every element family has been solved, gridded, contoured, traced, checked,
// saved and read back, every table of the registry holds its start bytes
// again, apart from what a reset keeps on purpose.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/areas/aquitards.h"
#include "engine/check/check.h"
#include "engine/command/modelstate.h"
#include "engine/command/registry.h"
#include "engine/command/results.h"
#include "engine/curvilinear/cutables.h"
#include "engine/density/density.h"
#include "engine/elements/doublets.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/linesinks_internal.h"
#include "engine/elements/superblocks.h"
#include "engine/elements/wells.h"
#include "engine/numeric/numeric.h"
#include "engine/numeric/numeric_internal.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "engine/trace/trace.h"
#include "engine/trace/trace_internal.h"
#include "engine/varel/va_internal.h"
#include "engine/warel/besselwells.h"
#include "engine/warel/warel.h"
#include "tests/support/main_loop.h"
#include "tests/support/start_state.h"
#include "tests/support/table_bytes.h"

using namespace nuvek;

namespace {

using Lines = std::vector<std::string>;
using nuvek_test::operator+;

// Two layers with a zone of other permeability (and so doublets), data
// points and measured heads; reference points, uniform flow, rain and a
// pond; a polygon of the store; wells of every kind, a line-sink, an area
// element, a double-root, a Bessel well, a string with a curvilinear
// element, a well-area element, varels, aquitard points, density points and
// superblocks; the clock and the window.
const Lines kModel = {
    "AQUI", "PERM 5", "THIC 12", "POLY", "INPU SQ", "-40 -40", "40 -40", "40 40", "-40 40", "RETU", "PERM 0 0 9",
    "PORO 1 1 0.25", "MHEA", "2 2 9", "5 -3 8.5", "GLOB", "LAYE 2", "PERM 3", "RETU",
    "REFE", "LAYE 1", "300 0 20", "LAYE 2", "300 0 21", "RETU", "LAYE 1",
    "GIVE", "UNIF 0.5 30", "RAIN 0.001 0 0 100 50 10", "POND", "50 50 10 0.01", "RETU",
    "POLY", "INPU BIG", "-600 -600", "600 -600", "600 600", "-600 600", "RETU",
    "WELL", "LAYE 1", "GIVE", "10 10 100 0.3 [g1]", "HEAD", "-20 5 18 0.3 [h1]", "TWEL", "-70 -60", "50 0.2 1", "RETU",
    "LINE", "HEAD", "100 100 200 100 18", "RETU",
    "AREL", "LAYE 1", "GIVE", "-300 -300 -200 -300 -200 -200 -300 -200 0.001", "RETU",
    "DROO", "IMPE", "-100 200 0 250", "RETU",
    "WARE", "MANU", "LAMB 20", "BOUN", "300 300", "360 240", "GIVE", "310 280 25 0.3", "RETU", "RETU",
    "STRI", "INPUT A1", "TIP", "-200 100", "-190 100", "CU", "-185 103", "-180 100", "TIP", "-170 100", "RETURN",
    "RETU", "SD", "STRI A1", "GIVE", "BOUNDARY", "-195 100 2 1", "RETURN", "RETU",
    "POLY", "INPU WA", "150 -350", "350 -350", "350 -150", "150 -150", "RETU",
    "WARE", "POLY WA", "WELL", "197 -190 119 0.66", "RESI 630", "BOUN 1", "RETU", "RETU",
    "VARE", "POLY BIG", "GIVE", "450 -400 0.001", "430 -420 0.001", "RETU",
    "ATAR", "POLY", "INPU at", "-500 300", "-400 300", "-400 400", "-500 400", "RETU", "RRES", "-480 320 1",
    "-450 350 2", "-420 380 3", "RETU", "RETU",
    "VDEN", "INPU", "0 0 5 1025", "100 0 5 1000", "RETU",
    "SUPE", "BWIN -700 -700 700 700", "XBOX 4", "TERM 20", "ON", "RETU",
    "TIME 5", "NSTE 3", "TSTE 2", "WIND -700 -700 700 700"};

// Solved; a multi-aquifer well added after the solve; saved and read back;
// gridded and contoured; a pathline traced; the checks of a well run; the
// active layer changed.
const Lines kWork = {"SOLV", "WELL", "MULT 2", "60 -50 80 0.2 [m1]", "RETU", "SAVE", "S", "model.sol",
                     "READ", "S", "model.sol", "GRID 20", "PLOT", "D", "TRAC", "CURS OFF", "STAR",
                     "-250 -250 TRAC", "RETU", "RETU", "CHEC", "WELL", "RANG HEAD 1", "CONT", "RETU", "SUMM",
                     "RETU", "LAYE 2"};

// The ranges the list below names.
#define KEPT_TABLE NV_TABLE_RANGE
#define KEPT NV_MEMBER_RANGE
#define KEPT_FROM NV_MEMBERS_RANGE

// What RESE keeps, or sets apart from its start value, on purpose. The
// command machinery (TableKind::MACHINERY) is no part of the model, and no
// reset touches it.
const nuvek_test::TableRanges kKept = {
    // Tables of numbers made on first use and the numeric routines' last
    // system and fit, which the next use checks by its key.
    KEPT_TABLE(CHEBCT), KEPT_TABLE(CHEBQT), KEPT_TABLE(CHEBFT), KEPT_TABLE(CHEBDONE), KEPT_TABLE(DILOGTAB),
    KEPT(VAMODULE, dilogPending), KEPT_TABLE(nm::dense), KEPT_TABLE(nm::chebFit),
    // Counters that only count up, so that nothing keyed by one of their
    // values takes a later state for an earlier one, and a reading of one.
    KEPT(MODELSTATE, EVALCOUNT), KEPT(RESULTSSTATE, SEEN), KEPT(ls::midpoints, GEN), KEPT(TRBINS, generation),
    // The clock: RESE leaves the time settings alone.
    KEPT(MODELSTATE, TIME), KEPT(MODELSTATE, SAVEDTIME), KEPT(MODELSTATE, NSTEPS), KEPT(MODELSTATE, TSTEP),
    // A reset marks the solution out of date, and sets the change marks
    // through which the shell learns that a family changed and reads it
    // back (-1 after a reset, 0 at start).
    KEPT(RESULTSSTATE, OUTOFDATE), KEPT(BNSTORE, CURRENT), KEPT(WLTABLE, CURRENT), KEPT(ATSTATE, ATCURITEM),
    KEPT(VAMODULE, layerMarker), KEPT(DBTABLE, MARKER), KEPT_FROM(CUSTATE, LAYER, STRLINK),
    KEPT(WAMODULE, changed),
    // Values after a reset that differ from those at start.
    KEPT(VARELSET, RZYT), KEPT(VARELSET, FAR), KEPT(VARELSET, NODE), KEPT(VARELSET, FTER),
    KEPT(VARELSET, FZMT), KEPT(VARELSET, ZMFA), KEPT(BWTAB, far), KEPT(BWTAB, stale), KEPT(LSTABLE, SBHALF),
    KEPT(SBTABLE, TOL), KEPT(SBTABLE, NX), KEPT(SBTABLE, NTERMS), KEPT(DBTABLE, TOL), KEPT(DBTABLE, RFAR),
    KEPT(VDDATA, DBLETOL), KEPT(VDDATA, ACCU),
    KEPT_FROM(TRACESETTINGS, MAXSTEPFRAC, NEIGHBORFRAC), KEPT(TRACESETTINGS, LOOPDISTFRAC),
    KEPT(PLOTSTATE, winscale),
    // The user's settings and the commands' own state, which outlive a
    // reset: zones chosen during the run, the parameter-estimation layer,
    // the well-area boundaries and truncation, the Bessel wells' factor, the
    // box window and the SUPERBLOCK command's first entry, the tracing
    // lengths until their next defaults and the cursor switch, the density
    // command's layers, the line-sinks' state of iteration, and the check,
    // TRACE and recording commands' own state.
    KEPT(AQZONES, POLYEVER), KEPT(VAMODULE, paLayer), KEPT(WARELTAB, bndPoly), KEPT(WARELTAB, bndAuto),
    KEPT(WARELTAB, bndRes), KEPT(WARELTAB, k0tab), KEPT(WARELTAB, k1tab), KEPT(WARELTAB, i0tab),
    KEPT(WARELTAB, i1tab), KEPT_FROM(WARELTAB, truncD, truncB), KEPT(WAMODULE, poly), KEPT(WAMODULE, polySet),
    KEPT(WAMODULE, pendingRes), KEPT(BWTAB, omega), KEPT_FROM(SBTABLE, X1, Y2), KEPT(SBTABLE, FIRSTENTRY),
    KEPT_FROM(TRACESETTINGS, MAXSTEP, NEIGHBORHOOD), KEPT(TRACESETTINGS, LOOPDIST), KEPT(TRACESETTINGS, CURSORON),
    KEPT(VDCOMMAND, layersAtEntry), KEPT(LSTABLE, ITERATING), KEPT_TABLE(CKSTATE), KEPT_TABLE(TRCOMMAND),
    KEPT_TABLE(TRRECORDING), KEPT_TABLE(TRWINSLOTS),
    // The drawing device, the pens, the contour levels and whether the shell
    // shows a grid: the drawing's, not the model's.
    KEPT_TABLE(DEVSTATE), KEPT_TABLE(PLPENS), KEPT_TABLE(CTSTATE), KEPT(GRIDTABLE, gridshown),
};

std::string changed(const char* name, const void* address, const std::vector<unsigned char>& start) {
  return nuvek_test::changedBytes(name, address, start, kKept);
}

class Reset : public nuvek_test::MainLoopTest {
 protected:
  void SetUp() override {
    nuvek_test::keepStartState();
    MainLoopTest::SetUp();
  }
};

TEST_F(Reset, ResetBringsEveryTableOfAModelOfEveryFamilyBackToItsStartBytes) {
  const Lines out = run(kModel + kWork);
  for (const std::string& l : out) ASSERT_EQ(l.find("+++"), std::string::npos) << l;
  ASSERT_EQ(WLTABLE.N, 5);  // the multi-aquifer well has a section in each layer
  ASSERT_GT(PLOTSTATE.nx, 0);
  run({"RESE", "YES"});
  for (const nuvek_test::TableRange& r : kKept) {
    bool listed = false;
    for (std::size_t i = 0; i < nv::kTableCount; ++i) listed = listed || std::strcmp(nv::kTables[i].name, r.table) == 0;
    EXPECT_TRUE(listed) << r.table << " is not a table of the registry";
  }
  for (std::size_t i = 0; i < nv::kTableCount; ++i) {
    const nv::TableEntry& e = nv::kTables[i];
    if (e.kind != nv::TableKind::STATE) continue;
    const std::string d = changed(e.name, e.address, nuvek_test::startBytes(i));
    EXPECT_TRUE(d.empty()) << e.name << " is not back at its start; bytes (offset+length):" << d;
  }
  for (std::size_t i = 0; i < nv::kThreadTableCount; ++i) {
    const nv::ThreadTableEntry& e = nv::kThreadTables[i];
    if (e.kind != nv::TableKind::STATE) continue;
    const std::string d = changed(e.name, e.address(), nuvek_test::startThreadBytes(i));
    EXPECT_TRUE(d.empty()) << e.name << " is not back at its start; bytes (offset+length):" << d;
  }
}

// The ways a model's data are cleared: the main menu's RESE, the module's
// own RESE, and the shell's send of a model without them.
struct Clearing {
  const char* name;
  Lines lines;
  void (*shellClear)();
};

const Lines kLayer = {"AQUI", "PERM 5", "THIC 12", "RETU", "REFE", "300 0 20", "RETU"};

// Without density points a layer has its reference density, and heads are
// not corrected for density: the constant of the last fit goes with the
// points. The shell's send clears the points (keeping the switches, which
// VDEN READ may have left on without points) and turns off the switch of
// each layer that held points and holds none of those it sent.
TEST_F(Reset, ADensityFitGoesWithItsPoints) {
  const Clearing clearings[] = {
      {"RESE", {"RESE", "YES"}, nullptr},
      {"VDEN RESE", {"VDEN", "RESE", "YES", "RETU"}, nullptr},
      {"the shell's send without points",
       {},
       [] {
         const int held = vd::layersWithPoints();
         VDCLEAR();
         vd::switchOffEmptied(held);
       }},
  };
  for (const Clearing& c : clearings) {
    SCOPED_TRACE(c.name);
    run(kLayer + Lines{"VDEN", "INPU", "0 0 5 1025", "100 0 5 1000", "RETU"});
    ASSERT_TRUE(nv::isTrue(VDLAYERON(1)));
    ASSERT_GT(VDDENSITY(1, 50.0, 0.0, 5.0), 1001.0);
    run(c.lines);
    if (c.shellClear != nullptr) c.shellClear();
    EXPECT_FALSE(nv::isTrue(VDLAYERON(1)));
    EXPECT_EQ(VDDENSITY(1, 50.0, 0.0, 5.0), VDREFDENS(1));
    EXPECT_EQ(VDREFDENS(1), 1000.0);
  }
}

// The varels' inside memo answers for a varel polygon by its number: once
// the varels are cleared, the number may name another polygon.
TEST_F(Reset, TheVarelsInsideMemoGoesWithTheVarels) {
  const dcomplex z(50.0, 50.0);
  const Clearing clearings[] = {
      {"RESE", {"RESE", "YES"}, nullptr},
      {"VARE RESE", {"VARE", "RESE", "YES", "RETU"}, nullptr},
      {"the shell's clear", {}, VACLEAR},
  };
  for (const Clearing& c : clearings) {
    SCOPED_TRACE(c.name);
    run(Lines{"RESE", "YES"} + kLayer +
        Lines{"POLY", "INPU A", "-100 -100", "100 -100", "100 100", "-100 100", "RETU", "VARE", "POLY A", "GIVE",
              "10 10 0.001", "RETU"});
    ASSERT_TRUE(nv::isTrue(VAINSIDE(z, 1)));
    run(c.lines);
    if (c.shellClear != nullptr) c.shellClear();
    // Polygon 1 of the varels is now a square far from z.
    run(kLayer + Lines{"POLY", "INPU B", "500 500", "700 500", "700 700", "500 700", "RETU", "VARE", "POLY B",
                       "GIVE", "600 600 0.001", "RETU"});
    EXPECT_FALSE(nv::isTrue(VAINSIDE(z, 1)));
  }
}

}  // namespace

// The macros end with this file: the test programs compile several files as one unit.
#undef KEPT_TABLE
#undef KEPT
#undef KEPT_FROM
