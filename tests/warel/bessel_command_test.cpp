// The manual level of WELL-AREL (MANU): banners, refusals, boundaries and
// wells, nesting with the well-area input, and the build when it is left;
// the exact mode's Bessel-well elements.
#include <cstring>

#include "engine/output/draw.h"
#include "engine/solver/state.h"
#include "tests/warel/warel_fixture.h"

using namespace nuvek;

namespace warel_test {
namespace bessel_command_test {

// The main level writes this for an unknown command and for a word it cannot read, such as abc
// where a number belongs; an absent or out-of-range value gets kMissing instead.
constexpr const char* kIllegal = "++++ILLEGAL COMMAND++++";
constexpr const char* kMissing = "++++ILLEGAL OR MISSING PARAMETERS++++";
// Refusal of a well line or of a boundary whose side has no length; the wording and the number of
// plus signs differ from the main level's messages.
constexpr const char* kRefused = "+++ILLEGAL OR MISSING PARAMETERS IN BESSELWELL+++";

// The position runs straight into "Layer=" without a space, and the layer number is padded to
// width 4, so the strings must match to the character.
Lines mainBanner(const std::string& pos = "Top", int layer = 1) {
  return {"\\\\\\Module=WELL-AREL/Manual   " + pos + "Layer=" + fmt::iw(layer, 4) + " Level=2  Routine=input   ///",
          "<AUTO><LAMBDA>(LAMBDA)<GIVEN><BOUNDARY><TOP><BOTTOM><FAR>(RADIUS/L,NR.TERMS)",
          "<R0>(R0/LAMBDA)<TERMS>(N)[DIST]<SINGULARITY>(RADIUS/L)<POWERHALF>(M,N)",
          "<DRAWCIRCLE>(<ON/OFF>)<RESET><RETURN>"};
}
// Fixed to the top of layer 1, as is wellBanner, so neither matches after BOTT or in another
// layer.
Lines boundaryBanner() {
  return {"\\\\\\Module=WELL-AREL   Top Layer=    1 Level=1, Routine=BOUNDARY INPUT///", "(X,Y)<COMMAND><RETURN>"};
}
Lines wellBanner() {
  return {"\\\\\\Module=WELL-AREL   Top Layer=    1 Level=1, Routine=WELL INPUT    ///",
          "(X,Y,Q)[RADIUS][LABEL]<COMMAND><RETURN>"};
}

// The block must stand as consecutive lines; a block of one line makes this a plain search for
// that line.
bool holds(const Lines& out, const Lines& block) {
  return std::search(out.begin(), out.end(), block.begin(), block.end()) != out.end();
}

// BWTAB keeps its contents between two manu calls of one test, so a second call goes on from the
// settings and elements of the first unless it resets them.
class BesselCommand : public WarelTest {
 protected:
  // MANU at the well-area input: the lines, then RETU of both levels.
  Lines manu(const Lines& lines) {
    Lines all = {"MANU"};
    all.insert(all.end(), lines.begin(), lines.end());
    all.push_back("RETU");
    return ware(all);
  }
};

TEST_F(BesselCommand, BannersOfTheThreeLevels) {
  // The order matters: Lambda must be set before BOUN, and a boundary must exist before a well
  // line is accepted.
  const Lines out = manu({"LAMB 2", "BOUN", "0 0", "14 0", "GIVE", "5 3 1 0.2"});
  EXPECT_TRUE(holds(out, mainBanner()));
  EXPECT_TRUE(holds(out, boundaryBanner()));
  EXPECT_TRUE(holds(out, wellBanner()));
  // BOTT shows in the banner and places the next element at the bottom.
  const Lines bot = manu({"BOTT"});
  EXPECT_TRUE(holds(bot, mainBanner("Bot")));
  EXPECT_EQ(BWTAB.pos, 2);
}

// TERM 301 is one above the largest count that SettingsOfTheMainLevel shows accepted. POWE 5 5 has
// equal powers, while POWE 7 5 is refused although its first power is the larger.
TEST_F(BesselCommand, RefusalsOfTheMainLevel) {
  struct Case {
    Lines lines;
    const char* message;
  } cases[] = {
      {{"XYZ"}, kIllegal},
      {{"R0"}, kMissing},
      {{"R0 abc"}, kIllegal},
      {{"LAMB 0"}, kMissing},
      {{"LAMB -3"}, kMissing},
      {{"LAMB abc"}, kIllegal},
      {{"POWE 5 5"}, kMissing},
      {{"POWE 7 5"}, kMissing},
      {{"TERM 301"}, kMissing},
      {{"DRAW MAYBE"}, kIllegal},
  };
  for (const Case& c : cases) {
    const Lines out = manu(c.lines);
    EXPECT_TRUE(holds(out, Lines{c.message}) && holds(out, mainBanner())) << c.lines[0];
  }
  // A refused line leaves the stored value alone: these are still the values from before the loop,
  // which is why the cases can share one table without a reset.
  EXPECT_EQ(BWTAB.omega, 0.0);
  EXPECT_EQ(BWTAB.powM, 6);
  EXPECT_EQ(BWTAB.terms, 100);
}

TEST_F(BesselCommand, SettingsOfTheMainLevel) {
  manu({"LAMB 4", "R0 3.5", "POWE 4 3", "TERM 300 0.25", "SING 0.2", "DRAW ON"});
  // LAMB takes Lambda but the table holds its inverse, here 1/4 = 0.25.
  EXPECT_EQ(BWTAB.omega, static_cast<double>(1.0f / 4.0f));
  EXPECT_EQ(BWTAB.r0, 3.5);
  EXPECT_EQ(BWTAB.powM, 4);
  EXPECT_EQ(BWTAB.powN, 3);
  EXPECT_EQ(BWTAB.terms, 300);
  EXPECT_EQ(BWTAB.dist, 0.25);
  // The value passes through single precision, and 0.2f widened to double is not 0.2; the plain
  // literals 3.5 and 0.25 are exact in both precisions.
  EXPECT_EQ(BWTAB.sing, static_cast<double>(0.2f));
  EXPECT_EQ(BWTAB.circle, LTRUE);
}

// Unlike TERM, which refuses a count above its limit, FAR lowers 20 to 13 and still takes the
// radius 2 from the same line. A count below the limit, 7, is stored as typed.
TEST_F(BesselCommand, FarFieldTermsAboveTheMaximum) {
  const Lines out = manu({"FAR 2 20"});
  EXPECT_TRUE(holds(out, {"+++YOU ATTEMPTED TO SET THE NUMBER OF TERMS FOR THE FAR-FIELD TO   20",
                          "WHICH IS GREATER THAN THE MAXIMUM OF   13 THE NUMBER HAS BEEN SET TO",
                          "THE MAXIMUM :   13 +++"}));
  EXPECT_EQ(BWTAB.nfar, 13);
  EXPECT_EQ(BWTAB.far, 2.0);
  manu({"FAR 4 7"});
  EXPECT_EQ(BWTAB.nfar, 7);
}

TEST_F(BesselCommand, BoundaryBeforeLambda) {
  const Lines out = manu({"BOUN"});
  const auto it = std::find(out.begin(), out.end(), "+++YOU MUST SET A VALUE FOR Lambda=1/omega FIRST+++");
  ASSERT_NE(it, out.end());
  // The search starts at the refusal because the same banner was already written on entering the
  // level; this shows that BOUN fell back to the main level.
  EXPECT_TRUE(holds(Lines(it, out.end()), mainBanner()));
  EXPECT_FALSE(holds(out, boundaryBanner()));
}

// The third corner and the second well are each refused with one message, and the entries before
// them stay in force.
TEST_F(BesselCommand, CornersAndWellsBeyondTheLimits) {
  const Lines out = manu({"LAMB 2", "BOUN", "0 0", "14 0", "20 5", "GIVE", "5 3 1", "6 3 1"});
  EXPECT_EQ(count(out, "+++MAXIMUM NUMBER OF CORNERS    2 EXCEEDED+++"), 1);
  EXPECT_EQ(count(out, "+++MAXIMUM NUMBER OF BESSEL WELLS,    1 EXCEEDED+++"), 1);
  ASSERT_EQ(BWTAB.n, 1);
  EXPECT_EQ(BWTAB.nc[0], 2);
  EXPECT_EQ(BWTAB.corner[0][1], cd(14, 0));
  EXPECT_EQ(BWTAB.corner[0][2], cd(0, 0));  // closed by the build
  EXPECT_EQ(BWTAB.zw[0], cd(5, 3));
  EXPECT_EQ(BWTAB.om[0], 0.5);
  EXPECT_EQ(BWTAB.lon[0][0], LTRUE);
  EXPECT_EQ(BWTAB.lcount[0][0], 1);
  EXPECT_EQ(BWTAB.hasBnd[0], LTRUE);
}

TEST_F(BesselCommand, WellLines) {
  struct Case {
    const char* line;
    bool added;
    float radius;
    const char* label;
  } cases[] = {
      {"100 200 5", true, 0.0f, ""},  // the default radius
      {"100 200 5 2.5", true, 2.5f, ""},
      {"100 200 5 [W1]", true, 0.0f, "[W1]"},
      {"100 200 5 2.5 [W2]", true, 2.5f, "[W2]"},
      {"100 200", false, 0, ""},
      {"100 200 5 abc", false, 0, ""},
      {"100 200 5 0", false, 0, ""},
  };
  for (const Case& c : cases) {
    // Without this reset the element of an accepted case would still be in the table and spoil the
    // count expected of the next one.
    ware({"MANU", "RESE", "YES", "RETU"});
    const Lines out = manu({"LAMB 2", "BOUN", "0 0", "300 0", "GIVE", c.line});
    EXPECT_EQ(BWTAB.n, c.added ? 1 : 0) << c.line;
    EXPECT_EQ(count(out, kRefused), c.added ? 0 : 1) << c.line;
    if (!c.added) continue;
    EXPECT_EQ(BWTAB.q[0], 5.0f);
    // A radius of 0 in the case table marks a line that gave none; it cannot be confused with a
    // typed radius, since a typed 0 is refused.
    EXPECT_EQ(BWTAB.rw[0], c.radius > 0 ? c.radius : PLDIAGFRAC(0.001f)) << c.line;
    EXPECT_EQ(std::string(BWTAB.label[0], std::strlen(c.label)), c.label) << c.line;
  }
}

TEST_F(BesselCommand, WellLineBeforeAnyBoundary) {
  const Lines out = manu({"GIVE", "5 3 1"});
  const auto it = std::find(out.begin(), out.end(), "+++YOU MUST SET THE BOUNDARY OF THE ELEMENT FIRST+++");
  ASSERT_NE(it, out.end());
  EXPECT_TRUE(holds(Lines(it, out.end()), mainBanner()));
  EXPECT_EQ(BWTAB.n, 0);
}

// One corner, or two equal ones, leaves no side with a length. The boundary is dropped, so the
// well line that follows is answered as if none had been entered.
TEST_F(BesselCommand, BoundaryOfASideWithoutLengthIsVoid) {
  for (const Lines& corners : {Lines{"3 4"}, Lines{"3 4", "3 4"}}) {
    ware({"MANU", "RESE", "YES", "RETU"});
    Lines lines = {"LAMB 2", "BOUN"};
    lines.insert(lines.end(), corners.begin(), corners.end());
    lines.insert(lines.end(), {"GIVE", "5 3 1"});
    const Lines out = manu(lines);
    EXPECT_EQ(count(out, kRefused), 1) << corners.size();
    EXPECT_TRUE(contains(out, "+++YOU MUST SET THE BOUNDARY OF THE ELEMENT FIRST+++"));
    EXPECT_EQ(BWTAB.n, 0);
  }
  // A blank line gives a boundary of no corners: the well is accepted.
  ware({"MANU", "RESE", "YES", "RETU"});
  manu({"LAMB 2", "BOUN", "", "GIVE", "5 3 1"});
  EXPECT_EQ(BWTAB.n, 1);
  EXPECT_EQ(BWTAB.nc[0], 0);
}

TEST_F(BesselCommand, AutoAndManualNest) {
  const Lines out = ware({"MANU", "AUTO", "MANU", "RETU", "RETU", "RETU"});
  // WAREL, MANU, WAREL, MANU, then back out: two manual banners at least,
  // and the well-area banner between them.
  const std::string manualHead = mainBanner()[0];
  const auto first = std::find(out.begin(), out.end(), manualHead);
  ASSERT_NE(first, out.end());
  // The search is case-sensitive: the well-area banner has MODULE in capitals, while the manual
  // one has Module, so a manual banner cannot match here.
  const auto autoHead = std::find_if(first, out.end(), [](const std::string& l) { return l.find("MODULE=WELL-AREL ") != std::string::npos; });
  ASSERT_NE(autoHead, out.end());
  EXPECT_NE(std::find(autoHead, out.end(), manualHead), out.end());
}

TEST_F(BesselCommand, LeavingBuildsWhatWasAddedOrReset) {
  // Cleared first, so that finding it set below proves that leaving the level set it.
  SVSTATE.COINCDUE = LFALSE;
  manu({"LAMB 2", "BOUN", "0 0", "14 0", "GIVE", "5 3 1 0.2"});
  ASSERT_EQ(BWTAB.n, 1);
  const double x = static_cast<double>(0.2f) * 0.5;
  // The strength is s = -Q / (2 pi x K1(x)) with x = radius / Lambda. Here x = 0.2 * 0.5 = 0.1 and
  // Q = 1, which gives about -0.1615.
  EXPECT_NEAR(BWTAB.s[0], -1.0 / (6.283185307179586 * x * BWK1W(x)), 1e-12);
  EXPECT_EQ(BWTAB.sideOn[0][0], LTRUE);
  EXPECT_EQ(BWTAB.stale, LFALSE);
  EXPECT_EQ(SVSTATE.COINCDUE, LTRUE);  // the solution is out of date
  // A reset and one new element leave the count as it was: the new element
  // is built all the same.
  manu({"RESE", "YES", "LAMB 4", "BOUN", "0 0", "300 0", "GIVE", "5 3 2 0.4"});
  ASSERT_EQ(BWTAB.n, 1);
  const double x2 = static_cast<double>(0.4f) * static_cast<double>(1.0f / 4.0f);
  EXPECT_NEAR(BWTAB.s[0], -2.0 / (6.283185307179586 * x2 * BWK1W(x2)), 1e-12);
  EXPECT_EQ(BWTAB.slen[0][0], std::abs(BWTAB.zb[0][0] - BWTAB.za[0][0]));
  // The well is 3 off the side, so the circle of radius 16 reaches sqrt(256 - 9) = 15.7 either way
  // from x = 5. Clipped at the corner x = 0, the portion is about 20.7 long.
  EXPECT_LT(BWTAB.slen[0][0], 300.0);  // the portion within 16 of the well
}

TEST_F(BesselCommand, ResetKeepsTheLeakageFactorAndTheTruncation) {
  manu({"LAMB 2", "R0 3", "FAR 2 5", "RESE", "YES"});
  EXPECT_EQ(BWTAB.omega, 0.5);
  EXPECT_EQ(BWTAB.r0, 3.0);
  // The far-field settings do not survive the reset: the typed 2 and 5 are replaced by 3 and 13.
  EXPECT_EQ(BWTAB.far, 3.0);
  EXPECT_EQ(BWTAB.nfar, 13);
}

// ---------------------------------------------------------------------------
// Exact mode
// ---------------------------------------------------------------------------

class BesselExact : public WarelTest {
 protected:
  void SetUp() override {
    WarelTest::SetUp();
    addLayer(2, 2.0, 100.0, -200.0);
  }
};

TEST_F(BesselExact, ABoundaryOfMoreCornersIsRefused) {
  // The square has four corners, and a Bessel-well element takes two; the refusal leaves no
  // element behind.
  square(1000.0, "SQ");
  const Lines out = ware({"EXAC", "POLY SQ", "WELL", "0 0 100", "RESI 400", "BOUN 1", "RETU"});
  EXPECT_TRUE(contains(out, "+++MAXIMUM NUMBER OF CORNERS    2 EXCEEDED+++"));
  EXPECT_EQ(BWTAB.n, 0);
}

TEST_F(BesselExact, ElementsOfTheExactModeAreBuiltWhenTheModuleIsLeft) {
  putPolygon({{-500, 30}, {500, 30}}, "LN");
  ware({"EXAC", "POLY LN", "WELL", "0 0 100", "RESI 400", "BOUN 1", "RETU"});
  ASSERT_EQ(BWTAB.n, 1);
  EXPECT_EQ(BWTAB.nc[0], 2);
  EXPECT_EQ(BWTAB.stale, LFALSE);
  // Neither a radius nor Lambda was typed in this mode, so both are read back from the table to
  // form x.
  const double x = static_cast<double>(BWTAB.rw[0]) * BWTAB.om[0];
  EXPECT_NEAR(BWTAB.s[0], -static_cast<double>(BWTAB.q[0]) / (6.283185307179586 * x * BWK1W(x)), 1e-12);
  EXPECT_EQ(BWTAB.corner[0][2], BWTAB.corner[0][0]);
}

}  // namespace bessel_command_test
}  // namespace warel_test
