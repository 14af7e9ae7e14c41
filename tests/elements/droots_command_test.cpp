// The DROOT menu: its banners and entry modes through the headless console,
// the limits of the store routine, the sort by layer and kind, and the
// refusal of settings and elements the element model cannot take.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/command/fmt.h"
#include "engine/elements/droots.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace droots_command_test {

using nuvek_test::Expect;
using nuvek_test::Lines;

using nuvek_test::operator+;

// Four columns wide, as the banners below need it; a change here shifts all of them.
std::string layerField(int layer) { return fmt::iw(layer, 4); }

// Expected on entry, after each setting and after a refused one. Element lines are answered with
// the banner of their kind instead.
Lines mainBanner(int layer) {
  return {"\\\\\\  Module=DOUBLE-ROOT; Layer=" + layerField(layer) + "   Level=1    Routine=INPUT           ///",
          "<CRACK><DRAIN><CANAL><LEAK><IMPERM><POLES>(NR,ORDER)<PDRAW>",
          "<CONTROL>(NR OF CONTROL PTS)<RADIUS>(R)<DELTA>(DIST. OF POLE FROM ELMT,",
          "AS A FRACTION OF ELMT LENGTH)<TOL>(RTOL)<HELP><RESET><RETURN>"};
}

// The numbers are the kinds in the order the switch lists them, with the impermeable wall as the
// default. The spacing inside the headings differs from kind to kind and is compared exactly, so
// the headings cannot be built from one pattern.
Lines kindBanner(int layer, int kind) {
  const std::string L = layerField(layer);
  switch (kind) {
    case 1:
      return {"\\\\\\  Module=DOUBLE-ROOT; Layer=" + L + "  Level=1   Routine=CRACK             ///",
              "(X1,Y1 X2,Y2,TRANSM.(=K*WIDTH),WIDTH,POR.)[NR CONT.PTS][[LABEL]]<COMMAND>"};
    case 2:
      return {"\\\\\\  Module=DOUBLE-ROOT; Layer=" + L + "  Level=1   Routine=CANAL             ///",
              "(X1,Y1 X2,Y2,HEAD)[NR CONTRL PTS][[LABEL]]<COMMAND>"};
    case 3:
      return {"\\\\\\  Module=DOUBLE-ROOT; Layer=" + L + " Level=1 Routine=LEAKY WALL     ///",
              "(X1,Y1 X2,Y2,RESIST.(=WIDTH/K),WIDTH,POR.)[NR CONT. PTS][[LABEL]]<COMMAND>"};
    case 4:
      return {"\\\\\\  Module=DOUBLE-ROOT; Layer=" + L + "  Level=1   Routine=DRAIN             ///",
              "(X1,Y1 X2,Y2)[NR CONTRL PTS][[LABEL]]<COMMAND>"};
    default:
      return {"\\\\\\ Module=DOUBLE-ROOT; Layer=" + L + " Level=1 Routine=IMPERMEABLE WALL///",
              "(X1,Y1 X2,Y2)[NR CONTRL PTS][[LABEL]]<COMMAND>"};
  }
}

using nuvek_test::mainMenu;

const std::string kElement = "+++ILLEGAL OR MISSING PARAMETERS IN DROOT+++";
const std::string kMissing = "+++ILLEGAL OR MISSING PARAMETERS+++";
const std::string kCommand = "+++ILLEGAL COMMAND IN DROOT+++";
// Second half of a refusal: the line before it names the limit, and this one says that the element
// was dropped.
const std::string kNotStored = "ELEMENT DATA NOT STORED+++";

// Put before the console scripts, so that the elements are entered into an aquifer that already
// has its properties and a reference head.
const Lines kAquifer = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU"};

using nuvek_test::fromLine;

// A kind word typed while elements of another kind are being entered switches straight to the new
// kind. FOO, which is no kind, is refused and brings back the main banner.
TEST(DoubleRootTranscript, KindsEntriesLabelsAndErrors) {
  const Lines script = kAquifer + Lines{"DROO", "CRAC", "0 0 10 0 5 1 0.3", "CANA", "0 5 10 5 12", "LEAK",
                                        "0 10 10 10 2 1 0.3 2", "DRAI", "0 20 10 20 3 [A]", "0 30 10 30 [B]",
                                        "0 40 10 40 X", "", "IMPE", "0 50 10 50", "FOO", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Expect e;
  e << "DROO" << mainBanner(1);
  e << "CRAC" << kindBanner(1, 1) << "0 0 10 0 5 1 0.3" << kindBanner(1, 1);
  e << "CANA" << kindBanner(1, 2) << "0 5 10 5 12" << kindBanner(1, 2);
  e << "LEAK" << kindBanner(1, 3) << "0 10 10 10 2 1 0.3 2" << kindBanner(1, 3);
  e << "DRAI" << kindBanner(1, 4) << "0 20 10 20 3 [A]" << kindBanner(1, 4) << "0 30 10 30 [B]" << kindBanner(1, 4);
  // A word that is neither a count nor a bracketed label spoils the whole line. A blank line is
  // refused too, after being echoed as a single space, and the entry mode stays.
  e << "0 40 10 40 X" << kElement << kindBanner(1, 4) << " " << kElement << kindBanner(1, 4);
  e << "IMPE" << kindBanner(1, 5) << "0 50 10 50" << kindBanner(1, 5);
  e << "FOO" << kCommand << mainBanner(1);
  e << "RETU" << mainMenu(1) << "STOP";
  EXPECT_EQ(fromLine(t, "DROO"), e.lines);
}

// The required control points agree with 2 * (poles - 1) * order + 1: 3 poles of order 2 need 9,
// and 10 poles of order 10 need 181.
TEST(DoubleRootTranscript, PoleChecksAndLimits) {
  Lines script = kAquifer + Lines{"DROO", "CONT 8", "POLE 3 2", "DRAI", "0 0 10 0", "CONT 9", "DRAI", "0 0 10 0",
                                  "POLE 1 1", "POLE 2 11", "POLE 10 10", "CONT 181", "DRAI", "0 0 10 0", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Expect e;
  e << "DROO" << mainBanner(1) << "CONT 8" << mainBanner(1);
  // The message does not undo the setting. The poles stay at 3 and 2, so the drain below is
  // refused with 8 control points and accepted once CONT 9 meets the minimum.
  e << "POLE 3 2" << "+++THE NUMBER OF CONTROL POINTS MUST BE >=     9  ; IT IS     8 +++" << mainBanner(1);
  e << "DRAI" << kindBanner(1, 4) << "0 0 10 0"
    << "+++NUMBER*ORDER OF POLES TOO HIGH FOR GIVEN NUMBER OF CONTROL POINTS;" << kNotStored << kindBanner(1, 4);
  e << "CONT 9" << mainBanner(1) << "DRAI" << kindBanner(1, 4) << "0 0 10 0" << kindBanner(1, 4);
  e << "POLE 1 1" << "+++THE NUMBER OF POLES MUST BE AT LEAST 2+++" << mainBanner(1);
  e << "POLE 2 11" << "+++MAXIMUM ORDER OF POLES (10) EXCEEDED; TRY AGAIN+++" << mainBanner(1);
  e << "POLE 10 10" << "+++THE NUMBER OF CONTROL POINTS MUST BE >=   181  ; IT IS     9 +++" << mainBanner(1);
  // Enough control points for the poles, but the element now fails the separate limit on
  // coefficient storage.
  e << "CONT 181" << mainBanner(1) << "DRAI" << kindBanner(1, 4) << "0 0 10 0"
    << "+++TOTAL RESERVED STORAGE FOR POLE EXPANSION COEFFICIENTS EXCEEDED;" << kNotStored << kindBanner(1, 4);
  e << "RETU" << mainMenu(1) << "STOP";
  EXPECT_EQ(fromLine(t, "DROO"), e.lines);
}

class DrCommand : public nuvek_test::EngineTest {
 protected:
  // Output written while the engine is set up is thrown away, so that the tests see the lines of
  // their own commands.
  void SetUp() override {
    EngineTest::SetUp();
    console_shell::takeLines();
  }
  // Runs DROOT on the lines (RETU added); what it wrote.
  Lines droot(const Lines& lines) { return nuvek_test::runCommand(DROOT, lines); }
  // Counts whole lines that match exactly; a line that merely contains the text does not count.
  static int count(const Lines& out, const std::string& line) {
    return static_cast<int>(std::count(out.begin(), out.end(), line));
  }
};

// One pole is raised to two, in the settings as well as in the stored element. The second half
// enters four elements out of order on the same coordinates, so the labels show which entry ended
// up where.
TEST_F(DrCommand, PoleCountOfOneBecomesTwoAndElementsSortByLayerAndKind) {
  droot({"POLE 1 1", "CONT 3", "DRAI", "0 0 10 0"});
  ASSERT_EQ(DRTABLE.COUNT, 1);
  EXPECT_EQ(DRTABLE.NPOLES[0], 2);
  EXPECT_EQ(DRSET.NPOLES, 2);
  EXPECT_EQ(DRTABLE.NPOLY[0], 1);
  DRRESET();
  // No poles and one control point are set directly, so each element takes a single storage slot
  // and the starts below run 1, 2, 3, 4.
  DRSET.NPOLES = 0;
  DRSET.CONTROL = 1;
  droot({"LAYE 2", "DRAI", "0 0 10 0 [d2]", "LAYE 1", "CANA", "0 0 10 0 5 [c1]", "CRAC", "0 0 10 0 5 1 0.3 [k1]",
         "LAYE 2", "CRAC", "0 0 10 0 5 1 0.3 [k2]"});
  ASSERT_EQ(DRTABLE.COUNT, 4);
  const int layers[4] = {1, 1, 2, 2}, kinds[4] = {DRKCRACK, DRKCANAL, DRKCRACK, DRKDRAIN};
  const char* labels[4] = {"[k1]", "[c1]", "[k2]", "[d2]"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(DRTABLE.LAYER[i], layers[i]) << i;
    EXPECT_EQ(DRTABLE.KIND[i], kinds[i]) << i;
    // Takes exactly four characters, so the check does not rely on a terminator in the label
    // field.
    EXPECT_EQ(std::string(DRTABLE.LABEL[i], 4), labels[i]) << i;
    EXPECT_EQ(DRTABLE.POLYSTART[i], i + 1) << i;
  }
  // Indexed by layer - 1 and kind - 1, and holds the element number counted from 1: in layer 2 the
  // crack is element 3 and the drain element 4.
  EXPECT_EQ(DRTABLE.FIRST[1][DRKCRACK - 1], 3);
  EXPECT_EQ(DRTABLE.FIRST[1][DRKDRAIN - 1], 4);
}

// Eleven parallel drains of 9 control points each: ten are stored, which gives 10 * 9 = 90
// equations, and the last one is refused.
TEST_F(DrCommand, EleventhElementIsRefusedAndResetFreesTheSlots) {
  DRSET.CONTROL = 9;
  Lines l = {"DRAI"};
  for (int i = 0; i < 11; ++i) l.push_back("0 " + std::to_string(i) + " 10 " + std::to_string(i));
  const Lines out = droot(l);
  EXPECT_EQ(DRTABLE.COUNT, 10);
  EXPECT_EQ(count(out, "+++MAXIMUM NUMBER (  10) OF DOUBLE ROOT ELEMENTS EXCEEDED;"), 1);
  EXPECT_EQ(DRNEQN(), 90);
  droot({"RESE", "YES", "DRAI", "0 0 10 0", "0 1 10 1"});
  EXPECT_EQ(DRTABLE.COUNT, 2);
  // After the reset storage starts again at 1, so the second element begins at 1 + 9 = 10 and not
  // behind the slots of the ten removed ones.
  EXPECT_EQ(DRTABLE.POLYSTART[1], 10);
}

// Settings and elements that would put poles into the aquifer or divide by
// zero are refused; what was set stays.
TEST_F(DrCommand, RefusedSettingsAndElementsKeepTheState) {
  // Two poles of order 1 with 3 control points is the smallest set that passes. It leaves a stored
  // pole distance of 1, against which the radii below are judged.
  droot({"POLE 2 1", "CONT 3", "DRAI", "0 0 10 0"});
  ASSERT_EQ(DRTABLE.COUNT, 1);
  ASSERT_FLOAT_EQ(DRTABLE.RHO[0], 1.0f);
  const DrTable before = DRTABLE;
  const DrSettings settings = DRSET;
  struct Case {
    Lines lines;
    std::string message;
  };
  // The radius has to exceed the stored pole distance, so 1 is refused as well as 0.9. RAD X is
  // answered as an illegal command and not as a missing value. The element lines fail on a zero or
  // negative transmissivity, a zero resistance, equal end points, a control count of 0 or a
  // missing coordinate.
  const Case cases[] = {
      {{"RAD 0"}, kMissing},          {{"RAD -2"}, kMissing},       {{"RAD 1"}, kMissing},
      {{"RAD 0.9"}, kMissing},        {{"RAD X"}, kCommand},        {{"DELT 1"}, kMissing},
      {{"DELT -0.1"}, kMissing},      {{"CONT 0"}, kMissing},       {{"CONT -3"}, kMissing},
      {{"POLE -1 2"}, kMissing},      {{"POLE 2 0"}, kMissing},     {{"TOL -1"}, kMissing},
      {{"TOL 0.5"}, kMissing},        {{"RAD"}, kMissing},
      {{"CRAC", "0 0 10 0 0 1 0.3"}, kElement}, {{"CRAC", "0 0 10 0 -5 1 0.3"}, kElement},
      {{"LEAK", "0 0 10 0 0 1 0.3"}, kElement}, {{"CANA", "5 5 5 5 12"}, kElement},
      {{"DRAI", "0 0 10 0 0"}, kElement},       {{"DRAI", "0 0 10"}, kElement},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    const Lines out = droot(c.lines);
    EXPECT_EQ(count(out, c.message), 1);
    EXPECT_EQ(DRTABLE.COUNT, before.COUNT);
    EXPECT_EQ(DRTABLE.R, before.R);
    EXPECT_EQ(DRTABLE.TOL, before.TOL);
    EXPECT_EQ(DRSET.DELTA, settings.DELTA);
    EXPECT_EQ(DRSET.CONTROL, settings.CONTROL);
    EXPECT_EQ(DRSET.NPOLES, settings.NPOLES);
    EXPECT_EQ(DRSET.ORDER, settings.ORDER);
  }
  // A radius that keeps the stored poles inside the circle is taken.
  droot({"RAD 1.5", "DELT 0", "TOL 0.01"});
  EXPECT_EQ(DRTABLE.R, 1.5f);
  EXPECT_EQ(DRSET.DELTA, 0.0f);
  EXPECT_EQ(DRTABLE.TOL, 0.01f);
}

// Layer 0 becomes 1 and layer 9 becomes 6, without a refusal. The main banner of layer 6 appears
// once, after LAYE 9, because the DRAI that follows answers with its own banner.
TEST_F(DrCommand, LayerOutsideTheRangeIsClamped) {
  const Lines out = droot({"LAYE 0", "DRAI", "0 0 10 0", "LAYE 9", "DRAI", "0 1 10 1"});
  EXPECT_EQ(DRTABLE.LAYER[0], 1);
  EXPECT_EQ(DRTABLE.LAYER[1], 6);
  EXPECT_EQ(count(out, mainBanner(6)[0]), 1);
}

}  // namespace droots_command_test
