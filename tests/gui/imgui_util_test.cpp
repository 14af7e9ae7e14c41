// The window helpers and the console's window in a user-interface context
// without a display: sizes in character cells, placement, Escape.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <deque>
#include <vector>

#include <cstdlib>
#include <functional>
#include <string>
#include <type_traits>

#include "gui/NuvekConsole.h"
#include "gui/dialogs/DialogRefusals.h"
#include "gui/ui/ImGuiUtil.h"
#include "tests/gui/fake_host.h"
#include "tests/gui/interface.h"
#include "tests/gui/shell_fixture.h"

namespace {

// A user-interface context of 1000 x 700 pixels with its font built, and one
// frame begun.
class InterfaceFrame : public gui_test::Interface {
 public:
  InterfaceFrame() { ImGui::NewFrame(); }
  ~InterfaceFrame() { ImGui::EndFrame(); }
  void Next() {
    ImGui::EndFrame();
    ImGui::NewFrame();
  }
};

TEST(WindowHelpers, ButtonsShareTheRow) {
  InterfaceFrame frame;
  ImGui::GetStyle().ItemSpacing.x = 8.0f;
  ImGui::Begin("Buttons");
  ImVec2 size;
  aem::ImGuiButtonSize(&size, 3, 300.0f);
  EXPECT_NEAR(size.x, 94.67f, 0.01f);
  EXPECT_EQ(size.y, 0.0f);
  aem::ImGuiButtonSize(&size, 1);
  EXPECT_FLOAT_EQ(size.x, aem::ImGuiContentWidth());
  ImGui::End();
}

// The Apply/OK/Close row: Apply runs the apply and keeps the window; OK
// runs it and closes the window only when it succeeded; Close closes it
// without running it.
TEST(WindowHelpers, TheApplyOkCloseRow) {
  const struct {
    int button;  // 0 Apply, 1 OK, 2 Close
    bool succeeds;
    int applies;
    bool open;
  } cases[] = {
      {0, true, 1, true}, {0, false, 1, true}, {1, true, 1, false}, {1, false, 1, true}, {2, true, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "button " << c.button << ", succeeds " << c.succeeds);
    gui_test::Interface ui;
    bool open = true;
    int applies = 0;
    aem::FieldNote note;
    ImVec2 row, size;
    const auto draw = [&] {
      ImGui::SetNextWindowPos(ImVec2(100, 100));
      ImGui::Begin("Row", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
      aem::ImGuiButtonSize(&size, 3);
      row = ImGui::GetCursorScreenPos();
      aem::NotedApplyOkCloseRow(
          &open,
          [&] {
            ++applies;
            return c.succeeds;
          },
          [] { return false; }, note);
      ImGui::End();
    };
    ui.Frame(draw);
    ui.Frame(draw);
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float x = row.x + static_cast<float>(c.button) * (size.x + spacing) + size.x / 2;
    ui.Click(ImVec2(x, row.y + ImGui::GetFrameHeight() / 2), draw);
    EXPECT_EQ(applies, c.applies);
    EXPECT_EQ(open, c.open);
  }
}

TEST(WindowHelpers, CharacterCells) {
  InterfaceFrame frame;
  const ImVec2 cell = aem::ImGuiCharSize();
  EXPECT_EQ(cell.x, std::round(ImGui::CalcTextSize("EEEE").x / 4.0f));
  EXPECT_EQ(cell.y, std::round(ImGui::GetTextLineHeight()));
  EXPECT_GT(cell.x, 0.0f);
  const ImVec2 cells = aem::ImGuiCellsSize(2.5f, 3.0f);
  EXPECT_FLOAT_EQ(cells.x, 2.5f * cell.x);
  EXPECT_FLOAT_EQ(cells.y, 3.0f * cell.y);
  EXPECT_FLOAT_EQ(aem::ImGuiCharsWidth(4.0f), 4.0f * aem::ImGuiCharWidth());
  EXPECT_FLOAT_EQ(aem::ImGuiLinesHeight(2.0f), 2.0f * aem::ImGuiCharHeight());
  EXPECT_FLOAT_EQ(aem::ImGuiNumberWidth(), 13.2f * cell.x);
}

// Placed always while the reset flag is set, else only on first use.
TEST(WindowHelpers, PlacementByPivotAndReset) {
  InterfaceFrame frame;
  bool reset = true;
  aem::ImGuiSetNextWindowPosSize(ImVec2(500, 400), ImVec2(200, 100), &reset, ImVec2(1, 1));
  EXPECT_FALSE(reset);
  ImGui::Begin("Placed");
  EXPECT_EQ(ImGui::GetWindowPos().x, 300.0f);
  EXPECT_EQ(ImGui::GetWindowPos().y, 300.0f);
  EXPECT_EQ(ImGui::GetWindowSize().x, 200.0f);
  ImGui::End();
  frame.Next();
  aem::ImGuiSetNextWindowPosSize(ImVec2(10, 10), ImVec2(50, 50), &reset);
  ImGui::Begin("Placed");
  EXPECT_EQ(ImGui::GetWindowPos().x, 300.0f);  // not its first use
  ImGui::End();
}

// A waiting box is on the screen once a frame has drawn it visibly: the
// interface hides a new auto-sized window in its first frame while it
// measures it, so the frames drawn before long work stop at the second,
// not at a fixed count; a box that is closed, or never shown, is not on
// the screen.
TEST(WindowHelpers, AWaitingBoxIsOnScreenFromItsFirstVisibleFrame) {
  gui_test::Interface interface;
  const char* name = "Please Wait##1";
  const bool noButton = false;
  bool keepOpen = true;
  std::vector<bool> onScreen;
  for (int frame = 0; frame < 4; ++frame) {
    ImGui::NewFrame();
    if (frame == 0) aem::ImGuiOpenPopupByName(name);
    if (frame == 3) keepOpen = false;
    aem::ImGuiMessageModal(name, "        Calculating...        ", &noButton, &keepOpen);
    ImGui::EndFrame();
    onScreen.push_back(aem::ImGuiWindowOnScreen(name));
    EXPECT_FALSE(aem::ImGuiWindowOnScreen("Please Wait##2"));
  }
  // The frame that closes it still draws it; the next one does not.
  EXPECT_EQ(onScreen, (std::vector<bool>{false, true, true, true}));
  ImGui::NewFrame();
  ImGui::EndFrame();
  EXPECT_FALSE(aem::ImGuiWindowOnScreen(name));
}

// Every form of the message box, with each of its flags given true, false
// or not at all: none reads a missing flag, a box with its "OK" button closes
// on Enter (and only then), a waiting box closes when its keep-open flag is
// false, and a box that nothing could close gets the button.
TEST(WindowHelpers, EveryMessageBoxFormOpensAndCloses) {
  enum Flag { kNone, kFalse, kTrue };
  struct Form {
    Flag hasButton, keepOpen;
    bool button;  // closed by "OK" (Enter) rather than by its flag
  };
  const Form forms[] = {
      {kTrue, kNone, true},   {kTrue, kFalse, true},  {kTrue, kTrue, true},
      {kNone, kNone, true},   {kNone, kFalse, true},  {kNone, kTrue, true},
      {kFalse, kNone, true},  {kFalse, kFalse, false}, {kFalse, kTrue, false},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(testing::Message() << "has-button " << form.hasButton << ", keep-open " << form.keepOpen);
    gui_test::Interface ui;
    const bool flags[] = {false, false, true};
    const bool* hasButton = form.hasButton == kNone ? nullptr : &flags[form.hasButton];
    bool keep = form.keepOpen == kTrue;
    const bool* keepOpen = form.keepOpen == kNone ? nullptr : &keep;
    int closedFrames = 0;
    const auto draw = [&] {
      if (aem::ImGuiMessageModal("Box", "A message.", hasButton, keepOpen)) ++closedFrames;
    };
    ui.Frame([&] {
      aem::ImGuiOpenPopupByName("Box");
      draw();
    });
    for (int i = 0; i < 3; ++i) ui.Frame(draw);
    if (form.hasButton == kFalse && form.keepOpen == kFalse) {
      EXPECT_EQ(closedFrames, 1) << "closes as soon as nothing keeps it open";
      EXPECT_FALSE(gui_test::Interface::PopupShown("Box"));
      continue;
    }
    EXPECT_EQ(closedFrames, 0);
    ASSERT_TRUE(gui_test::Interface::PopupShown("Box"));
    ui.PressEnter();
    ui.Frame(draw);
    ui.Frame(draw);
    if (form.button) {
      EXPECT_EQ(closedFrames, 1) << "Enter presses its OK";
      EXPECT_FALSE(gui_test::Interface::PopupShown("Box"));
    } else {
      EXPECT_EQ(closedFrames, 0) << "a waiting box has no button";
      keep = false;
      ui.Frame(draw);
      EXPECT_EQ(closedFrames, 1);
      EXPECT_FALSE(gui_test::Interface::PopupShown("Box"));
    }
  }
}

// The shortest text that reads back to the value: fewer digits would not.
TEST(NumberFields, ShowTheShortestTextThatReadsBack) {
  const struct {
    float value;
    const char* text;
  } floats[] = {{1.2e-4f, "0.00012"}, {3e-4f, "0.0003"}, {0.1f, "0.1"}, {-169.6f, "-169.6"},
                {123456.79f, "123456.79"}, {1e-30f, "1e-30"}, {0.0f, "0"}, {16777217.0f, "16777216"},
                // Whole numbers read as typed: the exponent form only where it is shorter.
                {50.0f, "50"}, {-2000.0f, "-2000"}, {1500.0f, "1500"}, {1e6f, "1e+06"}, {1.2e7f, "1.2e+07"},
                {0.05f, "0.05"}, {1e-5f, "1e-05"}};
  for (const auto& c : floats) EXPECT_EQ(aem::ShortestNumberText(c.value), c.text) << c.text;
  // A coordinate placed with the mouse is a float kept as a double.
  const struct {
    double value;
    const char* text;
  } doubles[] = {{static_cast<double>(-169.6f), "-169.60000610351562"}, {0.1, "0.1"}, {1e12, "1e+12"},
                 {-2.5e-7, "-2.5e-07"}, {1.0 / 3.0, "0.3333333333333333"}, {50.0, "50"}, {1000.0, "1000"},
                 {-10.0, "-10"}, {1e5, "1e+05"}, {123000.0, "123000"}};
  for (const auto& c : doubles) {
    EXPECT_EQ(aem::ShortestNumberText(c.value), c.text) << c.text;
    EXPECT_EQ(std::strtod(c.text, nullptr), c.value) << c.text;
  }
}

TEST(NumberFields, TakeFiniteNumbersUpToTheLimit) {
  const struct {
    const char* text;
    bool taken;
    double value;
  } cases[] = {{"12.5", true, 12.5},     {" -3e-4 ", true, -3e-4}, {"1e12", true, 1e12},  {"-1e12", true, -1e12},
               {"1.000001e12", false, 0}, {"1e400", false, 0},    {"-1e400", false, 0}, {"inf", false, 0},
               {"nan", false, 0},         {"", false, 0},         {"-", false, 0},      {"1e", false, 0},
               {"2.5x", false, 0},        {"1e-400", false, 0}};
  for (const auto& c : cases) {
    double v = -99.0;
    EXPECT_EQ(aem::ParseFieldNumber(c.text, &v), c.taken) << c.text;
    EXPECT_EQ(v, c.taken ? c.value : -99.0) << c.text;
  }
}

namespace number_fields_test {

// A sink of refusal notes that keeps them, one "line\n" each.
aem::FieldNoteFn KeepNotes(std::string* told) {
  return [told](std::string_view line) { *told += std::string(line) + "\n"; };
}

// A window with one number field, whose place is kept for clicks.
template <class T>
struct Field {
  T value;
  ImVec2 centre{};
  // The field's refusal of a number (float fields only); none when empty.
  aem::FieldRefusalFn refusal{};
  // The notes the field gave.
  std::string told{};
  void Draw() {
    ImGui::SetNextWindowPos(ImVec2(100, 100));
    ImGui::Begin("Fields", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    if constexpr (std::is_same_v<T, float>) aem::ImGuiInputNumber("n", &value, KeepNotes(&told), 0, refusal);
    else aem::ImGuiInputNumber("n", &value, KeepNotes(&told));
    centre = ImVec2((ImGui::GetItemRectMin().x + ImGui::GetItemRectMax().x) / 2,
                    (ImGui::GetItemRectMin().y + ImGui::GetItemRectMax().y) / 2);
    ImGui::End();
  }
};

// The text the active field started from.
std::string ActiveText() {
  const ImGuiInputTextState* state = ImGui::GetInputTextState(ImGui::GetActiveID());
  return state != nullptr ? std::string(state->InitialTextA.Data) : std::string("(no active field)");
}

// A click into the field at `at`, the text typed, Enter: what the field
// told its sink (*told) on leaving. Nothing goes to standard output.
std::string TypeAndLeave(gui_test::Interface& ui, ImVec2 at, const char* typed, const std::function<void()>& draw,
                         std::string* told) {
  ui.Click(at, draw);
  ImGui::GetIO().AddInputCharactersUTF8(typed);
  ui.Frame(draw);
  told->clear();
  testing::internal::CaptureStdout();
  ui.PressEnter();
  ui.Frame(draw);
  ui.Frame(draw);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  return *told;
}

}  // namespace number_fields_test

// Entering a field and leaving it (a click in, a click outside) keeps the
// value bit for bit, and the text the field shows reads back to it.
TEST(NumberFields, PassingThroughAFieldKeepsItsValue) {
  for (const float value : {1.2e-4f, 3e-4f, 0.1f, -169.6f, 123456.79f, 1e-30f}) {
    gui_test::Interface ui;
    number_fields_test::Field<float> f{value};
    const auto draw = [&] { f.Draw(); };
    for (int i = 0; i < 3; ++i) ui.Frame(draw);
    ui.Click(f.centre, draw);
    const std::string text = number_fields_test::ActiveText();
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    ui.Click(ImVec2(900, 650), draw);
    EXPECT_EQ(ImGui::GetActiveID(), 0u);
    EXPECT_EQ(f.value, value) << text;
  }
  gui_test::Interface ui;
  const double placed = static_cast<double>(-169.6f);
  number_fields_test::Field<double> f{placed};
  const auto draw = [&] { f.Draw(); };
  for (int i = 0; i < 3; ++i) ui.Frame(draw);
  ui.Click(f.centre, draw);
  EXPECT_EQ(number_fields_test::ActiveText(), "-169.60000610351562");
  ui.Click(ImVec2(900, 650), draw);
  EXPECT_EQ(f.value, placed);
}

// Typed over, a field stores a number it takes; one it refuses (beyond the
// range of numbers, beyond the limit, not a number) is told when the field
// is left (to the sink the field is given), and the value it had comes
// back.
TEST(NumberFields, RefuseWhatIsNotAFiniteNumberWithinTheLimit) {
  const struct {
    const char* typed;
    bool taken;
    double value;
  } cases[] = {{"1e400", false, 0}, {"1e13", false, 0}, {"-", false, 0}, {"4000.5", true, 4000.5}, {"-1e12", true, -1e12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    gui_test::Interface ui;
    number_fields_test::Field<double> f{25.0};
    const auto draw = [&] { f.Draw(); };
    for (int i = 0; i < 3; ++i) ui.Frame(draw);
    const std::string told = number_fields_test::TypeAndLeave(ui, f.centre, c.typed, draw, &f.told);
    EXPECT_EQ(f.value, c.taken ? c.value : 25.0);
    EXPECT_EQ(told, c.taken ? "" : std::string("The field \"n\": ") + aem::kFieldNumberRefused + "\n");
  }
}

// A field given no sink (a caller without a console) tells the refusal on
// standard output.
TEST(NumberFields, AFieldWithoutASinkNotesOnStandardOutput) {
  gui_test::Interface ui;
  double value = 25.0;
  ImVec2 centre{};
  const auto draw = [&] {
    ImGui::SetNextWindowPos(ImVec2(100, 100));
    ImGui::Begin("Fields", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    aem::ImGuiInputNumber("n", &value, {});
    centre = ImVec2((ImGui::GetItemRectMin().x + ImGui::GetItemRectMax().x) / 2,
                    (ImGui::GetItemRectMin().y + ImGui::GetItemRectMax().y) / 2);
    ImGui::End();
  };
  for (int i = 0; i < 3; ++i) ui.Frame(draw);
  ui.Click(centre, draw);
  ImGui::GetIO().AddInputCharactersUTF8("1e13");
  ui.Frame(draw);
  testing::internal::CaptureStdout();
  ui.PressEnter();
  ui.Frame(draw);
  ui.Frame(draw);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("The field \"n\": ") + aem::kFieldNumberRefused + "\n");
  EXPECT_EQ(value, 25.0);
}

// A field with a refusal left by a press on another item (a click on a
// dialog's OK) keeps the number typed while the press goes on, to the frame
// the button is released in, where OK takes its click and judges it; the
// field refuses it in the frame after. A number it takes stays.
TEST(NumberFields, AFieldLeftForAPressKeepsItsNumberUntilThePressEnds) {
  const std::string kWhy = "+++RADIUS MUST BE POSITIVE+++";
  for (const char* typed : {"-5", "2"}) {
    SCOPED_TRACE(typed);
    const bool refused = std::strtof(typed, nullptr) <= 0.0f;
    gui_test::Interface ui;
    number_fields_test::Field<float> f{0.5f, {}, [&](double v) { return v > 0.0 ? std::string() : kWhy; }, {}};
    bool pressed = false;
    float judged = 0.0f;
    // The field, and under it a button that reads the field when clicked.
    const auto draw = [&] {
      ImGui::SetNextWindowPos(ImVec2(100, 100));
      ImGui::Begin("Fields", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
      aem::ImGuiInputNumber("n", &f.value, number_fields_test::KeepNotes(&f.told), 0, f.refusal);
      f.centre = ImVec2((ImGui::GetItemRectMin().x + ImGui::GetItemRectMax().x) / 2,
                        (ImGui::GetItemRectMin().y + ImGui::GetItemRectMax().y) / 2);
      if (ImGui::Button("OK", ImVec2(120, 0))) {
        pressed = true;
        judged = f.value;
      }
      ImGui::End();
    };
    for (int i = 0; i < 3; ++i) ui.Frame(draw);
    const ImVec2 ok(f.centre.x, f.centre.y + ImGui::GetFrameHeightWithSpacing());
    ui.Click(f.centre, draw);
    ImGui::GetIO().AddInputCharactersUTF8(typed);
    ui.Frame(draw);
    ui.Click(ok, draw);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(judged, std::strtof(typed, nullptr)) << "OK judges the number typed";
    ui.Frame(draw);
    EXPECT_EQ(f.value, refused ? 0.5f : 2.0f);
    EXPECT_EQ(f.told, refused ? "The field \"n\": " + kWhy + " The field keeps its value.\n" : "");
  }
}

// A field left for a press with a refused number, and not drawn when the
// press is over (its dialog closed, Cancel pressed with it), starts afresh
// when it is drawn again: the value it is then given (here one its check
// would refuse, as a dialog opened on another object may show) stays, and
// no value of the earlier opening comes back.
TEST(NumberFields, AFieldThatWentWithItsPressStartsAfresh) {
  gui_test::Interface ui;
  number_fields_test::Field<float> f{0.5f, {}, [](double v) { return v > 0.0 ? std::string() : "+++NO+++"; }, {}};
  bool shown = true;
  const auto draw = [&] {
    if (shown) f.Draw();
  };
  for (int i = 0; i < 3; ++i) ui.Frame(draw);
  ui.Click(f.centre, draw);
  ImGui::GetIO().AddInputCharactersUTF8("-5");
  ui.Frame(draw);
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = ImVec2(900, 650);
  ui.Frame(draw);
  io.MouseDown[0] = true;
  ui.Frame(draw);
  EXPECT_EQ(f.value, -5.0f) << "kept while the press goes on";
  shown = false;
  io.MouseDown[0] = false;
  ui.Frame(draw);
  ui.Frame(draw);
  shown = true;
  f.value = -7.0f;
  ui.Frame(draw);
  ui.Frame(draw);
  EXPECT_EQ(f.value, -7.0f);
  EXPECT_EQ(f.told, "");
}

// A field with a refusal (here: a number must be positive) stores a number
// it refuses while it is typed, so that OK can refuse it, and when the field
// is left the value it had comes back and the refusal is told; a number it
// takes stays. Text that is no number is refused as in any field.
TEST(NumberFields, AFieldWithARefusalKeepsItsValue) {
  const std::string kWhy = "+++RADIUS MUST BE POSITIVE+++";
  const struct {
    const char* typed;
    float whileTyped, left;
    std::string told;
  } cases[] = {
      {"0", 0.0f, 0.5f, "The field \"n\": " + kWhy + " The field keeps its value.\n"},
      {"-1", -1.0f, 0.5f, "The field \"n\": " + kWhy + " The field keeps its value.\n"},
      {"1e-30", 1e-30f, 1e-30f, ""},
      {"-", 0.5f, 0.5f, std::string("The field \"n\": ") + aem::kFieldNumberRefused + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    gui_test::Interface ui;
    number_fields_test::Field<float> f{0.5f, {}, [&](double v) { return v > 0.0 ? std::string() : kWhy; }, {}};
    const auto draw = [&] { f.Draw(); };
    for (int i = 0; i < 3; ++i) ui.Frame(draw);
    // What the field holds while the text is typed, before it is left.
    float whileTyped = 0.0f;
    const auto watch = [&] {
      f.Draw();
      if (ImGui::GetActiveID() != 0) whileTyped = f.value;
    };
    EXPECT_EQ(number_fields_test::TypeAndLeave(ui, f.centre, c.typed, watch, &f.told), c.told);
    EXPECT_EQ(whileTyped, c.whileTyped);
    EXPECT_EQ(f.value, c.left);
  }
}

// A coordinate pair with a refusal of points (here: inside the square 0 to
// 40): a coordinate that makes a refused point with the other one is
// refused as its field is left, the point keeping where it was; one that
// keeps the point inside is taken.
TEST(NumberFields, ACoordinateThatMakesARefusedPointKeepsItsValue) {
  const std::string kWhy = "+++OUTSIDE+++";
  const aem::PointRefusalFn inside = [&](double x, double y) {
    return x > 0 && x < 40 && y > 0 && y < 40 ? std::string() : kWhy;
  };
  const struct {
    int field;  // 0 x, 1 y
    const char* typed;
    double x, y;
    std::string told;
  } cases[] = {
      {0, "66073", 10, 20, "The field \"x\": " + kWhy + " The field keeps its value.\n"},
      {1, "-5", 10, 20, "The field \"y\": " + kWhy + " The field keeps its value.\n"},
      {0, "39.5", 39.5, 20, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    gui_test::Interface ui;
    double point[2] = {10, 20};
    std::string told;
    const auto draw = [&] {
      ImGui::SetNextWindowPos(ImVec2(100, 100));
      ImGui::Begin("Point", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
      aem::ImGuiInputCoordinates(point, "", number_fields_test::KeepNotes(&told), inside);
      ImGui::End();
    };
    // The fields' places: two rows under the centred title.
    for (int i = 0; i < 3; ++i) ui.Frame(draw);
    ImGuiWindow* w = ImGui::FindWindowByName("Point");
    ASSERT_NE(w, nullptr);
    const float row = ImGui::GetFrameHeightWithSpacing();
    const float top = w->DC.CursorStartPos.y + ImGui::GetTextLineHeightWithSpacing();
    const ImVec2 at(w->Pos.x + w->Size.x / 2, top + row * (static_cast<float>(c.field) + 0.5f));
    EXPECT_EQ(number_fields_test::TypeAndLeave(ui, at, c.typed, draw, &told), c.told);
    EXPECT_EQ(point[0], c.x);
    EXPECT_EQ(point[1], c.y);
  }
}

// A checked field (an add tool's default): a number its check takes becomes
// the value as it is typed; one it refuses leaves the value as it was and
// its reason is kept for the note under the field, until a number is taken.
// Text that is no number is refused as in any field.
TEST(NumberFields, ACheckedFieldTakesOnlyWhatItsCheckTakes) {
  const std::string kWhy = "+++RADIUS MUST BE POSITIVE+++";
  const struct {
    const char* typed;
    float value;
    std::string shown, told;
  } cases[] = {
      {"0", 0.5f, kWhy, ""},
      {"-1", 0.5f, kWhy, ""},
      {"1e-30", 1e-30f, "", ""},
      {"-", 0.5f, "", std::string("The field \"n\": ") + aem::kFieldNumberRefused + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    gui_test::Interface ui;
    float value = 0.5f;
    std::string shown, told;
    ImVec2 centre{};
    const auto draw = [&] {
      ImGui::SetNextWindowPos(ImVec2(100, 100));
      ImGui::Begin("Defaults", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
      aem::ImGuiCheckedNumber("n", &value, number_fields_test::KeepNotes(&told),
                              [&](double v) { return v > 0.0 ? std::string() : kWhy; }, &shown);
      if (shown.empty())
        centre = ImVec2((ImGui::GetItemRectMin().x + ImGui::GetItemRectMax().x) / 2,
                        (ImGui::GetItemRectMin().y + ImGui::GetItemRectMax().y) / 2);
      ImGui::End();
    };
    for (int i = 0; i < 3; ++i) ui.Frame(draw);
    ui.Click(centre, draw);
    ImGui::GetIO().AddInputCharactersUTF8(c.typed);
    ui.Frame(draw);
    EXPECT_EQ(value, c.value) << "while typed";
    ui.PressEnter();
    ui.Frame(draw);
    ui.Frame(draw);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(told, c.told);
  }
}

// The console's window sits in the bottom-right corner, 83.1 by 25.32
// cells, and shows the console's lines. The console is drawn on its own: no
// view made it, and no engine runs behind it.
TEST(ConsoleWindowAlone, SitsInTheBottomRightCornerInCells) {
  InterfaceFrame frame;
  aem::NuvekConsole console;
  bool open = true;
  console.Show("Command Console", &open);
  ImGuiWindow* w = ImGui::FindWindowByName("Command Console");
  ASSERT_NE(w, nullptr);
  const ImVec2 size = aem::ImGuiCellsSize(83.1f, 25.32f);
  // The interface keeps whole pixels of a window's size.
  EXPECT_EQ(w->Size.x, std::floor(size.x));
  EXPECT_EQ(w->Size.y, std::floor(size.y));
  EXPECT_FLOAT_EQ(w->Pos.x + w->Size.x, 1000.0f);
  EXPECT_FLOAT_EQ(w->Pos.y + w->Size.y, 700.0f);
  EXPECT_TRUE(open);
}

// Escape closes the focused window only, and is taken by it: the host's
// Escape key, here a fake host's.
TEST(WindowHelpers, EscapeClosesTheFocusedWindowOnly) {
  InterfaceFrame frame;
  gui_test::FakeHost host;
  bool a = true, b = true;
  host.escape = true;
  ImGui::Begin("A", &a);
  ImGui::End();
  ImGui::SetNextWindowFocus();
  ImGui::Begin("B", &b);
  ImGui::End();
  frame.Next();
  ImGui::Begin("A", &a);
  aem::CloseOnEscape(&a, [&host] { return host.TakeEscape(); });
  ImGui::End();
  EXPECT_TRUE(a);
  EXPECT_TRUE(host.escape);
  ImGui::Begin("B", &b);
  aem::CloseOnEscape(&b, [&host] { return host.TakeEscape(); });
  ImGui::End();
  EXPECT_FALSE(b);
  EXPECT_FALSE(host.escape);
}

// A click among its lines while it has the focus keeps it the keyboard,
// also after it was hidden and shown again (F5 twice), when it takes the
// focus as it appears; a click on its input line (in the window's input
// stream) puts the cursor at the character nearest to the pointer.
TEST(ConsoleWindowAlone, AClickGivesItTheKeyboardAndPlacesTheCursor) {
  gui_test::Interface ui;
  aem::NuvekConsole console;
  bool open = true;
  const auto draw = [&] { console.Show("Command Console", &open); };
  for (int i = 0; i < 3; ++i) ui.Frame(draw);
  const ImGuiWindow* w = ImGui::FindWindowByName("Command Console");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(console.Focused());
  ASSERT_TRUE(console.HoldsKeyboard());
  const ImVec2 lines(w->Pos.x + w->Size.x / 2, w->Pos.y + w->Size.y / 4);
  for (const bool hiddenFirst : {false, true}) {
    if (hiddenFirst) {
      open = false;
      for (int i = 0; i < 3; ++i) ui.Frame(draw);
      EXPECT_FALSE(console.HoldsKeyboard()) << "the hidden console";
      open = true;
      for (int i = 0; i < 3; ++i) ui.Frame(draw);
      ASSERT_TRUE(console.HoldsKeyboard()) << "the shown console";
    }
    ui.Click(lines, draw);
    ui.Frame(draw);
    EXPECT_TRUE(console.HoldsKeyboard()) << (hiddenFirst ? "hidden and shown first" : "a click");
  }
  console.TypeText("ABCDEF");
  console.ProcessInput();
  ASSERT_EQ(console.InputLine(), "ABCDEF");
  ASSERT_EQ(console.Cursor(), 6u);
  const ImGuiStyle& style = ImGui::GetStyle();
  const float y = w->Pos.y + w->Size.y - style.WindowPadding.y - ImGui::GetFrameHeight() / 2;
  const float left = w->Pos.x + style.WindowPadding.x + style.FramePadding.x;
  const auto click = [&](float x) {
    EXPECT_TRUE(console.PressPointer(x, y, 1, false));
    console.ReleasePointer();
    console.ProcessInput();
    ui.Frame(draw);
  };
  click(left + ImGui::CalcTextSize("ABC").x + 1);
  EXPECT_EQ(console.Cursor(), 3u);
  click(left + ImGui::CalcTextSize("A").x - 2);
  EXPECT_EQ(console.Cursor(), 1u);
  EXPECT_TRUE(console.HoldsKeyboard());
}

// The console's window in the view, drawn by the user interface: the keys
// the window receives reach the line of the console that has its focus.
class ConsoleWindow : public gui_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Start();
    console_->SetLineTap([this](std::string_view line, aem::NuvekEntry state) {
      if (state == aem::NuvekEntry::User && !line.empty()) read_.emplace_back(line);
    });
    for (int i = 0; i < 3; ++i) Draw();
  }
  // The console and the view's boxes, as the render draws them.
  void Draw() {
    ui_.Frame([this] {
      console_->Show("Command Console", &open_);
      view_->ShowMessages();
    });
  }
  // A frame as the program runs it: its keys, the update, the drawing. A
  // character is its text; '\r' is Return pressed and released.
  void Frame(const std::string& keys) {
    std::vector<SDL_Event> events;
    for (char c : keys) {
      SDL_Event e{};
      if (c == '\r') {
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = SDLK_RETURN;
        events.push_back(e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
      } else {
        e.type = SDL_TEXTINPUT;
        e.text.text[0] = c;
      }
      events.push_back(e);
    }
    view_->Renderer().processEvents(events);
    view_->FrameUpdate(0.0f);
    Draw();
  }
  gui_test::Interface ui_;
  bool open_ = true;
  std::vector<std::string> read_;
};

// Lines typed into the console one key a frame, the next line's first key in
// the very frame after Return: each line reaches the engine whole, both when
// the engine waits in its module for the next line (the frames of its wait
// draw the console) and when it climbs out after each line.
TEST_F(ConsoleWindow, KeysTypedRightAfterReturnReachTheNextLine) {
  const std::vector<std::string> lines = {"AQUI", "RETU", "AQUI", "PERM 10", "THIC 10", "RETU", "LAYE 1"};
  for (const bool engineWaits : {true, false}) {
    SCOPED_TRACE(engineWaits ? "the engine waits for the next line" : "the engine climbs out after each line");
    read_.clear();
    ASSERT_TRUE(console_->HoldsKeyboard());
    std::deque<char> keys;
    for (const std::string& line : lines) {
      keys.insert(keys.end(), line.begin(), line.end());
      keys.push_back('\r');
    }
    const auto frame = [&] {
      std::string key;
      if (!keys.empty()) {
        key = std::string(1, keys.front());
        keys.pop_front();
      }
      Frame(key);
    };
    if (engineWaits) {
      console_->SetSubLoopHook([&] {
        while (console_->InSubLoop() && !keys.empty()) frame();
      });
    }
    while (!keys.empty()) frame();
    for (int i = 0; i < 3; ++i) frame();
    console_->SetSubLoopHook(nullptr);
    EXPECT_EQ(read_, lines);
  }
}

// A box that only shows that work goes on takes the window's focus but not
// the keyboard: the keys typed while it is up and as it goes reach the
// console's line. A box that waits for an answer takes the keys; closed, it
// gives the keyboard back to the console at once.
TEST_F(ConsoleWindow, KeysTypedWhileAWorkBoxIsUpReachTheLineAnAnswerBoxTakesThem) {
  view_->ShowPleaseWait("Working");
  for (int i = 0; i < 3; ++i) Frame("");
  ASSERT_TRUE(gui_test::Interface::PopupShown("Please Wait"));
  EXPECT_TRUE(console_->Focused());
  EXPECT_TRUE(console_->HoldsKeyboard());
  for (const char c : std::string("WIND -5")) Frame(std::string(1, c));
  view_->EndPleaseWait();
  Frame(" ");
  Frame("-5 5 5\r");
  Frame("");
  EXPECT_FALSE(gui_test::Interface::PopupShown("Please Wait"));
  EXPECT_EQ(read_, std::vector<std::string>{"WIND -5 -5 5 5"});
  view_->ShowUserMessage("Read me", "Information", false, false, true, nullptr);
  for (int i = 0; i < 3; ++i) Frame("");
  ASSERT_TRUE(gui_test::Interface::PopupShown("Information"));
  EXPECT_FALSE(console_->HoldsKeyboard());
  Frame("X\r");
  EXPECT_TRUE(console_->InputLine().empty());
  EXPECT_TRUE(console_->TypedKeys().empty());
  ui_.PressEnter();
  Draw();
  EXPECT_FALSE(gui_test::Interface::PopupShown("Information"));
  EXPECT_TRUE(console_->HoldsKeyboard()) << "the box gave the keyboard back as it closed";
  Frame("WIND -6 -6 6 6\r");
  EXPECT_EQ(read_, (std::vector<std::string>{"WIND -5 -5 5 5", "WIND -6 -6 6 6"}));
}

}  // namespace
