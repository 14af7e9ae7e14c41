// The AREA ELEMENT command: its menu and prompts, refusals, the entry of
// elements (one line or five), the draw switches and LKUP, the leaky
// warnings and the layer a leaky element adds, the geometry at RETU; the
// drawing and layout records of the elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/areas/areas.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/units.h"
#include "tests/areas/area_fixture.h"

using namespace nuvek;

namespace area_command_test {

using ar_test::ArTest;
using ar_test::dcomplex;
using ar_test::Lines;
using nuvek_test::Expect;

Lines menu(int layer) {
  return {"\\\\\\  Module=AREA ELEMENT; Layer=" + fmt::iw(layer, 4) + "       Level=1   Routine=INPUT  ///",
          "<LAYER>(NR)<TOP><BOTTOM><LKUP>(<ON>/<OFF>)<GIVEN><RESISTANCE><MRESIST.><LEAK>",
          // 79 characters: the engine writes the first 78 of a line.
          std::string("<DRAW>[<GIVEN>/<RESIS>/<MRES>/<LEAK>/<ON>/<OFF>][<TOP>/<BOT>/<ALL>][<ON>/<OFF>]").substr(0, WRITELIMIT),
          "<THICKNESS>(H)<POROSITY>(n)<HELP><RESET><RETURN>[<RARFAR>(R)][<RARTOL>(R)]"};
}

Lines prompt(int kind, int layer, const std::string& side) {
  static const char* const routines[4] = {"AREL GIVEN            ///", "AREL RESISTANCE       ///",
                                          "AREL MULTI-RESISTANCE ///", "AREL LEAKY            ///"};
  static const char* const syntax[4] = {
      "(X1,Y1 X2,Y2 X3,Y3 X4,Y4 SIGMA)[[LABEL]]<COMMAND>",
      "(X1,Y1 X2,Y2 X3,Y3 X4,Y4,RESISTANCE,HEAD)[THICKNESS][[LABEL]]<COMMAND>",
      "(X1,Y1 X2,Y2 X3,Y3 X4,Y4,RES1,RES2,S.HEAD,HD1,HD2)[THICK][[LABEL]]<COMMAND>",
      "(X1,Y1 X2,Y2 X3,Y3 X4,Y4 RESISTANCE)[POROSITY][[LABEL]]<COMMAND>"};
  return {
      "\\\\\\Module=AREA ELEMENT;" + side + " Layer=" + fmt::iw(layer, 2) + " Level=1 Routine=" + routines[kind - 1],
      syntax[kind - 1]};
}

using nuvek_test::mainMenu;

const std::string kEntry = "+++ILLEGAL OR MISSING PARAMETERS IN AREL+++";
const Lines kAquifer = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "0 1000 20", "RETU"};

Lines fromFirst(const nuvek_test::Transcript& t, const std::string& line) {
  return Lines(std::find(t.out.begin(), t.out.end(), line), t.out.end());
}

TEST(ArelTranscript, MenuPromptsEntriesAndRefusals) {
  Lines script = kAquifer;
  for (const char* l : {"AREL", "FOO", "SBFA", "GIVE", "0 0 2 0 2 1 0 1", "0 0 2 0 2 1 0 1 0.001 [g1]", "0 0", "2 0",
                        "2 1", "0 1", "0.002 [g_2]", "RESI", "0 0 2 0 2 1 0 1 100 24 5", "MRES",
                        "0 0 2 0 2 1 0 1 100 50 21 24 23", "LEAK", "0 0 2 3 4 0 2 4 100", "0 0 2 0 2 1 0 1 100 0.2",
                        "RETU", "AREL", "DRAW GIVE ALL ON", "DRAW", "DRAW OFF", "LKUP", "LKUP ON", "LEAK",
                        "0 0 2 0 2 1 0 1 100", "0 0 2 0 2 1 0 1 100", "RETU", "RETU"})
    script.push_back(l);
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Expect e;
  e << "AREL" << menu(1);
  e << "FOO" << "+++ ILLEGAL COMMAND IN AREL +++" << menu(1);
  e << "SBFA" << "+++ ILLEGAL OR MISSING PARAMETERS IN AREL +++" << menu(1);
  e << "GIVE" << prompt(1, 1, "Top");
  e << "0 0 2 0 2 1 0 1" << kEntry << prompt(1, 1, "Top");
  e << "0 0 2 0 2 1 0 1 0.001 [g1]" << prompt(1, 1, "Top");
  // Corner 1 alone: three more corners and the values, without prompts.
  e << "0 0" << "2 0" << "2 1" << "0 1" << "0.002 [g_2]" << prompt(1, 1, "Top");
  // A command at an element prompt switches loops without the menu.
  e << "RESI" << prompt(2, 1, "Top") << "0 0 2 0 2 1 0 1 100 24 5" << prompt(2, 1, "Top");
  e << "MRES" << prompt(3, 1, "Top") << "0 0 2 0 2 1 0 1 100 50 21 24 23" << prompt(3, 1, "Top");
  e << "LEAK" << prompt(4, 1, "Bot");
  e << "0 0 2 3 4 0 2 4 100" << "+++CONTROL POINT OF AREA ELEMENT OUTSIDE BOUNDARY" << "   LAST ENTRY VOID+++"
    << prompt(4, 1, "Bot");
  // The first leaky element below layer 1 adds layer 2 and says so; the
  // stored layer 2 fits below layer 1.
  e << "0 0 2 0 2 1 0 1 100 0.2" << "LAYER  2 ADDED BELOW LAYER  1 WITH BASE AT  -1.10000E+01,"
    << "THICKNESS   1.00000E+01, PERMEABILITY   1.00000E+00 AND A"
    << "SEPARATING BOUNDARY OF   1.00000E+00; CHANGE THEM IN THE AQUIFER MODULE" << prompt(4, 1, "Bot");
  e << "RETU" << mainMenu(1);
  e << "AREL" << menu(1);
  e << "DRAW GIVE ALL ON" << "DRAWING OF GIVEN ELEMENTS ON UPPER BOUNDARY ENABLED"
    << "DRAWING OF GIVEN ELEMENTS ON LOWER BOUNDARY ENABLED" << menu(1);
  e << "DRAW" << "DRAWING OF GIVEN ELEMENTS ON UPPER BOUNDARY ENABLED"
    << "DRAWING OF GIVEN ELEMENTS ON LOWER BOUNDARY ENABLED" << menu(1);
  e << "DRAW OFF" << "DRAWING OF AREA ELEMENTS DISABLED" << menu(1);
  e << "LKUP" << "LEAKY ELEMENTS WILL BE ENTERED AT THE LOWER BOUNDARY OF THE AQUIFER" << menu(1);
  e << "LKUP ON" << "LEAKY ELEMENTS WILL BE ENTERED AT THE UPPER BOUNDARY OF THE AQUIFER" << menu(1);
  // Layer 1 with LKUP on: the warning once per run, then the entry.
  e << "LEAK" << prompt(4, 1, "Top") << "0 0 2 0 2 1 0 1 100"
    << "+++THE CURRENT LAYER NUMBER IS 1; LEAKY ELEMENTS CAN BE ONLY AT THE BOTTOM"
    << "   ELEMENTS WILL BE ENTERED AT THE BOTTOM+++" << prompt(4, 1, "Top");
  e << "0 0 2 0 2 1 0 1 100" << prompt(4, 1, "Top");
  e << "RETU" << mainMenu(1) << "RETU";
  const Lines got = fromFirst(t, "AREL");
  ASSERT_GE(got.size(), e.lines.size());
  for (std::size_t i = 0; i < e.lines.size(); ++i) ASSERT_EQ(got[i], e.lines[i]) << "line " << i;
}

// The table after entries: kinds, lists, values, labels, defaults.
TEST_F(ArTest, EntriesFillTheTable) {
  const std::vector<dcomplex> sq = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
  // An explicit thickness becomes the default of the following elements.
  nuvek_test::setLine(ar_test::join(sq) + "100 24 5");
  pr::clearFlags();
  float thickness = 1.0f;
  ARENTRY(1, 1, 1, 2, thickness, 0.3f);
  EXPECT_FLOAT_EQ(thickness, 5.0f);
  nuvek_test::setLine(ar_test::join(sq) + "100 24 [lab]");
  pr::clearFlags();
  ARENTRY(1, 2, 1, 2, thickness, 0.3f);
  ASSERT_EQ(ARTABLE.NAREL, 2);
  EXPECT_FLOAT_EQ(ARTABLE.ARTHICK[1], 5.0f);
  EXPECT_EQ(ARTABLE.NAR[1][0][0], 1);
  EXPECT_EQ(ARTABLE.NAR[1][0][1], 1);
  char label[LABELLEN];
  PRLABELSTR(2, label, &ARTABLE.ARLABEL[0][0]);
  EXPECT_EQ(std::string(label, LABELLEN), "[lab]           ");
  PRLABELSTR(1, label, &ARTABLE.ARLABEL[0][0]);
  EXPECT_EQ(std::string(label, LABELLEN), std::string(LABELLEN, ' '));
  // A word that is neither a number nor a label at the optional place.
  nuvek_test::setLine(ar_test::join(sq) + "100 24 x");
  pr::clearFlags();
  ARENTRY(1, 1, 1, 2, thickness, 0.3f);
  EXPECT_EQ(ARTABLE.NAREL, 2);
  // A side of no length is refused.
  EXPECT_EQ(add(1, 1, {{0, 0}, {0, 0}, {2, 1}, {0, 1}}, "1"), 0);
  EXPECT_TRUE(ar_test::contains(console_shell::takeLines(), "+++ILLEGAL OR MISSING PARAMETERS IN AREL+++"));
  // The dart is a given element all the same.
  EXPECT_EQ(add(1, 1, {{0, 0}, {2, 3}, {4, 0}, {2, 4}}, "1"), 3);
  // The 3001st element is refused; the count stays.
  ARTABLE.NAREL = ARMAXEL;
  EXPECT_EQ(add(1, 1, sq, "1"), 0);
  EXPECT_EQ(ARTABLE.NAREL, ARMAXEL);
  EXPECT_TRUE(ar_test::contains(console_shell::takeLines(),
                                "+++NUMBER OF ELEMENTS EXCEEDS MAX. (3000); LAST ENTRY VOID +++"));
}

// The leaky boundary of the layer, the warnings and the added layer.
TEST_F(ArTest, LeakyElementsBoundariesWarningsAndAddedLayer) {
  solver_test::layer(1, 10, 10, 10, 20, {0, 1000});
  solver_test::layer(2, 10, 10, 0, 20, {0, 1000});
  // Layer 2, LKUP off: boundary 2, below the last layer: a third layer.
  int two = 2;
  MNSETLAYER(two);
  run({"AREL", "LEAK", "0 0 2 0 2 1 0 1 100", "RETU", "RETU"});
  ASSERT_EQ(ARTABLE.NAREL, 1);
  EXPECT_EQ(ARTABLE.ARBOUND[0], 2);
  EXPECT_EQ(ARTABLE.NARL[1], 1);
  EXPECT_EQ(AQNLAYERS(), 3);
  // Layer 6, LKUP off: the TOP warning with 6 once; boundary 5.
  const Lines out = run({"AREL", "LAYE 6", "LEAK", "0 0 2 0 2 1 0 1 100", "0 0 2 0 2 1 0 1 100", "RETU", "RETU"});
  EXPECT_EQ(ar_test::count(out, "+++THE CURRENT LAYER NUMBER IS    6; LEAKY ELEMENTS CAN BE ONLY AT THE TOP"), 1)
      << testing::PrintToString(out);
  EXPECT_EQ(ar_test::count(out, "   ELEMENTS WILL BE ENTERED AT THE TOP+++"), 1);
  EXPECT_EQ(ARTABLE.NARL[4], 2);
}

// RETU computes the geometry of the run's new elements only; after RESE,
// of all elements from 1. SBFA stores half its value.
TEST_F(ArTest, ReturnComputesTheGeometryOfTheNewElements) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  ASSERT_EQ(add(1, 1, {{0, 0}, {2, 0}, {2, 1}, {0, 1}}, "1"), 1);
  ARTABLE.ARSCALE[0] = -7.0f;
  run({"AREL", "SBFA 3", "RETU", "RETU"});
  EXPECT_EQ(ARTABLE.ARSCALE[0], -7.0f);
  EXPECT_FLOAT_EQ(ARTABLE.ARSBHALF, 1.5f);
  run({"AREL", "GIVE", "0 0 4 0 4 1 0 1 1", "RETU", "RETU"});
  EXPECT_EQ(ARTABLE.ARSCALE[0], -7.0f);
  EXPECT_NEAR(ARTABLE.ARSCALE[1], 16.0 / (4 * ar_test::PI), 1e-6);
  run({"AREL", "RESE", "Y", "GIVE", "0 0 2 0 2 1 0 1 1", "0 0 2 0 2 1 0 1 1", "0 0 2 0 2 1 0 1 1", "RETU", "RETU"});
  ASSERT_EQ(ARTABLE.NAREL, 3);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(ARTABLE.ARSCALE[i], 1.0 / ar_test::PI, 1e-7);
}

// SBFA below 1 would take the series of a near side where it does not
// converge (a negative factor gave NaN heads): refused with the parameter
// message, the factor held before kept.
TEST_F(ArTest, SuperblockFactorBelowOneIsRefused) {
  struct Case {
    const char* line;
    float half;  // ARSBHALF afterwards, from 1.5
    bool refused;
  };
  const Case cases[] = {
      {"SBFA 1", 0.5f, false}, {"SBFA 4", 2.0f, false},  {"SBFA 0.99", 1.5f, true}, {"SBFA 0", 1.5f, true},
      {"SBFA -0.5", 1.5f, true}, {"SBFA -1", 1.5f, true}, {"SBFA x", 1.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ARTABLE.ARSBHALF = 1.5f;
    const Lines out = run({"AREL", c.line, "RETU", "RETU"});
    EXPECT_EQ(ARTABLE.ARSBHALF, c.half);
    EXPECT_EQ(ar_test::count(out, "+++ ILLEGAL OR MISSING PARAMETERS IN AREL +++"), c.refused ? 1 : 0);
  }
}

// The outlines of the elements shown: four strokes each from corner 1;
// their layout records: a header and five corner lines each.
TEST_F(ArTest, DrawingAndLayoutRecords) {
  solver_test::layer(1, 10, 10, 10, 20, {0, 1000});
  solver_test::layer(2, 10, 10, 0, 20, {0, 1000});
  ASSERT_EQ(add(1, 2, {{0, 0}, {2, 0}, {2, 1}, {0, 1}}, "1"), 1);
  ASSERT_EQ(add(1, 2, {{5, 5}, {9, 5}, {9, 6}, {5, 6}}, "1"), 2);
  ASSERT_EQ(add(4, 2, {{0, 3}, {2, 3}, {2, 4}, {0, 4}}, "100", 1, 1), 3);
  console_shell::state().recordDrawing = true;
  console_shell::state().drawing.clear();
  int l2 = 2, l1 = 1;
  ARDRAW(l2);
  EXPECT_TRUE(console_shell::state().drawing.empty());  // every switch off
  run({"AREL", "DRAW GIVE TOP ON", "DRAW LEAK TOP ON", "RETU", "RETU"});
  console_shell::state().drawing.clear();
  ARDRAW(l1);
  EXPECT_TRUE(console_shell::state().drawing.empty());
  ARDRAW(l2);
  Lines strokes;
  for (const auto& s : console_shell::state().drawing)
    if (s.rfind("move", 0) == 0 || s.rfind("draw", 0) == 0) strokes.push_back(s.substr(0, 4));
  const Lines one = {"move", "draw", "draw", "draw", "draw"};
  Lines three;
  for (int k = 0; k < 3; ++k) three.insert(three.end(), one.begin(), one.end());
  EXPECT_EQ(strokes, three);
  const int unit = 45;
  ASSERT_EQ(lu::openUnit(unit, "layout", LuStatus::UNKNOWN, LuForm::FORMATTED), 0);
  int u = unit;
  ARLABELS(l2, u);
  lu::closeUnit(unit, false);
  std::ifstream in(dir_.path() + "/layout");
  Lines got;
  for (std::string line; std::getline(in, line);) got.push_back(line);
  const auto pos = [](double x, double y) { return fmt::pew(x, 13, 5) + fmt::pew(y, 13, 5); };
  const Lines want = {"\"arel given\" \"\" 5", pos(0, 0), pos(2, 0), pos(2, 1), pos(0, 1), pos(0, 0),
                      "\"arel given\" \"\" 5", pos(5, 5), pos(9, 5), pos(9, 6), pos(5, 6), pos(5, 5),
                      "\"arel leak\" \"\" 5",  pos(0, 3), pos(2, 3), pos(2, 4), pos(0, 4), pos(0, 3)};
  EXPECT_EQ(got, want);
}

// Two layers whose lower one was moved down (base -20): the stored third
// layer (base -22, thickness 10) would reach above it. Each leaky entry on
// its lower boundary adds the third layer below it with a bed between,
// says so, and AQUIFER lets the user go without a stacking error.
TEST(ArelTranscript, ALeakyEntryBelowAMovedLowestLayerStacksTheAddedLayer) {
  using nuvek_test::operator+;
  const Lines aquifer = {"AQUI", "LAYE 1", "PERM 10", "THIC 10", "BASE 0",   "LAYE 2",   "PERM 5",   "THIC 10",
                         "BASE -20", "RETU", "POLY", "INPU SQ", "-100 -100", "100 -100", "100 100", "-100 100", "RETU"};
  const Lines entries[] = {
      {"AREL", "LAYE 2", "LKUP OFF", "LEAK", "-100 -100 100 -100 100 100 -100 100 50", "RETU"},
      {"ATAR", "LAYE 2", "LKUP OFF", "POLY SQ", "LRES", "0 0 50", "RETU"},
      {"VARE", "LAYE 2", "LKUP OFF", "POLY SQ", "LEAK", "0 0 50 0.3", "RETU"},
  };
  for (const Lines& entry : entries) {
    SCOPED_TRACE(entry[0]);
    const auto t = nuvek_test::runConsole(aquifer + entry + Lines{"AQUI", "RETU"});
    ASSERT_EQ(t.exitCode, 0) << t.err;
    EXPECT_EQ(ar_test::count(t.out, "LAYER  3 ADDED BELOW LAYER  2 WITH BASE AT  -3.10000E+01,"), 1);
    EXPECT_FALSE(ar_test::contains(t.out, "NEGATIVE THICKNESS OF SEPARATING BOUNDARY FOUND BETWEEN"));
    // AQUIFER's RETU was taken: the main menu follows it.
    ASSERT_GE(t.out.size(), 3u);
    EXPECT_EQ(t.out[t.out.size() - 3], "RETU");
    EXPECT_EQ(t.out[t.out.size() - 2], mainMenu(2));
  }
}

// The same model with a reference point in each layer solves.
TEST(ArelTranscript, AModelWithAnAddedLayerBelowALeakyElementSolves) {
  const Lines script = {"AQUI", "LAYE 1", "PERM 10", "THIC 10", "BASE 0", "LAYE 2", "PERM 5", "THIC 10", "BASE -20",
                        "RETU", "REFE", "LAYE 1", "1000 0 30", "LAYE 2", "1000 0 30", "RETU", "AREL", "LAYE 2",
                        "LKUP OFF", "LEAK", "-100 -100 100 -100 100 100 -100 100 50", "RETU", "REFE", "LAYE 3",
                        "1000 0 25", "RETU", "AQUI", "RETU", "SOLV"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  EXPECT_TRUE(ar_test::contains(t.out, "SOLVING      4 EQUATIONS")) << testing::PrintToString(t.out);
  for (const std::string& line : t.out) EXPECT_NE(line.rfind("+++", 0), 0u) << line;
}

}  // namespace area_command_test
