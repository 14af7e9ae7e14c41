// The AQUIFER command through the headless console: every console line of a
// session, with the errors in their exact texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/transcript.h"

using namespace nuvek;

namespace aquifer_cmd_transcript_test {

using nuvek_test::Lines;
using nuvek_test::operator+;

// Right-justifies the number with blanks, so fmtI(4, 6) gives five blanks and a 4. A number wider
// than w is kept whole: the max with 0 stops a negative pad count from turning into a huge string
// length.
std::string fmtI(int v, int w) {
  std::string s = std::to_string(v);
  return std::string(std::max(0, w - static_cast<int>(s.size())), ' ') + s;
}

// Adjacent literals without a comma between them join into one console line, so this is four
// lines, not six. An added or dropped comma changes the line count and breaks the transcripts that
// use it.
Lines banner(int layer) {
  return {"\\\\\\  MODULE=AQUIFER; LAYER=" + fmtI(layer, 4) + "    LEVEL=1    ROUTINE=" + "INPUT             ///",
          "<LAYER>(NUMBER)<POLYGON>(KEY)<PERMEABILITY>(X,Y,K)" "<THICKNESS>(X,Y,H)",
          "<BASE>(X,Y,B)<SYSBASE>(ELEVATION)<POROSITY>(X,Y,N)<MHEAD>" "<DELTA><HELP>",
          "<ORDER>(N)<OVERSPEC>(N)<AUTO>(<ON>/<OFF>)" "<SOLVE>(<ON>/<OFF>)<RESET><RETURN>"};
}

// Spelled in mixed case, unlike the menu's own header. The transcripts are compared character by
// character, so the two headers can't share one text.
Lines mheadPrompt(int layer) {
  return {"\\\\\\  Module=AQUIFER; Layer=" + fmtI(layer, 4) + "    Level=1    Routine=" + "measured head     ///",
          "(X,Y,HEAD)[DELTA][[LABEL]]<COMMAND>"};
}

// The POLYGON command entered from AQUIFER (level 2); lines are written up
// to their 78th character.
Lines polygonBanner() {
  const std::string first =
      "\\\\\\  Module=POLYGON           Level=" + fmtI(2, 4) + "          Routine:" + "INPUT             ///";
  return {first.substr(0, 78), "<INPUT>(KEY)<SELECT>[+/-NR]<DRAW>(<ON>/<OFF>)" "<AREA>(POLYG.NR.)",
          "<XYAVERAGE>(POLYG.NR)<HELP><COMMAND><RETURN><TNODE>(R)" "<TSIDE>(R)<TOL>(R)"};
}
// Expected after INPU and again after each node, until RETU ends the polygon and the AQUIFER
// banner comes back.
const std::string kNodePrompt = "(X,Y)[[LABEL]]<COMMAND>";

std::string mainBanner(int layer) {
  return "\\\\\\ Main Menu; Layer=" + fmtI(layer, 4) + " Level=0  Type <COMMAND> for Command Summary///";
}

// The blanks inside the plus signs matter: the measured-head input writes the same words without
// them, so that refusal is spelled out where it is expected instead of using this constant.
const std::string kMissing = "+++ ILLEGAL OR MISSING PARAMETERS IN AQUIFER +++";
const std::string kIllegal = "+++ ILLEGAL COMMAND IN AQUIFER +++";

// Builds an expected transcript: the echo of each typed line followed by
// what the engine answers to it.
class Expect {
 public:
  // Both overloads return the object, so one chain can read as a typed line, its answer and the
  // next prompt.
  Expect& add(const Lines& l) {
    lines_.insert(lines_.end(), l.begin(), l.end());
    return *this;
  }
  // An empty string still adds a line, which is how a blank console line is expected.
  Expect& add(const std::string& l) {
    lines_.push_back(l);
    return *this;
  }
  const Lines& lines() const { return lines_; }

 private:
  Lines lines_;
};

// Drops what the console wrote before the first line equal to the given one. If there is no such
// line the result is empty, so a comparison with a non-empty transcript fails rather than reading
// past the end.
Lines from(const nuvek_test::Transcript& t, const std::string& first) {
  const auto start = std::find(t.out.begin(), t.out.end(), first);
  return Lines(start, t.out.end());
}

TEST(AquiferTranscript, EveryRefusalWritesItsOwnLineAndKeepsTheMenu) {
  const auto t = nuvek_test::runConsole({"AQUI", "PERM 5", "PERM x", "PERM 0", "THIC -1", "PORO 0", "SYSB abc",
                                         "XYZ", "LAYE", "MHEA", "POLY nokey", "POLY 7", "", "COMM", "RETU"});
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Expect e;
  e.add("AQUI").add(banner(1));
  e.add("PERM 5").add(banner(1));
  // A word that isn't a number is an illegal command, while a number outside its range, as in the
  // next case, gets the message of that quantity.
  e.add("PERM x").add(kIllegal).add(banner(1));
  e.add("PERM 0").add("+++HYDRAULIC CONDUCTIVITY MUST BE GREATER THAN 0; VALUE IGNORED+++").add(banner(1));
  e.add("THIC -1").add("+++THICKNESS MUST BE GREATER THAN 0; VALUE IGNORED+++").add(banner(1));
  e.add("PORO 0").add("+++POROSITY MUST BE GREATER THAN 0; VALUE IGNORED+++").add(banner(1));
  e.add("SYSB abc").add(kIllegal).add(banner(1));
  e.add("XYZ").add(kIllegal).add(banner(1));
  e.add("LAYE").add(kMissing).add(banner(1));
  e.add("MHEA").add("+++PLEASE ENTER A POLYGON FIRST, THEN RE-ISSUE THIS COMMAND+++").add(banner(1));
  // The key is padded to 32 characters in the message: 5 for the word and 27 blanks. A second line
  // follows, because the choice itself then counts as a missing parameter.
  e.add("POLY nokey")
      .add("+++POLYGON WITH KEY " + std::string("nokey") + std::string(27, ' ') + " NOT FOUND+++")
      .add(kMissing)
      .add(banner(1));
  e.add("POLY 7").add("+++POLYGON NUMBER OUT OF RANGE; THERE ARE ONLY " + fmtI(0, 4) + " POLYGONS+++").add(banner(1));
  // The script sends an empty string, but the echo expected for it is a single blank.
  e.add(" ").add(banner(1));  // a blank line repeats the banner
  e.add("COMM").add(banner(1));
  e.add("RETU").add(mainBanner(1)).add("STOP");
  EXPECT_EQ(from(t, "AQUI"), e.lines());
}

TEST(AquiferTranscript, ZonesMeasuredHeadsAndTheStackingOfTheLayersOnReturn) {
  const auto t = nuvek_test::runConsole({"AQUI", "LAYE 2", "BASE 5", "POLY", "INPU SQ", "0 0", "10 0", "10 10",
                                         "0 10", "RETU", "PERM 10 20", "PERM 5 5 10", "MHEA", "RETU", "MHEA",
                                         "1 1 10", "2 1 12", "100 two 12.5", "1 1 3", "3 3 14 [well_A]", "RETU",
                                         "GLOB", "BASE -20", "RETU"});
  ASSERT_EQ(t.exitCode, 0) << t.err;
  // Layer 2 has its base at 5 and a thickness of 10, so its top is at 15, above the base of layer
  // 1 at 0. The boundary between them would be 15 units negative.
  const Lines negative = {"NEGATIVE THICKNESS OF SEPARATING BOUNDARY FOUND BETWEEN",
                          "AQUIFER  1 WITH BASE AT   0.00000E+00 AND",
                          "AQUIFER  2 WITH BASE AT   5.00000E+00 AND THICKNESS   1.00000E+01"};
  Expect e;
  e.add("AQUI").add(banner(1));
  e.add("LAYE 2").add(banner(2));
  e.add("BASE 5").add(banner(2));
  e.add("POLY").add(polygonBanner());
  e.add("INPU SQ").add(kNodePrompt);
  for (const char* node : {"0 0", "10 0", "10 10", "0 10"}) e.add(node).add(kNodePrompt);
  e.add("RETU").add(banner(2));
  // Entering the polygon made it the current one, so a conductivity now needs X, Y and K; two
  // numbers are one too few.
  e.add("PERM 10 20").add(kMissing).add(banner(2));
  e.add("PERM 5 5 10").add(banner(2));
  // A group without points is dropped and RETU obeyed: the bases are wrong.
  e.add("MHEA").add(mheadPrompt(2));
  // RETU typed at the measured-head prompt also tries to leave AQUIFER. The refusal therefore ends
  // at the AQUIFER banner, and MHEA has to be typed again.
  e.add("RETU").add("+++NO POINTS WERE ENTERED, PROCESSING ABORTED+++").add(negative).add(banner(2));
  e.add("MHEA").add(mheadPrompt(2));
  e.add("1 1 10").add(mheadPrompt(2));
  e.add("2 1 12").add(mheadPrompt(2));
  e.add("100 two 12.5").add("+++ILLEGAL OR MISSING PARAMETERS IN AQUIFER+++").add(mheadPrompt(2));
  // Only the place counts: the head of 3 differs from the 10 entered first at (1, 1), yet the
  // later entry is the one dropped.
  e.add("1 1 3").add("+++TWO MEASURED HEADS OF ONE GROUP AT ONE PLACE; LAST ENTRY VOID+++").add(mheadPrompt(2));
  e.add("3 3 14 [well_A]").add(mheadPrompt(2));
  e.add("RETU").add(negative).add(banner(2));
  // Corrected: the measured heads are fitted on leaving, one progress row
  // with a dot per head.
  e.add("GLOB").add(banner(2));
  e.add("BASE -20").add(banner(2));
  // Three heads were accepted, at (1, 1), (2, 1) and (3, 3), and the two refused entries don't
  // count. The system has one equation more than there are heads.
  e.add("RETU").add("solving for measured head data points; " + fmtI(4, 6) + " equations");
  e.add("").add(fmtI(0, 4) + " ...");
  e.add(mainBanner(2)).add("STOP");
  EXPECT_EQ(from(t, "AQUI"), e.lines());
}

TEST(AquiferTranscript, KeysSettingsAndTheLimitsOfChoicesAndMeasuredHeads) {
  Lines script = {"AQUI", "POLY", "INPU WEST", "0 0", "10 0", "0 10", "RETU", "POLY west", "PERM 1 1 2",
                  "SYSB -30", "ORDE 6", "OVER 4", "AUTO ON", "AUTO", "RESE", "NO"};
  // Two polygons chosen so far: 298 more reach the limit of 300.
  for (int i = 0; i < 299; ++i) script.push_back("POLY 1");
  script.push_back("MHEA");
  // Runs to 4000 inclusive, which makes 4001 entries, one over the limit. Each has its own X, so
  // none is refused for sharing a place.
  for (int i = 0; i <= 4000; ++i) script.push_back(std::to_string(i) + " 0 1");
  script.push_back("RETU");
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;

  Expect e;
  e.add("AQUI").add(banner(1));
  e.add("POLY").add(polygonBanner());
  e.add("INPU WEST").add(kNodePrompt);
  for (const char* node : {"0 0", "10 0", "0 10"}) e.add(node).add(kNodePrompt);
  e.add("RETU").add(banner(1));
  for (const char* line : {"POLY west", "PERM 1 1 2", "SYSB -30", "ORDE 6", "OVER 4", "AUTO ON"})
    e.add(line).add(banner(1));
  e.add("AUTO").add(kMissing).add(banner(1));
  // The question is answered on the next line with no banner between, and NO leaves the settings
  // alone.
  e.add("RESE").add("ARE YOU SURE? PLEASE ANSWER YES OR NO").add("NO").add("NO ACTION TAKEN").add(banner(1));
  for (int i = 0; i < 298; ++i) e.add("POLY 1").add(banner(1));
  e.add("POLY 1").add("+++MAXIMUM NUMBER OF CONTOURS " + fmtI(300, 4) + " EXCEEDED+++").add(banner(1));
  e.add("MHEA").add(mheadPrompt(1));
  for (int i = 0; i < 4000; ++i) e.add(std::to_string(i) + " 0 1").add(mheadPrompt(1));
  e.add("4000 0 1").add("+++NUMBER OF DATA POINTS EXCEEDS MAX. (4000); LAST ENTRY VOID +++").add(mheadPrompt(1));
  // The main menu gives the command 1251 equations.
  e.add("RETU").add("+++maximum number of measured-head eqs, " + fmtI(1251, 6) + " exceeded+++");
  e.add(mainBanner(1)).add("STOP");
  EXPECT_EQ(from(t, "AQUI"), e.lines());
}

TEST(AquiferTranscript, HelpShowsTheHelpFile) {
  const auto t = nuvek_test::runConsole({"AQUI", "HELP", "RETU"});
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines help = nuvek_test::helpLines("ZyAqIn.hlp");
  ASSERT_FALSE(help.empty());
  const Lines got = from(t, "HELP");
  // Guards the iterator range below, which skips the echo of HELP and then takes as many lines as
  // the help file has.
  ASSERT_GE(got.size(), help.size() + 1);
  EXPECT_EQ(Lines(got.begin() + 1, got.begin() + 1 + static_cast<long>(help.size())), help);
}

// The zone doublets' order and overspecification given in one visit are
// judged together as the visit ends; a pair that stays wrong is refused
// there in the rule's words, and a value that no pair takes at once.
TEST(AquiferTranscript, TheDoubletSettingsAreJudgedAsThePairTheVisitLeaves) {
  const std::string product = "+++ORDER TIMES OVERSPECIFICATION OF ZONE DOUBLETS MUST NOT EXCEED 24+++";
  // The second visit starts from 2 and 12, where order 6 alone would give 72; OVER 4 brings the
  // pair to 24, which is allowed. The third sets 12 against the held 6, again 72, and is refused
  // on RETU. Order 7 is refused when typed, so the last RETU is silent.
  const auto t = nuvek_test::runConsole({"AQUI", "ORDE 2", "OVER 12", "RETU", "AQUI", "ORDE 6", "OVER 4", "RETU",
                                         "AQUI", "OVER 12", "RETU", "AQUI", "ORDE 7", "RETU"});
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Expect e;
  e.add("AQUI").add(banner(1)).add("ORDE 2").add(banner(1)).add("OVER 12").add(banner(1));
  e.add("RETU").add(mainBanner(1));
  e.add("AQUI").add(banner(1)).add("ORDE 6").add(banner(1)).add("OVER 4").add(banner(1));
  e.add("RETU").add(mainBanner(1));
  e.add("AQUI").add(banner(1)).add("OVER 12").add(banner(1));
  e.add("RETU").add(product).add(mainBanner(1));
  e.add("AQUI").add(banner(1)).add("ORDE 7").add(kMissing).add(banner(1));
  e.add("RETU").add(mainBanner(1)).add("STOP");
  EXPECT_EQ(from(t, "AQUI"), e.lines());
}

// A model file's zone doublets read the same in any engine state: its
// "order" and "overspec" are taken whatever pair an earlier visit left, and
// the heads of the model it gives are those of a fresh engine.
TEST(AquiferTranscript, AModelFileReadsTheSameAfterAnyDoubletSettings) {
  // Order 3 is read before overspec 8. After an earlier 2 and 12 the pair passes through 36, and
  // after 1 and 24 through 72, so judging each line by itself would refuse a file whose final
  // product is 24.
  const std::string model =
      "polygon\n  input SQ\n  -100 -100\n  100 -100\n  100 100\n  -100 100\n  return\n"
      "aquifer\n  perm 10\n  thic 20\n  base 0\n  order 3\n  overspec 8\n  polygon SQ\n  perm 0 0 50\n"
      "  return\nreference\n  3000 0 40\n  return\ngiven\n  unif 1 20\n  return\nswitch\n  end\n";
  // The points at X 99 and 101 lie on either side of the polygon's edge at 100, and the last one
  // lies above the polygon.
  const Lines read = {"SWIT model.in", "SOLV", "CHEC", "HEAD 0 0", "HEAD 99 0", "HEAD 101 0", "HEAD 50 120", "RETU"};
  // The empty entry must stay first: its run supplies the transcript that the later ones are
  // compared with.
  const Lines before[] = {{}, {"AQUI", "ORDE 2", "OVER 12", "RETU"}, {"AQUI", "ORDE 1", "OVER 24", "RETU"},
                          {"AQUI", "OVER 1", "ORDE 6", "RETU"}, {"AQUI", "ORDE 3", "OVER 8", "RETU"}};
  Lines fresh;
  for (const Lines& settings : before) {
    SCOPED_TRACE(settings.empty() ? "a fresh engine" : settings[1] + ", " + settings[2]);
    nuvek_test::TempDir dir;
    dir.write("model.in", model);
    const auto t = nuvek_test::runConsole(settings + read, &dir);
    ASSERT_EQ(t.exitCode, 0) << t.err;
    // Cuts off the earlier visit, which differs from run to run, so that only the reading of the
    // model and its results are compared.
    const Lines got = from(t, "SWIT model.in");
    for (const std::string& line : got) EXPECT_EQ(line.find("+++"), std::string::npos) << line;
    if (settings.empty()) fresh = got;
    else EXPECT_EQ(got, fresh) << nuvek_test::firstDifference(got, fresh);
  }
  // The four heads, one line each.
  EXPECT_EQ(std::count_if(fresh.begin(), fresh.end(), [](const std::string& l) { return l.rfind("  1 ", 0) == 0; }), 4);
}

}  // namespace aquifer_cmd_transcript_test
