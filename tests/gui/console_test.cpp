// The command console as a state machine in front of the real engine: the
// entry path replayed before each command, the command, the sub-loop while
// the console keeps the focus, the return path, and the other roads into the
// engine (commands stored by the shell, command files, trace commands).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/aquifer/aquifer.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "tests/gui/shell_fixture.h"

namespace {

using aem::NuvekEntry;
using gui_test::ShellTest;

using Read = std::pair<std::string, NuvekEntry>;

class ConsoleTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Start();
    console_->SetLineTap([this](std::string_view line, NuvekEntry state) { read_.emplace_back(line, state); });
  }
  // The lines the engine read since the last call.
  std::vector<Read> TakeRead() { return std::exchange(read_, {}); }
  // Every read from `from` on is "ret" on the return path; their number.
  static int Returns(const std::vector<Read>& r, std::size_t from) {
    for (std::size_t i = from; i < r.size(); ++i) {
      EXPECT_EQ(r[i], Read("ret", NuvekEntry::ReturnPath)) << i;
    }
    return static_cast<int>(r.size() - std::min(from, r.size()));
  }
  std::vector<Read> read_;
};

// The module the user was in is re-entered before the command: the entry
// path, the command, then the empty line and the returns that bring the
// engine back out (one per level, never more than five).
TEST_F(ConsoleTest, EntryPathThenCommandThenEmptyLineThenReturns) {
  Type("well");
  EXPECT_EQ(console_->EntryPathText(), "well#");
  TakeRead();
  const std::size_t n = console_->Lines().size();
  Type("given");
  const std::vector<Read> r = TakeRead();
  ASSERT_GE(r.size(), 4u);
  EXPECT_EQ(r[0], Read("well", NuvekEntry::EntryPath));
  EXPECT_EQ(r[1], Read("given", NuvekEntry::User));
  EXPECT_EQ(r[2], Read("", NuvekEntry::ReturnPath));
  const int returns = Returns(r, 3);
  EXPECT_GE(returns, 1);
  EXPECT_LE(returns, 5);
  // Nothing printed while the path was replayed is shown: the lines begin
  // with the command's echo.
  const std::vector<std::string> shown = LinesFrom(n);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0], "given");
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "well"), 0);
  EXPECT_EQ(console_->Entry(), NuvekEntry::User);
  EXPECT_EQ(console_->EntryPathText(), "well#");
}

TEST_F(ConsoleTest, AnEntryPathOfTwoItemsIsReplayedUnseen) {
  Type("chec");
  Type("well");
  ASSERT_EQ(console_->EntryPathText(), "check#well#");
  TakeRead();
  const std::size_t n = console_->Lines().size();
  Type("help");
  const std::vector<Read> r = TakeRead();
  ASSERT_GE(r.size(), 4u);
  EXPECT_EQ(r[0], Read("check", NuvekEntry::EntryPath));
  EXPECT_EQ(r[1], Read("well", NuvekEntry::EntryPath));
  EXPECT_EQ(r[2], Read("help", NuvekEntry::User));
  EXPECT_EQ(r[3], Read("", NuvekEntry::ReturnPath));
  EXPECT_LE(Returns(r, 4), 5);
  const std::vector<std::string> shown = LinesFrom(n);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0], "help");
}

// While the console keeps the focus the engine stays in its module, and
// each further line goes to it directly; when the focus goes, the engine
// gets the empty line and climbs out.
TEST_F(ConsoleTest, KeptFocusFeedsTheWaitingEngineUntilTheFocusGoes) {
  KeepFocus({"given", "10 20 100", "30 40 50"});
  Type("well");
  const std::vector<Read> r = TakeRead();
  ASSERT_GE(r.size(), 5u);
  EXPECT_EQ(r[0], Read("well", NuvekEntry::User));
  EXPECT_EQ(r[1], Read("given", NuvekEntry::User));
  EXPECT_EQ(r[2], Read("10 20 100", NuvekEntry::User));
  EXPECT_EQ(r[3], Read("30 40 50", NuvekEntry::User));
  EXPECT_EQ(r[4], Read("", NuvekEntry::ReturnPath));
  EXPECT_LE(Returns(r, 5), 5);
  EXPECT_EQ(FTRANwlngiven(), 2);
  EXPECT_FALSE(console_->InsideFortran());
  EXPECT_FALSE(console_->InSubLoop());
}

// Layers whose separating boundary would be negative: AQUIFER refuses its
// RETURN until they are mended.
const char* const kCrossedLayers[] = {"laye 2", "base 0", "thic 10", "laye 1", "base 5", "thic 10"};

// A module that refuses every return keeps the engine: after the five
// refused returns the engine waits in the module for the user's next line,
// which mends the data; no failed check, and the engine then climbs out.
TEST_F(ConsoleTest, AModuleThatRefusesToReturnWaitsForTheUsersMending) {
  // Each sub-loop either types its line or, for an empty one, loses the
  // focus as a click elsewhere does.
  std::deque<std::string> steps(std::begin(kCrossedLayers), std::end(kCrossedLayers));
  for (const char* step : {"retu", "", "base 30", "retu", ""}) steps.emplace_back(step);
  int refusedWaits = 0;
  console_->SetSubLoopHook([&] {
    if (console_->Entry() == NuvekEntry::User && !read_.empty() && read_.back().second == NuvekEntry::ReturnPath)
      ++refusedWaits;
    const std::string next = steps.empty() ? "" : steps.front();
    if (!steps.empty()) steps.pop_front();
    if (next.empty()) console_->SetFocused(false);
    else console_->TypeLine(next);
  });
  Type("aqui");
  const std::vector<Read> r = TakeRead();
  const auto refused = std::find(r.begin(), r.end(), Read("retu", NuvekEntry::User));
  ASSERT_NE(refused, r.end());
  const std::vector<Read> after(refused + 1, r.end());
  const std::vector<Read> expected = {
      {"", NuvekEntry::ReturnPath},    {"ret", NuvekEntry::ReturnPath}, {"ret", NuvekEntry::ReturnPath},
      {"ret", NuvekEntry::ReturnPath}, {"ret", NuvekEntry::ReturnPath}, {"ret", NuvekEntry::ReturnPath},
      {"base 30", NuvekEntry::User},   {"retu", NuvekEntry::User},      {"", NuvekEntry::ReturnPath}};
  EXPECT_EQ(after, expected);
  EXPECT_EQ(refusedWaits, 1);
  EXPECT_DOUBLE_EQ(nuvek::AQLAYERS.B[0], 30.0);
  EXPECT_FALSE(console_->InsideFortran());
  EXPECT_FALSE(view_->ExitRequested());
  const std::vector<std::string>& lines = console_->Lines();
  EXPECT_GE(std::count(lines.begin(), lines.end(), "NEGATIVE THICKNESS OF SEPARATING BOUNDARY FOUND BETWEEN"), 1);
}

// A model file that leaves the engine in such a module: the file's errors
// are counted (not the refused returns) and told once, the "Please Wait"
// box is gone, and the engine waits in the module for the user's lines.
TEST_F(ConsoleTest, AFileThatLeavesTheEngineInARefusingModuleIsReportedAndMendable) {
  std::ofstream file(dir_.path() + "/m.dat");
  file << "aquifer\n";
  for (const char* line : kCrossedLayers) file << line << "\n";
  file << "ret\nbogus\n";
  file.close();
  std::deque<std::string> steps = {"base 30", "retu", ""};
  std::vector<std::string> boxesAtWait;
  bool waitingBoxShown = true;
  console_->SetSubLoopHook([&] {
    if (boxesAtWait.empty()) {
      boxesAtWait = view_->Messages();
      waitingBoxShown = view_->IsProcessDialogShown();
    }
    const std::string next = steps.empty() ? "" : steps.front();
    if (!steps.empty()) steps.pop_front();
    if (next.empty()) console_->SetFocused(false);
    else console_->TypeLine(next);
  });
  console_->LoadFileIntoNUVEK(dir_.path() + "/m.dat");
  // The file's errors: the refused "ret", "bogus", and the end of the file,
  // which the module takes as one more refused return.
  const std::string box = "3 error(s) occured while opening file:\n\nm.dat\n\nSee Command Console for details.\n";
  ASSERT_FALSE(boxesAtWait.empty());
  EXPECT_EQ(boxesAtWait.back(), box);
  EXPECT_FALSE(waitingBoxShown);
  const std::vector<std::string>& boxes = view_->Messages();
  EXPECT_EQ(std::count(boxes.begin(), boxes.end(), box), 1);
  EXPECT_TRUE(steps.empty());
  EXPECT_DOUBLE_EQ(nuvek::AQLAYERS.B[0], 30.0);
  EXPECT_FALSE(console_->InsideFortran());
  EXPECT_FALSE(console_->LoadingFile());
}

// The program closes while the engine waits for the answer to a module's
// question (a reset's "ARE YOU SURE?"): the console's empty line answers no,
// the model is kept, and the module, left through the return path, refuses
// nothing for that line.
TEST_F(ConsoleTest, AQuestionLeftByTheProgramsCloseIsAnsweredNoWithoutARefusal) {
  int requests = 0;
  console_->SetSubLoopHook([&] {
    if (++requests == 1) {
      console_->TypeLine("rese");
      return;
    }
    view_->RequestExit();
    console_->SetFocused(false);
  });
  const std::size_t from = console_->Lines().size();
  Type("aqui");
  const std::vector<std::string> shown = LinesFrom(from);
  EXPECT_EQ(nuvek_test::count(shown, "ARE YOU SURE? PLEASE ANSWER YES OR NO"), 1);
  for (const std::string& line : shown) EXPECT_EQ(line.find("ILLEGAL"), std::string::npos) << line;
  EXPECT_EQ(console_->ErrorLines(), std::vector<std::string>{});
  EXPECT_FALSE(console_->InsideFortran());
}

TEST_F(ConsoleTest, AFrameWithoutATypedCommandLeavesTheEngineAlone) {
  for (int i = 0; i < 3; ++i) view_->FrameUpdate(0.0f);
  EXPECT_TRUE(TakeRead().empty());
  Type("well");
  EXPECT_FALSE(TakeRead().empty());
  view_->FrameUpdate(0.0f);
  EXPECT_TRUE(TakeRead().empty());
}

// A command stored by the shell runs from the main menu: no entry path, no
// sub-loop, the return path as soon as it is done.
TEST_F(ConsoleTest, AStoredCommandRunsFromTheMainMenuWithoutSubLoop) {
  Type("well");
  TakeRead();
  KeepFocus({"never typed"});
  view_->StoreNUVEKCommand("aqui");
  view_->FrameUpdate(0.0f);
  const std::vector<Read> r = TakeRead();
  ASSERT_GE(r.size(), 3u);
  EXPECT_EQ(r[0], Read("aqui", NuvekEntry::User));
  EXPECT_EQ(r[1], Read("", NuvekEntry::ReturnPath));
  EXPECT_LE(Returns(r, 2), 5);
  EXPECT_EQ(pending_.size(), 1u);
}

TEST_F(ConsoleTest, AStoredCommandInSectionModeIsRefused) {
  console_->SetInSection(true);
  const std::size_t boxes = view_->Messages().size();
  view_->StoreNUVEKCommand("grid 10");
  view_->FrameUpdate(0.0f);
  EXPECT_TRUE(TakeRead().empty());
  ASSERT_EQ(view_->Messages().size(), boxes + 1);
  EXPECT_EQ(view_->Messages().back(), "Cannot run command 'grid 10' while in section mode.");
  EXPECT_EQ(view_->MessageNames().back(), "Error");
}

// One failing stored command cancels the rest of its batch.
TEST_F(ConsoleTest, AFailingStoredCommandCancelsTheRestOfTheBatch) {
  view_->StoreNUVEKCommand("xyzzy");
  view_->StoreNUVEKCommand("aqui");
  view_->StoreNUVEKCommand("well");
  view_->FrameUpdate(0.0f);
  const std::vector<Read> r = TakeRead();
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r[0], Read("xyzzy", NuvekEntry::User));
  for (const Read& x : r) {
    EXPECT_NE(x.first, "aqui");
    EXPECT_NE(x.first, "well");
  }
  EXPECT_FALSE(view_->IsCalculatingShown());
}

TEST_F(ConsoleTest, HiddenErrorLinesAreCollectedButNotShown) {
  console_->SetHideErrorLines(true);
  const std::size_t n = console_->Lines().size();
  Type("xyzzy");
  ASSERT_FALSE(console_->ErrorLines().empty());
  const std::string error = console_->ErrorLines().back();
  EXPECT_EQ(error.rfind("+++", 0), 0u) << error;
  const std::vector<std::string> shown = LinesFrom(n);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), error), 0);
  console_->SetHideErrorLines(false);
  const std::size_t m = console_->Lines().size();
  Type("xyzzy");
  const std::vector<std::string> again = LinesFrom(m);
  EXPECT_EQ(std::count(again.begin(), again.end(), error), 1);
}

// A file is fed as "switch" and its path while up to 72 characters keep
// the command line within 80; a longer path is named by its file name and
// the engine asks the shell for the whole path.
TEST_F(ConsoleTest, CommandFilesReachTheEngineByShortAndLongPaths) {
  for (const std::size_t length : {std::size_t{72}, std::size_t{73}}) {
    const std::string dir = dir_.path() + "/";
    ASSERT_LT(dir.size() + 5, length);
    const std::string name = std::string(length - dir.size() - 4, 'f') + ".dat";
    const std::string path = dir + name;
    ASSERT_EQ(path.size(), length);
    std::ofstream(path) << "well\ngiven\n1 2 3\nretu\n";
    const int before = FTRANwlngiven();
    TakeRead();
    console_->LoadFileIntoNUVEK(path);
    const std::vector<Read> r = TakeRead();
    ASSERT_FALSE(r.empty());
    const std::string expected = length == 72 ? "switch " + path : "switch [long path placeholder] " + name;
    EXPECT_EQ(r[0], Read(expected + "\n", NuvekEntry::User));
    EXPECT_EQ(FTRANwlngiven(), before + 1) << length;
  }
}

TEST_F(ConsoleTest, ErrorsWhileLoadingAFileAreCountedInOneBox) {
  std::ofstream(dir_.path() + "/bad.dat") << "xyzzy\nplugh\nfrobz\n";
  const std::size_t boxes = view_->Messages().size();
  console_->LoadFileIntoNUVEK(dir_.path() + "/bad.dat");
  // The "Please Wait" box of the load, never on the screen (no frame was
  // drawn), went with its work; one box tells the count.
  ASSERT_EQ(view_->Messages().size(), boxes + 1);
  EXPECT_FALSE(view_->IsProcessDialogShown());
  EXPECT_EQ(view_->Messages().back(),
            "3 error(s) occured while opening file:\n\nbad.dat\n\nSee Command Console for details.\n");
}

TEST_F(ConsoleTest, ARepeatWithoutAStoredTraceCommandIsRefused) {
  console_->SetInTrace(true);
  console_->TypeLine("fore");
  console_->SetInTrace(false);
  console_->SetSectionInput(true);
  const std::size_t boxes = view_->Messages().size();
  console_->RepeatTraceCommand();
  ASSERT_EQ(view_->Messages().size(), boxes + 1);
  EXPECT_EQ(view_->Messages().back(),
            "No command in the TRACE module has been stored recently that can be repeated. Please enter a "
            "repeatable command in the TRACE module.");
  EXPECT_TRUE(TakeRead().empty());
}

// The model of Thiem's well: a head well beside the reference point.
const std::vector<std::string> kThiem = {"AQUI",  "PERM 10", "THIC 10", "BASE 0",
                                         "RETU",  "REFE",    "1000 0 20", "RETU",
                                         "WELL",  "HEAD",    "0 0 15 0.1 [thiem]", "RETU",
                                         "SOLV",  "CHEC",    "HEAD 100 0", "RETU"};

// A command stored while the engine yields during SOLV waits for the next
// top-level frame: it runs once, after SOLV has returned; so does the
// read-back of a family that changed meanwhile.
TEST_F(ConsoleTest, ACommandStoredDuringAYieldRunsOnceAfterTheCommand) {
  KeepFocus(std::deque<std::string>(kThiem.begin() + 1, kThiem.begin() + 12));
  Type(kThiem[0]);
  FrameAtEveryTick();
  int yields = 0;
  bool insideAtEveryYield = true, readBackDuringYield = false;
  aem::ArrayContainer_c* container = aem::TheArrayContainer();
  view_->SetHeadlessFrame([&] {
    ++yields;
    insideAtEveryYield = insideAtEveryYield && view_->InsideEngine();
    if (yields == 1) {
      view_->StoreNUVEKCommand("well");
      int mark = 1;
      FTRANwlsetcur(&mark);
    }
    const unsigned from = container->FromCount();
    view_->FrameUpdate(0.0f);
    readBackDuringYield = readBackDuringYield || container->FromCount() != from;
  });
  TakeRead();
  Type("SOLV");
  view_->SetHeadlessFrame(nullptr);
  EXPECT_GT(yields, 0);
  EXPECT_TRUE(insideAtEveryYield);
  // The model is read back only once the engine is out.
  EXPECT_FALSE(readBackDuringYield);
  EXPECT_FALSE(FTRANwlgetcur());
  const std::vector<Read> r = TakeRead();
  // SOLV and its way out, then the stored command and its way out.
  ASSERT_GE(r.size(), 4u);
  EXPECT_EQ(r[0], Read("SOLV", NuvekEntry::User));
  std::size_t stored = r.size();
  for (std::size_t i = 0; i < r.size(); ++i)
    if (r[i].first == "well") {
      EXPECT_EQ(stored, r.size()) << "stored command read twice";
      stored = i;
    }
  ASSERT_LT(stored, r.size());
  EXPECT_EQ(r[stored].second, NuvekEntry::User);
  EXPECT_EQ(r[stored - 1].second, NuvekEntry::ReturnPath);
  EXPECT_EQ(r[stored + 1], Read("", NuvekEntry::ReturnPath));
  view_->FrameUpdate(0.0f);
  EXPECT_TRUE(TakeRead().empty());
}

// Thiem's model typed line by line into the console (the focus kept, as a
// user typing on) shows the engine lines that the headless driver prints
// for the same script: banners, the solve report, the head.
TEST_F(ConsoleTest, TheThiemScriptShowsTheLinesOfTheHeadlessDriver) {
  const std::size_t n = console_->Lines().size();
  KeepFocus(std::deque<std::string>(kThiem.begin() + 1, kThiem.end()));
  Type(kThiem[0]);
  std::vector<std::string> shell = gui_test::EngineLines(console_->Lines());
  const nuvek_test::Transcript t = nuvek_test::runConsole(kThiem);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  std::vector<std::string> driver = gui_test::EngineLines(t.out);
  ASSERT_FALSE(driver.empty());
  EXPECT_EQ(driver.back(), "STOP");
  driver.pop_back();
  EXPECT_EQ(nuvek_test::firstDifference(shell, driver), "");
  // The head at (100, 0) is Thiem's: 15 + 5 ln(1000) / ln(10000) = 18.75.
  EXPECT_NE(std::find(shell.begin(), shell.end(), "  1  1.00000E+02  0.00000E+00  1.87500E+01"), shell.end());
  EXPECT_GT(console_->Lines().size(), n);
}

}  // namespace
