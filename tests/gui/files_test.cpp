// The view's model files: Save and Save As with the overwrite question (and
// its text in testing mode), Save As (Selected), the safe save that keeps
// the old file and the title when a write fails, Save after a file read with
// errors, and the file browser: its listing, filters, folders, typed names,
// cancelling and the limit on the length of a chosen path.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/app/FileBrowser.h"
#include "gui/app/Settings.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Wells.h"
#include "tests/gui/interface.h"
#include "tests/gui/shell_fixture.h"

namespace {

namespace fs = std::filesystem;
using gui_test::Interface;
using gui_test::ReadLines;
using gui_test::ShellTest;
using Lines = std::vector<std::string>;

bool HasLine(const Lines& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

// A model of one aquifer and two given wells, as a model file (read in the
// SWITCH menu, which its first "return" leaves).
const Lines kModel = {"  return", "aquifer", "perm 10", "thick 10", "base 0", "return", "reference", "50 50 20",
                      "return",   "well",    "given",   "10 20 100 0.03 [#1]", "30 40 50 0.03 [#2]", "return",
                      "switch",   "  end"};
const std::string kWell1 = "  1.0000000000e+01 2.0000000000e+01 1.00000e+02 0.030000 [#1]";
const std::string kWell2 = "  3.0000000000e+01 4.0000000000e+01 5.00000e+01 0.030000 [#2]";

class FilesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Start();
  }
  std::string Path(const std::string& name) const { return dir_.path() + "/" + name; }
  void Write(const std::string& name, const Lines& lines) {
    std::ofstream out(Path(name));
    for (const std::string& line : lines) out << line << '\n';
  }
  // The model read as Open reads it, its objects read back.
  void Open(const std::string& name, const Lines& lines) {
    Write(name, lines);
    view_->OpenModelFile(Path(name));
    view_->FrameUpdate(0.0f);
  }
  // While the view waits for an answer: the question's text is kept and
  // the question answered with the button (none: not answered).
  void AnswerWith(std::optional<int> button) {
    asked_.clear();
    view_->SetSubLoopHook([this, button] {
      if (!view_->Questions().empty()) asked_ = view_->Questions().front();
      if (button) {
        ASSERT_TRUE(ui_.AnswerQuestion(view_->QuestionNames().front(), *button, [this] { view_->ShowMessages(); }));
      }
    });
  }
  bool AnyWroteLine(std::size_t from) const {
    for (const std::string& line : LinesFrom(from))
      if (line.rfind("Wrote ", 0) == 0) return true;
    return false;
  }
  void Testing() {
    aem::StartupSettings s;
    s.testing = true;
    view_->ApplySettings(s);
  }

  Interface ui_;
  std::string asked_;
};

// Save As onto an existing file: asked unless the engine's overwrite switch
// is on; only Yes writes; the testing mode's question shows no path.
TEST_F(FilesTest, SaveAsOntoAnExistingFileAsksUnlessTheSwitchIsOn) {
  struct Case {
    const char* name;
    bool overwriteSwitch, testing;
    std::optional<int> answer;
    bool asks, written;
  };
  const Case cases[] = {
      {"No", false, false, 1, true, false},
      {"not answered", false, false, std::nullopt, true, false},
      {"switch on", true, false, std::nullopt, false, true},
      {"testing, No", false, true, 1, true, false},
      {"testing, Yes", false, true, 0, true, true},
  };
  // The cases run in this order: testing mode stays on once set.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.testing) Testing();
    Lines model = kModel;
    model.insert(model.begin() + 1, {"switch", c.overwriteSwitch ? "over on" : "over off", "return"});
    Open("model.dat", model);
    Write("old.dat", {"old"});
    const std::string title = view_->Title();
    const std::size_t from = console_->Lines().size();
    AnswerWith(c.answer);
    EXPECT_EQ(view_->SaveModelFile(Path("old.dat"), false), c.written);
    const std::string question = c.testing ? "The file already exists. Would you like to overwrite it?"
                                           : "The file '" + Path("old.dat") + "' already exists. Would you like to "
                                                                                "overwrite it?";
    EXPECT_EQ(asked_, c.asks ? question : "");
    const Lines file = ReadLines(Path("old.dat"));
    EXPECT_EQ(HasLine(file, kWell1), c.written);
    EXPECT_EQ(file == Lines{"old"}, !c.written);
    EXPECT_EQ(AnyWroteLine(from), c.written);
    EXPECT_EQ(view_->Title() != title, c.written);
    view_->SetSubLoopHook(nullptr);
  }
}

// Save into the current file replaces it without a question, even with the
// overwrite switch off; with no current file it opens the browser.
TEST_F(FilesTest, SaveReplacesTheCurrentFileWithoutAQuestion) {
  view_->RunMenuItem("Project", "Save");
  ASSERT_NE(view_->CurrentFileBrowser(), nullptr);
  EXPECT_TRUE(view_->CurrentFileBrowser()->IsOpened());
  EXPECT_EQ(view_->CurrentFileBrowser()->Title(), "Save");
  EXPECT_TRUE(view_->CurrentFileBrowser()->SaveForm());
  EXPECT_EQ(view_->FileDialogAction(), 1);
  view_->CurrentFileBrowser()->Cancel();

  Open("model.dat", kModel);
  AnswerWith(std::nullopt);
  view_->RunMenuItem("Project", "Save");
  EXPECT_EQ(asked_, "");
  const Lines file = ReadLines(Path("model.dat"));
  EXPECT_TRUE(HasLine(file, kWell1));
  EXPECT_TRUE(HasLine(file, "switch"));
}

// Save As (Selected) writes the highlighted objects alone.
TEST_F(FilesTest, SaveAsSelectedWritesTheHighlightedObjects) {
  Open("model.dat", kModel);
  aem::WellStore& wells = aem::Wells(*aem::TheArrayContainer());
  ASSERT_EQ(wells.given.all.Count(), 2);
  // As the select tool does, at the second well's place.
  ASSERT_EQ(aem::ToggleWellHighlightAt(*aem::TheArrayContainer(), aem::Point2d(30.0, 40.0), 0.5), 1);
  ASSERT_TRUE(view_->SaveModelFile(Path("part.dat"), true));
  const Lines file = ReadLines(Path("part.dat"));
  EXPECT_TRUE(HasLine(file, kWell2));
  EXPECT_FALSE(HasLine(file, kWell1));
  EXPECT_NE(view_->Title().find("part.dat"), std::string::npos);
}

// A write that fails (the file-size limit reached) keeps the old file whole,
// the title as it was, prints no "Wrote" line, leaves no temporary file and
// says so in an error box.
TEST_F(FilesTest, AFailedWriteKeepsTheOldFileAndTheTitle) {
  Lines model = kModel;
  model.insert(model.begin() + 1, {"switch", "over on", "return"});
  Open("model.dat", model);
  Write("old.dat", {"old"});
  const std::string title = view_->Title();
  const std::size_t from = console_->Lines().size();
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = 40;
  void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = view_->SaveModelFile(Path("old.dat"), false);
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadLines(Path("old.dat")), Lines{"old"});
  EXPECT_EQ(view_->Title(), title);
  EXPECT_FALSE(AnyWroteLine(from));
  EXPECT_TRUE(HasLine(view_->Messages(), "Could not write the file " + Path("old.dat") + " \n"));
  for (const auto& entry : fs::directory_iterator(dir_.path()))
    EXPECT_NE(entry.path().filename().string().rfind(".old.dat", 0), 0u) << entry.path();
}

// A file read with errors is the current file, but Save asks before it
// replaces it with the model as far as it was read; once saved, the
// question is not asked again.
TEST_F(FilesTest, SaveAfterAnOpenWithErrorsAsksFirst) {
  Lines model = kModel;
  model.insert(model.end() - 2, "nonsense 1 2");
  Open("model.dat", model);
  ASSERT_TRUE(view_->OpenedWithErrors());
  EXPECT_NE(view_->Title().find("model.dat"), std::string::npos);
  // The box that tells the read's errors comes first; the user reads it.
  ASSERT_EQ(view_->MessageNames(), std::vector<std::string>{"Error"});
  for (int i = 0; i < 4 && !Interface::PopupShown("Error"); ++i) ui_.Frame([this] { view_->ShowMessages(); });
  ui_.PressEnter();
  ui_.Frame([this] { view_->ShowMessages(); });
  ASSERT_TRUE(view_->Messages().empty());
  const std::string question = "The file '" + Path("model.dat") +
                               "' was read with errors: saving replaces it with the model as far as it was read. "
                               "Would you like to overwrite it?";
  for (int answer : {1, 0}) {
    SCOPED_TRACE(answer);
    AnswerWith(answer);
    view_->RunMenuItem("Project", "Save");
    EXPECT_EQ(asked_, "") << "asked on the next frame, where it can wait";
    view_->FrameUpdate(0.0f);
    EXPECT_EQ(asked_, question);
    EXPECT_EQ(HasLine(ReadLines(Path("model.dat")), "nonsense 1 2"), answer == 1);
    EXPECT_EQ(view_->OpenedWithErrors(), answer == 1);
  }
  AnswerWith(std::nullopt);
  view_->RunMenuItem("Project", "Save");
  view_->FrameUpdate(0.0f);
  EXPECT_EQ(asked_, "");
  view_->SetSubLoopHook(nullptr);
}

// ---------------------------------------------------------------------------
// The file browser
// ---------------------------------------------------------------------------

class FileBrowserTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // A folder of its own: the engine keeps files in the working folder.
    top_ = dir_.path() + "/top";
    fs::create_directories(top_ + "/b/inner");
    fs::create_directories(top_ + "/a");
    for (const char* name : {"z.dat", "m.DAT", "notes.txt", "map.png", "b/inner.dat"})
      std::ofstream(top_ + "/" + name) << "x\n";
  }
  static Lines Names(const aem::FileBrowser_c& b) {
    Lines names;
    for (const auto& e : b.Entries()) names.push_back(e.folder ? "[" + e.name + "]" : e.name);
    return names;
  }
  std::string top_;
};

// The listing: "..", the folders, then the files that pass the filter in
// use, each by name; ".*" passes every file; the root has no "..".
TEST_F(FileBrowserTest, ListsFoldersThenTheFilesOfItsFilter) {
  aem::FileBrowser_c b(false);
  b.SetTypeFilters({".dat", ".DAT", ".*"});
  b.SetPwd(top_);
  EXPECT_EQ(Names(b), (Lines{"[..]", "[a]", "[b]", "z.dat"}));
  b.SetFilter(1);
  EXPECT_EQ(Names(b), (Lines{"[..]", "[a]", "[b]", "m.DAT"}));
  b.SetFilter(2);
  EXPECT_EQ(Names(b), (Lines{"[..]", "[a]", "[b]", "m.DAT", "map.png", "notes.txt", "z.dat"}));
  b.SetFilter(7);  // no such filter: the one in use stays
  EXPECT_EQ(Names(b).size(), 7u);
  b.SetPwd("/");
  EXPECT_EQ(b.Pwd(), fs::path("/"));
  ASSERT_FALSE(b.Entries().empty());
  EXPECT_NE(b.Entries().front().name, "..");
}

// Folders are entered by a click, ".." climbs; a folder that does not exist
// leaves the browser where it was.
TEST_F(FileBrowserTest, MovesBetweenFolders) {
  aem::FileBrowser_c b(false);
  b.SetTypeFilters({".dat"});
  b.SetPwd(top_);
  const fs::path top = b.Pwd();
  b.Click("b");
  EXPECT_EQ(b.Pwd(), top / "b");
  EXPECT_EQ(Names(b), (Lines{"[..]", "[inner]", "inner.dat"}));
  b.Click("..");
  EXPECT_EQ(b.Pwd(), top);
  b.SetPwd(top_ + "/none");
  EXPECT_EQ(b.Pwd(), top);
  b.SetPwd(top_ + "/z.dat");
  EXPECT_EQ(b.Pwd(), top);
}

// The open form takes only a file that exists; the save form any typed
// name; without a name nothing is chosen. Each refusal says why.
TEST_F(FileBrowserTest, ConfirmsAChosenOrTypedName) {
  struct Case {
    bool saveForm;
    const char* click;
    const char* typed;
    bool chosen;
    const char* name;
    const char* status;
  };
  const Case cases[] = {
      {false, "z.dat", nullptr, true, "z.dat", ""},
      {false, nullptr, "gone.dat", false, "", "The file 'gone.dat' does not exist."},
      {false, nullptr, nullptr, false, "", "No file name has been given."},
      {true, nullptr, "new.dat", true, "new.dat", ""},
      {true, "z.dat", nullptr, true, "z.dat", ""},
      {true, nullptr, "", false, "", "No file name has been given."},
  };
  for (const Case& c : cases) {
    aem::FileBrowser_c b(c.saveForm);
    b.SetTypeFilters({".dat"});
    b.SetPwd(top_);
    b.Open();
    if (c.click != nullptr) b.Click(c.click);
    if (c.typed != nullptr) b.TypeName(c.typed);
    EXPECT_EQ(b.Confirm(), c.chosen) << c.name;
    EXPECT_EQ(b.HasSelected(), c.chosen);
    EXPECT_EQ(b.SelectedName(), c.name);
    EXPECT_EQ(b.Status(), c.status);
    EXPECT_EQ(b.IsOpened(), !c.chosen) << "a refusal keeps the browser open";
  }
}

// A new name typed without an extension is saved with the shown filter's,
// so that the open form lists it again; a name with an extension, the
// filter ".*" and the open form keep the name as typed.
TEST_F(FileBrowserTest, ASavedNameWithoutExtensionTakesTheFiltersExtension) {
  const struct {
    bool saveForm;
    int filter;
    const char* typed;
    const char* name;
  } cases[] = {
      {true, 0, "model", "model.dat"}, {true, 1, "model", "model.DAT"}, {true, 2, "model", "model"},
      {true, 0, "model.txt", "model.txt"}, {true, 0, "v1.2", "v1.2"},  {false, 0, "z", "z"},
  };
  std::ofstream(top_ + "/z").put('\n');
  for (const auto& c : cases) {
    aem::FileBrowser_c b(c.saveForm);
    b.SetTypeFilters({".dat", ".DAT", ".*"});
    b.SetFilter(c.filter);
    b.SetPwd(top_);
    b.Open();
    b.TypeName(c.typed);
    EXPECT_TRUE(b.Confirm()) << c.typed;
    EXPECT_EQ(b.SelectedName(), c.name) << c.typed;
  }
}

// The view's side: a chosen name becomes the pending action of the browser
// it served and runs on the next frame; a cancelled browser leaves nothing
// pending; a path of 256 characters is taken, one of 257 refused.
TEST_F(FileBrowserTest, TheChosenPathBecomesThePendingAction) {
  Start();
  view_->RunMenuItem("Project", "Open");
  aem::FileBrowser_c* b = view_->CurrentFileBrowser();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Title(), "Open");
  EXPECT_FALSE(b->SaveForm());
  EXPECT_EQ(b->TypeFilters(), (Lines{".dat", ".DAT", ".*"}));
  EXPECT_EQ(view_->FileDialogAction(), 0);
  b->Cancel();
  view_->ShowFileBrowser();
  EXPECT_EQ(view_->FileAction(), 4);
  view_->FrameUpdate(0.0f);
  EXPECT_EQ(view_->FileAction(), 4);

  view_->RunMenuItem("Project", "Load Basemap");
  EXPECT_EQ(view_->CurrentFileBrowser()->Title(), "Load Basemap (.png file)");
  EXPECT_EQ(view_->CurrentFileBrowser()->TypeFilters(), (Lines{".png", ".PNG"}));
  EXPECT_EQ(view_->FileDialogAction(), 3);
  view_->CurrentFileBrowser()->Cancel();

  for (std::size_t length : {256u, 257u}) {
    SCOPED_TRACE(length);
    view_->RunMenuItem("Project", "Save As (Selected)");
    b = view_->CurrentFileBrowser();
    EXPECT_TRUE(b->SaveForm());
    EXPECT_EQ(view_->FileDialogAction(), 2);
    b->SetPwd(dir_.path());
    const std::size_t folder = b->Pwd().string().size() + 1;
    ASSERT_LT(folder + 4, length);
    const std::string name = std::string(length - folder - 4, 'n') + ".dat";
    b->TypeName(name);
    ASSERT_TRUE(b->Confirm());
    const std::size_t messages = view_->Messages().size();
    view_->ShowFileBrowser();
    EXPECT_EQ(view_->FileDialogAction(), 4);
    if (length == 256) {
      EXPECT_EQ(view_->FileAction(), 2);
      EXPECT_EQ(view_->Messages().size(), messages);
      view_->FrameUpdate(0.0f);
      EXPECT_EQ(view_->FileAction(), 4);
      EXPECT_TRUE(fs::exists(b->Pwd() / name));
    } else {
      EXPECT_EQ(view_->FileAction(), 4);
      ASSERT_EQ(view_->Messages().size(), messages + 1);
      EXPECT_EQ(view_->Messages().back(),
                "The number of characters in the path plus file name exceeds 256 and cannot be read.\n");
    }
  }
}

}  // namespace
