// CHECK LINE, CHECK SUPE and CHECK POLY through the headless console: their
// banners, listings, ranges and refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/aquifer/polygon.h"
#include "engine/check/check.h"
#include "tests/check/check_support.h"
#include "tests/elements/linesinks_fixture.h"

using namespace nuvek;

namespace {

using check_test::checkBanner;
using check_test::E;
using check_test::Expect;
using check_test::kRange;
using check_test::layerOne;
using check_test::Lines;
using check_test::operator+;
using ls_test::scomplex;

Lines lsBanner(int layer) {
  return {"\\\\\\  Module=CHECK; Layer=" + fmt::iw(layer, 4) + "        Level=2  Routine=LINE-SINK CHECK///",
          "<SUMMARY><RANGE>(TYPE,NR1)[NR2] TYPE=<GIVEN>/<HEAD>/<RESISTANCE>/<MRESISTANCE>",
          "<LAYER>(NR)<CONTROL><ENDS><BVAL><DISCHARGE><LAYOUT><PAGE><HELP><RETURN>"};
}

const std::string kParams = "+++ILLEGAL OR MISSING PARAMETERS IN LINESINK-CHECK+++";

TEST(LineSinkCheck, RangesListingsAndRefusals) {
  // The order of entry is head (1 to 5), resistance (6 and 7), given (8). RANG, BVAL and ENDS
  // count within the type while DISC prints the overall number, so the one given line-sink is 1 in
  // ENDS and 8 in DISC.
  const Lines model = layerOne("1000 0 20") +
                      Lines{"LINE", "HEAD", "0 10 100 10 18 [h1]", "0 20 100 20 18", "0 30 100 30 18",
                            "0 40 100 40 18", "0 50 100 50 17.5", "RESI", "0 -10 100 -10 5 18 2 [r1]",
                            "0 -20 100 -20 5 18 3", "GIVE", "0 -30 30 -70 0.5 [g]", "RETU"};
  const Lines script = model + Lines{"CHEC", "LINE", "DISC", "RANG RESI 3", "ENDS", "RANG HEAD 2 9", "BVAL",
                                     "RANG GIVE 0", "DISC", "RANG GIVE 0 1", "DISC", "ENDS", "CONT", "RANG HEAD", "RANG RESI 1 2", "BVAL",
                                     "SUMM", "LAYE 2", "DISC", "RETU", "RETU"};
  // The 1 passes over the first LINE, which opened the element entry, so that t begins at the LINE
  // typed in CHECK.
  const auto t = check_test::from(nuvek_test::runConsole(script), "LINE", 1);
  Expect e;
  e << "LINE" << lsBanner(1);
  e << "DISC" << kRange << lsBanner(1);
  e << "RANG RESI 3" << "+++START ADDRESS OUT OF RANGE, THERE ARE      2 SUCH LINESINKS+++" << lsBanner(1);
  // The refused start still leaves an empty range behind: ENDS prints its heading without rows
  // instead of asking for a range.
  e << "ENDS" << "LAYER,EL.NR,     XS            YS           XE           YE       LABEL" << lsBanner(1);
  e << "RANG HEAD 2 9" << "+++END ADDRESS OUT OF RANGE, THERE ARE      5 SUCH LINESINKS+++" << lsBanner(1);
  e << "BVAL";
  // The end 9 is cut to 5, so numbers 2 to 5 are listed; the fifth is the one entered with head
  // 17.5.
  for (int i = 2; i <= 5; ++i) e << "LAYER,NR,HEAD   1  " + std::to_string(i) + fmt::pew(i == 5 ? 17.5 : 18.0, 14, 6);
  e << lsBanner(1);
  // The start becomes 1, the end stays 0: nothing is listed.
  e << "RANG GIVE 0" << lsBanner(1) << "DISC" << lsBanner(1);
  e << "RANG GIVE 0 1" << lsBanner(1);
  // The ends (0, -30) and (30, -70) are 50 apart, and 50 times the strength 0.5 gives the
  // discharge 25.
  e << "DISC" << "LAYER,NR,LEN,STR,Q  1  8" + E(50) + E(0.5) + E(25) + " [g]" << lsBanner(1);
  e << "ENDS" << "LAYER,EL.NR,     XS            YS           XE           YE       LABEL"
    << "   1      1 " + E(0) + E(-30) + E(30) + E(-70) + "[g]" << lsBanner(1);
  e << "CONT" << lsBanner(1);
  e << "RANG HEAD" << kParams << lsBanner(1);
  e << "RANG RESI 1 2" << lsBanner(1);
  e << "BVAL" << "LAYER,I,RESIST,HEAD   1  1" + fmt::pew(5, 14, 6) + fmt::pew(18, 14, 6) + " [r1]"
    << "  WIDTH                   " + fmt::pew(2, 14, 6)
    << "LAYER,I,RESIST,HEAD   1  2" + fmt::pew(5, 14, 6) + fmt::pew(18, 14, 6)
    << "  WIDTH                   " + fmt::pew(3, 14, 6) << lsBanner(1);
  e << "SUMM" << "LINE-SINK SUMMARY - TOTAL NUMBER OF LINE-SINKS IN AQUIFER NR    1"
    << "  WITH GIVEN STRENGTH                :     1" << "  WITH HEAD SPECIFIED                :     5"
    << "  WITH RESISTANCE SPECIFIED          :     2" << "  WITH MULTI-RESISTANCE SPECIFIED    :     0"
    << "MAXIMUM NUMBER OF LINE-SINKS         :  1500" << lsBanner(1);
  // Layer 2 has no resistance line-sinks: the range goes.
  e << "LAYE 2" << lsBanner(2) << "DISC" << kRange << lsBanner(2);
  // The layer chosen with LAYE 2 does not outlast the line-sink check: the CHECK banner after RETU
  // shows layer 1 again.
  e << "RETU" << checkBanner(1);
  ASSERT_GE(t.size(), e.lines.size());
  // Stops at the first line that differs and gives its index, since one extra or missing line
  // shifts all that follow. The size is asserted first to keep t[i] in range.
  for (std::size_t i = 0; i < e.lines.size(); ++i) ASSERT_EQ(t[i], e.lines[i]) << i;
}

Lines sbBanner(int layer) {
  return {"\\\\\\  Module=CHECK; Layer=" + fmt::iw(layer, 4) + " Level=2 Routine=SUPERBLOCK-CHECK       ///",
          "<SUMMARY><RANGE>(START BOX NR)[END BOX NR]<CENTERS><BOX>(X,Y)<LAYER>(N)", "<AQUIFER><RETURN>"};
}

TEST(SuperblockCheck, SummaryRangeCentresAndTheBoxOfAPoint) {
  // Five boxes across a window 10 wide give a box width of 2. The height 3 then needs two rows, so
  // the upper corner moves to y = 4, and 5 x 2 boxes plus the infinity box make 11.
  const Lines script = layerOne("1000 0 20") +
                       Lines{"SUPE", "BWIN 0 0 10 3", "XBOX 5", "TOL 0.001", "SOLV", "RETU", "CHEC", "SUPE", "CENT",
                             "SUMM", "RANG 2 3", "CENT", "RANG 11 12", "RANG 12", "BOX 3 3", "BOX 20 1",
                             "BOX", "AQUI", "FOO", "RETU", "RETU"};
  const auto t = check_test::from(nuvek_test::runConsole(script), "SUPE", 1);
  Expect e;
  e << "SUPE" << sbBanner(1);
  e << "CENT" << kRange << sbBanner(1);
  e << "SUMM" << "BOX COORDINATES; LOWER LEFT CORNER :" << "X= " + E(0) + " Y= " + E(0) << "UPPER RIGHT CORNER :"
    << "X= " + E(10) + " Y= " + E(4) << "NUMBER OF BOXES IN X-DIRECTION                =        5"
    << "NUMBER OF BOXES IN Y-DIRECTION                =        2"
    << "TOTAL NUMBER OF BOXES (INCLUDING INFINITY BOX)=       11"
    << "BOX WIDTH                                     = " + E(2)
    << "TOLERANCE                                     = " + E(0.001) << sbBanner(1);
  e << "RANG 2 3" << sbBanner(1);
  // Boxes are numbered along x first, from the lower left: box 2 spans x from 2 to 4 and y from 0
  // to 2, so its centre is (3, 1).
  e << "CENT" << "BOX NUMBER:    2 CENTER COORDINATES: " + E(3) + E(1)
    << "BOX NUMBER:    3 CENTER COORDINATES: " + E(5) + E(1) << sbBanner(1);
  // Box 11 exists and box 12 does not, so this range fails on its end, and the next one, which
  // begins at 12, on its start.
  e << "RANG 11 12" << "+++END ADDRESS OUT OF RANGE, THERE ARE     11 BLOCKS" << sbBanner(1);
  e << "RANG 12" << "+++START ADDRESS OUT OF RANGE, THERE ARE     11 BLOCKS" << sbBanner(1);
  // The point (3, 3) lies in the second column of the second row: 5 + 2 = 7.
  e << "BOX 3 3" << "X= " + E(3) + " Y= " + E(3) + " BOX NUMBER=      7" << sbBanner(1);
  // A point outside the window belongs to the infinity box, which has the last number.
  e << "BOX 20 1" << "X= " + E(20) + " Y= " + E(1) + " BOX NUMBER=     11" << sbBanner(1);
  // Without a point the last one is taken, and the line is reported.
  e << "BOX" << "X= " + E(20) + " Y= " + E(1) + " BOX NUMBER=     11"
    << "+++ILLEGAL OR MISSING PARAMETERS IN SUPERBLOCK-CHECK+++" << sbBanner(1);
  e << "AQUI" << sbBanner(1);
  e << "FOO" << "+++ILLEGAL COMMAND IN SUPERBLOCK-CHECK++" << sbBanner(1);
  e << "RETU" << checkBanner(1);
  ASSERT_GE(t.size(), e.lines.size());
  EXPECT_EQ(Lines(t.begin(), t.begin() + static_cast<long>(e.lines.size())), e.lines);
}

}  // namespace

// ---------------------------------------------------------------------------
// CHECK POLY and LSMOVE, in-process
// ---------------------------------------------------------------------------

namespace {

class CheckModel : public ls_test::LsTest {
 protected:
  // Calls BNCHECK directly, without the menus above it; the level 2 passed in is the one the
  // banner prints. Callers leave out the closing RETU, though the returned output ends with one.
  Lines check(const Lines& lines) {
    freshConsole();
    return nuvek_test::runCommand(
        [] {
          int level = 2;
          BNCHECK(level);
        },
        lines);
  }
};

Lines polyBanner() {
  return {"\\\\\\  Module=CHECK; Layer=   1  Level=    2 Routine=POLYGGON CHECK   ///",
          "<SUMMARY><POLYGON>(NR1)[NR2]<HELP><RETURN>"};
}

TEST_F(CheckModel, PolygonCheckSummaryListingAndRanges) {
  const dcomplex square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const dcomplex triangle[3] = {{20, 0}, {30, 0}, {20, 5}};
  EInt key[4] = {'z', 'o', 'n', 'e'};
  BNPUTPOLY(square, 4, key, 4);
  // The key array is passed here too, but with length 0, so this polygon has no key and its
  // heading ends at KEY.
  BNPUTPOLY(triangle, 3, key, 0);
  ASSERT_EQ(BNNPOLY(), 2);
  const Lines out = check({"SUMM", "POLY 2", "POLY 3", "POLY 1 3", "POLY 2 1", "POLY 0 1", "POLY", "FOO"});
  Expect e;
  e << polyBanner();
  e << "SUMM" << "NUMBER OF POLYGONS ENTERED             :      2"
    << "TOTAL NUMBER OF SIDES ENTERED          :      7" << "MAXIMUM NUMBER OF POLYGONS SUPPORTED   :   2500"
    << "MAXIMUM NUMBER OF SIDES SUPPORTED      : 250000" << "MAXIMUM NUMBER OF SIDES PER POLYGON    :    100"
    << polyBanner();
  // Takes the coordinates and angles from BNVERTEX and BNVERTANGLE, so it checks the layout and
  // order of the listing, not the geometry itself. Nodes count from 1.
  auto listing = [&](int p, int n, const std::string& k) {
    e << "POLYGON NUMBER: " + fmt::iw(p, 6) + " WITH " + fmt::iw(n, 6) + " NODES, KEY" + (k.empty() ? "" : " " + k);
    for (int i = 1; i <= n; ++i) {
      dcomplex z;
      BNVERTEX(z, i, p);
      // The angle is narrowed to float before the conversion to degrees; double arithmetic could
      // round to other printed digits.
      const float alpha = static_cast<float>(BNVERTANGLE(i, p));
      e << "NODE " + fmt::iw(i, 6) + " X= " + E(static_cast<float>(z.real())) +
               " Y= " + E(static_cast<float>(z.imag()));
      e << "NODE " + fmt::iw(i, 6) + " ALPHA " + E(alpha) + " IN DEGREES " + E(alpha * 180.0f / 3.1415927f);
    }
  };
  e << "POLY 2";
  listing(2, 3, "");
  e << polyBanner();
  e << "POLY 3" << "+++START NUMBER OUT OF RANGE; THERE ARE ONLY" << "        2 POLYGONS+++" << polyBanner();
  // Unlike in the line-sink check, an end beyond the last number is not cut back: nothing is
  // listed.
  e << "POLY 1 3" << "+++END NUMBER OUT OF RANGE, THERE ARE ONLY" << "        2 POLYGONS+++" << polyBanner();
  e << "POLY 2 1" << "+++NEGATIVE RANGE; THE SECOND NUMBER MUST BE LARGER THAN THE FIRST+++" << polyBanner();
  // Numbers below 1 name no polygon: the listing starts at polygon 1.
  e << "POLY 0 1";
  listing(1, 4, "zone");
  e << polyBanner();
  e << "POLY" << "+++ILLEGAL OR MISSING PARAMETERS IN POLYGON-CHECK+++" << polyBanner();
  e << "FOO" << "+++ILLEGAL COMMAND IN POLYGON-CHECK++" << polyBanner() << "RETU";
  EXPECT_EQ(out, e.lines);
}

}  // namespace

namespace {

TEST_F(CheckModel, LsMoveMovesAnEndAndChangesTheValue) {
  scomplex from(0, 0), to(5, 5);
  float tol = 0.5f, value = 0.0f;
  int notfound = LFALSE, change = LFALSE;
  freshConsole();
  console_shell::takeLines();
  LSMOVE(from, to, tol, notfound, change, value);
  EXPECT_TRUE(nv::isTrue(notfound));
  EXPECT_EQ(console_shell::takeLines(), Lines{"+++THERE ARE NO LINE-SINKS IN LAYER  1 TO BE MOVED+++"});
  // The two line-sinks share the point (100, 0), which the second call below relies on to reach
  // both.
  add(1, LSKGIVEN, "0 0 100 0 0.5");
  add(1, LSKHEAD, "100 0 100 50 18");
  // The given line-sink's start moves; the head line-sink is not near.
  LSMOVE(from, to, tol, notfound, change, value);
  EXPECT_FALSE(nv::isTrue(notfound));
  // With change off, value is an output: it returns the strength of the line-sink found.
  EXPECT_EQ(value, 0.5f);
  EXPECT_EQ(LSTABLE.Z1[0], scomplex(5, 5));
  // The centre has to follow the moved end: ((5 + 100) / 2, (5 + 0) / 2) = (52.5, 2.5).
  EXPECT_EQ(LSTABLE.ZC[0], scomplex(52.5f, 2.5f));
  Lines out = console_shell::takeLines();
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0], "DISCHARGE SPECIFIED LINESINK NUMBER IN LAYER  1 IS    1");
  EXPECT_EQ(out[1], "LAYER    1 COORDINATES OF STARTING POINT MOVED FROM");
  // A small move with a new value: the end point of both (the head
  // line-sink's start and the given one's end) get the value.
  from = scomplex(100, 0);
  // Equal points make a move of length zero, so this call is about the value only.
  to = from;
  change = LTRUE;
  value = 20.0f;
  LSMOVE(from, to, tol, notfound, change, value);
  // The one value lands in different fields: the strength of the given line-sink and the specified
  // head of the other.
  EXPECT_EQ(LSTABLE.SIGMA[0], 20.0f);
  EXPECT_EQ(LSTABLE.HSTAR[1], 20.0f);
  out = console_shell::takeLines();
  EXPECT_TRUE(
      ls_test::contains(out, "LAYER    1 HEAD CHANGED FROM     " + fmt::ew(18, 14, 6) + " TO " + fmt::ew(20, 14, 6)));
  // A move onto the other end is refused.
  from = scomplex(100, 50);
  to = scomplex(100, 0);
  change = LFALSE;
  LSMOVE(from, to, tol, notfound, change, value);
  // The head line-sink runs from (100, 0) to (100, 50). The move would shrink it to a point, so
  // its end stays where it was.
  EXPECT_EQ(LSTABLE.Z2[1], scomplex(100, 50));
  EXPECT_TRUE(ls_test::contains(console_shell::takeLines(), "+++ILLEGAL OR MISSING PARAMETERS IN LINESINK+++"));
}

}  // namespace
