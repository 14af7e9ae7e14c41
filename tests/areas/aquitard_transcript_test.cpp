// The AQUITARD command through the headless console: its menu, the five
// point prompts and the two table prompts, the refusals, the polygon
// commands, the drawing switches and their report, LKUP, SUPP, and the fits
// when it returns.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/command/fmt.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace aquitard_transcript_test {

using nuvek_test::Expect;
using nuvek_test::Lines;

// The console writes at most 78 characters of a line.
std::string cut(const std::string& s) { return s.substr(0, 78); }

// The five lines the console writes whenever it waits at the top level of AQUITARD, so a test
// expects them after each command that stays there. Only the layer number varies; the level is 1.
// The console's answers are compared as exact text, so the widths given to fmt::iw and the runs of
// blanks matter.
Lines menu(int layer) {
  return {"\\\\\\  Module=AQUITARD ; Layer= " + fmt::iw(layer, 4) + "  Level= " + fmt::iw(1, 4) +
              "      Routine:INPUT      ///",
          "<RRESISTIVITY><LRESISTIVITY><FHEAD><MRES><MFHEAD><POLYGON>[/KEY]'<HELP>",
          "<DELTA>(D)<LAYER>(NR)<TOP><BOTTOM><LKUP>(<ON>/<OFF>)<RETURN><RESET>",
          "<DRAW>[<RRES>/<LRES>/<MRES>/<MFHEAD>/<FHEAD>/<ON>/<OFF>]",
          "[<TOP>/<BOT>/<ALL>][<ON>/<OFF>]<SUPPRESS>(<ON>/<OFF>)<SOLVE>"};
}

// The header and syntax line of a point prompt, one level below the menu. The five routine texts
// passed in are padded to 28 characters each, which makes the header 20 + 3 + 9 + 9 + 10 + 28 = 79
// characters for a three-letter side; cut() then drops the last slash, as the console does.
Lines prompt(const std::string& side, int layer, const std::string& routine, const std::string& syntax) {
  return {cut("\\\\\\Module=AQUITARD ;" + side + " Layer=" + fmt::iw(layer, 2) + " Level=" + fmt::iw(2, 2) +
              " Routine: " + routine),
          syntax};
}
Lines rres(const std::string& side = "top", int layer = 1) {
  return prompt(side, layer, "RESIST. FOR RESIS. ELMTS.///", "(X,Y,RESISTIVITY)[[LABEL]]<COMMAND>");
}
// The default side is "bot" here and "top" for the other four kinds, because LRES points go to the
// lower boundary until LKUP ON is given.
Lines lres(const std::string& side = "bot", int layer = 1) {
  return prompt(side, layer, "RESIST. FOR LEAKY ELMTS. ///", "(X,Y,RESISTIVITY)[[LABEL]]<COMMAND>");
}
Lines mres(const std::string& side = "top", int layer = 1) {
  return prompt(side, layer, "RES.FOR MULTI-RES. ELMTS.///", "(X,Y)[[LABEL]]<COMMAND>");
}
Lines fhea(const std::string& side = "top", int layer = 1) {
  return prompt(side, layer, "HEAD FOR RESIST. ELMTS.  ///", "(X,Y,HEAD)[[LABEL]]<COMMAND>");
}
Lines mfhe(const std::string& side = "top", int layer = 1) {
  return prompt(side, layer, "HEAD FOR MULTI-RES.ELMTS.///", "(X,Y)[[LABEL]]<COMMAND>");
}
// The level 3 prompt that a point of MRES or MFHE opens for its table. Unlike the point header it
// has no blank before the semicolon, so it comes to exactly 78 characters and cut() leaves it
// whole.
Lines table(bool resistance, const std::string& side = "top", int layer = 1) {
  return {cut("\\\\\\Module=AQUITARD;" + side + " Layer=" + fmt::iw(layer, 2) + " Level=" + fmt::iw(3, 2) +
              " Routine: " + (resistance ? "MULTI-RESISTANCE INPUT   ///" : "MULTI-RESISTANCE HEAD INP///")),
          resistance ? "(RESISTIVITY,SEPARATING HEAD)[[LABEL]]<RETURN>" : "(HEAD,SEPARATING HEAD)[[LABEL]]<RETURN>"};
}
Lines polygonMenu() {
  return {cut("\\\\\\  Module=POLYGON           Level=" + fmt::iw(2, 4) + "          Routine:INPUT             ///"),
          "<INPUT>(KEY)<SELECT>[+/-NR]<DRAW>(<ON>/<OFF>)<AREA>(POLYG.NR.)",
          "<XYAVERAGE>(POLYG.NR)<HELP><COMMAND><RETURN><TNODE>(R)<TSIDE>(R)<TOL>(R)"};
}
using nuvek_test::mainMenu;

const std::string kNoPolygon = "+++PLEASE ENTER A POLYGON FIRST, THEN RE-ISSUE THIS COMMAND+++";
// Differs from kMissing only by the blanks inside the plus signs. This form answers a bad line at
// a point prompt, the other a bad menu command or table row; the two can't be interchanged because
// the text is compared exactly.
const std::string kPoint = "+++ILLEGAL OR MISSING PARAMETERS IN AQUITARD+++";
const std::string kMissing = "+++ ILLEGAL OR MISSING PARAMETERS IN AQUITARD +++";
const std::string kIllegal = "+++ ILLEGAL COMMAND IN AQUITARD +++";
const std::string kNode = "(X,Y)[[LABEL]]<COMMAND>";

// Drops the output before the first occurrence of the line, so the start-up text is not compared.
// Later occurrences stay in the result, and a line that never occurs gives an empty list.
Lines from(const nuvek_test::Transcript& t, const std::string& line) {
  const auto start = std::find(t.out.begin(), t.out.end(), line);
  return Lines(start, t.out.end());
}

// A square polygon entered through POLY, as lines and the console's answer.
Lines square(const std::string& key = "sq") { return {"POLY", "INPU " + key, "0 0", "100 0", "100 100", "0 100", "RETU"}; }
// Each typed line is echoed after the prompt it answers, hence kNode before every corner and
// before RETU. The steps must stay in line with square(), and the closing menu(1) holds only for
// runs that are in layer 1.
Lines squareAnswer(const std::string& key = "sq") {
  Expect e;
  e << "POLY" << polygonMenu() << "INPU " + key << kNode << "0 0" << kNode << "100 0" << kNode << "100 100" << kNode
    << "0 100" << kNode << "RETU" << menu(1);
  return e.lines;
}

using nuvek_test::operator+;

TEST(AquitardTranscript, MenuPromptsAndEntryOfEveryKind) {
  const Lines script = Lines{"ATAR", "RRES", "LRES", "FHEA", "MRES", "MFHE", "POLY nokey"} + square() +
                       Lines{"RRES", "100 200 2.5 [well_A]", "100 200 [well_A]", "DELT 5", "", "* a comment", "LRES",
                             "50 50 3", "FHEA", "50 50 12", "MRES", "20 20", "10 5", "20 8", "RETU", "30 30", "RETU",
                             "MFHE", "40 40", "XYZ", "1", "4 6", "RETU", "COMM", "SUPP ON", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Expect e;
  e << "ATAR" << menu(1);
  // No polygon exists yet, so each kind is refused and the console falls back to the menu instead
  // of opening a point prompt.
  for (const char* kind : {"RRES", "LRES", "FHEA", "MRES", "MFHE"}) e << kind << kNoPolygon << menu(1);
  // The key is shown padded to 32 characters: the 5 of "nokey" and 27 blanks. The unknown key also
  // brings the illegal command message after its own.
  e << "POLY nokey" << "+++POLYGON WITH KEY nokey" + std::string(27, ' ') + " NOT FOUND+++" << kIllegal << menu(1);
  e << squareAnswer();
  // The second point has a label but no resistivity and is refused, while the prompt stays open.
  // The empty line is echoed as one blank and refused the same way; a line starting with an
  // asterisk is echoed and brings no message.
  e << "RRES" << rres() << "100 200 2.5 [well_A]" << rres() << "100 200 [well_A]" << kPoint << rres() << "DELT 5"
    << rres() << " " << kPoint << rres() << "* a comment" << rres();
  // An LRES point below the only layer adds layer 2 and says where.
  e << "LRES" << lres() << "50 50 3" << "LAYER  2 ADDED BELOW LAYER  1 WITH BASE AT  -1.10000E+01,"
    << "THICKNESS   1.00000E+01, PERMEABILITY   1.00000E+00 AND A"
    << "SEPARATING BOUNDARY OF   1.00000E+00; CHANGE THEM IN THE AQUIFER MODULE" << lres();
  e << "FHEA" << fhea() << "50 50 12" << fhea();
  // A point opens its table, each row brings the table prompt back, and RETU closes it. The point
  // 30 30 is closed without a row, so the refusal comes at RETU, in the point form of the message.
  e << "MRES" << mres() << "20 20" << table(true) << "10 5" << table(true) << "20 8" << table(true) << "RETU" << mres()
    << "30 30" << table(true) << "RETU" << kPoint << mres();
  // Neither the unknown word nor the row with one value closes the table: the valid row 4 6 can
  // still follow, and RETU then ends it without a message.
  e << "MFHE" << mfhe() << "40 40" << table(false) << "XYZ" << kIllegal << table(false) << "1" << kMissing
    << table(false) << "4 6" << table(false) << "RETU" << mfhe();
  e << "COMM" << menu(1) << "SUPP ON" << menu(1);
  // SUPP ON: no fit on leaving.
  e << "RETU" << mainMenu(1) << "STOP";
  EXPECT_EQ(nuvek_test::firstDifference(from(t, "ATAR"), e.lines), "");
}

TEST(AquitardTranscript, DrawSwitchesLkupAndPolygonLimits) {
  // A polygon of 101 nodes is refused by the polygon menu; no aquitard
  // polygon is opened.
  Lines poly = {"POLY", "INPU big"};
  // Nodes 0 to 100 make 101, one more than the limit. The second coordinate is i * i modulo 97, so
  // node 10 is "10 3" and node 100 is "100 9".
  for (int i = 0; i < 101; ++i) poly.push_back(std::to_string(i) + " " + std::to_string(i * i % 97));
  poly.push_back("RETU");
  // The switches carry over from one command to the next, so the order counts: the bare DRAW near
  // the end reports what the commands before it left on.
  const Lines script = Lines{"ATAR", "DRAW ON", "DRAW OFF", "DRAW RRES TOP", "DRAW MFHE BOTT ON", "DRAW FOO", "DRAW",
                             "LKUP", "LKUP ON", "LKUP OFF"} +
                       poly + Lines{"RRES", "FOO", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Expect e;
  e << "ATAR" << menu(1);
  e << "DRAW ON"
    << Lines{"DRAWING OF RRESISTIVITY POLYGONS ON UPPER BOUNDARY ENABLED",
             "DRAWING OF RRESISTIVITY POLYGONS ON LOWER BOUNDARY ENABLED",
             "DRAWING OF LRESISTIVITY POLYGONS ON UPPER BOUNDARY ENABLED",
             "DRAWING OF LRESISTIVITY POLYGONS ON LOWER BOUNDARY ENABLED",
             "DRAWING OF MULTI-RESISTIVITY POLYGONS ON UPPER BOUNDARY ENABLED",
             "DRAWING OF MULTI-RESISTIVITY POLYGONS ON LOWER BOUNDARY ENABLED",
             "DRAWING OF FIXED-HEAD POLYGONS ON UPPER BOUNDARY ENABLED",
             "DRAWING OF FIXED-HEAD POLYGONS ON LOWER BOUNDARY ENABLED",
             "DRAWING OF MULTI-RESISTIVITY POLYGONS FOR HEAD ON TOP ENABLED",
             "DRAWING OF MULTI-RESISTIVITY POLYGONS FOR HEAD ON BOTTOM ENABLED"}
    << menu(1);
  e << "DRAW OFF" << "DISPLAY OF AQUITARD POLYGONS DISABLED" << menu(1);
  // Without a closing ON or OFF nothing is switched: the report still says disabled, and the
  // parameter message follows it.
  e << "DRAW RRES TOP" << "DISPLAY OF AQUITARD POLYGONS DISABLED" << kMissing << menu(1);
  e << "DRAW MFHE BOTT ON" << "DRAWING OF MULTI-RESISTIVITY POLYGONS FOR HEAD ON BOTTOM ENABLED" << menu(1);
  e << "DRAW FOO" << kIllegal << menu(1);
  // The bare DRAW changes nothing and lists the switches that are on. The one line also shows that
  // DRAW FOO left the earlier setting alone.
  e << "DRAW" << "DRAWING OF MULTI-RESISTIVITY POLYGONS FOR HEAD ON BOTTOM ENABLED" << menu(1);
  e << "LKUP" << "LRESISTIVITY DATA WILL BE ENTERED AT THE LOWER BOUNDARY OF THE AQUIFER" << menu(1);
  e << "LKUP ON" << "LRESISTIVITY DATA WILL BE ENTERED AT THE UPPER BOUNDARY OF THE AQUIFER" << menu(1);
  e << "LKUP OFF" << "LRESISTIVITY DATA WILL BE ENTERED AT THE LOWER BOUNDARY OF THE AQUIFER" << menu(1);
  e << "POLY" << polygonMenu() << "INPU big";
  for (int i = 0; i < 100; ++i) e << kNode << std::to_string(i) + " " + std::to_string(i * i % 97);
  // The refusal comes at the 101st node itself, without waiting for RETU. The console is then back
  // at the polygon menu, so the script's RETU leaves that menu and not the node entry.
  e << kNode << "100 " + std::to_string(100 * 100 % 97)
    << "+++THE NUMBER OF SIDES SPECIFIED EXCEEDS THE MAXIMUM OF  100" << "THE POLYGON WILL NOT BE STORED+++"
    << polygonMenu() << "RETU" << menu(1);
  // An unknown word in a point level goes back to the menu, which reports it.
  e << "RRES" << kNoPolygon << menu(1) << "FOO" << kIllegal << menu(1) << "RETU" << mainMenu(1) << "STOP";
  EXPECT_EQ(nuvek_test::firstDifference(from(t, "ATAR"), e.lines), "");
}

// The progress lines of one fitted group of n equations: the line, then
// the dots of the n - 1 rows of its points (ten a line).
Lines progress(const std::string& text, int n) {
  Lines l = {text + fmt::iw(n, 6) + " equations", ""};
  std::string row;
  // A row opens with its starting index and is stored when the next one begins; the last is stored
  // after the loop. For n = 12 there are 11 dots: ten in the row headed 0 and one in the row
  // headed 10.
  for (int i = 0; i < n - 1; ++i) {
    if (i % 10 == 0) {
      if (!row.empty()) l.push_back(row);
      row = fmt::iw(i, 4) + " ";
    }
    row += ".";
  }
  l.push_back(row);
  return l;
}

TEST(AquitardTranscript, ReturnFitsChangedDataSolveFitsAll) {
  const std::string rr = "solving for rresistivity data points; ";
  const std::string fh = "solving for fixed head data points; ";
  const Lines script = Lines{"ATAR"} + square() +
                       Lines{"RRES", "10 10 1", "20 10 2", "FHEA", "30 30 5", "RETU",  // fits both lists
                             "ATAR", "RETU",                                            // nothing changed
                             "ATAR", "RRES", "40 40 3", "RETU",                         // the RRES list only
                             "ATAR", "SOLV",                                            // every list
                             "ATAR", "RESE", "YES"} +
                       square("sq2") + Lines{"RRES", "50 50 4", "RETU"};  // a reset run fits from point 1
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Expect e;
  // Each list has one equation more than it has points: two RRES points give 3, one FHEA point
  // gives 2. The resistivity list is fitted before the head list.
  e << "ATAR" << menu(1) << squareAnswer() << "RRES" << rres() << "10 10 1" << rres() << "20 10 2" << rres() << "FHEA"
    << fhea() << "30 30 5" << fhea() << "RETU" << progress(rr, 3) << progress(fh, 2) << mainMenu(1);
  e << "ATAR" << menu(1) << "RETU" << mainMenu(1);
  e << "ATAR" << menu(1) << "RRES" << rres() << "40 40 3" << rres() << "RETU" << progress(rr, 4) << mainMenu(1);
  // SOLV fits both lists although nothing changed since the last fit, and it goes to the main menu
  // by itself, without RETU.
  e << "ATAR" << menu(1) << "SOLV" << progress(rr, 4) << progress(fh, 2) << mainMenu(1);
  // The reset drops the earlier points and the polygon, so a new polygon is entered first. One new
  // point gives 2 equations; had the three old points stayed, there would be 5.
  e << "ATAR" << menu(1) << "RESE" << "ARE YOU SURE? PLEASE ANSWER YES OR NO" << "YES" << "ACTION TAKEN" << menu(1)
    << squareAnswer("sq2") << "RRES" << rres() << "50 50 4" << rres() << "RETU" << progress(rr, 2) << mainMenu(1) << "STOP";
  EXPECT_EQ(nuvek_test::firstDifference(from(t, "ATAR"), e.lines), "");
}

// The Surfer layout file of GRID holds the aquitard points whose drawing is
// on, each after the records of its polygon.
TEST(AquitardTranscript, TheLayoutFileHoldsTheShownPoints) {
  nuvek_test::TempDir dir;
  // Both an RRES and an FHEA point are entered, but only the RRES switch for the top is turned on,
  // so the head point must be absent from the layout file.
  const Lines script = Lines{"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "0 0 20", "RETU", "ATAR"} +
                       square() +
                       Lines{"RRES", "12.5 -0.25 1", "FHEA", "1 1 1", "DRAW RRES TOP ON", "RETU", "WIND 0 0 100 100",
                             "GRID 10", "GRID", "SWRI", "LAYO", "lay.txt", "RETU", "RETU"};
  const auto t = nuvek_test::runConsole(script, &dir);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const auto d = [](double v) { return fmt::pdw(v, 23, 15); };
  // The key is padded to 32 characters, and the count is 5 because the outline repeats its first
  // corner to close. The point's coordinates are written out as text, which pins the number format
  // independently of d. The whole file is compared, so an extra record fails the test.
  const Lines want = {"\"polygon\" \"sq" + std::string(30, ' ') + "\"" + fmt::iw(5, 8),
                      d(0) + d(0),
                      d(100) + d(0),
                      d(100) + d(100),
                      d(0) + d(100),
                      d(0) + d(0),
                      "\"aquitard point\" \"resistance\" 1",
                      "  1.250000000000000E+01 -2.500000000000000E-01"};
  EXPECT_EQ(nuvek_test::splitLines(dir.read("lay.txt")), want);
}

}  // namespace aquitard_transcript_test
