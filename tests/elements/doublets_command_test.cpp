// The DOUBLET menu: banners, the reconciliation of ORDER, OVERSPEC and
// CONTROLPOINTS with its messages, the expansion parameters, the entry of
// doublets point by point, and the refusal of values the tables cannot hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/command/fmt.h"
#include "engine/command/modelstate.h"
#include "engine/elements/doublets.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace doublets_command_test {

using nuvek_test::Expect;
using nuvek_test::Lines;

// The layer is printed four wide, and the doubled backslashes stand for three on the screen. Both
// the menu banner and the point prompts begin with this line.
std::string head(int layer) {
  return "\\\\\\  MODULE=DOUBLET; LAYER=" + fmt::iw(layer, 4) + "  LEVEL=1     ROUTINE=INPUT          ///";
}
// Expected after every command that stays in the menu, also after a refused one, so each step of a
// transcript ends with it.
Lines banner(int layer) {
  return {head(layer), "<ELEMENT><ORDER>(N)<OVERSPEC>(N)<LAYER>(N)<HELP><RETURN>",
          "<RESET><TOLERANCE>(T{[.]})<FAR>(D{[.]}<TERMS>(N)<MINTERMS>(N)"};
}
Lines prompt(int layer, const std::string& what) { return {head(layer), what}; }
using nuvek_test::mainMenu;

// Three refusals that must not be mixed up: a bad value in the menu, an unknown command word, and
// a bad line while points are being entered.
const std::string kMissing = "+++ILLEGAL OR MISSING PARAMETERS IN DOUBLET+++";
const std::string kCommand = "+++ILLEGAL COMMAND IN DOUBLET+++";
const std::string kInput = "+++illegal or missing parameters in dbinput+++";

// The argument shown is the rejected relation as text. The three numbers are the values the menu
// settled on instead, each printed two wide.
Lines mismatch(const std::string& shown, int order, int over, int control) {
  return {"+++ CONTROLPOINTS NOT EQUAL TO ORDER * OVERSPEC +++", "+++           " + shown + "                +++",
          "+++        VALUE FOR ORDER SET TO " + fmt::iw(order, 2) + "            +++",
          "+++      VALUE FOR OVERSPEC SET TO " + fmt::iw(over, 2) + "           +++",
          "+++    VALUE FOR CONTROLPOINTS SET TO " + fmt::iw(control, 2) + "        +++"};
}

using nuvek_test::fromLine;

// CONT 24 is accepted silently and leaves order 6 with overspecification 4, as the next message
// shows. CONT 10 does not equal 6 * 4, so the menu settles on 6, 1 and 6, where the product holds
// again.
TEST(DoubletTranscript, ControlPointsAloneSetOrderAndOverspecification) {
  const auto t = nuvek_test::runConsole({"DOUB", "CONT 24", "CONT 10", "RETU"});
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Expect e;
  e << "DOUB" << banner(1) << "CONT 24" << banner(1);
  e << "CONT 10" << mismatch("10   !=    6  *  4", 6, 1, 6) << banner(1);
  e << "RETU" << mainMenu(1) << "STOP";
  EXPECT_EQ(fromLine(t, "DOUB"), e.lines);
}

// TOLE, FAR, TERM and MINT without a number report the current value, and with a valid one they
// set it silently. Repeating the query after TOLE 1e-7 and MINT 7 shows that the new value was
// taken.
TEST(DoubletTranscript, LowerBoundAndExpansionParameters) {
  const Lines script = {"DOUB", "ORDE 3", "CONT 2", "TOLE", "TOLE 1e-7", "TOLE", "FAR", "FAR 1", "TERM",
                        "TERM 201", "MINT", "MINT 7", "MINT", "ORDE 7", "ORDE", "FOO", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Expect e;
  e << "DOUB" << banner(1) << "ORDE 3" << banner(1);
  e << "CONT 2" << "+++ CONTROLPOINTS CANNOT BE SET LOWER THAN ORDER +++"
    << "+++      VALUE FOR CONTROLPOINTS SET TO  3       +++" << banner(1);
  e << "TOLE" << "TOLERANCE FOR DOUBLETS IS " + fmt::pew(1.0e-6, 23, 15) << banner(1);
  e << "TOLE 1e-7" << banner(1) << "TOLE" << "TOLERANCE FOR DOUBLETS IS " + fmt::pew(1.0e-7, 23, 15) << banner(1);
  e << "FAR" << "DIMENSIONLESS DISTANCE TO FAR-FIELD " + fmt::pew(1.5, 23, 15) << banner(1);
  e << "FAR 1" << kMissing << banner(1);
  e << "TERM" << "NUMBER OF TERMS IN FAR-FIELD EXPANSION      200" << banner(1);
  e << "TERM 201" << kMissing << banner(1);
  e << "MINT" << "MINIMUM NUMBER OF TERMS IN FAR-FIELD EXPANSION        5" << banner(1);
  e << "MINT 7" << banner(1) << "MINT" << "MINIMUM NUMBER OF TERMS IN FAR-FIELD EXPANSION        7" << banner(1);
  e << "ORDE 7" << kMissing << banner(1);
  // A missing order keeps the order and still reconciles (CONT 2 < 3).
  e << "ORDE" << "+++ CONTROLPOINTS CANNOT BE SET LOWER THAN ORDER +++"
    << "+++      VALUE FOR CONTROLPOINTS SET TO  3       +++" << kMissing << banner(1);
  e << "FOO" << kCommand << banner(1);
  e << "RETU" << mainMenu(1) << "STOP";
  EXPECT_EQ(fromLine(t, "DOUB"), e.lines);
}

// Points are read in pairs. A blank line is echoed as a single space and asks for the first point
// again without an error. A reversed doublet draws no message either; that it is not stored is
// checked on the table further down.
TEST(DoubletTranscript, EntryOfDoublets) {
  const Lines script = {"DOUB", "ELEM", "0 0", "10 0", "", "10 0", "0 0", "5", "5 x", "0 5", "ORDE 4", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Expect e;
  e << "DOUB" << banner(1) << "ELEM" << prompt(1, "(x1,y1)");
  e << "0 0" << prompt(1, "(x2,y2)") << "10 0" << prompt(1, "(x1,y1)");
  e << " " << prompt(1, "(x1,y1)");
  e << "10 0" << prompt(1, "(x2,y2)") << "0 0" << prompt(1, "(x1,y1)");
  e << "5" << kInput << prompt(1, "(x1,y1)");
  e << "5 x" << kInput << prompt(1, "(x1,y1)");
  // A command word in place of the second point is refused, and the half-entered pair is dropped:
  // the prompt goes back to the first point.
  e << "0 5" << prompt(1, "(x2,y2)") << "ORDE 4" << kInput << prompt(1, "(x1,y1)");
  e << "RETU" << mainMenu(1) << "STOP";
  EXPECT_EQ(fromLine(t, "DOUB"), e.lines);
}

// Calls the menu routine directly, so that the tables can be inspected afterwards, which the
// console transcripts above do not do.
class DbCommand : public nuvek_test::EngineTest {
 protected:
  Lines doublet(const Lines& lines) { return nuvek_test::runCommand(DOUBLET, lines); }
};

// Of the four pairs entered, the second is the first one reversed and the third repeats it, so two
// are stored. ORDE 4 comes between pairs, where it is accepted as a command. It changes the
// settings for later doublets and leaves the stored ones at order 3.
TEST_F(DbCommand, DoubletsAreStoredOnceWithTheEntryParameters) {
  doublet({"ORDE 3", "LAYE 2", "ELEM", "0 0", "10 0", "10 0", "0 0", "0 0", "10 0", "10 0", "10 10", "ORDE 4"});
  ASSERT_EQ(DBTABLE.COUNT, 2);
  EXPECT_EQ(DBTABLE.LAYER[0], 2);
  EXPECT_EQ(DBTABLE.ORDER[0], 3);
  // Order 3 times overspecification 4. The equations below count the orders instead: 2 doublets *
  // 3 = 6.
  EXPECT_EQ(DBTABLE.NCTRL[0], 12);
  EXPECT_EQ(DBTABLE.Z2[1], dcomplex(10, 10));
  EXPECT_EQ(DBENTRY.ORDER, 4);
  EXPECT_EQ(DBTABLE.NLAYER[1], 2);
  EXPECT_EQ(DBTABLE.MARKER, -1);
  EXPECT_EQ(DBNEQN(), 6);
}

// Values beyond the six terms and 24 control points a doublet stores, or a
// far field where the series diverges, are refused; the settings stay.
TEST_F(DbCommand, ValuesTheTablesCannotHoldAreRefused) {
  const DbEntry entry = DBENTRY;
  // A reference, so the checks in the loop read the live table, while the entry settings and the
  // four values below are copies taken before the first refusal.
  const DbTable& t = DBTABLE;
  const double tol = t.TOL, far = t.RFAR;
  const int terms = t.NTERM, mint = t.MINTERM;
  for (const char* line : {"ORDE 0", "ORDE 7", "OVER 0", "OVER 7", "CONT 0", "CONT 25", "FAR 1", "FAR 0.5",
                                  "TERM -1", "TERM 201", "MINT 0", "MINT 201", "TOLE -1"}) {
    SCOPED_TRACE(line);
    const Lines out = doublet({line});
    EXPECT_EQ(std::count(out.begin(), out.end(), kMissing), 1);
    EXPECT_EQ(DBENTRY.ORDER, entry.ORDER);
    EXPECT_EQ(DBENTRY.OVERSPEC, entry.OVERSPEC);
    EXPECT_EQ(DBENTRY.CONTROL, entry.CONTROL);
    EXPECT_EQ(t.TOL, tol);
    EXPECT_EQ(t.RFAR, far);
    EXPECT_EQ(t.NTERM, terms);
    EXPECT_EQ(t.MINTERM, mint);
  }
  // With CONT and OVER given, the order derived from them stays at 6.
  doublet({"OVER 1", "CONT 24"});
  EXPECT_EQ(DBENTRY.ORDER, 6);
  EXPECT_EQ(DBENTRY.CONTROL, 6);
  const Lines out = doublet({"LAYE 0", "LAYE 9"});
  // Layer 9 is brought down to the highest layer, 6, instead of being refused.
  EXPECT_EQ(MNACTLAYER(), 6);
}

// The tolerance and far-field distance after a reset, 1e-8 and 2, differ from the 1e-6 and 1.5 a
// fresh console reports. They must not be taken for the same defaults.
TEST_F(DbCommand, ResetClearsTheTableAndSetsItsParameters) {
  doublet({"ELEM", "0 0", "10 0", "RESE", "YES"});
  EXPECT_EQ(DBTABLE.COUNT, 0);
  EXPECT_EQ(DBTABLE.TOL, 1.0e-8);
  EXPECT_EQ(DBTABLE.RFAR, 2.0);
  EXPECT_EQ(DBTABLE.MARKER, -1);
}

}  // namespace doublets_command_test
