// The console's input line as a text field: the keys of its queue (typed
// text, moves and erasures by character and by word, the selection with
// Shift, Ctrl+A, copy, cut, paste, undo and redo) and the line, the
// selection and the clipboard they leave; the keys of a pasted text; the
// pointer's cursor and word.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gui/NuvekConsole.h"
#include "gui/ui/LineEditor.h"
#include "tests/gui/interface.h"

namespace line_editor_test {

using aem::LineKey;
using aem::TypedKey;

TypedKey T(const std::string& text) { return {LineKey::Text, text}; }
TypedKey K(LineKey key) { return {key, std::string()}; }
TypedKey Shift(LineKey key) { return {key, std::string(), true, false}; }
TypedKey Ctrl(LineKey key) { return {key, std::string(), false, true}; }
TypedKey CtrlShift(LineKey key) { return {key, std::string(), true, true}; }

struct Row {
  const char* name;
  std::string clipboard;  // before the keys
  std::vector<TypedKey> keys;
  std::string line;
  std::size_t anchor, cursor;  // the selection runs between them
  std::string clipboardAfter;
};

std::vector<Row> Rows() {
  const LineKey left = LineKey::Left, right = LineKey::Right, home = LineKey::Home, end = LineKey::End;
  const LineKey bs = LineKey::Backspace, del = LineKey::Delete, all = LineKey::SelectAll;
  const TypedKey copy = K(LineKey::Copy), cut = K(LineKey::Cut), paste = K(LineKey::Paste);
  const TypedKey undo = K(LineKey::Undo), redo = K(LineKey::Redo);
  const std::string thiem = "0 0 15 0.1 [thiem]";
  // Each row: its name, the clipboard before; the keys; the line, the
  // selection's anchor and cursor, and the clipboard after.
  return {
      {"typing, and the arrows and erasures by character", "",
       {T("QAB1"), K(left), K(left), K(bs), T("C")}, "QCB1", 2, 2, ""},
      {"Delete at the cursor, End and Home", "",
       {T("ABCD"), K(home), K(del), K(end), T("E"), K(home), T("X")}, "XBCDE", 1, 1, ""},
      {"a character of two bytes is moved over and erased whole", "",
       {T("x\xC2\xB0y"), K(left), K(bs)}, "xy", 1, 1, ""},
      {"Shift with the arrows selects; typing replaces the selection", "",
       {T("WELL 10"), Shift(left), Shift(left), T("20")}, "WELL 20", 7, 7, ""},
      {"Shift+Home selects to the start, Ctrl+C copies", "old",
       {T("HEAD 100 0"), Shift(home), copy}, "HEAD 100 0", 10, 0, "HEAD 100 0"},
      {"Shift+End selects to the end", "",
       {T("ABC"), K(home), K(right), Shift(end)}, "ABC", 1, 3, ""},
      {"Ctrl+A and Ctrl+X: the whole line cut", "old",
       {T("RETU"), K(left), K(all), cut}, "", 0, 0, "RETU"},
      {"copy and cut with nothing selected leave the clipboard", "old",
       {T("RETU"), copy, cut}, "RETU", 4, 4, "old"},
      {"Left and Right close a selection at its start and its end", "",
       {T("ABCDEF"), Shift(left), Shift(left), K(left), Shift(right), Shift(right), K(right)}, "ABCDEF", 6, 6, ""},
      {"a paste replaces the selection", "300",
       {T("WELL 100 200"), CtrlShift(left), paste}, "WELL 100 300", 12, 12, "300"},
      {"a paste at the cursor, tabs as blanks, other control characters dropped", "1\t2\x01",
       {T("XY"), K(left), paste}, "X1 2Y", 4, 4, "1\t2\x01"},
      {"Ctrl+Left to the start of the word before", "",
       {T(thiem), Ctrl(left)}, thiem, 12, 12, ""},
      {"Ctrl+Left twice", "",
       {T(thiem), Ctrl(left), Ctrl(left)}, thiem, 7, 7, ""},
      {"Ctrl+Right to the start of the next word", "",
       {T(thiem), Ctrl(left), Ctrl(left), Ctrl(right)}, thiem, 12, 12, ""},
      {"Ctrl+Right at the last word goes to the end", "",
       {T("PERM 10"), K(home), Ctrl(right), Ctrl(right)}, "PERM 10", 7, 7, ""},
      {"Ctrl+Shift+Left selects a word", "",
       {T("PERM 10"), CtrlShift(left), copy}, "PERM 10", 7, 5, "10"},
      {"Ctrl+Backspace erases the word before the cursor", "",
       {T("WELL 100 200"), Ctrl(bs)}, "WELL 100 ", 9, 9, ""},
      {"Ctrl+Backspace twice: the blanks before the cursor and the word before them", "",
       {T("WELL 100 200"), Ctrl(bs), Ctrl(bs)}, "WELL ", 5, 5, ""},
      {"Ctrl+Delete erases to the next word", "",
       {T("WELL 100 200"), K(home), Ctrl(del)}, "100 200", 0, 0, ""},
      {"Ctrl+Backspace with a selection erases the selection only", "",
       {T("WELL 100 200"), Shift(left), Ctrl(bs)}, "WELL 100 20", 11, 11, ""},
      {"undo takes back the typed run, then each erasure", "",
       {T("PERM 10"), K(bs), K(bs), T("25"), undo}, "PERM ", 5, 5, ""},
      {"undo three times", "",
       {T("PERM 10"), K(bs), K(bs), T("25"), undo, undo, undo}, "PERM 10", 7, 7, ""},
      {"redo after undo", "",
       {T("PERM 10"), K(bs), K(bs), T("25"), undo, undo, undo, redo}, "PERM 1", 6, 6, ""},
      {"one typed run is one step", "",
       {T("AQ"), T("UI"), undo}, "", 0, 0, ""},
      {"a move ends a typed run", "",
       {T("AQ"), K(left), K(right), T("UI"), undo}, "AQ", 2, 2, ""},
      {"undo of a cut brings the selection back; the clipboard keeps the cut", "",
       {T("RETU"), K(all), cut, undo}, "RETU", 0, 4, "RETU"},
      {"a paste is a step of its own", "10",
       {T("PERM "), paste, undo}, "PERM ", 5, 5, "10"},
      {"an edit after undo ends the redo", "",
       {T("AB"), undo, T("C"), redo}, "C", 1, 1, ""},
      {"undo and redo with no history change nothing", "",
       {undo, redo, T("A"), redo}, "A", 1, 1, ""},
  };
}

// Each row's keys go into the console's queue as the keyboard gives them,
// all in one frame or a frame each (the keys of a typed run then reach the
// line in pieces): the line, its selection and the clipboard they leave are
// the same. The console runs without an interface, on its own clipboard.
TEST(LineEditor, KeysLeaveTheLineSelectionAndClipboard) {
  for (const Row& row : Rows()) {
    for (const bool frameEach : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (frameEach ? ", a frame a key" : ", one frame"));
      aem::NuvekConsole console;
      console.SetClipboardText(row.clipboard);
      for (const TypedKey& k : row.keys) {
        if (k.key == LineKey::Text) console.TypeText(k.text);
        else console.PressKey(k.key, k.shift, k.ctrl);
        if (frameEach) console.ProcessInput();
      }
      console.ProcessInput();
      EXPECT_EQ(console.InputLine(), row.line);
      EXPECT_EQ(console.InputField().Anchor(), row.anchor);
      EXPECT_EQ(console.Cursor(), row.cursor);
      EXPECT_EQ(console.ClipboardText(), row.clipboardAfter);
      EXPECT_TRUE(console.TypedKeys().empty());
    }
  }
}

// The keys of a pasted text: each line end ("\r\n", "\n" or "\r") a Return
// where it stands, the text between as pasted lines, nothing after the last
// line end but what follows it.
TEST(LineEditor, APastedTextsLineEndsAreReturns) {
  const auto keys = [](const std::string& text) {
    std::vector<std::pair<LineKey, std::string>> out;
    for (const TypedKey& k : aem::PastedKeys(text)) out.emplace_back(k.key, k.text);
    return out;
  };
  using Keys = std::vector<std::pair<LineKey, std::string>>;
  const LineKey p = LineKey::PastedText, r = LineKey::Return;
  EXPECT_EQ(keys(""), Keys{});
  EXPECT_EQ(keys("RETU"), (Keys{{p, "RETU"}}));
  EXPECT_EQ(keys("SAVE\nSOLU\ntyped.sol\n"), (Keys{{p, "SAVE"}, {r, ""}, {p, "SOLU"}, {r, ""}, {p, "typed.sol"},
                                                   {r, ""}}));
  EXPECT_EQ(keys("AQUI\r\nPERM 10\r\nTHIC"), (Keys{{p, "AQUI"}, {r, ""}, {p, "PERM 10"}, {r, ""}, {p, "THIC"}}));
  EXPECT_EQ(keys("A\rB\n\nC"), (Keys{{p, "A"}, {r, ""}, {p, "B"}, {r, ""}, {r, ""}, {p, "C"}}));
  EXPECT_EQ(keys("\r\n"), (Keys{{r, ""}}));
}

// The pointer: a press places the cursor (snapped to a character's start),
// with Shift it extends the selection, and a double click selects the word
// or the run of blanks and delimiters it falls on.
TEST(LineEditor, ThePointerPlacesTheCursorAndSelectsAWord) {
  aem::LineEditor line;
  line.Apply(T("WELL 100 x\xC2\xB0  200"));
  line.PlaceCursor(2, false);
  EXPECT_EQ(line.Selection(), (std::pair<std::size_t, std::size_t>{2, 2}));
  line.PlaceCursor(7, true);
  EXPECT_EQ(line.SelectedText(), "LL 10");
  line.PlaceCursor(11, false);  // within the two bytes of the degree sign
  EXPECT_EQ(line.Cursor(), 10u);
  line.SelectWordAt(6);
  EXPECT_EQ(line.SelectedText(), "100");
  line.SelectWordAt(10);
  EXPECT_EQ(line.SelectedText(), "x\xC2\xB0");
  line.SelectWordAt(13);
  EXPECT_EQ(line.SelectedText(), "  ");
  line.SelectWordAt(line.Text().size());
  EXPECT_EQ(line.SelectedText(), "200");
  line.PlaceCursor(99, false);
  EXPECT_EQ(line.Cursor(), line.Text().size());
}

// A line handed on leaves the field empty, with no history to undo into.
TEST(LineEditor, ALineTakenLeavesNoHistory) {
  aem::LineEditor line;
  line.Apply(T("AQUI"));
  line.Apply(K(LineKey::Backspace));
  EXPECT_EQ(line.Take(), "AQU");
  line.Apply(K(LineKey::Undo));
  EXPECT_EQ(line.Text(), "");
  EXPECT_EQ(line.Cursor(), 0u);
}

// The pointer on a field of ten pixels a character, eight characters shown
// from x = 100: each row's keys and pointer entries in the order of the
// stream, the pointer's x on the screen; the line and the selection they
// leave. A press resolves against the line the keys before it left, in the
// field scrolled as a draw of that line shows it.
float TenEach(std::string_view) { return 10.0f; }

TypedKey Press(float x, int clicks = 1, bool shift = false) {
  TypedKey k{LineKey::PointerPress, std::string(), shift};
  k.x = x;
  k.clicks = clicks;
  return k;
}
TypedKey Drag(float x) {
  TypedKey k{LineKey::PointerDrag, std::string()};
  k.x = x;
  return k;
}

struct PointerRow {
  const char* name;
  std::vector<TypedKey> entries;
  std::string line;
  std::size_t anchor, cursor;
};

std::vector<PointerRow> PointerRows() {
  const std::string twelve = "ABCDEFGHIJKL";  // 120 pixels: wider than the field
  return {
      {"a press nearer the boundary before it", {T("PERM 10"), Press(134)}, "PERM 10", 3, 3},
      {"a press nearer the boundary after it", {T("PERM 10"), Press(136)}, "PERM 10", 4, 4},
      {"a press beyond the text's end, and one left of it", {T("PERM"), Press(175)}, "PERM", 4, 4},
      {"a press left of the text", {T("PERM"), Press(90)}, "PERM", 0, 0},
      {"a drag selects from the press to the pointer", {T("d1.JUNK"), Press(130), Drag(150), Drag(170)},
       "d1.JUNK", 3, 7},
      {"typing replaces what the drag selected", {T("d1.JUNK"), Press(130), Drag(170), T("sol")}, "d1.sol", 6, 6},
      {"a drag back before the press", {T("d1.JUNK"), Press(170), Drag(131)}, "d1.JUNK", 7, 3},
      {"a press with Shift extends the selection from the cursor",
       {T("PERM 10"), K(LineKey::Home), Press(140, 1, true)}, "PERM 10", 0, 4},
      {"a double click selects the word", {T("WELL 100"), Press(163), Press(163, 2)}, "WELL 100", 5, 8},
      {"a third click places the cursor again", {T("WELL 100"), Press(163), Press(163, 2), Press(163, 3)},
       "WELL 100", 6, 6},
      {"keys after a press act where it put the cursor", {T("PERM 10"), Press(150), T("2")}, "PERM 210", 6, 6},
      {"a character of two bytes is one character wide", {T("x\xC2\xB0y"), Press(116)}, "x\xC2\xB0y", 3, 3},
      {"typed keys scroll the field: a press at its left edge lands where the shown text starts",
       {T(twelve), Press(101)}, twelve, 4, 4},
      {"Home scrolls it back: the same press lands at the line's start", {T(twelve), K(LineKey::Home), Press(101)},
       twelve, 0, 0},
      {"erased text scrolls it back as well", {T(twelve), K(LineKey::Backspace), K(LineKey::Backspace),
                                               K(LineKey::Backspace), K(LineKey::Backspace), Press(101)},
       "ABCDEFGH", 0, 0},
  };
}

TEST(LineEditor, ThePointerActsOnTheLineTheKeysBeforeItLeft) {
  for (const PointerRow& row : PointerRows()) {
    SCOPED_TRACE(row.name);
    aem::LineEditor line;
    aem::LineFieldView view;
    view.textLeft = 100.0f;
    view.shown = 80.0f;
    for (const TypedKey& k : row.entries) {
      if (k.key == LineKey::PointerPress || k.key == LineKey::PointerDrag) aem::ApplyPointer(line, k, view, TenEach);
      else line.Apply(k);
    }
    EXPECT_EQ(line.Text(), row.line);
    EXPECT_EQ(line.Anchor(), row.anchor);
    EXPECT_EQ(line.Cursor(), row.cursor);
  }
}

// A click on a line of 100,000 characters, and a drag across it, measure
// each character a bounded number of times (the nearest boundary is found
// in one pass, not by measuring the text from its start for each
// character), and so does keeping the cursor in sight.
TEST(LineEditor, APressOnALongLineMeasuresEachCharacterOnce) {
  const std::size_t n = 100000;
  aem::LineEditor line;
  line.Apply(T(std::string(n, 'x')));
  aem::LineFieldView view;
  view.textLeft = 100.0f;
  view.shown = 800.0f;
  std::size_t measured = 0;
  const aem::CharWidth counting = [&measured](std::string_view) {
    ++measured;
    return 7.0f;
  };
  for (const TypedKey& k : {Press(100.0f + 7.0f * 20), Drag(800.0f), Drag(850.0f), Press(120.0f, 2)}) {
    measured = 0;
    aem::ApplyPointer(line, k, view, counting);
    EXPECT_LE(measured, 2 * n + 2);
  }
  // The cursor at the end: the field shows the line's last characters.
  EXPECT_EQ(view.scroll, 7.0f * static_cast<float>(n) - 800.0f);
  EXPECT_EQ(aem::NearestBoundary(line.Text(), 7.0f * 99990 + 3.4f, counting), 99990u);
  EXPECT_EQ(aem::NearestBoundary(line.Text(), 7.0f * 99990 + 3.6f, counting), 99991u);
}

// The pointer on the console's input line as the user interface draws it,
// through the console's queue: a drag selects from the press to where the
// pointer goes, a click with Shift extends the selection from where it
// started, a double click selects the word, and a click alone places the
// cursor.
class ConsoleField {
 public:
  ConsoleField() {
    for (int i = 0; i < 3; ++i) Frame();
    const ImGuiWindow* w = ImGui::FindWindowByName("Command Console");
    const ImGuiStyle& style = ImGui::GetStyle();
    y = w->Pos.y + w->Size.y - style.WindowPadding.y - ImGui::GetFrameHeight() / 2;
    left = w->Pos.x + style.WindowPadding.x + style.FramePadding.x;
  }
  // The console takes what the stream gave it, and draws.
  void Frame() {
    console.ProcessInput();
    ui.Frame([this] { console.Show("Command Console", &open); });
  }
  // One pixel past the boundary after n characters of a text shown unscrolled.
  float At(const std::string& text, std::size_t n) const {
    return left + ImGui::CalcTextSize(text.substr(0, n).c_str()).x + 1;
  }
  bool Click(float x, int clicks = 1, bool shift = false) {
    const bool taken = console.PressPointer(x, y, clicks, shift);
    console.ReleasePointer();
    return taken;
  }

  gui_test::Interface ui;
  aem::NuvekConsole console;
  bool open = true;
  float y = 0.0f, left = 0.0f;
};

TEST(LineField, ThePointerSelectsInTheConsolesLine) {
  ConsoleField f;
  const std::string text = "WELL 100 200";
  f.console.TypeText(text);
  f.Frame();
  ASSERT_TRUE(f.console.PressPointer(f.At(text, 5), f.y, 1, false));
  f.Frame();
  f.console.MovePointer(f.At(text, 8));
  f.Frame();
  f.console.ReleasePointer();
  f.Frame();
  EXPECT_EQ(f.console.InputField().SelectedText(), "100");
  EXPECT_EQ(f.console.Cursor(), 8u);
  ASSERT_TRUE(f.Click(f.At(text, 12), 1, true));
  f.Frame();
  EXPECT_EQ(f.console.InputField().SelectedText(), "100 200");
  f.Click(f.At(text, 10));
  f.Frame();
  f.Click(f.At(text, 10), 2);
  f.Frame();
  EXPECT_EQ(f.console.InputField().SelectedText(), "200");
  f.Click(f.At(text, 2));
  f.Frame();
  EXPECT_FALSE(f.console.InputField().HasSelection());
  EXPECT_EQ(f.console.Cursor(), 2u);
  EXPECT_EQ(f.console.InputLine(), text);
}

// The stream's keys and the pointer's entries on the console's line, all
// in one frame (as a busy machine's slow frame gathers them) or a frame
// each: the pointer acts on the line as the keys before it left it, so the
// line is the same. Each step: typed text, a key, or the pointer pressed
// (with its clicks and Shift) or moved with the button held, at a boundary
// of the text the field shows then; a press is released before the next.
struct Step {
  enum Kind { Text, Key, Press, Drag } kind;
  std::string text;  // typed, or the text shown where the pointer points
  std::size_t at = 0;
  int clicks = 1;
  bool shift = false;
  LineKey key = LineKey::Text;
};

TEST(LineField, ThePointerKeepsItsPlaceAmongTheKeysInAnyFrames) {
  const std::string junk = "d1.JUNK", well = "WELL 100 200";
  struct StepsRow {
    const char* name;
    std::vector<Step> steps;
    std::string line;
  };
  const std::vector<StepsRow> rows = {
      {"keys, a drag over what they typed, and keys over the selection",
       {{Step::Text, junk}, {Step::Press, junk, 3}, {Step::Drag, junk, 5}, {Step::Drag, junk, 7}, {Step::Text, "sol"}},
       "d1.sol"},
      {"a double click on a word the keys typed, typed over",
       {{Step::Text, well}, {Step::Press, well, 10}, {Step::Press, well, 10, 2}, {Step::Text, "300"}},
       "WELL 100 300"},
      {"Home, then Shift with a press: the selection from the line's start",
       {{Step::Text, well}, {Step::Key, "", 0, 1, false, LineKey::Home}, {Step::Press, well, 4, 1, true},
        {Step::Text, "HEAD"}},
       "HEAD 100 200"},
      {"Backspace before a drag: the drag selects in the shortened line",
       {{Step::Text, "PERM 100"}, {Step::Key, "", 0, 1, false, LineKey::Backspace}, {Step::Press, "PERM 10", 5},
        {Step::Drag, "PERM 10", 7}, {Step::Text, "25"}},
       "PERM 25"},
      {"a click, then keys typed where it put the cursor",
       {{Step::Text, "PERM 10"}, {Step::Press, "PERM 10", 5}, {Step::Text, "2"},
        {Step::Key, "", 0, 1, false, LineKey::End}, {Step::Text, "0"}},
       "PERM 2100"},
  };
  for (const StepsRow& row : rows) {
    for (const bool frameEach : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (frameEach ? ", a frame each" : ", one frame"));
      ConsoleField f;
      for (const Step& s : row.steps) {
        switch (s.kind) {
          case Step::Text: f.console.TypeText(s.text); break;
          case Step::Key: f.console.PressKey(s.key); break;
          case Step::Press:
            f.console.ReleasePointer();
            EXPECT_TRUE(f.console.PressPointer(f.At(s.text, s.at), f.y, s.clicks, s.shift));
            break;
          case Step::Drag: f.console.MovePointer(f.At(s.text, s.at)); break;
        }
        if (frameEach) f.Frame();
      }
      f.console.ReleasePointer();
      f.Frame();
      EXPECT_EQ(f.console.InputLine(), row.line);
      EXPECT_FALSE(f.console.InputField().HasSelection());
      EXPECT_TRUE(f.console.TypedKeys().empty());
    }
  }
}

// A press is the input line's only where the line shows on top: not on the
// console's lines above it, not where another window covers it, not while
// the console is closed; moves without such a press drag nothing. A press
// on the line gives the console the keys typed after it at once.
TEST(LineField, APressIsTheLinesOnlyWhereTheLineShows) {
  ConsoleField f;
  const std::string text = "PERM 10";
  f.console.TypeText(text);
  f.Frame();
  const float x = f.At(text, 2);
  EXPECT_FALSE(f.console.PressPointer(x, f.y - 3 * ImGui::GetFrameHeight(), 1, false));
  f.console.MovePointer(f.At(text, 6));
  f.console.ReleasePointer();
  const auto cover = [&] {
    f.console.Show("Command Console", &f.open);
    ImGui::SetNextWindowPos(ImVec2(x - 20, f.y - 20));
    ImGui::SetNextWindowSize(ImVec2(60, 40));
    ImGui::Begin("Covering");
    ImGui::End();
  };
  for (int i = 0; i < 2; ++i) f.ui.Frame(cover);
  EXPECT_FALSE(f.console.PressPointer(x, f.y, 1, false));
  f.console.ReleasePointer();
  f.Frame();
  f.open = false;
  f.Frame();
  EXPECT_FALSE(f.console.PressPointer(x, f.y, 1, false));
  f.open = true;
  f.Frame();
  ImGui::SetWindowFocus(nullptr);
  f.Frame();
  EXPECT_FALSE(f.console.HoldsKeyboard());
  EXPECT_EQ(f.console.Cursor(), text.size());
  EXPECT_TRUE(f.console.TypedKeys().empty());
  ASSERT_TRUE(f.console.PressPointer(x, f.y, 1, false));
  EXPECT_TRUE(f.console.HoldsKeyboard());
  f.console.ReleasePointer();
  f.Frame();
  EXPECT_EQ(f.console.Cursor(), 2u);
}

}  // namespace line_editor_test
