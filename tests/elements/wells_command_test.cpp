// The WELL command in-process: every keyword and entry mode, the well lines
// with their optional radius and label, the refusals with their texts, and
// the table each leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/command/fmt.h"
#include "engine/command/parse.h"
#include "tests/elements/wells_fixture.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using wells_test::contains;
using wells_test::count;
using wells_test::layer;
using wells_test::Lines;
using wells_test::WellTest;

using WellCommandTest = WellTest;

// The loop has two refusals: a known keyword without a usable number gets this line, as FACT alone
// does, while a word it does not know, such as FOO, gets the one below.
const std::string kIllegalParameters = "+++ILLEGAL OR MISSING PARAMETERS IN WELL+++";
const std::string kIllegalCommand = "+++ILLEGAL COMMAND IN WELL+++";
// Expected for a radius of zero as well as a negative one. Given, head and transient wells share
// this text, so the tests count it whatever the entry mode.
const std::string kRadius = "+++WELL RADIUS MUST BE POSITIVE; WELL NOT ADDED+++";

using wells_test::givenBanner;
using wells_test::headBanner;
using wells_test::mainBanner;
using wells_test::multiBanner;
using wells_test::transientBanner;

using nuvek_test::Expect;

// ---------------------------------------------------------------------------
// The loop, its banners and its two error lines
// ---------------------------------------------------------------------------

TEST_F(WellCommandTest, BannersEchoAndTheTwoErrorLinesOfTheLoop) {
  // (The console echoes an empty line as one blank.)
  const Lines out = well({"FOO", "FACT", "COMM", "", "* a comment", "GIVE", "1 2 3"});
  // The loop prints its banner before each line it reads, so a banner stands between any two
  // echoes, even after a blank line or a comment. GIVE changes which banner follows. The script
  // holds no RETU, yet one closes the output: the helper types it, and no banner follows it.
  Expect e;
  e << mainBanner(1) << "FOO" << kIllegalCommand << mainBanner(1) << "FACT" << kIllegalParameters << mainBanner(1)
    << "COMM" << mainBanner(1) << " " << mainBanner(1) << "* a comment" << mainBanner(1) << "GIVE" << givenBanner(1)
    << "1 2 3" << givenBanner(1) << "RETU";
  EXPECT_EQ(out, e.lines);
}

TEST_F(WellCommandTest, EachEntryModeHasItsBannerAndEndsAtALineStartingWithALetter) {
  // MULT 2 starts in layer 1 and needs a second layer below it; without this one the multi-aquifer
  // mode would be refused.
  layer(2, 10.0, 10.0, -10.0, 20.0);
  const Lines out = well({"HEAD", "0 0 12 0.5", "MULT 2", "3 3 100 0.2", "TWEL", "4 4", "100 0.1 0", "give",
                          "5 5 10"});
  // Each keyword typed inside an entry mode ends that mode and opens the next, so no main banner
  // appears after the first. A transient well takes two lines, with the prompt for its parameters
  // in between instead of a banner. The lower-case give is accepted but echoed as typed.
  Expect e;
  e << mainBanner(1) << "HEAD" << headBanner(1) << "0 0 12 0.5" << headBanner(1) << "MULT 2" << multiBanner(1)
    << "3 3 100 0.2" << multiBanner(1) << "TWEL" << transientBanner(1) << "4 4"
    << "(DISCHARGE,RADIUS,STARTING TIME, SPECIFIC YIELD)"
    << "100 0.1 0" << transientBanner(1) << "give" << givenBanner(1) << "5 5 10" << givenBanner(1) << "RETU";
  EXPECT_EQ(out, e.lines);
  EXPECT_EQ(WLNHEAD(), 1);
  EXPECT_EQ(WLNMULTI(), 1);
  EXPECT_EQ(WLNTRANS(), 1);
  EXPECT_EQ(WLNGIVEN(), 1);
  // The table counts slots, not wells: one head well, two slots for the multi-aquifer well, one
  // transient and one given well make 5.
  EXPECT_EQ(WLTABLE.N, 5);
}

TEST_F(WellCommandTest, NumbersWithASignOrAPointAreWellsAndLettersAreKeywords) {
  // Only a letter leaves the mode, so a leading sign or decimal point must still be read as a
  // coordinate. The single lower-case h is enough for HEAD: the line after it becomes a head well,
  // which leaves three given wells.
  well({"GIVE", "-1 .5 10", ".5 -1 20", "+2 3 30", "h", "1 1 5 0.5"});
  ASSERT_EQ(WLNGIVEN(), 3);
  EXPECT_EQ(WLTABLE.Z[0], scomplex(-1.0f, 0.5f));
  EXPECT_EQ(WLTABLE.Z[1], scomplex(0.5f, -1.0f));
  EXPECT_EQ(WLTABLE.Z[2], scomplex(2.0f, 3.0f));
  EXPECT_EQ(WLNHEAD(), 1);
}

// ---------------------------------------------------------------------------
// Given wells: optional radius and label
// ---------------------------------------------------------------------------

TEST_F(WellCommandTest, GivenWellLinesWithOptionalRadiusAndLabel) {
  // The radius and label are compared only for a line that is added, the error only for one that
  // is refused; the other fields of a case are fillers.
  struct Case {
    const char* line;
    bool added;
    float radius;
    const char* label;
    const char* error;
  };
  // Without a radius a given well gets 0.3. The fourth item may be a number, taken as the radius,
  // or a label in brackets; anything else refuses the whole line. Labels are padded with blanks to
  // 16 characters and an underscore is stored as a blank, so [w_1] comes back as [w 1].
  const Case cases[] = {
      {"10 20 100", true, 0.3f, "                ", nullptr},
      {"10 20 100 [well]", true, 0.3f, "[well]          ", nullptr},
      {"10 20 100 0.2 [w_1]", true, 0.2f, "[w 1]           ", nullptr},
      {"10 20 100 0.25", true, 0.25f, "                ", nullptr},
      {"10 20 100 junk", false, 0, nullptr, "+++ILLEGAL OR MISSING PARAMETERS IN WELL+++"},
      {"10 20", false, 0, nullptr, "+++ILLEGAL OR MISSING PARAMETERS IN WELL+++"},
      {"10 20 x", false, 0, nullptr, "+++ILLEGAL OR MISSING PARAMETERS IN WELL+++"},
      {"10 20 100 0", false, 0, nullptr, "+++WELL RADIUS MUST BE POSITIVE; WELL NOT ADDED+++"},
      {"10 20 100 -0.3 [w]", false, 0, nullptr, "+++WELL RADIUS MUST BE POSITIVE; WELL NOT ADDED+++"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Each case starts from an empty table, so its well must land in slot 1 and a refused line
    // must leave a count of 0.
    WLRESET();
    const Lines out = well({"GIVE", c.line});
    if (!c.added) {
      EXPECT_EQ(WLTABLE.N, 0);
      EXPECT_EQ(count(out, c.error), 1);
      // The entry mode goes on after a refused line.
      EXPECT_EQ(count(out, givenBanner(1)[0]), 2);
      continue;
    }
    ASSERT_EQ(WLTABLE.N, 1);
    ASSERT_EQ(WLTABLE.NGIVEN[0], 1);
    // The lists per kind hold well numbers counted from 1, while the arrays are indexed from 0:
    // entry 1 here refers to Z[0], Q[0] and the rest.
    EXPECT_EQ(WLTABLE.GIVEN[0][0], 1);
    EXPECT_EQ(WLTABLE.Z[0], scomplex(10.0f, 20.0f));
    EXPECT_EQ(WLTABLE.Q[0], 100.0f);
    EXPECT_EQ(WLTABLE.RADIUS[0], c.radius);
    EXPECT_EQ(WLTABLE.LAYER[0], 1);
    EXPECT_EQ(label(1), c.label);
    EXPECT_EQ(WLGETCUR(), -1);
    for (const auto& l : out) EXPECT_EQ(l.find("+++"), std::string::npos) << l;
  }
}

TEST_F(WellCommandTest, FactorMultipliesDischargesEnteredAfterIt) {
  // FACT starts with a letter and so ends the entry mode, which is why GIVE is typed again. The
  // wells entered after it hold 10 * 2 = 20; the multi-aquifer well keeps that as its total, in
  // QTOT rather than in Q.
  well({"GIVE", "0 0 10", "FACT 2", "GIVE", "1 0 10", "MULT 1", "2 0 10 0.1", "TWEL", "3 0", "10 0.1 0"});
  ASSERT_EQ(WLTABLE.N, 4);
  EXPECT_EQ(WLTABLE.Q[0], 10.0f);  // not rescaled
  EXPECT_EQ(WLTABLE.Q[1], 20.0f);
  EXPECT_EQ(WLTABLE.QTOT[2], 20.0f);
  EXPECT_EQ(WLTABLE.Q[3], 20.0f);
  EXPECT_EQ(WLTABLE.FACTOR, 2.0f);
}

// The shell holds the wells' discharges divided by F: a new factor raises
// the wells' change mark, so that the shell reads them back before it sends
// them again; the same factor again, or one refused, leaves the mark.
TEST_F(WellCommandTest, ANewFactorMarksTheWellsForTheShell) {
  // Here held is the factor in force before the line and mark is what must be left after it: -1
  // when the factor changes, 0 when it does not.
  const struct {
    const char* line;
    float held;
    int mark;
  } cases[] = {{"FACT 10", 1.0f, -1}, {"FACT 10", 10.0f, 0}, {"FACT 0.5", 10.0f, -1},
               {"FACT 0", 2.0f, 0},   {"FACT x", 2.0f, 0},   {"FACT 1", 1.0f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " over " + std::to_string(c.held));
    // The factor is set in the table directly, since entering it by command would itself touch the
    // mark. The mark is then put to 0, so that a -1 afterwards can only come from the line under
    // test.
    WLTABLE.FACTOR = c.held;
    int zero = 0;
    WLSETCUR(zero);
    well({c.line});
    EXPECT_EQ(WLGETCUR(), c.mark);
  }
}

TEST_F(WellCommandTest, AFactorOfZeroOrNotANumberIsRefusedAndTheFactorStays) {
  for (const char* line : {"FACT 0", "FACT x", "FACT"}) {
    SCOPED_TRACE(line);
    // A factor of 3 is neither the default 1 nor the refused 0, so a reset or an assignment would
    // show.
    WLTABLE.FACTOR = 3.0f;
    const Lines out = well({line});
    EXPECT_EQ(WLTABLE.FACTOR, 3.0f);
    EXPECT_TRUE(contains(out, kIllegalParameters) || contains(out, kIllegalCommand));
  }
}

// The shell reads a discharge back as the one entered under the factor
// (held / F) and enters it again under F: a factor under which a discharge
// held would come back beyond the range of single precision (inf), or so
// small that entered again it gives another discharge, is refused with the
// well it would lose, and nothing changes. Head wells enter no discharge.
TEST_F(WellCommandTest, AFactorUnderWhichADischargeWouldNotComeBackIsRefused) {
  // The refusal takes two output lines, so it is looked for as a run of neighbours; either line
  // alone would not count.
  const std::vector<std::string> kRefusal = {
      "+++THE DISCHARGE OF WELL    1 DIVIDED BY THIS FACTOR LIES BEYOND THE RANGE",
      "OF NUMBERS: THE WELL COULD NOT BE ENTERED UNDER IT; FACTOR NOT CHANGED+++"};
  // Two things can go wrong with q / F: it overflows, or it falls so low that multiplying by F
  // again no longer gives q. In the seventh case FACT 1e-40 passes because no well exists yet, and
  // the discharge then held, about 1e-38, divided by 1 is unchanged.
  const struct {
    Lines wells;
    const char* factor;
    bool refused;
  } cases[] = {
      {{"GIVE", "0 0 100"}, "FACT 1e-40", true},             // 100 / 1e-40 overflows
      {{"MULT 1", "0 0 100 0.1"}, "FACT 1e-40", true},       // the total of a multi-aquifer well
      {{"TWEL", "0 0", "100 0.1 0"}, "FACT 1e-40", true},    // a transient well
      {{"GIVE", "0 0 1e-15"}, "FACT 1e30", true},            // 1e-45 is the smallest float: 1.4e-15 back
      {{"GIVE", "0 0 100"}, "FACT 1e-30", false},            // 1e32 comes back
      {{"GIVE", "0 0 100"}, "FACT 3", false},                // 33.333332, within rounding
      {{"FACT 1e-40", "GIVE", "0 0 100"}, "FACT 1", false},  // the tiny discharge held comes back exactly
      {{"HEAD", "0 0 12 0.5"}, "FACT 1e-40", false},
      {{}, "FACT 1e-40", false},
  };
  for (const auto& c : cases) {
    std::string name;
    for (const std::string& l : c.wells) name += l + " / ";
    SCOPED_TRACE(name + c.factor);
    WLRESET();
    well(c.wells);
    // Taken after the wells are entered, because the wells' own lines may hold a FACT. Both
    // discharges must stay the same whether the factor is refused or accepted, as a new factor
    // never rescales what is held.
    const float factor = WLTABLE.FACTOR, q = WLTABLE.Q[0], total = WLTABLE.QTOT[0];
    int zero = 0;
    WLSETCUR(zero);
    const Lines out = well({c.factor});
    const auto at = std::search(out.begin(), out.end(), kRefusal.begin(), kRefusal.end());
    if (c.refused) {
      EXPECT_NE(at, out.end());
      EXPECT_EQ(WLTABLE.FACTOR, factor);
      EXPECT_EQ(WLGETCUR(), 0);
    } else {
      for (const auto& l : out) EXPECT_EQ(l.find("+++"), std::string::npos) << l;
      // The offset 5 skips the keyword and its blank, leaving the number, which is converted to
      // single precision like the factor in the table.
      EXPECT_EQ(WLTABLE.FACTOR, std::strtof(c.factor + 5, nullptr));
    }
    EXPECT_EQ(WLTABLE.Q[0], q);
    EXPECT_EQ(WLTABLE.QTOT[0], total);
  }
}

// ---------------------------------------------------------------------------
// Head wells
// ---------------------------------------------------------------------------

TEST_F(WellCommandTest, AHeadWellNeedsItsRadius) {
  // One line without a radius, one complete and one with radius 0: the first and the last are
  // refused for different reasons, and the mode goes on after each. Unlike a given well, a head
  // well has no default radius. Its third number goes into HEAD, and Q stays 0.
  const Lines out = well({"HEAD", "5 6 12", "5 6 12 0.5 [h_w]", "5 6 12 0"});
  EXPECT_EQ(count(out, kIllegalParameters), 1);
  EXPECT_EQ(count(out, kRadius), 1);
  ASSERT_EQ(WLTABLE.N, 1);
  ASSERT_EQ(WLTABLE.NHEADW[0], 1);
  EXPECT_EQ(WLTABLE.HEADW[0][0], 1);
  EXPECT_EQ(WLTABLE.HEAD[0], 12.0f);
  EXPECT_EQ(WLTABLE.RADIUS[0], 0.5f);
  EXPECT_EQ(WLTABLE.Q[0], 0.0f);
  EXPECT_EQ(label(1), "[h w]           ");
}

// ---------------------------------------------------------------------------
// Multi-aquifer wells
// ---------------------------------------------------------------------------

TEST_F(WellCommandTest, AMultiAquiferWellTakesOneSlotPerLayer) {
  for (int L = 2; L <= 4; ++L) layer(L, 10.0, 10.0, -10.0 * L, 20.0);
  // Three layers from layer 2 cover layers 2, 3 and 4. The given well holds slot 1, so the
  // sections take slots 2 to 4 and slot and layer numbers run alike in the loop below.
  well({"GIVE", "9 9 1", "LAYE 2", "MULT 3", "1 2 300 0.25 [m]"});
  ASSERT_EQ(WLTABLE.N, 4);
  EXPECT_EQ(WLTABLE.NSECTIONS, 3);
  // The well is listed once, under its top layer and by its first slot, while the SECT list of
  // each layer it crosses names the slot in that layer. Every slot repeats the top layer, the
  // number of layers and the full total of 300, not a share of it.
  ASSERT_EQ(WLTABLE.NMULTI[1], 1);
  EXPECT_EQ(WLTABLE.MULTI[1][0], 2);
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const int s = 1 + k;
    const int L = 1 + k;
    EXPECT_EQ(WLTABLE.LAYER[s - 1], L);
    EXPECT_EQ(WLTABLE.TOP[s - 1], 2);
    EXPECT_EQ(WLTABLE.NLAY[s - 1], 3);
    EXPECT_EQ(WLTABLE.QTOT[s - 1], 300.0f);
    EXPECT_EQ(WLTABLE.Z[s - 1], scomplex(1.0f, 2.0f));
    EXPECT_EQ(WLTABLE.RADIUS[s - 1], 0.25f);
    ASSERT_EQ(WLTABLE.NSECT[L - 1], 1);
    EXPECT_EQ(WLTABLE.SECT[L - 1][0], s);
  }
  EXPECT_EQ(label(2), "[m]             ");
  EXPECT_EQ(WLNMULTI(), 1);
}

TEST_F(WellCommandTest, MultBeyondTheDeepestLayerIsVoid) {
  for (int L = 2; L <= 6; ++L) layer(L, 10.0, 10.0, -10.0 * L, 20.0);
  // The deepest layer is the top one plus the count less one: 5 + 3 - 1 = 7, one beyond the six
  // that exist.
  const Lines out = well({"LAYE 5", "MULT 3", "1 1 1 1"});
  EXPECT_TRUE(contains(out, "+++ATTEMPT TO ACCESS LAYER " + fmt::iw(7, 4) + " MAXIMUM NUMBER IS " + fmt::iw(6, 4) +
                                " ENTRY VOID+++"));
  // The mode was not entered: the well line is no command either.
  EXPECT_FALSE(contains(out, multiBanner(5)[0]));
  EXPECT_TRUE(contains(out, kIllegalCommand) || contains(out, kIllegalParameters));
  EXPECT_EQ(WLTABLE.N, 0);
}

// The deepest layer of the largest count of layers an integer holds is
// computed without overflow, and refused like any layer beyond the model,
// on the command's road and on the shell's.
TEST_F(WellCommandTest, MultOfTheLargestIntegerIsVoid) {
  layer(2, 10.0, 10.0, -10.0, 20.0);
  // The expected number is 2147483648, one more than a 32-bit int holds, hence the wide literal. A
  // sum that wrapped to a negative number would slip under the maximum and be let through.
  const std::string refused = "+++ATTEMPT TO ACCESS LAYER " + fmt::iw(2147483648LL, 4) + " MAXIMUM NUMBER IS " +
                              fmt::iw(2, 4) + " ENTRY VOID+++";
  // From layer 2: 2 + 2147483647 - 1 is beyond the integers.
  const Lines out = well({"LAYE 2", "MULT 2147483647", "1 1 1 1"});
  EXPECT_TRUE(contains(out, refused));
  EXPECT_FALSE(contains(out, multiBanner(2)[0]));
  // The same request made directly to WLADDWELL, past the keyword's own check: it too must add
  // nothing.
  int top = 2, layers = 2147483647, kind = WLKMULTI;
  dcomplex z(1.0, 1.0);
  double radius = 0.5, q = 10.0;
  EInt lab[16];
  for (EInt& c : lab) c = ' ';
  WLADDWELL(top, layers, kind, z, radius, q, lab);
  EXPECT_EQ(WLTABLE.N, 0);
  EXPECT_EQ(WLNMULTI(), 0);
}

TEST_F(WellCommandTest, MultWithoutANumberOrBelowOneIsRefused) {
  for (const char* line : {"MULT", "MULT 0", "MULT -2", "MULT x"}) {
    SCOPED_TRACE(line);
    const Lines out = well({line, "1 1 1 1"});
    EXPECT_FALSE(contains(out, multiBanner(1)[0]));
    EXPECT_TRUE(contains(out, kIllegalParameters) || contains(out, kIllegalCommand));
    EXPECT_EQ(WLTABLE.N, 0);
  }
}

TEST_F(WellCommandTest, AMultiAquiferWellLineNeedsItsRadius) {
  layer(2, 10.0, 10.0, -10.0, 20.0);
  // The default radius of 0.3 is for given wells only; here a line of three numbers is incomplete.
  const Lines out = well({"MULT 2", "1 1 100"});
  EXPECT_EQ(count(out, kIllegalParameters), 1);
  EXPECT_EQ(WLTABLE.N, 0);
}

TEST_F(WellCommandTest, AFullTableRefusesAMultiAquiferWellAsAWhole) {
  layer(2, 10.0, 10.0, -10.0, 20.0);
  EInt lab[16];
  for (EInt& c : lab) c = ' ';
  int L = 1, m = 1, kind = WLKGIVEN;
  double r = 0.3, q = 1.0;
  // Filling the table by direct calls leaves exactly one of the 1500 slots free. A well over two
  // layers needs 1499 + 2 = 1501, so it must be refused before its first section is stored; a
  // half-stored well would leave a count of 1500.
  for (int i = 0; i < 1499; ++i) {
    dcomplex z(i, 0.0);
    WLADDWELL(L, m, kind, z, r, q, lab);
  }
  ASSERT_EQ(WLTABLE.N, 1499);
  const Lines out = well({"MULT 2", "1 1 100 0.3"});
  EXPECT_EQ(count(out, "+++MAXIMUM NUMBER OF WELLS ( 1500 ) EXCEEDED+++"), 1);
  EXPECT_EQ(WLTABLE.N, 1499);
  EXPECT_EQ(WLNMULTI(), 0);
  // One more single well still fits.
  well({"GIVE", "1 1 100"});
  EXPECT_EQ(WLTABLE.N, 1500);
  const Lines full = well({"GIVE", "2 1 100"});
  EXPECT_EQ(count(full, "+++MAXIMUM NUMBER OF WELLS ( 1500 ) EXCEEDED+++"), 1);
  EXPECT_EQ(WLTABLE.N, 1500);
}

// ---------------------------------------------------------------------------
// Transient wells
// ---------------------------------------------------------------------------

TEST_F(WellCommandTest, TransientWellsAndTheSlashLine) {
  // A time different from both starting times, so that a failure to put it back after the
  // thickness is taken would show at the end.
  MODELSTATE.TIME = 7.0;
  // The first line of a transient well gives position and label, the second discharge, radius,
  // starting time and, if wanted, a specific yield in place of the SYIE default. A slash instead
  // of the first line repeats the last position.
  well({"SYIE 0.2", "TWEL", "3 4 [t_1]", "100 0.5 1", "/", "50 0.25 2 0.1"});
  ASSERT_EQ(WLTABLE.N, 2);
  ASSERT_EQ(WLTABLE.NTRANS[0], 2);
  // First: the default specific yield; k = 10, H = 10.
  EXPECT_EQ(WLTABLE.Z[0], scomplex(3.0f, 4.0f));
  EXPECT_EQ(WLTABLE.Q[0], 100.0f);
  EXPECT_EQ(WLTABLE.RADIUS[0], 0.5f);
  // For a transient well HEAD holds the starting time. The storage coefficient is the specific
  // yield over 4kH: 0.2 / 400 = 0.0005 here and 0.1 / 400 = 0.00025 for the second well.
  EXPECT_EQ(WLTABLE.HEAD[0], 1.0f);
  EXPECT_EQ(WLTABLE.SYIELD[0], 0.2);
  EXPECT_DOUBLE_EQ(WLTABLE.STORCOEF[0], 0.2 / (4.0 * 10.0 * 10.0));
  EXPECT_EQ(label(1), "[t 1]           ");
  // Second: at the position of the well entered last, with its own values.
  EXPECT_EQ(WLTABLE.Z[1], scomplex(3.0f, 4.0f));
  EXPECT_EQ(WLTABLE.Q[1], 50.0f);
  EXPECT_EQ(WLTABLE.RADIUS[1], 0.25f);
  EXPECT_EQ(WLTABLE.HEAD[1], 2.0f);
  EXPECT_EQ(WLTABLE.SYIELD[1], 0.1);
  EXPECT_DOUBLE_EQ(WLTABLE.STORCOEF[1], 0.1 / 400.0);
  // The model time is restored after the thickness was taken.
  EXPECT_EQ(MODELSTATE.TIME, 7.0);
}

TEST_F(WellCommandTest, TheSlashLineUsesThePositionOfARefusedLineToo) {
  // The position is remembered even though the rest of the line is refused, so the slash gives 8,
  // 9 although no well stands there.
  well({"GIVE", "8 9 100 junk", "TWEL", "/", "10 0.1 0"});
  ASSERT_EQ(WLTABLE.N, 1);
  EXPECT_EQ(WLTABLE.Z[0], scomplex(8.0f, 9.0f));
}

TEST_F(WellCommandTest, ATransientParameterLineNeedsThreeValues) {
  // The first pair lacks its starting time and the second has radius 0. After each refusal the
  // next line is read as a position again, not as a second try at the parameters.
  const Lines out = well({"TWEL", "1 1", "100 0.5", "1 1", "100 0 1"});
  EXPECT_EQ(count(out, kIllegalParameters), 1);
  EXPECT_EQ(count(out, kRadius), 1);
  EXPECT_EQ(WLTABLE.N, 0);
}

TEST_F(WellCommandTest, StorageCoefficientFallsBackWhenTheLayerHasNoThickness) {
  struct Case {
    double thickness, base, refHead, H;
  };
  // Thickness 0: reference head minus base, or 1 when that is not positive.
  const Case cases[] = {{10.0, 0.0, 20.0, 10.0}, {0.0, 2.0, 20.0, 18.0}, {0.0, 25.0, 20.0, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.thickness);
    SCOPED_TRACE(c.base);
    WLRESET();
    AQLAYERS.H[0] = c.thickness;
    AQLAYERS.B[0] = c.base;
    RFTABLE.HEAD[0] = static_cast<float>(c.refHead);
    // The layer data were written straight into the tables, so values cached from the case before
    // must be dropped before the well asks for the thickness.
    aq::resetCaches();
    well({"TWEL", "1 1", "10 0.5 0 0.3"});
    ASSERT_EQ(WLTABLE.N, 1);
    EXPECT_DOUBLE_EQ(WLTABLE.STORCOEF[0], 0.3 / (4.0 * 10.0 * c.H));
  }
}

TEST_F(WellCommandTest, ATransientWellWhereTheConductivityIsZeroIsRefused) {
  // The storage coefficient divides by 4kH, so a conductivity of 0 has no usable result and the
  // well is refused.
  AQLAYERS.K[0] = 0.0;
  aq::resetCaches();
  const Lines out = well({"TWEL", "1 1", "10 0.5 0 0.3"});
  EXPECT_EQ(count(out, "+++HYDRAULIC CONDUCTIVITY AT THE WELL IS NOT POSITIVE; WELL NOT ADDED+++"), 1);
  EXPECT_EQ(WLTABLE.N, 0);
}

TEST_F(WellCommandTest, ANegativeSpecificYieldIsRefused) {
  // The negative yield comes once from the line itself and once from the default, which is checked
  // when a well uses it; hence two refusals.
  const Lines out = well({"TWEL", "1 1", "10 0.5 0 -0.3", "SYIE -0.1", "TWEL", "1 1", "10 0.5 0"});
  EXPECT_EQ(count(out, "+++SPECIFIC YIELD MUST NOT BE NEGATIVE; WELL NOT ADDED+++"), 2);
  EXPECT_EQ(WLTABLE.N, 0);
}

// ---------------------------------------------------------------------------
// Settings
// ---------------------------------------------------------------------------

TEST_F(WellCommandTest, LayerChoosesTheLayerOfTheWellsAndTheActiveLayer) {
  layer(2, 10.0, 10.0, -10.0, 20.0);
  const Lines out = well({"LAYE 2", "GIVE", "1 1 10", "LAYE 9", "LAYE x"});
  EXPECT_TRUE(contains(out, mainBanner(2)[0]));
  EXPECT_TRUE(contains(out, givenBanner(2)[0]));
  ASSERT_EQ(WLTABLE.N, 1);
  EXPECT_EQ(WLTABLE.LAYER[0], 2);
  EXPECT_EQ(WLTABLE.NGIVEN[1], 1);
  // 9 is clamped to 6 with the layer check's message; x is refused.
  EXPECT_TRUE(contains(out, mainBanner(6)[0]));
  EXPECT_EQ(MODELSTATE.LAYER, 6);
  EXPECT_EQ(count(out, kIllegalCommand), 1);
}

TEST_F(WellCommandTest, SbfarSetsTheNearZoneFactor) {
  // Without a value the first time: R = 0 (and the missing parameter).
  Lines out = well({"SBFA"});
  EXPECT_EQ(WLTABLE.SBFAR, 0.0f);
  EXPECT_TRUE(contains(out, kIllegalParameters));
  well({"SBFA 1"});
  EXPECT_EQ(WLTABLE.SBFAR, 200.0f);
  well({"SBFA 3"});
  EXPECT_EQ(WLTABLE.SBFAR, 600.0f);
  // Without a value: the value of the last SBFA.
  well({"SBFA"});
  EXPECT_EQ(WLTABLE.SBFAR, 600.0f);
}

TEST_F(WellCommandTest, DrawSwitchesTheDrawFlag) {
  // The flag is switched off first, so that a bare DRAW that turned it on would be noticed.
  well({"DRAW OFF"});
  EXPECT_EQ(WLTABLE.DRAW, LFALSE);
  const Lines out = well({"DRAW"});
  EXPECT_EQ(WLTABLE.DRAW, LFALSE);
  EXPECT_TRUE(contains(out, kIllegalParameters));
  well({"DRAW ON"});
  EXPECT_EQ(WLTABLE.DRAW, LTRUE);
}

TEST_F(WellCommandTest, SyieldSetsTheDefaultSpecificYield) {
  well({"SYIE 0.25"});
  EXPECT_EQ(WLTABLE.DEFSYIELD, 0.25);
  const Lines out = well({"SYIE"});
  EXPECT_EQ(WLTABLE.DEFSYIELD, 0.25);
  EXPECT_TRUE(contains(out, kIllegalParameters));
}

TEST_F(WellCommandTest, ResetAsksAndEmptiesTheTable) {
  layer(2, 10.0, 10.0, -10.0, 20.0);
  // Every setting is moved or set once so that the reset has something to act on, and the wells
  // fill three slots: one given well and two sections.
  well({"FACT 3", "SBFA 2", "SYIE 0.1", "DRAW OFF", "GIVE", "1 1 1", "MULT 2", "2 2 2 0.2"});
  ASSERT_EQ(WLTABLE.N, 3);
  Lines out = well({"RESE", "NO"});
  EXPECT_TRUE(contains(out, "ARE YOU SURE? PLEASE ANSWER YES OR NO"));
  EXPECT_TRUE(contains(out, "NO ACTION TAKEN"));
  EXPECT_EQ(WLTABLE.N, 3);
  WLTABLE.SOLVEDHEADS = LTRUE;
  out = well({"RESE", "YES"});
  EXPECT_TRUE(contains(out, "ACTION TAKEN"));
  EXPECT_EQ(WLTABLE.N, 0);
  EXPECT_EQ(WLTABLE.NSECTIONS, 0);
  EXPECT_EQ(WLNGIVEN() + WLNHEAD() + WLNTRANS() + WLNMULTI(), 0);
  for (int l = 0; l < WLMAXLAY; ++l) EXPECT_EQ(WLTABLE.NSECT[l], 0);
  EXPECT_EQ(WLTABLE.FACTOR, 1.0f);
  EXPECT_EQ(WLTABLE.SBFAR, 400.0f);
  EXPECT_EQ(WLTABLE.SOLVEDHEADS, LFALSE);
  EXPECT_EQ(WLGETCUR(), -1);
  EXPECT_EQ(WLTABLE.Q[0], 0.0f);
  EXPECT_EQ(WLTABLE.QTOT[1], 0.0f);
  EXPECT_EQ(label(1), blank());
  // The draw flag and the default specific yield survive.
  EXPECT_EQ(WLTABLE.DRAW, LFALSE);
  EXPECT_EQ(WLTABLE.DEFSYIELD, 0.1);
}

TEST_F(WellCommandTest, ClearKeepsTheSettings) {
  // WLCLEAR empties the wells only. Where RESE puts the factor to 1, clears the solved flag and
  // sets the mark to -1, here 3, LTRUE and the arbitrary mark 7 must all survive.
  well({"FACT 3", "SBFA 2", "GIVE", "1 1 1"});
  int cur = 7;
  WLSETCUR(cur);
  WLTABLE.SOLVEDHEADS = LTRUE;
  WLCLEAR();
  EXPECT_EQ(WLTABLE.N, 0);
  EXPECT_EQ(WLNGIVEN(), 0);
  EXPECT_EQ(WLTABLE.FACTOR, 3.0f);
  EXPECT_EQ(WLTABLE.SBFAR, 400.0f);
  EXPECT_EQ(WLTABLE.SOLVEDHEADS, LTRUE);
  EXPECT_EQ(WLGETCUR(), 7);
}

TEST_F(WellCommandTest, AWellInTheActiveSeparatingBoundaryGoesToALayer) {
  layer(2, 10.0, 10.0, -10.0, 20.0);
  MODELSTATE.LAYER = -1;
  well({"GIVE", "1 1 1"});
  ASSERT_EQ(WLTABLE.N, 1);
  // The lists per kind are indexed by layer less one, so a layer below 1 would reach outside them.
  // Which layer is chosen is left open; only the range is checked.
  EXPECT_TRUE(WLTABLE.LAYER[0] >= 1 && WLTABLE.LAYER[0] <= 6);
}

TEST_F(WellCommandTest, ReadWellOnABlankLineDoesNothing) {
  nuvek_test::setLine("");
  int L = 1, m = 1, kind = WLKGIVEN, word = 1;
  WLREADWELL(L, m, kind, word);
  EXPECT_EQ(WLTABLE.N, 0);
  nuvek_test::setLine("* comment");
  WLREADWELL(L, m, kind, word);
  EXPECT_EQ(WLTABLE.N, 0);
}

TEST_F(WellCommandTest, ReadWellRefusesADirectMultiAquiferCallBeyondTheTable) {
  nuvek_test::setLine("1 1 10 0.3");
  // Seven layers from layer 1 reach layer 7, past the sixth. The call bypasses the MULT keyword
  // and its check, so the refusal has to come from the reading of the well itself.
  int L = 1, m = 7, kind = WLKMULTI, word = 1;
  WLREADWELL(L, m, kind, word);
  EXPECT_EQ(WLTABLE.N, 0);
}

}  // namespace
