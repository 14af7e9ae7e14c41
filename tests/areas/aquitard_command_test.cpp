// What the AQUITARD command stores: points with their values, labels,
// deltas, lists and rows, the layer an LRES point brings, and the refusals
// of the limits and of coincident points.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/areas/aquitard_fixture.h"

using namespace nuvek;

namespace {

using aquitard_test::AquitardTest;
using nuvek_test::contains;
using aquitard_test::Lines;

class AquitardCommand : public AquitardTest {
 protected:
  // Runs the command on the lines (RETU is added) and returns what it wrote.
  Lines run(const Lines& lines) {
    return nuvek_test::runCommand(
        [] {
          int neq = MAXEQUATIONS, nvec = WKVEC_LEN;
          AQUITARD(nv::workGridD(), neq, nv::workVecD(), nvec);
        },
        lines);
  }
  void SetUp() override {
    AquitardTest::SetUp();
    square_ = rectangle(0, 0, 100, 100, "sq");
  }
  int square_ = 0;
};

TEST_F(AquitardCommand, PointsCarryTheirValueLabelDeltaListAndRows) {
  run({"POLY sq", "RRES", "100 200 2.5 [well_A]", "DELT 5", "10 20 1.5", "BOTT", "FHEA", "30 30 7", "MRES", "40 40",
       "10 5", "20 8", "RETU", "TOP", "LKUP ON", "LAYE 2", "LRES", "50 50 9"});
  const AtData& t = ATDATA;
  ASSERT_EQ(t.NATPT, 5);
  EXPECT_EQ(t.ATZD[0], dcomplex(100, 200));
  EXPECT_EQ(t.ATRES[0], 2.5);
  EXPECT_EQ(std::string(t.ATLABEL[0], 16), "[well A]        ");
  EXPECT_EQ(t.ATDELTA[0], 0.0);
  EXPECT_EQ(t.ATDELTA[1], 5.0);  // DELT in the point level
  EXPECT_EQ(std::string(t.ATLABEL[1], 16), std::string(16, ' '));
  EXPECT_EQ(t.NLISTRR[0][0], 2);
  EXPECT_EQ(t.NLISTFH[0][1], 1);  // BOTT: the lower boundary
  EXPECT_EQ(t.ATFHEAD[2], 7.0);
  EXPECT_EQ(t.NLISTMR[0][1], 1);
  EXPECT_EQ(t.ATMRNROW[3], 2);
  EXPECT_EQ(t.ATMRSTART[3], 0);
  EXPECT_EQ(t.ATMRVAL[1], 20.0);
  EXPECT_EQ(t.ATMRSEP[1], 8.0);
  EXPECT_EQ(t.NLISTLR[0], 1);  // LKUP ON in layer 2: the bed between layers 1 and 2
  EXPECT_EQ(t.ATPOLY[4], 1);
  EXPECT_EQ(MNACTLAYER(), 2);
}

TEST_F(AquitardCommand, AnLresPointBelowTheLowestLayerAddsALayer) {
  int two = 2;
  AQCHKLAYER(two);
  MODELSTATE.LAYER = 2;
  run({"POLY sq", "LRES", "5 5 1"});
  EXPECT_EQ(AQNLAYERS(), 3);
  EXPECT_EQ(ATDATA.NLISTLR[1], 1);
}

TEST_F(AquitardCommand, RefusalsLeaveTheTableAsItWas) {
  const Lines out = run({"POLY sq", "RRES", "5 5 1", "5 5 2", "MRES", "5 5", "10 1", "RETU", "5 5", "6 6", "RETU"});
  EXPECT_TRUE(contains(out, "+++DATA POINT COINCIDES WITH AN EARLIER POINT; LAST ENTRY VOID +++"));
  EXPECT_TRUE(contains(out, "+++ILLEGAL OR MISSING PARAMETERS IN AQUITARD+++"));  // the point without rows
  EXPECT_EQ(ATDATA.NATPT, 2);  // RRES (5, 5) and MRES (5, 5)
  EXPECT_EQ(ATDATA.NATMR, 1);
  EXPECT_EQ(ATDATA.NATMRROW, 1);

  // The 1001st point, whatever the line holds.
  while (ATDATA.NATPT < ATMAXPT) point(ATKRRES, 1, 2, 1, {0.01 * ATDATA.NATPT, 1}, 1.0);
  const Lines full = run({"RRES", "1 2 3", "1 junk"});
  EXPECT_EQ(std::count(full.begin(), full.end(), "+++NUMBER OF DATA POINTS EXCEEDS MAX. (1000); LAST ENTRY VOID +++"),
            2);
  EXPECT_EQ(ATDATA.NATPT, ATMAXPT);
}

TEST_F(AquitardCommand, ATableRowPastTheLimitIsRefused) {
  ATDATA.NATMRROW = ATMAXROWS - 1;
  const Lines out = run({"POLY sq", "MRES", "5 5", "1 1", "2 2", "RETU"});
  EXPECT_TRUE(contains(out, "+++NUMBER OF TABLE ROWS EXCEEDS MAX. (5000); LAST ENTRY VOID +++"));
  EXPECT_EQ(ATDATA.NATMRROW, ATMAXROWS);
  ASSERT_EQ(ATDATA.NATPT, 1);
  EXPECT_EQ(ATDATA.ATMRNROW[0], 1);
  // With the table full a new table point is refused before its rows.
  const Lines again = run({"MRES", "6 6"});
  EXPECT_TRUE(contains(again, "+++NUMBER OF TABLE ROWS EXCEEDS MAX. (5000); LAST ENTRY VOID +++"));
  EXPECT_EQ(ATDATA.NATPT, 1);
}

TEST_F(AquitardCommand, The301stAquitardPolygonIsRefused) {
  while (ATDATA.NATPOLY < ATMAXPOLYS) open(square_);
  const Lines out = run({"POLY sq"});
  EXPECT_TRUE(contains(out, "+++MAXIMUM NUMBER OF CONTOURS  300 EXCEEDED+++"));
  EXPECT_EQ(ATDATA.NATPOLY, ATMAXPOLYS);
}

TEST_F(AquitardCommand, PointsAfterARefusedPolygonStayInThePreviousOne) {
  run({"POLY sq", "RRES", "5 5 1", "POLY nokey", "RRES", "6 6 2"});
  EXPECT_EQ(ATDATA.NATPOLY, 1);
  EXPECT_EQ(ATDATA.ATPOLY[1], 1);
}

}  // namespace
