// The WELL-AREL command: banners, settings, well lines and boundary lists,
// their refusals, and when leaving it rebuilds the side coefficients.
#include <cmath>
#include <cstring>
#include <string>

#include "engine/areas/aquitards.h"
#include "engine/solver/state.h"
#include "tests/warel/warel_fixture.h"

using namespace nuvek;

namespace warel_test {
namespace {

constexpr const char* kIllegal = "+++ILLEGAL COMMAND IN WAREL+++";
constexpr const char* kMissing = "+++ILLEGAL OR MISSING PARAMETERS IN WAREL+++";

std::string head(int layer, int level) {
  return "\\\\\\MODULE=WELL-AREL       LAYER= " + fmt::iw(layer, 4) + " LEVEL=" + std::to_string(level) + ", ROUTINE=";
}
Lines inputBanner(int layer) {
  return {head(layer, 1) + "INPUT         ///", "<POLYGON>(/KEY)<LAYER><WELL><TERMS>(N)<FAR>(R)<FTERMS>(N)<APPROXIMATE>",
          "<EXACT><CIRCLEDRAW>(<ON>/<OFF>)<DRAW>[<TOP>/<BOTTOM>](<ON>/<OFF>)",
          "<OVERFAC>(F)<HELP><MANUAL><R0>(R0)<POWERHALF>(m,n)<RESET><RETURN>"};
}
Lines wellBanner(int layer) { return {head(layer, 1) + "WELL INPUT    ///", "(X,Y,Q)[RADIUS][LABEL]<COMMAND><RETURN>"}; }
Lines boundaryBanner(int layer) {
  return {head(layer, 2) + "INPUT         ///", "<BOUNDARY>(N)<POLYGON>(/KEY)<RESISTANCE>(C/<AUTO>)<RETURN><HELP>"};
}

// True when the lines hold the block, in order and together.
bool holds(const Lines& out, const Lines& block) {
  return std::search(out.begin(), out.end(), block.begin(), block.end()) != out.end();
}

class WarelCommand : public WarelTest {
 protected:
  void SetUp() override {
    WarelTest::SetUp();
    addLayer(2, 2.0, 100.0, -200.0);
    square(1000.0, "SQ");
  }
};

TEST_F(WarelCommand, BannersOfTheThreeLevels) {
  const Lines out = ware({"POLY SQ", "WELL", "0 0 100", "RESI 400", "BOUN 1", "RETU"});
  EXPECT_TRUE(holds(out, inputBanner(1)));
  EXPECT_TRUE(holds(out, wellBanner(1)));
  EXPECT_TRUE(holds(out, boundaryBanner(1)));
  EXPECT_EQ(WARELTAB.nbw, 1);
}

TEST_F(WarelCommand, FarFieldTermsAboveTheMaximum) {
  const Lines out = ware({"FTER 51"});
  EXPECT_TRUE(holds(out, {"+++YOU ATTEMPTED TO SET THE NUMBER OF TERMS FOR THE FAR-FIELD TO   51",
                          "WHICH IS GREATER THAN THE MAXIMUM OF   50 THE NUMBER HAS BEEN SET TO",
                          "THE MAXIMUM :   50 +++"}));
  EXPECT_EQ(WARELTAB.fterms, 50);
}

TEST_F(WarelCommand, DrawReportsItsState) {
  struct Case {
    Lines lines;
    Lines reports;
    int top, bot, on;
  };
  const Case cases[] = {
      {{"DRAW"}, {"Drawing of WARELS disabled"}, 0, 0, 0},
      {{"DRAW ON"}, {"Drawing of WARELS at the top enabled", "Drawing of WARELS at the bottom enabled"}, -1, -1, -1},
      {{"DRAW ON", "DRAW BOTT OFF"}, {"Drawing of WARELS at the top enabled"}, -1, 0, -1},
      {{"DRAW ON", "DRAW OFF"}, {"Drawing of WARELS disabled"}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    WAMODULE.drawTop = WAMODULE.drawBot = WAMODULE.drawOn = 0;
    const Lines out = ware(c.lines);
    EXPECT_TRUE(holds(out, c.reports)) << c.lines.back();
    EXPECT_EQ(WAMODULE.drawTop, c.top);
    EXPECT_EQ(WAMODULE.drawBot, c.bot);
    EXPECT_EQ(WAMODULE.drawOn, c.on);
  }
  // DRAW TOP without ON or OFF reports the state and then the parameters.
  const Lines out = ware({"DRAW TOP"});
  EXPECT_TRUE(contains(out, "Drawing of WARELS disabled"));
  EXPECT_TRUE(contains(out, kMissing));
}

TEST_F(WarelCommand, WellLineBeforeAPolygon) {
  for (const char* line : {"0 0 100", ""}) {
    const Lines out = ware({"WELL", line});
    EXPECT_TRUE(contains(out, "+++YOU MUST SET THE BOUNDING POLYGON OF THE ELEMENT FIRST+++")) << line;
    EXPECT_EQ(WARELTAB.nbw, 0);
  }
}

// A well area needs a polygon of the store: the names of the whole plane
// are refused like unknown keys, and a well line still finds no polygon.
TEST_F(WarelCommand, TheWholePlaneIsNoBoundingPolygon) {
  for (const char* word : {"inf", "xinf"}) {
    const Lines out = ware({std::string("POLY ") + word, "WELL", "0 0 100"});
    EXPECT_TRUE(contains(out, "+++POLYGON WITH KEY " + std::string(word) + std::string(32 - std::strlen(word), ' ') +
                                  " NOT FOUND+++"))
        << word;
    EXPECT_TRUE(contains(out, "+++YOU MUST SET THE BOUNDING POLYGON OF THE ELEMENT FIRST+++")) << word;
    EXPECT_EQ(WARELTAB.nbw, 0);
  }
}

TEST_F(WarelCommand, BoundaryListsRefused) {
  struct Case {
    Lines lines;
    Lines message;
  };
  const Case cases[] = {
      // Out of order: the second boundary is refused, the well has one.
      {{"RESI 400", "BOUN 1", "BOUN 3"},
       {"+++BOUNDARIES MUST BE ENTERED IN ASCENDING ORDER", "   NO BOUNDARIES MAY BE OMITTED"}},
      {{"RESI 400", "BOUN 1", "BOUN 2", "BOUN 3", "BOUN 4", "BOUN 5"},
       {"+++THE MAXIMUM NUMBER OF BOUNDARIES SUPPORTED IS      4 +++"}},
      {{"RESI 0", "BOUN 2", "BOUN 3", "BOUN 4", "BOUN 5"},
       {"+++THE MAXIMUM NUMBER OF LEAKY BOUNDARIES SUPPORTED IS      3 +++"}},
      {{"RESI AUTO", "BOUN 2"}, {"+++THE RESISTIVITY MUST BE SPECIFIED PRIOR TO ENTERING WARELS+++"}},
  };
  for (const Case& c : cases) {
    WARELTAB.nbw = 0;
    Lines lines = {"POLY SQ", "WELL", "0 0 100"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    lines.push_back("RETU");
    const Lines out = ware(lines);
    EXPECT_TRUE(holds(out, c.message)) << c.message[0];
    const int added = c.lines.back() == "BOUN 3" ? 1 : 0;
    EXPECT_EQ(WARELTAB.nbw, added) << c.message[0];
  }
}

// RESI AUTO takes a leaky top's resistance from the aquitard data with a
// given head beyond it (RRES) and a separating boundary's from the leaky
// aquitard data (LRES); the eigen-system then is that of those resistances.
TEST_F(WarelCommand, AutoResistancesComeFromTheAquitardData) {
  const auto aquitard = [](const Lines& lines) {
    nuvek_test::runCommand(
        [] {
          int neq = MNMAXEQ(), nvec = 17503;
          AQUITARD(nv::workGridD(), neq, nv::workVecD(), nvec);
        },
        lines);
  };
  aquitard({"POLY SQ", "RRES", "0 0 400"});
  aquitard({"LKUP ON", "LAYE 2", "LRES", "10 10 2500"});
  ASSERT_NEAR(ATRRESATD(1, 1, cd(0, 0), 0.0), 400.0, 1e-9);
  ASSERT_NEAR(ATLRESATD(2, 2, cd(0, 0), 0.0), 2500.0, 1e-9);
  MODELSTATE.LAYER = 2;
  const Lines out = ware({"POLY SQ", "WELL", "0 0 100", "RESI AUTO", "BOUN 1", "BOUN 2", "RETU"});
  EXPECT_FALSE(contains(out, "+++THE RESISTIVITY MUST BE SPECIFIED PRIOR TO ENTERING WARELS+++"));
  ASSERT_EQ(WARELTAB.nbw, 4);
  EXPECT_NEAR(WARELTAB.resist[0], 400.0, 1e-9);
  EXPECT_NEAR(WARELTAB.resist[1], 2500.0, 1e-9);
  // A system of two leaky boundaries: the sum of the squared inverse
  // leakage factors is the trace of its leakage matrix.
  const double t1 = 100.0, t2 = 200.0;
  const double trace = 1.0 / (t1 * 400.0) + 1.0 / (t1 * 2500.0) + 1.0 / (t2 * 2500.0);
  EXPECT_NEAR(WARELTAB.sqlam[0] * WARELTAB.sqlam[0] + WARELTAB.sqlam[1] * WARELTAB.sqlam[1], trace, 1e-12 * trace);
}

TEST_F(WarelCommand, UncheckedValuesAreRefused) {
  const Lines lines[] = {
      {"RETU"},                             // no boundary at all
      {"RESI 400", "BOUN 0"},               // outside 1..6
      {"RESI 400", "BOUN 7"},
      {"RESI 0", "BOUN 1"},                 // a closed top over boundary 1
      {"RESI -5", "BOUN 2"},                // a closed top with no resistance to its aquifer above
      {"RESI 400", "BOUN 1", "RESI 0", "BOUN 2"},  // a leaky boundary of no resistance
  };
  for (const Lines& extra : lines) {
    Lines script = {"POLY SQ", "WELL", "0 0 100"};
    script.insert(script.end(), extra.begin(), extra.end());
    if (extra.back() != "RETU") script.push_back("RETU");
    const Lines out = ware(script);
    EXPECT_TRUE(contains(out, kMissing)) << extra.back();
    EXPECT_EQ(WARELTAB.nbw, 0) << extra.back();
  }
  // A well layer outside its system: layer 2, system of boundary 1 only.
  MODELSTATE.LAYER = 2;
  EXPECT_TRUE(contains(ware({"POLY SQ", "WELL", "0 0 100", "RESI 400", "BOUN 1", "RETU"}), kMissing));
  EXPECT_EQ(WARELTAB.nbw, 0);
  // Radii and well lines.
  EXPECT_TRUE(contains(ware({"POLY SQ", "WELL", "0 0 100 0"}), kMissing));
  EXPECT_TRUE(contains(ware({"POLY SQ", "WELL", "0 0 100 abc"}), kMissing));
  EXPECT_TRUE(contains(ware({"POLY SQ", "WELL", "0 0"}), kMissing));
  EXPECT_TRUE(contains(ware({"POLY SQ", "WELL", "0 x 100"}), kIllegal));
  EXPECT_EQ(WARELTAB.nbw, 0);
}

TEST_F(WarelCommand, SettingsRefused) {
  struct Case {
    const char* line;
    int terms, fterms, m, n;
    double r0, over;
  };
  const Case cases[] = {
      {"TERM 0", 10, 15, 6, 5, 4.0, 3.0},  {"TERM 27", 10, 15, 6, 5, 4.0, 3.0}, {"TERM 26", 25, 15, 6, 5, 4.0, 3.0},
      {"TERM 1", 1, 15, 6, 5, 4.0, 3.0},   {"FTER 0", 10, 15, 6, 5, 4.0, 3.0},  {"POWE 7 5", 10, 15, 6, 5, 4.0, 3.0},
      {"POWE 4 4", 10, 15, 6, 5, 4.0, 3.0}, {"POWE 4 3", 10, 15, 4, 3, 4.0, 3.0}, {"R0 0", 10, 15, 6, 5, 4.0, 3.0},
      {"R0 abc", 10, 15, 6, 5, 4.0, 3.0},  {"R0 3", 10, 15, 6, 5, 3.0, 3.0},    {"OVER 1", 10, 15, 6, 5, 4.0, 3.0},
      {"OVER 1.5", 10, 15, 6, 5, 4.0, 1.5},
  };
  for (const Case& c : cases) {
    WARELTAB = WaTable{};
    const Lines out = ware({c.line});
    const bool refused = contains(out, kMissing) || contains(out, kIllegal);
    const WaTable& T = WARELTAB;
    const bool changed = T.terms != 10 || T.fterms != 15 || T.powerM != 6 || T.powerN != 5 || T.r0 != 4.0 ||
                         T.overfac != 3.0;
    EXPECT_EQ(refused, !changed) << c.line;
    EXPECT_EQ(T.terms, c.terms) << c.line;
    EXPECT_EQ(T.fterms, c.fterms) << c.line;
    EXPECT_EQ(T.powerM, c.m) << c.line;
    EXPECT_EQ(T.powerN, c.n) << c.line;
    EXPECT_EQ(T.r0, c.r0) << c.line;
    EXPECT_EQ(T.overfac, c.over) << c.line;
  }
}

TEST_F(WarelCommand, TableFullAtThousandBesselWells) {
  WARELTAB.nbw = 995;
  const Lines well = {"POLY SQ", "WELL", "0 0 100", "RESI 400", "BOUN 1", "BOUN 2", "RETU"};
  ware(well);
  EXPECT_EQ(WARELTAB.nbw, 999);
  const Lines out = ware(well);
  EXPECT_TRUE(contains(out, "+++MAXIMUM NUMBER OF BESSEL WELLS, 1000 EXCEEDED+++"));
  EXPECT_EQ(WARELTAB.nbw, 999);
}

using nuvek_test::operator+;

// The lines that enter count wells in the layer, each at the centre of a
// polygon of its own with 100 sides, all within reach at R0 4, and leaky
// at the top of the layer alone: a well at the top of layer L puts the
// sides of its polygon in the lists of layers L and L - 1. The polygons'
// keys count from first.
Lines hundredSidedWells(int first, int count, int layer) {
  Lines lines = {"LAYE " + std::to_string(layer)};
  for (int k = first; k < first + count; ++k) {
    std::vector<cd> nodes;
    for (int i = 0; i < 100; ++i) nodes.push_back(cd(100.0 * k, 0.0) + std::polar(20.0, 2.0 * M_PI * i / 100));
    const std::string key = "C" + std::to_string(k);
    warel_test::putPolygon(nodes, key);
    lines.insert(lines.end(), {"POLY " + key, "WELL", std::to_string(100 * k) + " 0 100", "RESI 400",
                               "BOUN " + std::to_string(layer), "RETU"});
  }
  BNFINISH();
  return lines;
}

// Twenty-six wells in six layers: ten each in layers 2 and 4 and six in
// layer 6 keep every layer's list within its 1000 sides, but the side store
// holds the sides of twenty-five. The entry that would pass it is refused,
// not the program stopped; so is an R0 that would bring the sides of all
// twenty-six within reach.
TEST_F(WarelCommand, EntriesWhoseSidesWouldNotFitTheSideStoreAreRefused) {
  const std::string full = "+++THE SIDES OF THE WELL AREA ELEMENTS WOULD EXCEED THE MAXIMUM OF   5000";
  for (int L = 3; L <= 6; ++L) addLayer(L, 1.0, 100.0, -200.0 * (L - 1));
  const Lines wells = hundredSidedWells(0, 10, 2) + hundredSidedWells(10, 10, 4) + hundredSidedWells(20, 6, 6);
  Lines out = ware(wells);
  EXPECT_EQ(count(out, full), 1) << testing::PrintToString(out);
  EXPECT_EQ(WARELTAB.nbw, 25);
  EXPECT_EQ(BNSIDETOTAL(), 5000);
  // Out of reach (R0 0.01 of a leakage factor of 200) the wells need no
  // sides; bringing them all within reach again is refused.
  WARELTAB = WaTable{};
  out = ware(Lines{"R0 0.01"} + wells + Lines{"R0 4"});
  EXPECT_EQ(WARELTAB.nbw, 26);
  EXPECT_EQ(count(out, full), 1);
  EXPECT_EQ(WARELTAB.r0, 0.01);
}

// Eleven wells in layer 1: the list of layer 1 holds the sides of ten. The
// eleventh entry is refused when it is entered, with one message, and the
// build keeps every side of the ten; so is a well in layer 2, whose sides
// the list of layer 1 takes as well, and an R0 that would bring the sides of
// all eleven within reach.
TEST_F(WarelCommand, EntriesWhoseSidesWouldPassALayersListAreRefused) {
  const Lines past = {"+++THE MAXIMUM NUMBER OF SIDES PER LAYER,   1000 IS EXCEEDED IN LAYER   1",
                      "   BY THE SIDES OF THE WELL AREA ELEMENTS; LAST ENTRY VOID+++"};
  const Lines wells = hundredSidedWells(0, 11, 1);
  Lines out = ware(wells + hundredSidedWells(11, 1, 2));
  EXPECT_EQ(count(out, past[0]), 2) << testing::PrintToString(out);
  EXPECT_TRUE(holds(out, past));
  EXPECT_EQ(count(out, "+++THE MAXIMUM NUMBER OF SIDES PER LAYER,   1000 IS EXCEEDED+++"), 0);
  EXPECT_EQ(WARELTAB.nbw, 10);
  EXPECT_EQ(WAMODULE.nLaySides[0], 1000);
  EXPECT_EQ(WAMODULE.nLaySides[1], 0);
  WARELTAB = WaTable{};
  out = ware(Lines{"R0 0.01"} + wells + Lines{"R0 4"});
  EXPECT_EQ(WARELTAB.nbw, 11);
  EXPECT_EQ(count(out, past[0]), 1);
  EXPECT_EQ(WARELTAB.r0, 0.01);
}

TEST_F(WarelCommand, WellOfTwoBoundariesAndItsLabel) {
  SVSTATE.COINCDUE = LFALSE;
  ware({"POLY SQ", "WELL", "10 20 100 0.5 [W_1]", "RESI 400", "BOUN 1", "BOUN 2", "RETU"});
  ASSERT_EQ(WARELTAB.nbw, 4);
  EXPECT_TRUE(nv::isTrue(SVSTATE.COINCDUE));
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(WARELTAB.bwLayer[k], k < 2 ? 1 : 2);
    EXPECT_EQ(WARELTAB.bwTop[k], k < 2 ? LTRUE : LFALSE);
    EXPECT_EQ(WARELTAB.bwRadius[k], 0.5);
    EXPECT_EQ(WARELTAB.bwPos[k], cd(10, 20));
    EXPECT_TRUE(nv::isTrue(WARELTAB.bwInside[k]));
    EXPECT_EQ(std::string(WARELTAB.bwLabel[k], 16), "[W 1]           ");
  }
  // The two modes of the system, in descending order.
  EXPECT_GT(WARELTAB.bwLamInv[0], WARELTAB.bwLamInv[1]);
  EXPECT_EQ(WARELTAB.bwLamInv[2], WARELTAB.bwLamInv[0]);
}

TEST_F(WarelCommand, WhatRebuildsOnLeaving) {
  struct Case {
    Lines lines;
    bool rebuilds;
  };
  const Case cases[] = {
      {{}, false},
      {{"FAR 3", "OVER 4", "DRAW ON", "CIRC ON", "POLY SQ", "LAYE 1", "APPR", "EXAC", "COMM"}, false},
      {{"R0 3"}, true},
      {{"POWE 4 3"}, true},
      {{"TERM 5"}, true},
      {{"FTER 20"}, true},
      {{"POLY SQ", "WELL", ""}, true},
      {{"POLY SQ", "WELL", "0 0 abc"}, true},
      {{"TERM 5", "RESE", "YES"}, false},
      {{"TERM 5", "RESE", "NO"}, true},
  };
  for (const Case& c : cases) {
    WARELTAB.k0tab[0] = 77.0;  // a build sets up the truncated series first
    ware(c.lines);
    EXPECT_EQ(WARELTAB.k0tab[0] != 77.0, c.rebuilds) << (c.lines.empty() ? "" : c.lines[0]);
  }
}

TEST_F(WarelCommand, ResetEmptiesTheTablesAndTheSideLists) {
  square(300.0, "NEAR");
  ware({"POLY NEAR", "WELL", "0 0 100", "RESI 400", "BOUN 1", "RETU", "TERM 8"});
  ASSERT_GT(WAMODULE.nLaySides[0], 0);
  ASSERT_GT(BNSIDETOTAL(), 0);
  WARELTAB.r0 = 3.0;
  WAMODULE.changed = LFALSE;
  SVSTATE.COINCDUE = LFALSE;
  ware({"RESE", "YES"});
  EXPECT_EQ(WARELTAB.nbw, 0);
  EXPECT_EQ(WARELTAB.terms, 10);
  EXPECT_EQ(WARELTAB.r0, 3.0);
  EXPECT_EQ(WAMODULE.nLaySides[0], 0);
  EXPECT_EQ(BNSIDETOTAL(), 0);
  EXPECT_EQ(WACOEFSTORE.allocated, LFALSE);
  EXPECT_TRUE(nv::isTrue(WAMODULE.changed));
  EXPECT_TRUE(nv::isTrue(SVSTATE.COINCDUE));
}

TEST_F(WarelCommand, BuildFollowsANewTruncationRadius) {
  square(300.0, "NEAR");
  ware({"POLY NEAR", "WELL", "0 0 100", "RESI 400", "BOUN 1", "RETU"});
  ware({"R0 3"});
  // The tables vanish at the new radius, where the build clips.
  EXPECT_NEAR(WAK0(3.0), 0.0, 1e-14);
}

}  // namespace
}  // namespace warel_test
