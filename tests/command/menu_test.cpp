// The menu frame that every engine menu runs on: the start of a pass, the
// banner, reading a line, keeping a line to be matched again, and matching
// word 1 against one or several keyword lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/command/common.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/parse.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using nuvek_test::Lines;
using nuvek_test::setLine;

static_assert(menu::keywordCount("LAYE RETU $") == 2);
static_assert(menu::keywordCount("$") == 0);
static_assert(menu::keywordAt("LAYE RETU $", 2) == "RETU");
static_assert(menu::keywordAt("LAYE RETU $", 3).empty());
static_assert(menu::ends("SD DUMP $", 2, "DUMP") && !menu::ends("SD DUMP $", 1, "SD"));

const menu::Frame kFrame = {"test#", "+++ILLEGAL COMMAND IN TEST+++", "+++ILLEGAL OR MISSING PARAMETERS IN TEST+++"};

std::string flags() {
  std::string f;
  f += nv::isTrue(PARSESTATE.MISSING) ? 'M' : '-';
  f += nv::isTrue(PARSESTATE.ILLEGAL) ? 'I' : '-';
  f += nv::isTrue(PARSESTATE.BLANK) ? 'B' : '-';
  return f;
}

class MenuFrame : public nuvek_test::EngineTest {
 protected:
  // One pass of a loop over the frame whose banner is one line.
  void pass(menu::Loop& loop) {
    loop.read([this] {
      ++banners_;
      io::message(STREAM_MESSAGES, "BANNER");
    });
  }
  int banners_ = 0;
};

TEST_F(MenuFrame, APassReportsTheLineBeforeRegistersItsPathAndReadsALine) {
  const struct {
    int missing, illegal;
    bool replaying;
    Lines expected;
    std::string path;
  } cases[] = {
      {LFALSE, LFALSE, false, {"BANNER", "LAYE 2"}, "test#"},
      {LFALSE, LTRUE, false, {kFrame.illegal, "BANNER", "LAYE 2"}, "test#"},
      // A missing parameter is reported for itself, never as an illegal command.
      {LTRUE, LTRUE, false, {kFrame.missing, "BANNER", "LAYE 2"}, "test#"},
      // While the console replays the entry path, the path is not registered
      // anew (and the console shows nothing of it).
      {LFALSE, LFALSE, true, {}, ""},
  };
  for (const auto& c : cases) {
    nuvek_test::freshConsole();
    console_shell::state().replaying = c.replaying;
    PARSESTATE.MISSING = c.missing;
    PARSESTATE.ILLEGAL = c.illegal;
    type({"LAYE 2"});
    menu::Loop loop(kFrame);
    pass(loop);
    EXPECT_EQ(output(), c.expected);
    EXPECT_EQ(console_shell::state().entryPath, c.path);
    EXPECT_EQ(flags(), "---");
    EXPECT_TRUE(pr::wordExists(2));
  }
}

TEST_F(MenuFrame, AKeptLineIsMatchedAgainWithoutBannerOrNewLine) {
  type({"GIVE", "HEAD"});
  menu::Loop loop(kFrame);
  pass(loop);
  int key = 0;
  ASSERT_TRUE(menu::match("HEAD GIVE $", key));
  EXPECT_EQ(key, 2);
  loop.keep();
  output();
  pass(loop);
  EXPECT_EQ(banners_, 1);
  EXPECT_TRUE(output().empty());
  ASSERT_TRUE(menu::match("HEAD GIVE $", key));
  EXPECT_EQ(key, 2);
  // The line after it is read at the next pass.
  pass(loop);
  EXPECT_EQ(banners_, 2);
  ASSERT_TRUE(menu::match("HEAD GIVE $", key));
  EXPECT_EQ(key, 1);
}

TEST_F(MenuFrame, AfterReadSeesTheLineAsTypedAndCanEndTheMenu) {
  type({"  SWIT  LOG", "  SWIT  LOG"});
  menu::Loop loop(kFrame);
  std::string seen;
  bool goOn = false;
  const auto afterRead = [&] {
    seen.assign(CMDLINE, 11);
    return goOn;
  };
  // Ended: the line stays as it was read, not tokenized.
  EXPECT_FALSE(loop.read([] {}, afterRead));
  EXPECT_EQ(seen, "  SWIT  LOG");
  EXPECT_EQ(std::string(CMDLINE, 11), "  SWIT  LOG");
  goOn = true;
  EXPECT_TRUE(loop.read([] {}, afterRead));
  EXPECT_EQ(seen, "  SWIT  LOG");
  EXPECT_EQ(std::string(CMDLINE, 7), "SWITLOG");  // the tokenizer packs the words
}

TEST_F(MenuFrame, MatchingOneList) {
  const struct {
    const char* line;
    bool matched;
    int key;
    const char* flags;
  } cases[] = {
      {"RETU", true, 2, "---"},     {"la 3", true, 1, "---"},  {"RETURN", true, 2, "---"},
      {"OMEG", false, 2, "-I-"},    {"", false, 1, "--B"},     {"* a comment", false, 1, "--B"},
  };
  for (const auto& c : cases) {
    setLine(c.line);
    int key = 0;
    EXPECT_EQ(menu::match("LAYE RETU $", key), c.matched) << c.line;
    EXPECT_EQ(key, c.key) << c.line;
    EXPECT_EQ(flags(), c.flags) << c.line;
  }
}

TEST_F(MenuFrame, MatchingSeveralListsCountsOnFromListToList) {
  const char* const lists[3] = {"ALFA BETA $", "GAMM $", "DELT EPSI ZETA $"};
  const struct {
    const char* line;
    bool matched;
    int key;  // 99: left as it was
    std::vector<int> results;
  } cases[] = {
      {"ALFA", true, 1, {1, 0, 0}},
      {"gamm", true, 3, {2, 1, 0}},
      {"ZE 4", true, 6, {2, 2, 3}},
      // A word of no list leaves the key as it was and sets the illegal flag.
      {"OMEG", false, 99, {2, 2, 2}},
      {"", false, 1, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    setLine(c.line);
    PARSESTATE.MISSING = LTRUE;  // flags of an earlier read do not count
    PARSESTATE.ILLEGAL = LTRUE;
    int key = 99;
    std::vector<int> results(3, 0);
    EXPECT_EQ(menu::match(lists, 3, key, results.data()), c.matched) << c.line;
    EXPECT_EQ(key, c.key) << c.line;
    EXPECT_EQ(results, c.results) << c.line;
    EXPECT_EQ(nv::isTrue(PARSESTATE.ILLEGAL), !c.matched && std::strlen(c.line) > 0) << c.line;
  }
}

}  // namespace
