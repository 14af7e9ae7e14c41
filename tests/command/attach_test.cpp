// Attaching files to output streams: unit choice, names, and appending.
#include <cstring>
#include <filesystem>

#include "engine/command/attach.h"
#include "engine/command/bridge.h"
#include "engine/command/cmdfile.h"
#include "engine/command/console.h"
#include "engine/command/files.h"
#include "engine/command/lineio.h"
#include "engine/command/lutable.h"
#include "engine/command/parse.h"
#include "engine/command/units.h"
#include "tests/command/menu_lines.h"

using namespace nuvek;

namespace {

using namespace menu_test;

std::string name256(const std::string& s) { return field(s, 256); }

TEST(AttachNames, SameFileWhenTheShorterNameEndsTheLonger) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"/tmp/run/out.txt", "out.txt", true},  {"/tmp/run/data.txt", "a.txt", true},
      {"out.txt", "out.txt", true},           {"/tmp/run/out.txt", "out2.txt", false},
      {"", "out.txt", false},                 {"/tmp/run/out.txt", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IOSAMEFILE(name256(c.a).c_str(), name256(c.b).c_str()), c.same) << c.a << " | " << c.b;
  }
}

TEST(AttachNames, SpecialNames) {
  struct Case {
    const char* name;
    bool special;
  };
  const Case cases[] = {
      {"NUL", true},  {"nul", true},     {"NULL.TXT", true}, {"nul.out", true},  {"Nul", false},
      {"PRN", true},  {"prn", false},    {"PR1", true},      {"pr1.lst", true},  {"LPT1", true},
      {"LPT1.x", true}, {"LPT2", false}, {"CONtmpX", true},  {"CONtmp4", true},  {"", true},
      {"out.txt", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IOISSPECIALNAME(name256(c.name).c_str()), c.special) << c.name;
}

class AttachTest : public MenuTest {
 protected:
};

TEST_F(AttachTest, UnitChoice) {
  // A slot on the console that gets no unit takes its default; a given unit
  // goes into the slot.
  int given = LFALSE, oldUnit = 0, newUnit = 0, slot = 46, dflt = 4;
  IOSELUNITDEF(given, dflt, oldUnit, newUnit, slot);
  EXPECT_EQ((std::vector<int>{given, oldUnit, newUnit, slot}), (std::vector<int>{LTRUE, 46, 4, 4}));
  given = LTRUE;
  newUnit = 30;
  slot = 4;
  IOSELUNIT(given, oldUnit, newUnit, slot);
  EXPECT_EQ((std::vector<int>{oldUnit, newUnit, slot}), (std::vector<int>{4, 30, 30}));
  given = LFALSE;
  IOCONNAMEUNIT(name256("CONtmpX").c_str(), given, newUnit, 256);
  EXPECT_EQ(given, LTRUE);
  EXPECT_EQ(newUnit, 46);
}

// Runs one SWITCH command line at the prompt and leaves the menu.
void switchCommand(const std::string& line) {
  nuvek_test::setLine("SWIT");
  console_shell::typeLine(line);
  console_shell::typeLine("RETURN");
  SWITCH();
}

TEST_F(AttachTest, AFailedAppendSendsTheEchoToTheNullDevice) {
  // A directory of that name cannot take lines: the append fails and leaves
  // it as it was.
  std::filesystem::create_directory(dir_.path() + "/out.txt");
  dir_.write("out.txt/inside", "precious line\n");
  switchCommand("OUTP ECHO APPEND out.txt");
  EXPECT_EQ(dir_.read("out.txt/inside"), "precious line\n");
  EXPECT_EQ(LUTABLE.TMPCOUNT, 0);
  EXPECT_EQ(LUTABLE.ECHOON[3], LTRUE);  // the echo writes to the null device
  char full[256];
  ASSERT_TRUE(lu::fullName(14, full, 256));
  EXPECT_EQ(std::string(full, 9), "/dev/null");
  const Lines out = output();
  EXPECT_NE(std::find(out.begin(), out.end(), "+++ERROR IN APPENDING TO FILE: out.txt" + std::string(33, ' ') + "+++"),
            out.end());
  EXPECT_NE(std::find(out.begin(), out.end(), "+++ECHO IS BEING SENT TO THE NUL DEVICE+++"), out.end());
}

TEST_F(AttachTest, AnAppendNeedsNoTemporaryUnit) {
  dir_.write("out.txt", "precious line\n");
  int ignored = 0, status = 0;
  for (int i = 0; i < 5; ++i) IOGETTMPLU(ignored, status);
  switchCommand("OUTP ECHO APPEND out.txt");
  EXPECT_EQ(LUTABLE.ECHOON[3], LTRUE);
  io::messageSet(1, "next");
  IOLINE(STREAM_OUTPUT, 1);
  EXPECT_EQ(dir_.read("out.txt"), "precious line\nnext\n");
  EXPECT_EQ(LUTABLE.TMPCOUNT, 5);
  for (int j = 0; j < 5; ++j) LUTABLE.TEMPINUSE[j] = LFALSE;
  LUTABLE.TMPCOUNT = 0;
}

TEST_F(AttachTest, AnAppendToAMissingFileStartsIt) {
  switchCommand("OUTP ECHO APPEND new.txt");
  io::messageSet(1, "first result");
  IOLINE(STREAM_OUTPUT, 1);
  EXPECT_EQ(dir_.read("new.txt"), "first result\n");
  EXPECT_FALSE(dir_.exists("SLTEMP.DAT"));
}

TEST_F(AttachTest, AttachingTheFileAlreadyOnTheSlotDoesNothing) {
  switchCommand("OUTP res.txt");
  io::messageSet(1, "one");
  IOLINE(STREAM_OUTPUT, 1);
  // The short name of the file connected under its full path.
  switchCommand("OUTP res.txt");
  io::messageSet(1, "two");
  IOLINE(STREAM_OUTPUT, 1);
  EXPECT_EQ(dir_.read("res.txt"), "one\ntwo\n");
  EXPECT_EQ(LUTABLE.LUOUTPUT, 4);
}

TEST_F(AttachTest, TheConsoleUnitIsNeverGivenToAFile) {
  switchCommand("MESS m.txt 46");
  EXPECT_EQ(LUTABLE.LUMESSAGES, 46);
  EXPECT_TRUE(nv::isTrue(IOUNITISCON(46)));
  EXPECT_FALSE(dir_.exists("m.txt"));
  switchCommand("LOG ON log.txt 46");
  EXPECT_EQ(LUTABLE.LOGON, LFALSE);
  EXPECT_TRUE(nv::isTrue(IOUNITISCON(46)));
  // A log sent to the console, then LOG ON without a name: "log.txt" is not
  // made on the console's unit.
  switchCommand("LOG ON CONtmpX 46");
  EXPECT_EQ(LUTABLE.LOGON, LTRUE);
  EXPECT_EQ(LUTABLE.LULOG, 46);
  switchCommand("LOG ON");
  EXPECT_EQ(LUTABLE.LOGON, LFALSE);
  EXPECT_TRUE(nv::isTrue(IOUNITISCON(46)));
  EXPECT_FALSE(dir_.exists("log.txt"));
  const Lines out = output();
  EXPECT_NE(std::find(out.begin(), out.end(),
                      "+++CANNOT CLOSE UNIT  46 WHICH IS IN USE. PLEASE SPECIFY ALTERNATIVE+++"),
            out.end());
}

TEST_F(AttachTest, EchoOffClosesTheFileUnlessAnotherSlotUsesIt) {
  switchCommand("OUTP ECHO ON e.txt");
  EXPECT_TRUE(lu::isOpen(14));
  switchCommand("OUTP ECHO OFF");
  EXPECT_FALSE(lu::isOpen(14));
  EXPECT_EQ(LUTABLE.ECHOON[3], LFALSE);
  // The MESSAGES echo on unit 4, which OUTPUT uses: switching the echo off
  // leaves OUTPUT's file open.
  switchCommand("OUTP o.txt");
  switchCommand("MESS ECHO ON o.txt 4");
  EXPECT_EQ(LUTABLE.ECHOON[1], LTRUE);
  switchCommand("MESS ECHO OFF");
  EXPECT_TRUE(lu::isOpen(4));
}

}  // namespace
