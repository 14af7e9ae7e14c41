// The model objects in the program's shell without a window: the frames'
// transfers against the console's commands, the dialog manager's stack, the
// well dialog, the toolkit window's rules, and the basic and well tools.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/NuvekConsole.h"
#include "gui/dialogs/DialogManager.h"
#include "gui/dialogs/WellDialogs.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/Wells.h"
#include "gui/tools/BasicTools.h"
#include "gui/tools/WellTools.h"
#include "gui/ui/ImGuiUtil.h"
#include "tests/gui/fake_host.h"
#include "tests/gui/interface.h"
#include "tests/gui/shell_fixture.h"

namespace {

using aem::Point2d;
using gui_test::Interface;
using gui_test::ShellTest;

class ObjectsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Start();
  }
  aem::WellStore& Wells() { return aem::Wells(Container()); }
  aem::DialogManager& Dialogs() { return view_->Dialogs(); }
  // What a call writes to standard output.
  template <class F>
  std::vector<std::string> Stdout(F f) {
    ::testing::internal::CaptureStdout();
    f();
    return nuvek_test::splitLines(::testing::internal::GetCapturedStdout());
  }
  bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

// ---------------------------------------------------------------------------
// Transfers run by the frames
// ---------------------------------------------------------------------------

// A WELL command typed into the console: the container reads the wells
// back and prints the read-back's line; every engine mark is 0 afterwards.
TEST_F(ObjectsTest, AWellCommandIsReadBack) {
  KeepFocus({"give", "1 2 3 0.5 [w1]", "head", "4 5 6 0.25", "retu"});
  const unsigned before = Container().FromCount();
  const std::vector<std::string> out = Stdout([&] { Type("well"); });
  EXPECT_TRUE(Has(out, "# F" + std::to_string(before + 1) + " arrays->FromNUVEK()"));
  EXPECT_FALSE(Container().EngineDataChanged());
  ASSERT_EQ(Wells().given.all.Count(), 1);
  ASSERT_EQ(Wells().head.all.Count(), 1);
  const aem::GivenWell_c* g = Wells().given.all[0];
  EXPECT_EQ(g->Position(), Point2d(1, 2));
  EXPECT_DOUBLE_EQ(g->Strength(), 3.0);
  EXPECT_DOUBLE_EQ(g->Radius(), 0.5);
  EXPECT_STREQ(g->BracketedLabel(), "[w1]");
  EXPECT_DOUBLE_EQ(Wells().head.all[0]->Head(), 6.0);
  EXPECT_EQ(Wells().given.layer.Count(), 1);
  // Reading back raised no flag: nothing is sent back on the next frame.
  EXPECT_FALSE(aem::TheValues()->HasChanges());
  const unsigned sent = Container().ToCount();
  view_->FrameUpdate(0.0f);
  EXPECT_EQ(Container().ToCount(), sent);
}

// The frame sends the model only when a flag is raised, and then only the
// families whose flags are.
TEST_F(ObjectsTest, AFrameSendsOnlyWhenAFlagIsRaised) {
  const unsigned sent = Container().ToCount();
  view_->FrameUpdate(0.0f);
  EXPECT_EQ(Container().ToCount(), sent);
  aem::GivenWell_c* well = aem::AddGivenWell(Container());
  EXPECT_FALSE(well->PutPosition({3, 4}));
  well->MarkForUpdate();
  const std::vector<std::string> out = Stdout([&] { view_->FrameUpdate(0.0f); });
  EXPECT_TRUE(Has(out, "# T" + std::to_string(sent + 1) + " arrays->ToNUVEK()"));
  EXPECT_EQ(FTRANwlngiven(), 1);
  EXPECT_FALSE(aem::TheValues()->HasChanges());
}

// A frame drawn while the engine yields leaves the engine alone: neither
// the frame nor a transfer asked for there sends anything. The engine asks
// for the model itself before it solves; the well changed before the
// command is solved with.
TEST_F(ObjectsTest, NoSendFromAFrameInsideACommand) {
  KeepFocus({"PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU", "WELL", "HEAD", "0 0 15 0.1",
             "RETU"});
  Type("AQUI");
  aem::GivenWell_c* well = aem::AddGivenWell(Container());
  EXPECT_FALSE(well->PutPosition({50, 50}));
  well->MarkForUpdate();
  FrameAtEveryTick();
  int yields = 0;
  unsigned sentDuring = 0, readDuring = 0;
  view_->SetHeadlessFrame([&] {
    ++yields;
    const unsigned to = Container().ToCount(), from = Container().FromCount();
    view_->FrameUpdate(0.0f);
    Container().ToNUVEK();
    Container().FromNUVEK();
    sentDuring += Container().ToCount() - to;
    readDuring += Container().FromCount() - from;
  });
  Type("SOLV");
  view_->SetHeadlessFrame(nullptr);
  EXPECT_GT(yields, 0);
  EXPECT_EQ(sentDuring, 0u);
  EXPECT_EQ(readDuring, 0u);
  EXPECT_EQ(FTRANwlngiven(), 1);
  EXPECT_EQ(FTRANwlnhead(), 1);
}

// While the engine waits for a line in the console's sub-loop, a tool's
// edit raises its family's flag (it is sent once the engine is out); while
// the engine runs a command the flags stay down.
TEST_F(ObjectsTest, AnEditWhileTheEngineWaitsForALineCounts) {
  aem::GivenWell_c* well = nullptr;
  bool raisedInSubLoop = false, raisedWhileRunning = true;
  std::deque<std::string> lines = {"retu"};
  console_->SetSubLoopHook([&] {
    if (well == nullptr) {
      well = aem::AddGivenWell(Container());
      EXPECT_FALSE(well->PutPosition({5, 5}));
      well->MarkForUpdate();
      raisedInSubLoop = aem::TheValues()->HasChanges();
      // Nothing is sent from the sub-loop's frame.
      const unsigned before = Container().ToCount();
      view_->FrameUpdate(0.0f);
      EXPECT_EQ(Container().ToCount(), before);
    }
    if (lines.empty()) {
      console_->SetFocused(false);
    } else {
      console_->TypeLine(lines.front());
      lines.pop_front();
    }
  });
  // The engine takes "retu" and runs it: an edit then is not flagged.
  console_->SetLineTap([&](std::string_view line, aem::NuvekEntry) {
    if (line != "retu" || well == nullptr) return;
    aem::TheValues()->ClearChanged(3);
    well->MarkForUpdate();
    raisedWhileRunning = aem::TheValues()->Changed(3);
    aem::TheValues()->SetChanged(3);  // ignored as well
    raisedWhileRunning = raisedWhileRunning || aem::TheValues()->Changed(3);
  });
  Type("aqui");
  console_->SetLineTap(nullptr);
  EXPECT_TRUE(raisedInSubLoop);
  EXPECT_FALSE(raisedWhileRunning);
  well->MarkForUpdate();
  view_->FrameUpdate(0.0f);
  EXPECT_EQ(FTRANwlngiven(), 1);
}

// ---------------------------------------------------------------------------
// The dialog manager
// ---------------------------------------------------------------------------

// A point object whose dialog writes its name down, closes when asked,
// and can open another object's dialog or delete its own object.
class Dialogued : public aem::Point_c {
 public:
  explicit Dialogued(std::string name, int typeCode = 60) : m_name(std::move(name)), m_typeCode(typeCode) {}
  void Write(std::FILE*) override {}
  void Draw() override {}
  const char* TypeName() const override { return "test"; }
  int TypeCode() const override { return m_typeCode; }
  const char* FamilyName() const override { return "test"; }
  int Kind() const override { return 0; }
  const char* ClassName() const override { return "Dialogued"; }
  void ToNUVEK() override {}
  const char* Keyword() const override { return ""; }
  std::string m_name;
  int m_typeCode;
  bool close = false;
  aem::AEMObject_c* opens = nullptr;
  bool deletesItself = false;
};

std::vector<std::string> g_shown;

// The test dialog's record: the records alive, and how often its dialog
// was drawn.
struct CountedRecord;
std::set<const CountedRecord*> g_live;
struct CountedRecord : aem::DialogRecord {
  CountedRecord() { g_live.insert(this); }
  ~CountedRecord() override { g_live.erase(this); }
  int frames = 0;
};

void TestDialog(aem::Host_c&, aem::AEMObject_c& object, aem::DialogRecord& record) {
  auto& d = static_cast<Dialogued&>(object);
  auto* counted = dynamic_cast<CountedRecord*>(&record);
  if (counted != nullptr) ++counted->frames;
  g_shown.push_back(d.m_name);
  d.DialogStarted();
  if (d.opens != nullptr) {
    aem::theNuvekView->OpenProperties(d.opens);
    d.opens = nullptr;
  }
  if (d.deletesItself) {
    delete &d;
    // The dialog may use its record until it returns.
    EXPECT_EQ(g_live.count(counted), 1u);
    return;
  }
  if (d.close) {
    d.close = false;
    d.CloseDialog();
  }
}

class DialogsTest : public ObjectsTest {
 protected:
  void SetUp() override {
    ObjectsTest::SetUp();
    Dialogs().PutDialog(60, TestDialog, aem::MakeRecord<CountedRecord>);
    g_shown.clear();
  }
  void TearDown() override {
    Dialogs().PutDialog(60, nullptr);
    ObjectsTest::TearDown();
  }
  std::vector<std::string> Frames(int n) {
    g_shown.clear();
    for (int i = 0; i < n; ++i) Dialogs().ShowTopDialog(*view_);
    return g_shown;
  }
};

TEST_F(DialogsTest, NestedDialogsShowInOrder) {
  Dialogued a("a"), b("b");
  Dialogs().SetupStandardModalDialog(&a);
  EXPECT_TRUE(a.DialogOpen());
  EXPECT_TRUE(a.DialogStarting());
  a.opens = &b;
  EXPECT_EQ(Frames(2), (std::vector<std::string>{"a", "b"}));
  b.close = true;
  EXPECT_EQ(Frames(2), (std::vector<std::string>{"b", "a"}));
  a.close = true;
  EXPECT_EQ(Frames(1), std::vector<std::string>{"a"});
  EXPECT_EQ(Dialogs().Depth(), 0);
  EXPECT_TRUE(Frames(1).empty());
}

TEST_F(DialogsTest, AnObjectOpenedTwiceShowsUntilItClosesTwice) {
  Dialogued a("a");
  Dialogs().SetupStandardModalDialog(&a);
  Dialogs().SetupStandardModalDialog(&a);
  a.close = true;
  Frames(1);
  EXPECT_EQ(Dialogs().Depth(), 1);
  a.OpenDialog();
  EXPECT_EQ(Frames(1), std::vector<std::string>{"a"});
  a.close = true;
  Frames(1);
  EXPECT_EQ(Dialogs().Depth(), 0);
}

// Each opening has a record of its own, made as it opens, kept from frame
// to frame and dropped as it closes; a dialog opened over another leaves
// the record below alone.
TEST_F(DialogsTest, EachOpeningHasItsOwnRecordUntilItCloses) {
  ASSERT_TRUE(g_live.empty());
  Dialogued a("a"), b("b");
  Dialogs().SetupStandardModalDialog(&a);
  auto* below = dynamic_cast<CountedRecord*>(Dialogs().TopRecord());
  ASSERT_NE(below, nullptr);
  a.opens = &b;
  EXPECT_EQ(Frames(2), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(g_live.size(), 2u);
  EXPECT_NE(Dialogs().TopRecord(), below);
  b.close = true;
  Frames(1);
  EXPECT_EQ(g_live.size(), 1u);
  EXPECT_EQ(Dialogs().TopRecord(), below);
  Frames(1);
  EXPECT_EQ(below->frames, 2);
  a.close = true;
  Frames(1);
  EXPECT_TRUE(g_live.empty());
  EXPECT_EQ(Dialogs().TopRecord(), nullptr);
  // Opened again: a new record.
  Dialogs().SetupStandardModalDialog(&a);
  ASSERT_NE(Dialogs().TopRecord(), nullptr);
  EXPECT_EQ(dynamic_cast<CountedRecord*>(Dialogs().TopRecord())->frames, 0);
}

// The records of a deleted object's dialogs go with it; one deleted from
// inside its own dialog keeps its record until the dialog returns.
TEST_F(DialogsTest, ADeletedObjectsRecordsGoWithIt) {
  ASSERT_TRUE(g_live.empty());
  Dialogued below("below");
  auto* doomed = new Dialogued("doomed");
  Dialogs().SetupStandardModalDialog(&below);
  Dialogs().SetupStandardModalDialog(doomed);
  Dialogs().SetupStandardModalDialog(doomed);
  EXPECT_EQ(g_live.size(), 3u);
  delete doomed;
  EXPECT_EQ(g_live.size(), 1u);
  auto* self = new Dialogued("self");
  self->deletesItself = true;
  Dialogs().SetupStandardModalDialog(self);
  EXPECT_EQ(g_live.size(), 2u);
  EXPECT_EQ(Frames(1), std::vector<std::string>{"self"});
  EXPECT_EQ(g_live.size(), 1u);
  EXPECT_EQ(Dialogs().Depth(), 1);
}

// An object without a properties dialog is never pushed: it would stay on
// the stack and hide the dialogs below it.
TEST_F(DialogsTest, AnObjectWithoutADialogIsNotPushed) {
  Dialogued a("a");
  Dialogued none("none", 61);
  aem::TheissWell_c theiss;
  Dialogs().SetupStandardModalDialog(&a);
  Dialogs().SetupStandardModalDialog(&none);
  Dialogs().SetupStandardModalDialog(&theiss);
  EXPECT_EQ(Dialogs().Depth(), 1);
  EXPECT_FALSE(none.DialogOpen());
  EXPECT_FALSE(theiss.DialogOpen());
  EXPECT_EQ(Frames(1), std::vector<std::string>{"a"});
}

// An object deleted while its dialog is open leaves the stack: nothing
// reads it afterwards (the sanitizer build would see it), and the dialog
// below shows again.
TEST_F(DialogsTest, ADeletedObjectLeavesTheStack) {
  Dialogued below("below");
  auto* doomed = new Dialogued("doomed");
  Dialogs().SetupStandardModalDialog(&below);
  Dialogs().SetupStandardModalDialog(doomed);
  Dialogs().SetupStandardModalDialog(doomed);
  EXPECT_EQ(Frames(1), std::vector<std::string>{"doomed"});
  delete doomed;
  EXPECT_EQ(Dialogs().Depth(), 1);
  EXPECT_EQ(Frames(1), std::vector<std::string>{"below"});
  // Deleted from inside its own dialog.
  auto* self = new Dialogued("self");
  self->deletesItself = true;
  Dialogs().SetupStandardModalDialog(self);
  EXPECT_EQ(Frames(2), (std::vector<std::string>{"self", "below"}));
  EXPECT_EQ(Dialogs().Depth(), 1);
  // A well deleted through the container with its dialog open.
  aem::GivenWell_c* well = aem::AddGivenWell(Container());
  Dialogs().SetupStandardModalDialog(well);
  EXPECT_EQ(Dialogs().Depth(), 2);
  aem::DeleteGivenWell(Container(), well);
  EXPECT_EQ(Dialogs().Depth(), 1);
}

TEST(Modals, AYesNoQuestionAnswersOnce) {
  Interface ui;
  const auto draw = [] { return aem::ImGuiYesNoModal("Sure?", "Go on?"); };
  int answer = 2;
  auto frame = [&] { ui.Frame([&] { answer = draw(); }); };
  frame();
  EXPECT_EQ(answer, 2);  // not open
  ui.Frame([] { aem::ImGuiOpenPopupByName("Sure?"); });
  for (int i = 0; i < 3; ++i) {
    frame();
    EXPECT_EQ(answer, 2);
  }
  const ImVec2 no = Interface::QuestionButton("Sure?", 1, 8.58f, 8.56f);
  std::vector<int> answers;
  ui.Click(no, [&] { answers.push_back(draw()); });
  for (int i = 0; i < 3; ++i) ui.Frame([&] { answers.push_back(draw()); });
  EXPECT_EQ(std::count(answers.begin(), answers.end(), 1), 1);
  EXPECT_EQ(std::count(answers.begin(), answers.end(), 0), 0);
}

TEST(Modals, AStyledButtonTogglesItsFlag) {
  Interface ui;
  bool selected = false;
  int clicks = 0;
  ImVec2 centre;
  auto draw = [&] {
    ImGui::SetNextWindowPos(ImVec2(10, 10));
    ImGui::Begin("Styled", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    if (aem::ImGuiStyledButton("go", &selected, ImVec2(60.4f, 30.0f), 1.0f)) ++clicks;
    centre = ImVec2(at.x + 30, at.y + 15);
    // The layout moved past the whole frame.
    EXPECT_FLOAT_EQ(ImGui::GetItemRectMax().y - at.y, 30.0f - aem::ImGuiSeparatorTextBorderSize(1.0f));
    ImGui::End();
  };
  ui.Frame(draw);
  ui.Click(centre, draw);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(selected);
  ui.Click(centre, draw);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(selected);
}

// The well's dialog: it selects the well while open (the well is not sent
// meanwhile), edits the position in its record, and OK puts the edit through:
// the well moves, leaves the selection, its family is flagged and the
// dialog leaves the stack.
TEST_F(ObjectsTest, TheGivenWellDialog) {
  Interface ui;
  aem::GivenWell_c* well = aem::AddGivenWell(Container());
  EXPECT_FALSE(well->PutPosition({1, 2}));
  EXPECT_FALSE(well->PutStrength(4.0));
  well->PutUpdate(0);
  aem::TheValues()->ClearChanged(3);
  aem::TheValues()->ClearChanged(10);
  view_->OpenProperties(well);
  const auto draw = [&] { Dialogs().ShowTopDialog(*view_); };
  ui.Frame(draw);
  for (int i = 0; i < 3; ++i) ui.Frame(draw);
  EXPECT_TRUE(Interface::PopupShown("Given-Strength Well"));
  EXPECT_TRUE(well->IsSelected());
  auto* record = aem::FamilyRecord<aem::WellDialogState>(*Dialogs().TopRecord());
  ASSERT_NE(record, nullptr);
  record->edit.position = Point2d(7, 8);
  ui.Frame(draw);
  EXPECT_EQ(well->Position(), Point2d(1, 2)) << "the well moves at OK";
  const ImGuiWindow* w = ImGui::FindWindowByName("Given-Strength Well");
  ASSERT_NE(w, nullptr);
  const ImVec2 ok(w->Pos.x + w->Size.x / 2,
                  w->Pos.y + w->Size.y - ImGui::GetStyle().WindowPadding.y - ImGui::GetFrameHeight() / 2);
  ui.Click(ok, draw);
  EXPECT_EQ(Dialogs().Depth(), 0);
  EXPECT_FALSE(well->DialogOpen());
  EXPECT_FALSE(well->IsSelected());
  EXPECT_EQ(well->Position(), Point2d(7, 8));
  EXPECT_EQ(well->IsMoved(), 1);
  EXPECT_DOUBLE_EQ(well->Strength(), 4.0);
  EXPECT_TRUE(aem::TheValues()->Changed(3));
}

// Each new dialog starts as the first: its focused Label field holds the
// well's label selected, so that the letter typed replaces it, also when the
// dialog before it left the field's cursor after its own typed letter.
TEST_F(ObjectsTest, EveryNewWellDialogStartsWithItsLabelSelected) {
  Interface ui;
  const auto draw = [&] { Dialogs().ShowTopDialog(*view_); };
  const char* typed[] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    aem::GivenWell_c* well = aem::AddGivenWell(Container());
    EXPECT_FALSE(well->PutLabel("#" + std::to_string(i + 1)));
    view_->OpenProperties(well);
    for (int f = 0; f < 4; ++f) ui.Frame(draw);
    ASSERT_TRUE(Interface::PopupShown("Given-Strength Well")) << typed[i];
    ImGui::GetIO().AddInputCharactersUTF8(typed[i]);
    ui.Frame(draw);
    const ImGuiWindow* w = ImGui::FindWindowByName("Given-Strength Well");
    ASSERT_NE(w, nullptr);
    const ImVec2 ok(w->Pos.x + w->Size.x / 2,
                    w->Pos.y + w->Size.y - ImGui::GetStyle().WindowPadding.y - ImGui::GetFrameHeight() / 2);
    ui.Click(ok, draw);
    ASSERT_EQ(Dialogs().Depth(), 0) << typed[i];
    EXPECT_EQ(well->Label(), typed[i]);
  }
}

// Typed into the well's x field, a number beyond the range of numbers is
// refused with a console line and the field keeps the well's x: the model
// never holds a coordinate its file could not give back.
TEST_F(ObjectsTest, TheWellDialogRefusesAnInfiniteCoordinate) {
  Interface ui;
  aem::GivenWell_c* well = aem::AddGivenWell(Container());
  EXPECT_FALSE(well->PutPosition({1, 2}));
  view_->OpenProperties(well);
  const auto draw = [&] { Dialogs().ShowTopDialog(*view_); };
  for (int i = 0; i < 4; ++i) ui.Frame(draw);
  const ImGuiWindow* w = ImGui::FindWindowByName("Given-Strength Well");
  ASSERT_NE(w, nullptr);
  // The x field: the row under the pointer, down the dialog's middle.
  const ImGuiID x = ImHashStr("x", 0, w->ID);
  ImVec2 at(w->Pos.x + w->Size.x / 2, w->Pos.y);
  for (; at.y < w->Pos.y + w->Size.y && ImGui::GetCurrentContext()->HoveredId != x; at.y += 2.0f) {
    ImGui::GetIO().MousePos = at;
    ui.Frame(draw);
  }
  ASSERT_EQ(ImGui::GetCurrentContext()->HoveredId, x);
  ui.Click(ImGui::GetIO().MousePos, draw);
  ImGui::GetIO().AddInputCharactersUTF8("1e400");
  ui.Frame(draw);
  ui.PressEnter();
  ui.Frame(draw);
  ui.Frame(draw);
  ASSERT_FALSE(console_->Lines().empty());
  EXPECT_EQ(console_->Lines().back(), std::string("The field \"x\": ") + aem::kFieldNumberRefused);
  auto* record = aem::FamilyRecord<aem::WellDialogState>(*Dialogs().TopRecord());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->edit.position, Point2d(1, 2));
  EXPECT_EQ(well->Position(), Point2d(1, 2));
  EXPECT_TRUE(Interface::PopupShown("Given-Strength Well"));
}

// ---------------------------------------------------------------------------
// The toolkit window
// ---------------------------------------------------------------------------

class CountingTool : public aem::Tool_c {
 public:
  CountingTool(const char* code, aem::Host_c& host, aem::Toolkit_c* kit, bool refuses = false)
      : Tool_c(code, host, kit), m_refuses(refuses) {}
  bool GainCurToolFocus() override {
    ++gains;
    return !m_refuses;
  }
  bool LoseCurToolFocus() override {
    ++losses;
    return true;
  }
  bool MouseDown(double, double) override { return true; }
  bool MouseMoved(double, double, bool) override { return true; }
  bool MouseUp(double, double) override { return true; }
  int gains = 0, losses = 0;

 private:
  bool m_refuses;
};

class ToolkitTest : public ObjectsTest {
 protected:
  // The centre of the i-th button: two columns of equal buttons.
  ImVec2 Button(int i) {
    const ImGuiWindow* w = ImGui::FindWindowByName("Test");
    const float b = aem::ImGuiSeparatorTextBorderSize(view_->ScaleFactor());
    const float cell = std::round(ImGui::CalcTextSize("EEEE").x * 0.25f);
    const float line = std::round(ImGui::GetTextLineHeight());
    const ImVec2 size(std::round(4.44f * cell + 2 * b), std::round(1.54f * line + 2 * b));
    const ImVec2 gap(0.6f * cell, 0.3f * line);
    return ImVec2(w->DC.CursorStartPos.x + static_cast<float>(i % 2) * (size.x + gap.x) + size.x / 2,
                  w->DC.CursorStartPos.y + static_cast<float>(i / 2) * (size.y + gap.y) + size.y / 2);
  }
  void Draw() { kit_.Show(*view_, &open_); }
  void Click(int i) { ui_.Click(Button(i), [this] { Draw(); }); }

  Interface ui_;
  aem::Toolkit_c kit_{"Test"};
  bool open_ = true;
};

// One current tool at most: a click on another button takes the focus from
// the current one first; a click on the current one deselects it; a tool
// that refuses stays unselected; a button of "##" works without text.
TEST_F(ToolkitTest, OneCurrentToolAndItsButtons) {
  CountingTool a("A", *view_, &kit_), b("B", *view_, &kit_), refusing("R", *view_, &kit_, true);
  aem::BlankTool_c blank("##7", *view_, &kit_);
  ui_.Frame([this] { Draw(); });
  Click(0);
  EXPECT_EQ(kit_.CurTool(), &a);
  Click(1);
  EXPECT_EQ(kit_.CurTool(), &b);
  EXPECT_EQ(a.losses, 1);
  Click(1);
  EXPECT_EQ(kit_.CurTool(), nullptr);
  EXPECT_EQ(b.losses, 1);
  Click(2);
  EXPECT_EQ(refusing.gains, 1);
  EXPECT_EQ(kit_.CurTool(), nullptr);
  Click(3);
  EXPECT_EQ(kit_.CurTool(), &blank);
  EXPECT_TRUE(blank.MouseDown(1, 1));
  // Selecting by code: the last of equal codes; an unknown code keeps it.
  EXPECT_FALSE(kit_.SetCurTool("none"));
  EXPECT_EQ(kit_.CurTool(), &blank);
  EXPECT_TRUE(kit_.SetCurTool("A"));
  EXPECT_EQ(kit_.CurTool(), &a);
}

// Escape with a current tool only deselects it; a second Escape closes the
// focused toolkit window.
TEST_F(ToolkitTest, EscapeDeselectsThenCloses) {
  CountingTool a("A", *view_, &kit_);
  ui_.Frame([this] { Draw(); });
  Click(0);
  ASSERT_EQ(kit_.CurTool(), &a);
  view_->PutEscapePressed(true);
  ui_.Frame([this] { Draw(); });
  EXPECT_EQ(kit_.CurTool(), nullptr);
  EXPECT_TRUE(open_);
  EXPECT_FALSE(view_->EscapePressed());
  view_->PutEscapePressed(true);
  ui_.Frame([this] { Draw(); });
  EXPECT_FALSE(open_);
}

// ---------------------------------------------------------------------------
// Basic tools
// ---------------------------------------------------------------------------

// The cross tool gives a waiting TRACE command its point.
TEST_F(ObjectsTest, TheCrossToolGivesTheEngineItsPoint) {
  view_->SetResultsMode();
  ASSERT_TRUE(view_->CurrentToolkit()->SetCurTool("CR"));
  aem::Toolkit_c& kit = *view_->CurrentToolkit();
  view_->Gesture().Press(12.5f, -40.0f, false);
  view_->Gesture().Release(12.5f, -40.0f);
  EXPECT_TRUE(kit.HasCoordinate());
  KeepFocus({"start", "coor", "retu", "retu"});
  Type("trac");
  bool found = false;
  for (const std::string& line : console_->Lines()) {
    if (line.rfind("CURSOR POSITION (X,Y):", 0) != 0) continue;
    float x = 0, y = 0;
    ASSERT_EQ(std::sscanf(line.c_str() + 22, "%f %f", &x, &y), 2) << line;
    EXPECT_FLOAT_EQ(x, 12.5f);
    EXPECT_FLOAT_EQ(y, -40.0f);
    found = true;
  }
  EXPECT_TRUE(found);
  // The point is marked in the trace batch, where it stays.
  EXPECT_FALSE(aem::TheGraphicsWindow()->Lines(aem::GraphicsWindow::TraceBatch).empty());
  // Another tool forgets the point.
  kit.ClearCurTool();
  EXPECT_FALSE(kit.HasCoordinate());
}

TEST_F(ObjectsTest, TheCrossToolsRefusals) {
  view_->SetResultsMode();
  aem::Toolkit_c& kit = *view_->CurrentToolkit();
  console_->SetSectionInput(true);
  ASSERT_TRUE(kit.SetCurTool("CR"));
  EXPECT_EQ(kit.CurTool(), nullptr);
  ASSERT_FALSE(view_->Messages().empty());
  EXPECT_EQ(view_->Messages().back(),
            "Please complete SECTION INPUT in the Command Console before using the Cross Tool.");
  console_->SetSectionInput(false);
  ASSERT_TRUE(kit.SetCurTool("CR"));
  ASSERT_NE(kit.CurTool(), nullptr);
  console_->SetSectionInput(true);
  view_->Gesture().Press(1, 1, false);
  view_->Gesture().Release(1, 1);
  EXPECT_FALSE(kit.HasCoordinate());
  console_->SetSectionInput(false);
  // A right click with no TRACE command to repeat: the console says so.
  kit.RightMouseDown(1, 1);
  EXPECT_EQ(view_->Messages().back(),
            "No command in the TRACE module has been stored recently that can be repeated. Please enter a "
            "repeatable command in the TRACE module.");
  // With the TRACE cursor off neither tool can be selected.
  KeepFocus({"curs off", "retu"});
  Type("trac");
  ASSERT_FALSE(FTRANtrcursoron());
  for (const char* code : {"CR", "TR"}) {
    ASSERT_TRUE(kit.SetCurTool(code));
    EXPECT_EQ(kit.CurTool(), nullptr) << code;
    EXPECT_EQ(view_->Messages().back(),
              "The cursor has been turned off in the TRACE module. Please turn it back on before using this tool.");
  }
}

TEST_F(ObjectsTest, TheTraceToolsCommand) {
  aem::Toolkit_c kit("K");
  aem::TraceTool_c tool(*view_, &kit);
  struct Case {
    float elevation;
    bool section;
    const char* command;
  };
  const Case cases[] = {{125.0f, false, "trace 125"}, {12.5f, false, "trace 12.5"}, {125.0f, true, "trace"},
                        {0.0f, false, "trace 0"},     {-3.25f, false, "trace -3.25"}};
  for (const Case& c : cases) {
    tool.m_elevation = c.elevation;
    EXPECT_EQ(tool.Command(c.section), c.command) << c.elevation;
  }
}

TEST(ZoomTool, HeldButtonsZoomEveryThirdFrame) {
  gui_test::FakeHost host;
  aem::ZoomTool zoom(host, nullptr);
  EXPECT_EQ(zoom.Accumulate(1), 0);  // a click of one frame
  EXPECT_EQ(zoom.Accumulate(1), 0);
  EXPECT_EQ(zoom.Accumulate(1), 1);  // out by one step
  EXPECT_EQ(zoom.m_accumulator, 0.0f);
  std::vector<int> steps;
  for (int i = 0; i < 6; ++i) steps.push_back(zoom.Accumulate(-1));
  EXPECT_EQ(steps, (std::vector<int>{0, 0, -1, 0, 0, -1}));
}

// A click of the edit tool on a highlighted well opens that well alone;
// near two wells of the current layer it opens both (a Theiss well there
// has no dialog and is not queued).
TEST_F(ObjectsTest, TheEditToolOpensTheRightDialogs) {
  aem::TheGraphicsWindow()->SetUnitsPerPixel(0.1);  // pick tolerance 0.8
  aem::GivenWell_c* given = aem::AddGivenWell(Container());
  EXPECT_FALSE(given->PutPosition({10, 10}));
  aem::HeadWell_c* head = aem::AddHeadWell(Container());
  EXPECT_FALSE(head->PutPosition({10.5, 10}));
  auto* theiss = new aem::TheissWell_c;
  EXPECT_FALSE(theiss->PutPosition({10, 10.5}));
  Wells().theiss.all.Append(theiss);
  Container().BuildLayerLists();
  aem::Toolkit_c kit("K");
  aem::EditTool_c edit(*view_, &kit);
  edit.MouseDown(10.2f, 10.0f);
  EXPECT_DOUBLE_EQ(edit.PickTolerance(), 0.8);
  ASSERT_EQ(Dialogs().Depth(), 2);
  EXPECT_EQ(Dialogs().Top(), head);
  EXPECT_FALSE(theiss->DialogOpen());
  edit.MouseUp(10.2f, 10.0f);
  // Highlighted: alone.
  while (Dialogs().Depth() > 0) {
    Dialogs().Top()->CloseDialog();
    Dialogs().Forget(Dialogs().Top());
  }
  aem::ToggleWellHighlightAt(Container(), {10.5, 10}, 0.01);
  edit.MouseDown(10.2f, 10.0f);
  ASSERT_EQ(Dialogs().Depth(), 1);
  EXPECT_EQ(Dialogs().Top(), head);
}

// ---------------------------------------------------------------------------
// Well tools
// ---------------------------------------------------------------------------

TEST_F(ObjectsTest, TheAddWellToolMakesAGivenWellOnTheCurrentLayer) {
  KeepFocus({"laye 3", "retu"});
  Type("aqui");
  ASSERT_EQ(aem::TheValues()->Layer(), 3);
  aem::Toolkit_c kit("K");
  aem::AddWellTool_c add(*view_, &kit);
  add.m_mode = aem::AddWellTool_c::kGivenWells;
  aem::GivenWell_c* before = aem::AddGivenWell(Container());  // wells already there count in labels
  ASSERT_NE(before, nullptr);
  EXPECT_TRUE(add.MouseDown(5, 6));
  ASSERT_EQ(Wells().given.all.Count(), 2);
  aem::GivenWell_c* well = Wells().given.all[1];
  EXPECT_EQ(well->Layer(), 3);
  EXPECT_EQ(well->Position(), Point2d(5, 6));
  EXPECT_DOUBLE_EQ(well->Strength(), 1.0);
  EXPECT_DOUBLE_EQ(well->Radius(), static_cast<double>(0.03f));
  EXPECT_STREQ(well->BracketedLabel(), "[#2]");
  EXPECT_EQ(Wells().given.layer[Wells().given.layer.Count() - 1], well);
  EXPECT_EQ(Dialogs().Top(), well);
  // Head mode: the default head.
  add.m_mode = aem::AddWellTool_c::kHeadWells;
  EXPECT_TRUE(add.MouseDown(7, 8));
  ASSERT_EQ(Wells().head.all.Count(), 1);
  EXPECT_DOUBLE_EQ(Wells().head.all[0]->Head(), 10.0);
  EXPECT_STREQ(Wells().head.all[0]->BracketedLabel(), "[#3]");
}

// A dragged well is selected (not sent) while it moves, and registered at
// the mouse-up; a multi-aquifer well is not picked.
TEST_F(ObjectsTest, TheMoveWellToolDragsAWell) {
  aem::TheGraphicsWindow()->SetUnitsPerPixel(0.1);  // pick tolerance 1
  aem::HeadWell_c* well = aem::AddHeadWell(Container());
  EXPECT_FALSE(well->PutPosition({0, 0}));
  auto* multi = new aem::MWell_c;
  EXPECT_FALSE(multi->PutPosition({20, 20}));
  multi->PutNumLayers(1);
  Wells().multi.all.Append(multi);
  Container().BuildLayerLists();
  aem::TheValues()->SetChanged(3);
  view_->FrameUpdate(0.0f);
  ASSERT_EQ(FTRANwlnhead(), 1);
  aem::Toolkit_c kit("K");
  aem::MoveWellTool_c move(*view_, &kit);
  ASSERT_TRUE(kit.SetCurTool("WL"));
  move.MouseDown(0.5f, 0.0f);
  EXPECT_TRUE(move.Dragging());
  EXPECT_TRUE(well->IsSelected());
  move.MouseMoved(3, 4, true);
  EXPECT_EQ(well->Position(), Point2d(3, 4));
  // Sent now, the dragged well stays out.
  aem::TheValues()->SetChanged(3);
  view_->FrameUpdate(0.0f);
  EXPECT_EQ(FTRANwlnhead(), 0);
  move.MouseUp(5, 6);
  EXPECT_FALSE(move.Dragging());
  EXPECT_FALSE(well->IsSelected());
  EXPECT_EQ(well->Position(), Point2d(5, 6));
  view_->FrameUpdate(0.0f);
  EXPECT_EQ(FTRANwlnhead(), 1);
  move.MouseDown(20, 20);
  EXPECT_FALSE(move.Dragging());
  move.MouseUp(20, 20);
}

}  // namespace
