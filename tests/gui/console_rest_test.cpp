// The window reads the model back, sends it and mends it only while the
// engine is at rest: out of its call, or waiting for a command at a menu
// that the entry path leads back to; never inside a module's input (a
// polygon's nodes, a well-area element's well and boundaries, a question).
// Typed sessions that enter the engine's input the window would otherwise
// have disturbed show the lines that the headless driver shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Polygons.h"
#include "tests/gui/shell_fixture.h"

namespace console_rest_test {

using gui_test::ShellTest;
using nuvek_test::operator+;

// What the window showed at one line request of the engine that waited for
// the user: the line typed before it, and the state the sub-loop's frame
// found.
struct Step {
  std::string after;
  bool atRest = false;
  std::size_t boxes = 0;
  bool changes = false;
};

class ConsoleRestTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Start();
  }
  // Types the session as a user who keeps the console's focus: every
  // further line request of the engine runs a frame of the sub-loop (which
  // may read the model back) and then gets the next line; when the lines
  // are used up the focus goes and the engine climbs out.
  void TypeSession(const std::vector<std::string>& lines) {
    console_->SetFocused(true);
    std::deque<std::string> pending(lines.begin() + 1, lines.end());
    std::string last = lines.front();
    console_->SetSubLoopHook([this, &pending, &last] {
      view_->FrameUpdate(0.0f);
      steps_.push_back({last, console_->EngineAtRest(), view_->Messages().size(), Values().HasChanges()});
      if (pending.empty()) {
        console_->SetFocused(false);
        return;
      }
      last = pending.front();
      pending.pop_front();
      console_->TypeLine(last);
    });
    Type(lines.front());
    console_->SetSubLoopHook(nullptr);
  }
  // The step after the n-th typing of a line.
  const Step& After(const std::string& line, int n = 1) const {
    for (const Step& s : steps_)
      if (s.after == line && --n == 0) return s;
    ADD_FAILURE() << "no step after " << line;
    return steps_.front();
  }
  // The engine lines of the window's console from the first typed line on,
  // beside the driver's for the same script (its STOP and the end-of-file
  // lines, which the engine writes to the process's standard output and
  // not to its console, left out).
  void ExpectTheDriversLines(const std::vector<std::string>& script, const nuvek_test::TempDir* dir = nullptr) {
    std::vector<std::string> shell;
    for (const std::string& line : gui_test::EngineLines(console_->Lines()))
      if (line.find_first_not_of(' ') != std::string::npos) shell.push_back(line);
    shell.erase(shell.begin(), std::find(shell.begin(), shell.end(), script.front()));
    const nuvek_test::Transcript t = nuvek_test::runConsole(script, dir);
    ASSERT_EQ(t.exitCode, 0) << t.err;
    std::vector<std::string> driver;
    // The driver's message boxes are lines of their own ("[Error] text").
    for (const std::string& line : gui_test::EngineLines(t.out))
      if (line.find_first_not_of(' ') != std::string::npos && line.find("END OF FILE ENCOUNTERED") == std::string::npos &&
          line.find("INPUT DATA HAVE BEEN READ INCOMPLETELY") == std::string::npos && line.rfind("[Error] ", 0) != 0)
        driver.push_back(line);
    driver.erase(driver.begin(), std::find(driver.begin(), driver.end(), script.front()));
    ASSERT_FALSE(driver.empty());
    EXPECT_EQ(driver.back(), "STOP");
    driver.pop_back();
    EXPECT_EQ(nuvek_test::firstDifference(shell, driver), "");
  }
  std::vector<std::string> PolygonKeys() {
    std::vector<std::string> keys;
    aem::ArrayContainer_c& c = Container();
    for (int i = 0; i < aem::NumPolygons(c); ++i) keys.push_back(aem::PolygonAt(c, i)->Name());
    return keys;
  }
  std::vector<Step> steps_;
};

const std::vector<std::string> kAquifer = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU"};
const std::vector<std::string> kTwoPolygons = {"POLY",   "INPU TRI", "0 0",     "100 0",     "50 80",
                                               "RETU",   "POLY",     "INPU SQ", "200 0",     "300 0",
                                               "300 100", "200 100", "RETU",    "POLY",      "AREA 2",
                                               "RETU"};

// Where the engine is at rest while it waits for the user's line: at a
// menu (main, POLYGON, WAREL), not in a polygon's nodes, a well-area
// element's well and boundary levels or a question.
TEST_F(ConsoleRestTest, TheEngineIsAtRestOnlyAtAMenu) {
  TypeSession({"POLY", "INPU SQ", "0 0", "10 0", "10 10", "0 10", "RETU", "WARE", "POLY SQ", "WELL",
               "5 5 100 0.2", "RESI 150", "BOUN 1", "RETU", "RETU", "RESE", "Y"});
  struct Case {
    const char* after;
    bool atRest;
  };
  const Case cases[] = {{"POLY", true},     {"INPU SQ", false},    {"0 0", false},    {"0 10", false},
                        {"RETU", true},     {"WARE", true},        {"POLY SQ", true}, {"WELL", false},
                        {"5 5 100 0.2", false}, {"RESI 150", false}, {"BOUN 1", false}, {"RESE", false},
                        {"Y", true}};
  for (const Case& c : cases) EXPECT_EQ(After(c.after).atRest, c.atRest) << c.after;
  // The well level after the boundaries, then the main menu.
  EXPECT_FALSE(After("RETU", 2).atRest);
  EXPECT_TRUE(After("RETU", 3).atRest);
  // Out of its call the engine is at rest.
  EXPECT_FALSE(console_->InsideFortran());
  EXPECT_TRUE(console_->EngineAtRest());
}

// A second polygon typed after a first: its key and nodes reach the engine
// whole. The half-entered polygon is never read back (no key to mend, no
// box, no line the user did not type), so the model holds both.
TEST_F(ConsoleRestTest, ASecondTypedPolygonIsStoredWhole) {
  const std::vector<std::string> script = kAquifer + kTwoPolygons;
  TypeSession(script);
  for (const Step& s : steps_) EXPECT_EQ(s.boxes, 0u) << "a box after " << s.after;
  EXPECT_EQ(PolygonKeys(), (std::vector<std::string>{"TRI", "SQ"}));
  ExpectTheDriversLines(script);
}

// A command file read with SWIT that ends on a polygon's last node: the end
// of the file ends the polygon, which the model keeps, and the polygon typed
// next is stored too.
TEST_F(ConsoleRestTest, AFileEndingOnAPolygonsLastNodeKeepsThePolygon) {
  std::ofstream(dir_.path() + "/tri.dat") << "AQUI\nPERM 10\nTHIC 10\nBASE 0\nRETU\nPOLY\nINPU TRI\n0 0\n100 0\n50 80\n";
  const std::vector<std::string> script = {"SWIT tri.dat", "POLY",    "INPU SQ", "200 0", "300 0",
                                           "300 100",      "200 100", "RETU",    "POLY",  "AREA 2", "RETU"};
  TypeSession(script);
  EXPECT_EQ(PolygonKeys(), (std::vector<std::string>{"TRI", "SQ"}));
  nuvek_test::TempDir driverDir;
  driverDir.write("tri.dat", "AQUI\nPERM 10\nTHIC 10\nBASE 0\nRETU\nPOLY\nINPU TRI\n0 0\n100 0\n50 80\n");
  ExpectTheDriversLines(script, &driverDir);
}

// A well-area element typed to its boundaries: the lines after them reach
// the engine, and the model is solved. The model's own check (no aquitard
// data for the element) is the window's message: it is shown once the
// engine has left its call, not while the user types, where a box would
// take the keyboard from the console and send the engine lines nobody
// typed. A second element typed after the first is read back does not meet
// that check in the middle of its input either.
const std::vector<std::string> kWarelModel = {
    "AQUI", "PERM 15", "THIC 12", "BASE 0", "RETU", "REFE", "2500 0 25", "RETU", "POLY", "INPU AREA1",
    "-3000 -3000", "3000 -3000", "3000 3000", "-3000 3000", "RETU", "WELL", "GIVE", "10 20 300 0.2 [p1]",
    "-500 100 200 0.2 [p2]", "RETU"};
const std::vector<std::string> kWarel = {"WARE", "POLY AREA1", "WELL", "10 20 300 0.2 [p1]", "RESI 150",
                                         "BOUN 1", "RETU", "RETU"};
const std::vector<std::string> kSecondWarel = {"WARE", "POLY AREA1", "WELL", "-500 100 200 0.2 [p2]", "RESI 150",
                                               "BOUN 1", "RETU", "RETU"};
const std::vector<std::string> kSolveAndHead = {"SOLV", "CHEC", "HEAD 50 20", "RETU"};

TEST_F(ConsoleRestTest, LinesAfterAWellAreaElementsBoundariesReachTheEngine) {
  const std::vector<std::string> script = kWarelModel + kWarel + kSecondWarel + kSolveAndHead;
  TypeSession(script);
  for (const Step& s : steps_) EXPECT_EQ(s.boxes, 0u) << "a box after " << s.after;
  ExpectTheDriversLines(script);
  // The read-back after the command shows what the model's check found.
  const std::vector<std::string> boxes = view_->Messages();
  EXPECT_NE(std::find(boxes.begin(), boxes.end(),
                      "2 well-area element(s) do not have the proper AT elements present - please check your model"),
            boxes.end());
}

// The read-back made while the engine waits at a menu reads what the engine
// holds: it raises no changed flag, so nothing is sent again (which would
// reset the solution the engine holds) and the next solve goes on from the
// last.
TEST_F(ConsoleRestTest, AReadBackAtAMenuSendsNothingAgain) {
  const std::vector<std::string> script = kAquifer + kTwoPolygons +
                                          std::vector<std::string>{"REFE", "1000 0 20", "RETU", "SOLV", "SOLV"};
  TypeSession(script);
  EXPECT_TRUE(After("AREA 2").atRest);
  for (const Step& s : steps_) EXPECT_FALSE(s.changes) << "a changed flag after " << s.after;
  ExpectTheDriversLines(script);
}

// An engine that asks a question after a solve (ITER's accuracy) waits for
// the user's line, not at rest: the answer and the lines after it reach it.
TEST_F(ConsoleRestTest, AQuestionAfterASolveTakesTheTypedAnswer) {
  const std::vector<std::string> script = kAquifer + std::vector<std::string>{"REFE", "1000 0 20", "RETU", "WELL",
                                                                              "HEAD", "0 0 15 0.1", "RETU", "ITER",
                                                                              "0.001 30", "SOLV"};
  TypeSession(script);
  EXPECT_FALSE(After("ITER").atRest);
  ExpectTheDriversLines(script);
}

// A box about what a typed command brought (here the engine's notice of an
// obsolete command) tells and asks nothing: it leaves the keys to the
// console, which holds them, so that the lines typed on reach the engine,
// and it stays until it is closed.
TEST_F(ConsoleRestTest, ABoxAboutATypedCommandLeavesTheKeysToTheConsole) {
  const std::vector<std::string> script = {"FONT", "WELL", "GIVE", "1 2 3 0.1", "RETU"};
  TypeSession(script);
  EXPECT_EQ(After("FONT").boxes, 1u);
  EXPECT_EQ(After("1 2 3 0.1").boxes, 1u);
  EXPECT_TRUE(view_->BoxLeavesKeys());
  EXPECT_EQ(view_->Messages(), (std::vector<std::string>{"The command <FONT> is no longer supported"}));
  EXPECT_EQ(FTRANwlngiven(), 1);
  ExpectTheDriversLines(script);
}

}  // namespace console_rest_test
