// The SWITCH command: transcripts of its menu through nuvek_console.
#include <filesystem>

#include "engine/command/files.h"
#include "tests/command/menu_lines.h"

using namespace nuvek;

namespace {

using namespace menu_test;

// The menu prints full paths with symbolic links resolved, so expected names are built from the
// canonical form. canonical() throws when the path does not exist, so the directory must still be
// there when this is called.
std::string real(const nuvek_test::TempDir& dir) { return std::filesystem::canonical(dir.path()).string(); }

const std::string RESERVED1 = "+++LOGICAL UNITS   8,  9, 10, 21, 22, 23, 24, 25";
const std::string RESERVED2 = "ARE RESERVED, PLEASE ENTER ALTERNATIVE+++";

// A SWITCH session typed at the console: SWIT, the lines, RETURN. Each
// command is echoed and followed by what it writes and the banner.
struct Session {
  // script holds what is typed and expected what the console shows. Both start at SWIT and have to
  // be extended in step, or all later lines of the comparison shift.
  Lines script{"SWIT"};
  Lines expected{SETUP, "SWIT"};
  Session() { expected.insert(expected.end(), SWITCH_BANNER.begin(), SWITCH_BANNER.end()); }
  // Adds the line to both lists, then the text it should produce. Pass banner as false when no
  // menu banner follows the command: MESSAGES is switched off, the menu was left, or a command
  // file has taken over the input.
  Session& cmd(const std::string& line, const Lines& written = {}, bool banner = true) {
    script.push_back(line);
    expected.push_back(line);
    expected.insert(expected.end(), written.begin(), written.end());
    if (banner) expected.insert(expected.end(), SWITCH_BANNER.begin(), SWITCH_BANNER.end());
    return *this;
  }
  // Leaves the menu; the main loop goes on with the lines given.
  Session& leave(const Lines& mainLines = {}) {
    // mainLines go into script only. What they should show has to be added afterwards, through
    // main() or by pushing onto expected, in the same order.
    script.push_back("RETURN");
    expected.push_back("RETURN");
    expected.push_back(banner(1));
    script.insert(script.end(), mainLines.begin(), mainLines.end());
    return *this;
  }
  // The counterpart of leave(): it extends expected only, so the line must already be in script.
  // An empty written means that the command shows no result on the console, as when OUTPUT goes to
  // a file.
  Session& main(const std::string& line, const Lines& written = {}) {
    expected.push_back(line);
    expected.insert(expected.end(), written.begin(), written.end());
    expected.push_back(banner(1));
    return *this;
  }
  // STOP is added to a copy, so the session itself stays open for more lines. The tests do not put
  // STOP into script, yet its echo closes the transcript.
  Lines done() {
    Lines e = expected;
    e.push_back("STOP");
    return e;
  }
};

TEST(Switch, TheMenuShowsItsBannerAndReturnLeavesIt) {
  Session s;
  // Neither letter is an error here: each is echoed and just brings the banner again.
  s.cmd("Y").cmd("y").leave();
  expectTranscript(s.script, s.done());
}

TEST(Switch, UnitListingRightAfterStart) {
  nuvek_test::TempDir dir;
  Session s;
  s.cmd("LU", startListing(real(dir))).leave();
  expectTranscript(s.script, s.done(), &dir);
}

TEST(Switch, HelpShowsTheSwitchHelpFile) {
  const Lines help = nuvek_test::helpLines("Switch.hlp");
  // Guards the comparison below: with an empty help text, a HELP that shows nothing would pass.
  ASSERT_GT(help.size(), 5u);
  Session s;
  s.cmd("HELP", help).leave();
  expectTranscript(s.script, s.done());
}

TEST(Switch, BadCommandsAndParametersAreReportedAtThePrompt) {
  Session s;
  // The two reports differ by cause: SW_MISSING when the line ends before a required word,
  // SW_ILLEGAL when a word is there but not accepted. A unit number is refused both when negative
  // and when it is too large for a 32-bit integer, as 99999999999 is. After each error the menu
  // stays open and shows its banner again.
  s.cmd("FOO", {SW_ILLEGAL})
      .cmd("OUTP ECHO MAYBE x.txt", {SW_ILLEGAL})
      .cmd("OUTP ECHO", {SW_MISSING})
      .cmd("OUTP res.txt x", {SW_ILLEGAL})
      .cmd("OUTP res.txt -3", {SW_ILLEGAL})
      .cmd("OUTP res.txt 99999999999", {SW_ILLEGAL})
      .cmd("LOG", {SW_MISSING})
      .cmd("LOG MAYBE", {SW_ILLEGAL})
      .cmd("OVER", {SW_MISSING})
      .cmd("OVER APP", {SW_ILLEGAL})
      .cmd("CALL", {SW_MISSING})
      .cmd("INPU", {SW_MISSING})
      .cmd("OUTP help.dat", {SW_MISSING})  // help.dat is read as the word HELP
      .cmd(std::string(78, 'Q'), {SW_ILLEGAL})
      .leave();
  expectTranscript(s.script, s.done());
}

TEST(Switch, ReservedAndTemporaryUnitsAreRefused) {
  nuvek_test::TempDir dir;
  Session s;
  // Units 8, 9 and 23 are all in the reserved list. A refused command leaves the streams as they
  // were, which TIME 3 proves by still answering on the console.
  s.cmd("OUTP res.txt 9", {RESERVED1, RESERVED2})
      .cmd("OUTP res.txt 23", {RESERVED1, RESERVED2})
      .cmd("LOG ON log2.txt 8", {RESERVED1, RESERVED2})
      .leave({"TIME 3"})
      .main("TIME 3", {"CURRENT TIME IS    3.0000      UNITS"});
  expectTranscript(s.script, s.done(), &dir);
  // The unit is refused before a file is made, so neither name may turn up in the directory.
  EXPECT_FALSE(dir.exists("res.txt"));
  EXPECT_FALSE(dir.exists("log2.txt"));
}

TEST(Switch, OutputToAFileAndBackToTheConsole) {
  nuvek_test::TempDir dir;
  Session s;
  // Without a unit number OUTPUT gets unit 4. In the listing only OUTPUT has moved: input stays on
  // 45, and messages and errors share 46. TIME 3 therefore shows no result on the console, and
  // OUTP CONtmpX brings the stream back for TIME 4.
  s.cmd("OUTP res.txt")
      .cmd("LU", cat({unitListing("INPUT             ON LU ", 45, real(dir) + "/CONtmp1"),
                      unitListing("MESSAGES          ON LU ", 46, real(dir) + "/CONtmp2"),
                      unitListing("ERROR MESS.       ON LU ", 46, real(dir) + "/CONtmp2"),
                      unitListing("OUTPUT            ON LU ", 4, real(dir) + "/res.txt"),
                      {"INPUT ECHO DEFAULT   LU   11", "MESSAGE ECHO DEFAULT LU   12", "ERROR ECHO DEFAULT   LU   13",
                       "OUTPUT ECHO DEFAULT  LU   14", "LOGGING DEFAULT      LU   17"}}))
      .leave({"TIME 3", "SWIT", "OUTP CONtmpX", "RETURN", "TIME 4"})
      .main("TIME 3");
  // This second visit to the menu is written out by hand, because leave() has already put its
  // lines into script and cmd() would add them a second time.
  s.expected.push_back("SWIT");
  s.expected.insert(s.expected.end(), SWITCH_BANNER.begin(), SWITCH_BANNER.end());
  s.expected.push_back("OUTP CONtmpX");
  s.expected.insert(s.expected.end(), SWITCH_BANNER.begin(), SWITCH_BANNER.end());
  s.expected.push_back("RETURN");
  s.expected.push_back(banner(1));
  s.main("TIME 4", {"CURRENT TIME IS    4.0000      UNITS"});
  expectTranscript(s.script, s.done(), &dir);
  // Only the result written while OUTPUT was on the file is in it: no banner, no listing, and
  // nothing of TIME 4.
  EXPECT_EQ(dir.read("res.txt"), "CURRENT TIME IS    3.0000      UNITS\n");
}

TEST(Switch, MessagesToNulSilencesTheMenusUntilSwitchedOnAgain) {
  Session s;
  // Input lines are still echoed, but banners and the listing belong to MESSAGES and vanish with
  // it. Errors are a stream of their own, so FOO is silent only because of ERRO NUL. ERRO CONtmpX
  // has to come before the bare MESS, or the SW_MISSING line of that command would not be seen.
  s.cmd("MESS NUL", {}, false)
      .cmd("LU", {}, false)
      .cmd("ERRO NUL", {}, false)
      .cmd("FOO", {}, false)  // the error line is not shown either
      .cmd("ERRO CONtmpX", {}, false)
      .cmd("MESS", {SW_MISSING})  // no name: switched on, and reported
      .leave();
  expectTranscript(s.script, s.done());
}

TEST(Switch, OutputEchoCopiesResultsAndNulSwitchesTheStreamOff) {
  nuvek_test::TempDir dir;
  Session s;
  // The echo adds a copy and leaves the results on the console. ECHO OFF ends only the copying,
  // while ECHO ON with NUL switches off OUTPUT itself, so TIME 3 shows nothing.
  s.cmd("OUTP ECHO ON copy.txt").leave({"TIME 2", "SWIT", "OUTP ECHO OFF", "OUTP ECHO ON NUL", "RETURN", "TIME 3"});
  s.main("TIME 2", {"CURRENT TIME IS    2.0000      UNITS"});
  s.expected.push_back("SWIT");
  // The empty entry stands for the banner that follows SWIT, whose echo is pushed above. Three
  // passes thus give three banners but only two echoed lines.
  for (const char* line : {"", "OUTP ECHO OFF", "OUTP ECHO ON NUL"}) {
    if (*line) s.expected.push_back(line);
    s.expected.insert(s.expected.end(), SWITCH_BANNER.begin(), SWITCH_BANNER.end());
  }
  s.expected.push_back("RETURN");
  s.expected.push_back(banner(1));
  s.main("TIME 3");  // OUTPUT is off
  expectTranscript(s.script, s.done(), &dir);
  EXPECT_EQ(dir.read("copy.txt"), "CURRENT TIME IS    2.0000      UNITS\n");
}

TEST(Switch, InputEchoCopiesEveryLineRead) {
  nuvek_test::TempDir dir;
  Session s;
  // Copying begins with the next line read. The command that switches it on is therefore not in
  // typed.txt, which starts with RETURN and ends with STOP, the last line read.
  s.cmd("INPU ECHO ON typed.txt").leave({"TIME 1", "LAYE"});
  s.main("TIME 1", {"CURRENT TIME IS    1.0000      UNITS"});
  s.expected.push_back("LAYE");
  s.expected.push_back(MISSING);
  s.expected.push_back(banner(1));
  expectTranscript(s.script, s.done(), &dir);
  EXPECT_EQ(dir.read("typed.txt"), "RETURN\nTIME 1\nLAYE\nSTOP\n");
}

TEST(Switch, LogOfAllStreamsStartsAfresh) {
  nuvek_test::TempDir dir;
  // LOG ON without a name writes to log.txt. The old content must go, and the transcript has no
  // question about the existing file.
  dir.write("log.txt", "an old log\n");
  Session s;
  s.cmd("LOG ON").leave({"TIME 2", "BOGUS", "SWIT", "LOG OFF", "RETURN", "TIME 3"});
  s.main("TIME 2", {"CURRENT TIME IS    2.0000      UNITS"});
  s.main("BOGUS", {ILLEGAL});
  s.expected.push_back("SWIT");
  s.expected.insert(s.expected.end(), SWITCH_BANNER.begin(), SWITCH_BANNER.end());
  s.expected.push_back("LOG OFF");
  s.expected.insert(s.expected.end(), SWITCH_BANNER.begin(), SWITCH_BANNER.end());
  s.expected.push_back("RETURN");
  s.expected.push_back(banner(1));
  s.main("TIME 3", {"CURRENT TIME IS    3.0000      UNITS"});
  expectTranscript(s.script, s.done(), &dir);
  std::string log;
  // The log opens with the banner that answers LOG ON, not with that command's echo, because
  // logging starts in between. It ends with the echo of LOG OFF, whose own banner comes too late.
  // Echoed input, results, errors and banners all stand in one file in the order in which they
  // appeared.
  for (const std::string& l : cat({SWITCH_BANNER, {"RETURN", banner(1), "TIME 2", "CURRENT TIME IS    2.0000      UNITS",
                                                   banner(1), "BOGUS", ILLEGAL, banner(1), "SWIT"},
                                   SWITCH_BANNER, {"LOG OFF"}})) {
    log += l + "\n";
  }
  EXPECT_EQ(dir.read("log.txt"), log);
}

TEST(Switch, LogToANamedFileAndTheListing) {
  nuvek_test::TempDir dir;
  Lines listing = startListing(real(dir));
  listing.pop_back();  // the log's line
  // The default line gives way to the unit and the full path of the file. The unit is still 17,
  // since the command names only a file.
  const Lines logLine = unitListing("LOGGING           ON LU ", 17, real(dir) + "/my.log");
  listing.insert(listing.end(), logLine.begin(), logLine.end());
  Session s;
  s.cmd("LOG ON my.log").cmd("LU", listing).leave();
  expectTranscript(s.script, s.done(), &dir);
  EXPECT_TRUE(dir.exists("my.log"));
  EXPECT_FALSE(dir.exists("log.txt"));
}

TEST(Switch, PrefixesListedSetAndRemoved) {
  nuvek_test::TempDir dir;
  // The directory has to exist before OUTP res.txt opens a file in it under the prefix.
  std::filesystem::create_directory(dir.path() + "/out");
  // The driver's default HELP prefix: help/ beside the program.
  const std::string console = NUVEK_CONSOLE_PATH;
  // Cutting at the last slash drops the program's name: /b/bin/console gives /b/bin/help.
  const std::string help = console.substr(0, console.rfind('/')) + "/help";
  // Builds the expected PREF listing in either of its two layouts. The help path depends on where
  // the program was built and may itself be longer than 55 characters, so even a listing with no
  // other prefix set cannot be assumed to be short.
  auto listing = [&](const std::string& output, const std::string& input = "") -> Lines {
    const std::string prefixes[5] = {input, output, "", "", help};
    const char* labels[5] = {"INPUT  PREFIX: ", "OUTPUT PREFIX: ", "READ   PREFIX: ", "SAVE   PREFIX: ",
                             "HELP   PREFIX: "};
    // One long prefix changes the layout for all five. With a 60-character input prefix even the
    // empty ones take five lines.
    bool shortAll = true;
    for (const auto& p : prefixes) shortAll = shortAll && p.size() <= 55;
    Lines out;
    for (int k = 0; k < 5; ++k) {
      if (shortAll) {
        out.push_back(shown(labels[k] + prefixes[k]));
      } else {
        // The prefix is filled to 256 characters and cut into 70 + 80 + 80 + 26 = 256, below a
        // line with the label alone. A 60-character prefix fits into the first piece, and the
        // other three are blank.
        const std::string f = field(prefixes[k], 256);
        for (const std::string& l : {std::string(labels[k]), f.substr(0, 70), f.substr(70, 80), f.substr(150, 80),
                                     f.substr(230, 26)}) {
          out.push_back(shown(l));
        }
      }
    }
    return out;
  };
  Session s;
  // A prefix without a value is removed, not reported as missing. An unknown stream name is
  // illegal, while ECHO on its own asks for more. res.txt is opened between setting and removing
  // the output prefix, which the last check relies on.
  s.cmd("PREF", listing(""))
      .cmd("PREF OUTPUT out")
      .cmd("PREF", listing("out"))
      .cmd("OUTP res.txt")
      .cmd("PREF XYZ", {SW_ILLEGAL})
      .cmd("PREF ECHO", {SW_MISSING})
      .cmd("PREF OUTPUT")
      .cmd("PREF", listing(""))
      .cmd("PREF INPUT " + std::string(60, 'p'))  // longer than 55: five lines per prefix
      .cmd("PREF", listing("", std::string(60, 'p')))
      .cmd("PREF INPUT")
      .leave({"TIME 8"})
      .main("TIME 8");
  expectTranscript(s.script, s.done(), &dir);
  // The prefix counts when the file is opened. Removing it later does not move the stream, so TIME
  // 8 still lands in out/.
  EXPECT_EQ(dir.read("out/res.txt"), "CURRENT TIME IS    8.0000      UNITS\n");
}

TEST(Switch, AnExistingFileIsReplacedAfterYesOrWithOverwriting) {
  nuvek_test::TempDir dir;
  dir.write("res.txt", "old results\n");
  dir.write("two.txt", "old results\n");
  const std::string question = "FILE ALREADY EXISTS; DELETE ? PLEASE ANSWER YES OR NO";
  // The answers follow a question with no banner in between, so the transcript is spelled out here
  // without Session. Both "no" and an empty line, which is echoed as one blank, keep the file, and
  // TIME 1 still answers on the console. After "yes" the file is replaced. With OVER ON the ERRO
  // command asks nothing.
  expectTranscript(
      {"SWIT", "OUTP res.txt", "no", "OUTP res.txt", "", "RETURN", "TIME 1", "SWIT", "OUTP res.txt", "yes", "OVER ON",
       "ERRO two.txt", "RETURN", "TIME 2", "BOGUS"},
      cat({{SETUP, "SWIT"}, SWITCH_BANNER, {"OUTP res.txt", question, "no"}, SWITCH_BANNER,
           {"OUTP res.txt", question, " "}, SWITCH_BANNER,
           {"RETURN", banner(1), "TIME 1", "CURRENT TIME IS    1.0000      UNITS", banner(1), "SWIT"}, SWITCH_BANNER,
           {"OUTP res.txt", question, "yes"}, SWITCH_BANNER, {"OVER ON"}, SWITCH_BANNER, {"ERRO two.txt"},
           SWITCH_BANNER, {"RETURN", banner(1), "TIME 2", banner(1), "BOGUS", banner(1), "STOP"}}),
      &dir);
  // The old results are gone and TIME 1 is absent, since OUTPUT was still on the console then.
  EXPECT_EQ(dir.read("res.txt"), "CURRENT TIME IS    2.0000      UNITS\n");
  EXPECT_EQ(dir.read("two.txt"), ILLEGAL + "\n");
}

TEST(Switch, AppendKeepsTheOldLinesByteForByte) {
  nuvek_test::TempDir dir;
  // Lines longer and shorter than a record, trailing blanks, a tab and a
  // carriage return all stay as they are.
  const std::string old = "alpha\n" + std::string(200, 'z') + "\n" + "tab\there  \r\n\n";
  dir.write("out.txt", old);
  const std::string d = real(dir);
  // No temporary unit is in use.
  const Lines listing = cat({unitListing("INPUT             ON LU ", 45, d + "/CONtmp1"),
                             unitListing("MESSAGES          ON LU ", 46, d + "/CONtmp2"),
                             unitListing("ERROR MESS.       ON LU ", 46, d + "/CONtmp2"),
                             unitListing("OUTPUT            ON LU ", 46, d + "/CONtmp2"),
                             {"INPUT ECHO DEFAULT   LU   11", "MESSAGE ECHO DEFAULT LU   12",
                              "ERROR ECHO DEFAULT   LU   13"},
                             unitListing("OUTPUT ECHO       ON LU ", 14, d + "/out.txt"),
                             {"LOGGING DEFAULT      LU   17"}});
  Session s;
  // The echo goes to unit 14, the number its default line names, while OUTPUT itself stays on the
  // console's unit 46.
  s.cmd("OUTP ECHO APPEND out.txt").cmd("LU", listing).leave({"TIME 2"});
  s.main("TIME 2", {"CURRENT TIME IS    2.0000      UNITS"});
  expectTranscript(s.script, s.done(), &dir);
  // The old text already ends with a line end, so the new record follows directly and no extra
  // line end is put between them.
  EXPECT_EQ(dir.read("out.txt"), old + "CURRENT TIME IS    2.0000      UNITS\n");
  EXPECT_FALSE(dir.exists("SLTEMP.DAT"));
}

TEST(Switch, AFileCanBeAttachedToOneUnitOnly) {
  nuvek_test::TempDir dir;
  Session s;
  // OUTP puts res.txt on unit 4. The echo of MESSAGES would take unit 12 by default, which would
  // connect the file twice, so it is refused and the report names the unit that already has the
  // file. Giving that 4 explicitly lets both streams share one unit.
  s.cmd("OUTP res.txt")
      .cmd("MESS ECHO ON res.txt", {"+++FILE res.txt",
                                    "CANNOT BE ATTACHED TO MORE THAN ONE UNIT PLEASE ENTER UNIT AS   4+++"})
      .cmd("MESS ECHO ON res.txt 4")
      .leave({"TIME 5"});
  // OUTPUT and the MESSAGES echo share unit 4: the banner goes there too.
  s.expected.push_back("TIME 5");
  s.expected.push_back(banner(1));
  expectTranscript(s.script, s.done(), &dir);
  // Menu banners written after the sharing began are in the file as well, so the test looks for
  // the two lines it needs and does not compare the whole text.
  const std::string text = dir.read("res.txt");
  EXPECT_NE(text.find("CURRENT TIME IS    5.0000      UNITS"), std::string::npos);
  EXPECT_NE(text.find(banner(1)), std::string::npos);
}

TEST(Switch, AUnitServingAnotherStreamCannotBeClosed) {
  nuvek_test::TempDir dir;
  Session s;
  // The echo of MESSAGES now holds unit 12, and unit 46 carries messages and errors to the
  // console. Giving either to OUTPUT would cut off another stream, so both are refused, with a
  // blank line after the report.
  s.cmd("MESS ECHO ON m.txt")
      .cmd("OUTP o.txt 12", {"+++CANNOT CLOSE UNIT  12 WHICH IS IN USE. PLEASE SPECIFY ALTERNATIVE+++", " "})
      .cmd("OUTP o.txt 46", {"+++CANNOT CLOSE UNIT  46 WHICH IS IN USE. PLEASE SPECIFY ALTERNATIVE+++", " "})
      .leave({"TIME 5"});
  s.main("TIME 5", {"CURRENT TIME IS    5.0000      UNITS"});  // OUTPUT stayed on the console
  expectTranscript(s.script, s.done(), &dir);
  EXPECT_FALSE(dir.exists("o.txt"));
}

TEST(Switch, DeviceNames) {
  nuvek_test::TempDir dir;
  Session s;
  // NUL is accepted for the input echo, but NULL.TXT is not taken for it and fails to open. In the
  // reports the name is filled with blanks to 45 characters: PRN is 3 + 42 and NULL.TXT is 8 + 37.
  s.cmd("INPU ECHO ON NUL")
      .cmd("OUTP ECHO ON PRN", {"+++ERROR IN OPENING FILE PRN" + std::string(42, ' ') + "+++"})
      .cmd("INPU ECHO ON NULL.TXT", {"+++ERROR IN OPENING FILE NULL.TXT" + std::string(37, ' ') + "+++"})
      .cmd("OUTP ECHO ON nul.out")  // a name beginning with NUL switches OUTPUT off
      .leave({"TIME 1"});
  s.main("TIME 1");
  expectTranscript(s.script, s.done(), &dir);
  // None of these names may become a plain file on the disk, whether the command was accepted or
  // refused.
  EXPECT_FALSE(dir.exists("NUL"));
  EXPECT_FALSE(dir.exists("NULL.TXT"));
  EXPECT_FALSE(dir.exists("nul.out"));
}

// --- Command files --------------------------------------------------------

TEST(SwitchFiles, TheShortFormReadsTheFileAtOnce) {
  nuvek_test::TempDir dir;
  dir.write("a.dat", "TIME 4\nLAYE\n");
  // The short form shows no menu banner. The file's lines are echoed as if typed, and an error in
  // one of them does not stop the reading. When the file ends, the console takes over, and a bare
  // TIME shows the 4 that the file has set.
  expectTranscript({"SWIT a.dat", "TIME"},
                   cat({{SETUP, "SWIT a.dat", "TIME 4", "CURRENT TIME IS    4.0000      UNITS", "LAYE", MISSING},
                        END_OF_FILE, {banner(1), "TIME", "CURRENT TIME IS    4.0000      UNITS", banner(1), "STOP"}}),
                   &dir);
  // The console came back on unit 1, with a placeholder of its own; STOP
  // deleted it with the others.
  for (const char* f : {"CONtmp1", "CONtmp2", "CONtmp3"}) EXPECT_FALSE(dir.exists(f)) << f;
}

TEST(SwitchFiles, EndInAFileReturnsToTheConsoleWithoutEndOfFileLines) {
  nuvek_test::TempDir dir;
  // "end" gives up the file at once, so TIME 9 is not read and the console still reports 4.
  // Lower-case commands work and are echoed as they were written.
  dir.write("model.dat", "TIME 4\nswitch\nend\nTIME 9\n");
  expectTranscript({"SWIT model.dat", "TIME"},
                   {SETUP, "SWIT model.dat", "TIME 4", "CURRENT TIME IS    4.0000      UNITS", "switch", "end",
                    banner(1), "TIME", "CURRENT TIME IS    4.0000      UNITS", banner(1), "STOP"},
                   &dir);
}

TEST(SwitchFiles, InputReplacesTheInputAndTheMenuReadsTheFileFirst) {
  nuvek_test::TempDir dir;
  dir.write("a.dat", "LU\nRETURN\nTIME 4\n");
  Session s;
  // The menu is still active when the input changes, so it takes LU and RETURN from the file, and
  // only then does the main loop run TIME 4. Neither the listing nor a banner is shown while the
  // file is being read. The file's lines are passed as written text because they are not typed.
  s.cmd("INPU a.dat", {"LU", "RETURN", "TIME 4", "CURRENT TIME IS    4.0000      UNITS"}, false);
  // Typed at the console, but read only after the file has ended.
  s.script.push_back("TIME");
  s.expected.insert(s.expected.end(), END_OF_FILE.begin(), END_OF_FILE.end());
  s.expected.push_back(banner(1));
  s.main("TIME", {"CURRENT TIME IS    4.0000      UNITS"});
  expectTranscript(s.script, s.done(), &dir);
}

TEST(SwitchFiles, AMissingFileIsReported) {
  Session s;
  // INPU and CALL report a missing file in different words, and both stay in the menu with the
  // input unchanged. BACK finds no caller to return to, because the console is the lowest level.
  s.cmd("INPU nofile.dat",
        {"FILE nofile.dat", "DOES NOT EXIST; PLEASE ISSUE INPUT COMMAND WITH NEW FILENAME"})
      .cmd("CALL nofile.dat", {"+++FILE DOES NOT EXIST+++"})
      .cmd("BACK", {"+++YOU ARE DOWN TO THE LOWEST LEVEL OF NESTING; NO ACTION TAKEN+++"})
      .cmd("END", {}, false);  // END at level 1 returns from the menu
  s.expected.push_back(banner(1));
  // When the short form finds no file it stays in the menu, so the menu banner follows and a
  // RETURN is needed to get out.
  s.script.push_back("SWIT nofile.dat");
  s.expected.push_back("SWIT nofile.dat");
  s.expected.push_back("FILE nofile.dat");
  s.expected.push_back("DOES NOT EXIST; PLEASE ISSUE INPUT COMMAND WITH NEW FILENAME");
  s.expected.insert(s.expected.end(), SWITCH_BANNER.begin(), SWITCH_BANNER.end());
  s.leave();
  expectTranscript(s.script, s.done());
}

TEST(SwitchFiles, ACalledFileReturnsToItsCallerInTheSwitchMenu) {
  nuvek_test::TempDir dir;
  // c1.dat calls c2.dat from within the menu. TIME 2 is run as a main command all the same, and
  // c1.dat then goes on where it stopped, with RETURN leaving its menu before TIME 11.
  dir.write("c1.dat", "TIME 1\nSWIT\nCALL c2.dat\nRETURN\nTIME 11\n");
  dir.write("c2.dat", "TIME 2\n");
  Session s;
  // Each file ends with its own end-of-file lines, c2.dat first. The numbers keep five significant
  // digits, hence 1.0000 but 11.000.
  s.cmd("CALL c1.dat",
        cat({{"TIME 1", "CURRENT TIME IS    1.0000      UNITS", "SWIT", "CALL c2.dat", "TIME 2",
              "CURRENT TIME IS    2.0000      UNITS"},
             END_OF_FILE, {"RETURN", "TIME 11", "CURRENT TIME IS    11.000      UNITS"}, END_OF_FILE, {banner(1)}}),
        false);
  expectTranscript(s.script, s.done(), &dir);
}

TEST(SwitchFiles, NestingStopsAtFiveLevelsAndGivesUpEveryFile) {
  nuvek_test::TempDir dir;
  Lines expected = cat({{SETUP, "SWIT"}, SWITCH_BANNER, {"CALL c1.dat"}});
  // Each file calls the next one. TIME 91 to TIME 95 stand behind the calls and would show up if a
  // caller were resumed.
  for (int i = 1; i <= 5; ++i) {
    const std::string t = std::to_string(i);
    dir.write("c" + t + ".dat", "TIME " + t + "\nSWIT\nCALL c" + std::to_string(i + 1) + ".dat\nTIME 9" + t + "\n");
  }
  // The console is level 1, so c1.dat to c4.dat are levels 2 to 5. The call in c4.dat would open a
  // sixth level, so nothing of c5.dat is expected.
  for (int i = 1; i <= 4; ++i) {
    const std::string t = std::to_string(i);
    for (const std::string& l : {"TIME " + t, "CURRENT TIME IS    " + t + ".0000      UNITS", std::string("SWIT"),
                                 "CALL c" + std::to_string(i + 1) + ".dat"}) {
      expected.push_back(l);
    }
  }
  expected.push_back("+++YOU HAVE REACHED THE MAX.LEVEL OF NESTING; NO FURTHER FILES READ+++");
  // All files are dropped together: the console is back at once with no end-of-file lines, and the
  // time is still the 4 set by c4.dat.
  for (const std::string& l : {banner(1), std::string("TIME"), std::string("CURRENT TIME IS    4.0000      UNITS"),
                               banner(1), std::string("STOP")}) {
    expected.push_back(l);
  }
  expectTranscript({"SWIT", "CALL c1.dat", "TIME"}, expected, &dir);
}

// The unit listing shows the temporary units that are handed out, and only
// while they are.
class SwitchUnits : public nuvek_test::EngineTest {
 protected:
  // Runs the menu inside the test process and returns only the lines about temporary units. The
  // first output() discards what was written earlier, so each call sees just its own listing.
  Lines listing() {
    nuvek_test::setLine("SWIT");
    type({"LU", "RETURN"});
    output();
    SWITCH();
    Lines tmp;
    for (const std::string& l : output()) {
      if (l.rfind("LU FOR TEMPORARY USE", 0) == 0) tmp.push_back(l);
    }
    return tmp;
  }
};

TEST_F(SwitchUnits, TemporaryUnitsInUseAreListedUntilGivenBack) {
  int ignored = 0;
  int status = 0;
  int keep = 0;
  EXPECT_EQ(listing(), Lines{});
  // Units are handed out in ascending order from 21.
  int first = IOGETTMPLU(ignored, status);
  int second = IOGETTMPLU(ignored, status);
  ASSERT_EQ(first, 21);
  ASSERT_EQ(second, 22);
  EXPECT_EQ(listing(), (Lines{"LU FOR TEMPORARY USE     21", "LU FOR TEMPORARY USE     22"}));
  // The units are given back one at a time, so the next listing shows that freeing 21 leaves 22 in
  // use.
  IOFREETMPLU(first, keep, status);
  EXPECT_EQ(listing(), (Lines{"LU FOR TEMPORARY USE     22"}));
  IOFREETMPLU(second, keep, status);
  EXPECT_EQ(listing(), Lines{});
  EXPECT_EQ(LUTABLE.TMPCOUNT, 0);
}

}  // namespace
