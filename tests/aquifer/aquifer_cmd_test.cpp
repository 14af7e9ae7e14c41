// The AQUIFER command in-process: what its keywords leave in the tables.
#include <cstring>
#include <string>
#include <utility>

#include "console/console_shell.h"
#include "engine/aquifer/aquifer.h"
#include "engine/command/modelstate.h"
#include "engine/command/sequence.h"
#include "tests/aquifer/aquifer_fixture.h"

using namespace nuvek;

namespace aquifer_test {
namespace {

class AquiferCommandTest : public AquiferTest {};

TEST_F(AquiferCommandTest, ASquareZoneOfTenInsideAGlobalFive) {
  rectangle(0, 0, 10, 10);
  int report = LFALSE;
  EXPECT_FALSE(nv::isTrue(MNLAYERSREADY(report)));
  aquifer({"PERM 5", "POLY 1", "PERM 5 5 10", "RETU"});
  EXPECT_EQ(AQPERM(1, {5.0f, 5.0f}), 10.0f);
  EXPECT_EQ(AQPERM(1, {15.0f, 5.0f}), 5.0f);
  double k, H, b, n;
  AQPROPS(1, {5, 5}, k, H, b, n);
  EXPECT_EQ(k, 10.0);
  AQPROPS(1, {-5, 5}, k, H, b, n);
  EXPECT_EQ(k, 5.0);
  // The properties are there; the layer is ready once its reference is.
  EXPECT_TRUE(nv::isTrue(AQLAYERINIT(1)));
  EXPECT_FALSE(nv::isTrue(MNLAYERSREADY(report)));
  PutRfPoint(1, 20.0, {100, 0}, LTRUE);
  EXPECT_TRUE(nv::isTrue(MNLAYERSREADY(report)));
}

TEST_F(AquiferCommandTest, GlobalValuesAreStoredAndBadOnesRefusedKeepingTheOld) {
  struct Case {
    std::string line;
    double* value;
    double expected;
    std::string message;
  };
  const std::string kmsg = "+++HYDRAULIC CONDUCTIVITY MUST BE GREATER THAN 0; VALUE IGNORED+++";
  const std::string hmsg = "+++THICKNESS MUST BE GREATER THAN 0; VALUE IGNORED+++";
  const std::string nmsg = "+++POROSITY MUST BE GREATER THAN 0; VALUE IGNORED+++";
  const std::string illegal = "+++ ILLEGAL COMMAND IN AQUIFER +++";
  const std::string missing = "+++ ILLEGAL OR MISSING PARAMETERS IN AQUIFER +++";
  const Case cases[] = {
      {"PERM 5", &AQLAYERS.K[0], 5.0, ""},      {"PERM 0", &AQLAYERS.K[0], 5.0, kmsg},
      {"PERM -2", &AQLAYERS.K[0], 5.0, kmsg},   {"PERM x", &AQLAYERS.K[0], 5.0, illegal},
      {"PERM", &AQLAYERS.K[0], 5.0, missing},   {"THIC 20", &AQLAYERS.H[0], 20.0, ""},
      {"THIC 0", &AQLAYERS.H[0], 20.0, hmsg},   {"THIC ten", &AQLAYERS.H[0], 20.0, illegal},
      {"BASE -3", &AQLAYERS.B[0], -3.0, ""},    {"BASE -", &AQLAYERS.B[0], -3.0, illegal},
      {"PORO 0.2", &AQLAYERS.N[0], 0.2, ""},    {"PORO 0", &AQLAYERS.N[0], 0.2, nmsg},
      {"PORO -0.1", &AQLAYERS.N[0], 0.2, nmsg},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Lines out = aquifer({c.line, "RETU"});
    EXPECT_EQ(*c.value, c.expected);
    if (c.message.empty()) {
      EXPECT_FALSE(contains(out, kmsg) || contains(out, illegal) || contains(out, missing));
    } else {
      EXPECT_TRUE(contains(out, c.message));
    }
  }
  // The conversions go on working with what was kept.
  EXPECT_DOUBLE_EQ(AQHEADFROMPOTD(1, 0.5 * 5.0 * 4.0, {0, 0}), -3.0 + 2.0);
}

TEST_F(AquiferCommandTest, DataPointsOfOnePolygonShareAZoneAndANewChoiceMakesANewOne) {
  for (int i = 0; i < 4; ++i) rectangle(0, 0, 100 - 10 * i, 100 - 10 * i);
  const Lines out =
      aquifer({"POLY 3", "PERM 10 20 5", "PERM 11 21 6", "THIC 12 22 2", "PERM 10 20", "POLY 3", "POLY 4",
               "BASE 0 0 -5", "PORO 1 1 0", "PERM 1 1 0", "GLOB", "PERM 7", "RETU"});
  ASSERT_EQ(AQZONES.NZONES, 2);
  EXPECT_EQ(AQZONES.POLY[0], 3);
  EXPECT_EQ(AQZONES.POLY[1], 4);
  EXPECT_EQ(AQNPOINTS(), 4);
  const int zones[] = {1, 1, 1, 2};
  const int kinds[] = {AQKPERM, AQKPERM, AQKTHICK, AQKBASE};
  const double values[] = {5.0, 6.0, 2.0, -5.0};
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(AQPOINTS.ZONE[p], zones[p]) << p;
    EXPECT_EQ(AQPOINTS.KIND[p], kinds[p]) << p;
    EXPECT_EQ(AQPOINTS.VALUE[p], values[p]) << p;
  }
  EXPECT_EQ(AQPOINTS.X[0], 10.0);
  EXPECT_EQ(AQPOINTS.Y[0], 20.0);
  EXPECT_EQ(AQPOINTS.NLIST[0][AQKPERM - 1], 2);
  EXPECT_TRUE(contains(out, "+++ ILLEGAL OR MISSING PARAMETERS IN AQUIFER +++"));
  EXPECT_TRUE(contains(out, "+++POROSITY MUST BE GREATER THAN 0; VALUE IGNORED+++"));
  EXPECT_TRUE(contains(out, "+++HYDRAULIC CONDUCTIVITY MUST BE GREATER THAN 0; VALUE IGNORED+++"));
  EXPECT_EQ(AQLAYERS.K[0], 7.0);  // GLOB: the layer's own value again
  // Rebuilt on leaving: zone 1 is the outer one of the two.
  EXPECT_EQ(AQZONES.PARENT[1], 1);
  EXPECT_EQ(AQZONES.K[0], 6.0);  // the later conductivity of the zone
  EXPECT_EQ(AQZONES.H[0], 2.0);
  EXPECT_EQ(AQZONES.K[1], 6.0);
  EXPECT_EQ(AQZONES.B[1], -5.0);
}

TEST_F(AquiferCommandTest, TheLayerKeywordMovesTheModelAndTheZonesFollow) {
  rectangle(0, 0, 10, 10);
  const Lines out = aquifer({"POLY 1", "PERM 1 1 3", "LAYE 3", "PERM 1 1 4", "LAYE 9", "LAYE 0", "LAYE x",
                             "GLOB", "PERM 8", "RETU"});
  EXPECT_EQ(AQNLAYERS(), 6);
  EXPECT_EQ(MNACTLAYER(), 6);
  EXPECT_TRUE(contains(out, "+++LAYER NUMBER MUST BE LESS THAN  7"));
  EXPECT_TRUE(contains(out, ": IT IS SET TO  6 NOW+++"));
  EXPECT_TRUE(contains(out, "+++LAYER NUMBER MUST BE 1 OR MORE; ACTIVE LAYER REMAINS  6+++"));
  EXPECT_TRUE(contains(out, "+++ ILLEGAL COMMAND IN AQUIFER +++"));
  EXPECT_EQ(AQLAYERS.K[5], 8.0);
  // The same polygon in another layer is another zone.
  ASSERT_EQ(AQZONES.NZONES, 2);
  EXPECT_EQ(AQZONES.LAYER[0], 1);
  EXPECT_EQ(AQZONES.LAYER[1], 3);
  EXPECT_EQ(AQPOINTS.LAYER[1], 3);
  EXPECT_EQ(AQPERM(3, {5.0f, 5.0f}), 4.0f);
  EXPECT_EQ(AQPERM(1, {5.0f, 5.0f}), 3.0f);
  EXPECT_TRUE(contains(out, "\\\\\\  MODULE=AQUIFER; LAYER=   3    LEVEL=1    ROUTINE=INPUT             ///"));
  // Every layer down to the sixth was checked and marked on leaving.
  for (int L = 1; L <= 6; ++L) EXPECT_TRUE(nv::isTrue(AQLAYERINIT(L))) << L;
}

TEST_F(AquiferCommandTest, TheSystemBaseHoldsTheLowestBaseOnEveryReturn) {
  aquifer({"SYSB -50", "LAYE 2", "RETU"});
  EXPECT_EQ(AQLAYERS.B[1], -50.0);
  EXPECT_EQ(AQLAYERS.B[0], -39.0);
  // A mistyped value leaves it as it was; a new lowest layer is moved to it
  // with the others.
  const Lines out = aquifer({"SYSB x", "LAYE 3", "BASE -100", "RETU"});
  EXPECT_TRUE(contains(out, "+++ ILLEGAL COMMAND IN AQUIFER +++"));
  EXPECT_EQ(AQCOMMAND.SYSB, -50.0);
  EXPECT_EQ(AQCOMMAND.SYSBSET, LTRUE);
  EXPECT_EQ(AQLAYERS.B[2], -50.0);
  EXPECT_EQ(AQLAYERS.B[1], 0.0);
  EXPECT_EQ(AQLAYERS.B[0], 11.0);
}

TEST_F(AquiferCommandTest, ReturnIsRefusedWhileABoundaryIsNegative) {
  const Lines out = aquifer({"LAYE 2", "BASE 5", "RETU", "BASE -10", "RETU"});
  EXPECT_TRUE(contains(out, "NEGATIVE THICKNESS OF SEPARATING BOUNDARY FOUND BETWEEN"));
  EXPECT_EQ(AQLAYERS.S[0], 0.0);
  EXPECT_TRUE(nv::isTrue(AQLAYERINIT(2)));
}

TEST_F(AquiferCommandTest, ResetClearsTheAquiferOnlyWhenConfirmed) {
  rectangle(0, 0, 10, 10);
  aquifer({"POLY 1", "PERM 1 1 3", "MHEA", "2 2 9", "LAYE 2", "GLOB", "PERM 4", "RESE", "NO", "RETU"});
  EXPECT_EQ(AQZONES.NZONES, 1);
  EXPECT_EQ(MHEADS.NPOINTS, 1);
  EXPECT_EQ(AQNLAYERS(), 2);
  const Lines out = aquifer({"RESE", "YES", "PERM 6", "RETU"});
  EXPECT_TRUE(contains(out, "ACTION TAKEN"));
  EXPECT_EQ(AQZONES.NZONES, 0);
  EXPECT_EQ(AQNPOINTS(), 0);
  EXPECT_EQ(MHEADS.NPOINTS, 0);
  EXPECT_EQ(MHEADS.NGROUPS, 0);
  EXPECT_EQ(AQNLAYERS(), 1);
  EXPECT_EQ(MNACTLAYER(), 1);
  EXPECT_EQ(AQZONES.CURPOLY, 0);
  EXPECT_EQ(AQLAYERS.K[0], 6.0);  // global again, in layer 1
  EXPECT_EQ(AQLAYERS.K[1], 1.0);
}

TEST_F(AquiferCommandTest, ThreeHundredChoicesAreTheLimitUntilTheZonesAreRebuilt) {
  rectangle(0, 0, 10, 10);
  Lines l(300, "POLY 1");
  l.push_back("POLY 1");
  l.push_back("PERM 1 1 2");
  l.push_back("RETU");
  const Lines out = aquifer(l);
  EXPECT_TRUE(contains(out, "+++MAXIMUM NUMBER OF CONTOURS  300 EXCEEDED+++"));
  EXPECT_EQ(AQZONES.NZONES, 1);
  // Counted afresh after the rebuild on leaving: a new zone can be made (on
  // another polygon: polygon 1 has its zone).
  rectangle(20, 0, 30, 10);
  const Lines again = aquifer({"POLY 2", "PERM 22 2 3", "RETU"});
  EXPECT_FALSE(contains(again, "+++MAXIMUM NUMBER OF CONTOURS  300 EXCEEDED+++"));
  EXPECT_EQ(AQZONES.NZONES, 2);
}

TEST_F(AquiferCommandTest, AFullZoneTableVoidsThePointThatNeedsANewZone) {
  const int p = rectangle(0, 0, 10, 10);
  rectangle(20, 0, 30, 10);
  for (int i = 0; i < AQMAXZONE; ++i) AQADDZONE(1, p);
  const Lines out = aquifer({"POLY 2", "PERM 21 1 2", "RETU"});
  EXPECT_TRUE(contains(out, "+++MAXIMUM NUMBER OF ZONES,  300 EXCEEDED+++"));
  EXPECT_EQ(AQNPOINTS(), 0);
}

TEST_F(AquiferCommandTest, PolygonsAreChosenByKeyByNumberOrAsTheWholePlane) {
  rectangle(0, 0, 10, 10);
  const dcomplex nodes[3] = {{0, 0}, {5, 0}, {0, 5}};
  const EInt key[4] = {'W', 'E', 'S', 'T'};
  const int count = 3, keylen = 4;
  BNPUTPOLY(nodes, count, key, keylen);
  BNFINISH();
  aquifer({"POLY west", "PERM 1 1 2", "RETU"});
  EXPECT_EQ(AQZONES.POLY[0], 2);
  aquifer({"POLY 1", "PERM 1 1 3", "RETU"});
  EXPECT_EQ(AQZONES.POLY[1], 1);
  // A word naming the whole plane, in any of its spellings, is the global
  // mode: the conductivity goes to the layer, no zone is made.
  const int zones = AQZONES.NZONES;
  const struct {
    const char* word;
    double k;
  } plane[] = {{"xinf", 4.0}, {"inf", 5.0}, {"INF", 6.0}};
  for (const auto& c : plane) {
    SCOPED_TRACE(c.word);
    const Lines said = aquifer({"POLY 1", std::string("POLY ") + c.word, "PERM " + std::to_string(c.k), "RETU"});
    const std::string padded = std::string(c.word) + std::string(32 - std::strlen(c.word), ' ');
    EXPECT_FALSE(contains(said, "+++POLYGON WITH KEY " + padded + " NOT FOUND+++"));
    EXPECT_EQ(AQZONES.CURPOLY, 0);
    EXPECT_EQ(AQLAYERS.K[0], c.k);
    EXPECT_EQ(AQZONES.NZONES, zones);
  }
  const Lines out = aquifer({"POLY 3", "POLY -1", "RETU"});
  EXPECT_TRUE(contains(out, "+++POLYGON NUMBER OUT OF RANGE; THERE ARE ONLY    2 POLYGONS+++"));
  EXPECT_EQ(AQZONES.CURPOLY, 0);
  EXPECT_EQ(AQZONES.NPOLYCHOSEN, 0);
}

TEST_F(AquiferCommandTest, APolygonEnteredInThePolygonCommandBecomesTheCurrentOne) {
  aquifer({"POLY", "INPU TRI", "0 0", "10 0", "0 10", "RETU", "PERM 1 1 9", "RETU"});
  EXPECT_EQ(BNNPOLY(), 1);
  EXPECT_EQ(AQZONES.POLY[0], 1);
  EXPECT_EQ(AQPERM(1, {1.0f, 1.0f}), 9.0f);
  // Nothing entered there: no choice, the global mode stays.
  aquifer({"GLOB", "POLY", "RETU", "PERM 2", "RETU"});
  EXPECT_EQ(AQZONES.CURPOLY, 0);
  EXPECT_EQ(AQLAYERS.K[0], 2.0);
}

TEST_F(AquiferCommandTest, SettingsOfZoneConstantsAndDoubletsReachWhereTheyAreKept) {
  aquifer({"SOLV OFF", "ORDE 6", "OVER 4", "AUTO ON", "RETU"});
  EXPECT_FALSE(nv::isTrue(AQZONECONSTON()));
  EXPECT_EQ(console_shell::state().aqOrder, 6);
  EXPECT_EQ(console_shell::state().aqOver, 4);
  EXPECT_TRUE(console_shell::state().aqAuto);
  const Lines out = aquifer({"SOLV ON", "ORDE x", "AUTO OFF", "DELT 0.5", "DELT", "RETU"});
  EXPECT_TRUE(nv::isTrue(AQZONECONSTON()));
  EXPECT_EQ(console_shell::state().aqOrder, 6);
  EXPECT_FALSE(console_shell::state().aqAuto);
  EXPECT_EQ(AQCOMMAND.DELTA, 0.5);
  EXPECT_TRUE(contains(out, "+++ ILLEGAL OR MISSING PARAMETERS IN AQUIFER +++"));
  // SOLV without a word: not in use.
  aquifer({"SOLV", "RETU"});
  EXPECT_FALSE(nv::isTrue(AQZONECONSTON()));
}

// The zone doublets' order and overspecification are judged as the pair the
// run of the command leaves, not each against the other one held before:
// a pair the rule takes is taken from any pair held, whichever of its lines
// comes first (a model file's "order" and "overspec" read the same in any
// engine state).
TEST_F(AquiferCommandTest, ThePairOfDoubletSettingsIsTakenFromAnyPairHeldInEitherOrder) {
  const std::pair<int, int> pairs[] = {{6, 4}, {2, 12}, {1, 24}, {3, 8}, {6, 1}, {4, 6}, {1, 1}};
  for (const auto& held : pairs) {
    for (const auto& given : pairs) {
      for (bool orderFirst : {true, false}) {
        SCOPED_TRACE(std::to_string(held.first) + "/" + std::to_string(held.second) + " then " +
                     std::to_string(given.first) + "/" + std::to_string(given.second) +
                     (orderFirst ? ", order first" : ", overspec first"));
        aquifer({"ORDE " + std::to_string(held.first), "OVER " + std::to_string(held.second), "RETU"});
        ASSERT_EQ(console_shell::state().aqOrder, held.first);
        ASSERT_EQ(console_shell::state().aqOver, held.second);
        const std::string order = "ORDE " + std::to_string(given.first);
        const std::string over = "OVER " + std::to_string(given.second);
        const Lines out = aquifer(orderFirst ? Lines{order, over, "RETU"} : Lines{over, order, "RETU"});
        EXPECT_EQ(console_shell::state().aqOrder, given.first);
        EXPECT_EQ(console_shell::state().aqOver, given.second);
        for (const std::string& line : out) EXPECT_EQ(line.find("+++"), std::string::npos) << line;
      }
    }
  }
}

// A pair the rule refuses as it stands when the command is left is refused
// in its words, and the pair held before stays; a value no pair takes is
// refused at once as a bad parameter and the value given before it in the
// run stays; the last value given of each wins.
TEST_F(AquiferCommandTest, APairThatStaysWrongIsRefusedAndThePairHeldStays) {
  const std::string product = "+++ORDER TIMES OVERSPECIFICATION OF ZONE DOUBLETS MUST NOT EXCEED 24+++";
  const std::string missing = "+++ ILLEGAL OR MISSING PARAMETERS IN AQUIFER +++";
  struct Case {
    Lines lines;
    int order, overspec;
    std::string message;
  };
  const Case cases[] = {
      {{"ORDE 6", "RETU"}, 2, 12, product},
      {{"OVER 24", "RETU"}, 2, 12, product},
      {{"ORDE 6", "OVER 12", "RETU"}, 2, 12, product},
      {{"ORDE 0", "RETU"}, 2, 12, missing},
      {{"ORDE 7", "RETU"}, 2, 12, missing},
      {{"OVER 0", "RETU"}, 2, 12, missing},
      {{"OVER -3", "RETU"}, 2, 12, missing},
      {{"OVER 25", "RETU"}, 2, 12, missing},
      {{"ORDE 1", "ORDE 7", "RETU"}, 1, 12, missing},
      {{"ORDE 6", "ORDE 2", "OVER 4", "RETU"}, 2, 4, ""},
      {{"OVER 24", "OVER 4", "ORDE 6", "RETU"}, 6, 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front() + " ...");
    aquifer({"ORDE 2", "OVER 12", "RETU"});
    const Lines out = aquifer(c.lines);
    EXPECT_EQ(console_shell::state().aqOrder, c.order);
    EXPECT_EQ(console_shell::state().aqOver, c.overspec);
    int errors = 0;
    for (const std::string& line : out) errors += line.find("+++") != std::string::npos ? 1 : 0;
    EXPECT_EQ(errors, c.message.empty() ? 0 : 1);
    if (!c.message.empty()) {
      EXPECT_TRUE(contains(out, c.message));
    }
  }
}

}  // namespace
}  // namespace aquifer_test
