// The SECTION command: the points along the line and their number, the
// values equal to the field functions, the layer range, the vertical factor
// and its rescale, the refusals; the section record.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/command/fmt.h"
#include "engine/command/units.h"
#include "engine/output/grid.h"
#include "engine/output/records.h"
#include "tests/trace/trace_fixture.h"

using namespace nuvek;

namespace {

using namespace trace_test;

// Runs SECTION on uniform flow and checks what it leaves behind in the shared SCSETTINGS,
// SCCOMMAND and PLOTSTATE blocks, along with the lines it prints. Those blocks outlive a call, so
// a later call within a test can build on the section line or factor set by an earlier one.
class SectionTest : public TraceTest {
 protected:
  void SetUp() override {
    TraceTest::SetUp();
    uniform(1.0f, 30.0f);
    int head = 1;
    // Kind 1 makes the section values heads, which the tests compare with FEHEAD; kind 2 is
    // compared with the real part of FEOMEGA.
    GRSETKIND(head);
  }
  static Lines section(const Lines& lines) {
    return nuvek_test::runCommand([] { SECTION(FEHEAD, FEOMEGA, FEPSI, FEHEADTOP, AQBASE, AQBASECB); }, lines);
  }
};

TEST_F(SectionTest, PointCountsAndTheirMessages) {
  struct Case {
    const char* line;
    int n;
    // A null message only skips the text check; it does not assert that nothing was printed.
    const char* message;
  } cases[] = {{"COMP 1", 2, "NR OF POINTS SHOULD BE GREATER THAN OR EQUAL TO TWO"},
               {"COMP 6000", 5000, "+++MAX NR. OF POINTS EXCEEDED; IT IS SET TO 5000"},
               {"COMP 11", 11, nullptr}};
  for (const Case& c : cases) {
    const Lines out = section({"SECT 0 0 100 0", c.line});
    EXPECT_EQ(SCSETTINGS.NSECT1, c.n) << c.line;
    if (c.message != nullptr) {
      EXPECT_TRUE(contains(out, c.message)) << c.line;
    }
  }
  section({"SECT 0 0 100 0", "COMP 5"});
  // After RETU the points lie evenly over the restored plan window.
  EXPECT_FLOAT_EQ(SCSETTINGS.SECTX[0], -200.0f);
  // Five points make four gaps of 100 from -200 to 200, so index 4 is the last point.
  EXPECT_FLOAT_EQ(SCSETTINGS.SECTX[4], 200.0f);
}

TEST_F(SectionTest, ValuesAreTheFieldFunctionsAlongTheLine) {
  const Lines out = section({"SECT -100 -50 60 70", "COMP 9"});
  // The ends differ by 160 and 120, so the length is 200 and the direction (0.8, 0.6). Nine points
  // lie 25 apart: j = 4 gives s = 100 and the point (-20, 10).
  const float L = std::hypot(160.0f, 120.0f);
  for (int j = 0; j < 9; ++j) {
    const float s = static_cast<float>(j) * L / 8.0f;
    scomplex p(-100.0f + 0.8f * s, -50.0f + 0.6f * s);
    int one = 1;
    EXPECT_NEAR(SCSETTINGS.SECTVALUES[0][j], FEHEAD(one, p), 1e-4f * std::fabs(FEHEAD(one, p))) << j;
  }
  // The potential kind takes the real part of the potential.
  int pot = 2;
  GRSETKIND(pot);
  section({"SECT -100 -50 60 70", "COMP 3"});
  scomplex end(60.0f, 70.0f);
  int one = 1;
  // With three points, index 2 is the far end of the line.
  EXPECT_NEAR(SCSETTINGS.SECTVALUES[0][2], FEOMEGA(one, end).real(), 1e-2f);
  (void)out;
}

TEST_F(SectionTest, LayerRangeIsComputedDownward) {
  for (int L = 2; L <= 3; ++L) {
    int n = L;
    AQCHKLAYER(n);
    AQPUTLAYER(L, -12.0 * (L - 1), kK, kH, kN, LTRUE);
    RFTABLE.CONST[L - 1] = 1.0e4f;
  }
  // The layers and constants were changed directly above, so cached aquifer values are dropped
  // before the section is computed.
  aq::resetCaches();
  // A marker in the middle layer: if the range 3 to 1 skipped layer 2, this value would remain and
  // fail the comparison below.
  SCSETTINGS.SECTVALUES[1][0] = -999.0f;
  section({"SECT 0 0 100 0", "LAYE 3 1", "COMP 4"});
  for (int k = 1; k <= 3; ++k) {
    scomplex p(0.0f, 0.0f);
    int layer = k;
    EXPECT_NEAR(SCSETTINGS.SECTVALUES[k - 1][0], FEHEAD(layer, p), 1e-2f) << k;
  }
  // A layer beyond those in use is clamped to them.
  EXPECT_EQ(AQNLAYERS(), 3);
  section({"LAYE 9", "COMP 4"});
  EXPECT_EQ(SCCOMMAND.k1, 3);
  EXPECT_EQ(AQNLAYERS(), 3);
}

TEST_F(SectionTest, VerticalFactorRescalesFromTheWindowLastSet) {
  section({"SECT 0 0 100 0", "COMP 5", "VFAC 2 W"});
  // The window at the RETU is the plan window again; look inside instead.
  Lines out = section({"SECT 0 0 100 0", "COMP 5", "VFAC 1", "VFAC 2 W", "VFAC"});
  EXPECT_TRUE(contains(out, "CURRENT VALUE OF VFAC IS: " + fmt::pew(2.0, 13, 5)));
  const float kept1 = SCCOMMAND.keptY1, kept2 = SCCOMMAND.keptY2;
  // A new section window renews the base of the rescale.
  section({"VFAC 1", "SECT -150 0 -100 0", "COMP 5"});
  EXPECT_NE(SCCOMMAND.keptY2, kept2);
  (void)kept1;
  // VFAC 0 is refused; the factor stays.
  out = section({"VFAC 0", "VFAC"});
  // The factor reported next is the 1 set by the previous call, which shows that the refused 0 did
  // not replace it.
  EXPECT_TRUE(contains(out, "+++ILLEGAL OR MISSING PARAMETERS IN SECTION+++"));
  EXPECT_TRUE(contains(out, "CURRENT VALUE OF VFAC IS: " + fmt::pew(1.0, 13, 5)));
}

TEST_F(SectionTest, RescaleIsRelativeToTheKeptWindowNotCumulative) {
  SCSETTINGS.VFAC = 1.0f;
  PLOTSTATE.y1 = -5.0f;
  PLOTSTATE.y2 = 10.0f;
  // The window -5 to 10 is kept at factor 1 and is the base for both rescales. Factor 2 gives 10 *
  // 2 = 20; factor 4 gives 10 * 4 = 40, where scaling the already stretched 20 would give 80.
  sc::keepWindow();
  SCSETTINGS.VFAC = 2.0f;
  sc::rescale();
  EXPECT_EQ(PLOTSTATE.y2, 20.0f);
  SCSETTINGS.VFAC = 4.0f;
  sc::rescale();
  EXPECT_EQ(PLOTSTATE.y1, -20.0f);
  EXPECT_EQ(PLOTSTATE.y2, 40.0f);
}

// Equal ends have zero length and so no direction; the length 100 and direction along x of the
// first line must survive.
TEST_F(SectionTest, CoincidentEndsLeaveTheGeometry) {
  section({"SECT 0 0 100 0", "SECT 5 5 5 5"});
  EXPECT_EQ(SCSETTINGS.SECTLENGTH, 100.0f);
  EXPECT_EQ(SCSETTINGS.SECTDIRX, 1.0f);
}

TEST_F(SectionTest, SectionRecordRoundTripAndLimits) {
  constexpr int unit = 62;
  ScSettings& s = SCSETTINGS;
  // 5000 is the largest count accepted, so the round trip covers full arrays. The values are exact
  // in a float (0.5 * 4999 = 2499.5), which allows exact comparison.
  s.NSECT1 = s.NSECT2 = s.NSECT3 = 5000;
  for (int j = 0; j < 5000; ++j) {
    const float f = static_cast<float>(j);
    s.SECTX[j] = f, s.SECTY[j] = -f, s.SECTS[j] = 0.5f * f;
  }
  s.VFAC = 3.0f;
  s.TRSECTVIEW = LTRUE;
  ASSERT_EQ(lu::openUnit(unit, "sect.rec", LuStatus::UNKNOWN, LuForm::UNFORMATTED), 0);
  int dir = RSWRITE, u = unit, status = 0;
  RSBUFBEGIN(dir, u, status);
  RSSECTIONIO(dir, u, status);
  RSBUFEND(dir, u, status);
  ASSERT_EQ(status, 0);
  // Overwrites what was saved, so that the checks after reading can pass only on values from the
  // file.
  s.NSECT1 = s.NSECT2 = s.NSECT3 = 1;
  s.SECTX[4999] = s.SECTY[4999] = s.SECTS[4999] = 0.0f;
  s.VFAC = 1.0f;
  s.TRSECTVIEW = LFALSE;
  lu::rewindUnit(unit);
  dir = RSREAD;
  RSBUFBEGIN(dir, u, status);
  RSSECTIONIO(dir, u, status);
  RSBUFEND(dir, u, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(s.NSECT1, 5000);
  EXPECT_EQ(s.SECTX[4999], 4999.0f);
  EXPECT_EQ(s.SECTY[4999], -4999.0f);
  EXPECT_EQ(s.SECTS[4999], 2499.5f);
  EXPECT_EQ(s.VFAC, 3.0f);
  EXPECT_EQ(s.TRSECTVIEW, LTRUE);
  // Counts above 5000 are refused before any array is read.
  for (int which = 0; which < 3; ++which) {
    lu::rewindUnit(unit);
    int counts[3] = {10, 10, 10};
    // Puts the excess in one count at a time, for example 10, 5001, 10, so each of the three
    // limits is tested by itself.
    counts[which] = 5001;
    int three = 3;
    dir = RSWRITE;
    status = 0;
    RSBUFBEGIN(dir, u, status);
    RSBUFI4(counts, three, u, dir, status);
    RSBUFEND(dir, u, status);
    lu::rewindUnit(unit);
    dir = RSREAD;
    RSBUFBEGIN(dir, u, status);
    console_shell::takeLines();
    RSSECTIONIO(dir, u, status);
    // Ending the buffer gets its own status, so the one checked below is still that of the section
    // read.
    int st2 = 0;
    RSBUFEND(dir, u, st2);
    EXPECT_EQ(status, -1) << which;
    // The count is still that of the round trip, even when the first count in the record was an
    // acceptable 10: a refused record changes none of it.
    EXPECT_EQ(s.NSECT1, 5000) << which;
    const Lines out = console_shell::takeLines();
    EXPECT_TRUE(contains(out, "+++THE NUMBER OF POINTS READ IN SECTION EQUALS   5001")) << which;
  }
  lu::closeUnit(unit, true);
}

}  // namespace
