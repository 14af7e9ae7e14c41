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

// The pointer on the console's input line, drawn by the user interface: a
// drag selects from the press to where the pointer goes, a click with Shift
// extends the selection from where it started, a double click selects the
// word, and a click alone places the cursor.
TEST(LineField, ThePointerSelectsInTheConsolesLine) {
  gui_test::Interface ui;
  aem::NuvekConsole console;
  bool open = true;
  const auto draw = [&] { console.Show("Command Console", &open); };
  for (int i = 0; i < 3; ++i) ui.Frame(draw);
  console.TypeText("WELL 100 200");
  console.ProcessInput();
  const ImGuiWindow* w = ImGui::FindWindowByName("Command Console");
  ASSERT_NE(w, nullptr);
  const ImGuiStyle& style = ImGui::GetStyle();
  const float y = w->Pos.y + w->Size.y - style.WindowPadding.y - ImGui::GetFrameHeight() / 2;
  const float left = w->Pos.x + style.WindowPadding.x + style.FramePadding.x;
  // One pixel past the boundary after n characters.
  const auto at = [&](std::size_t n) {
    return ImVec2(left + ImGui::CalcTextSize(console.InputLine().substr(0, n).c_str()).x + 1, y);
  };
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = at(5);
  ui.Frame(draw);
  io.MouseDown[0] = true;
  ui.Frame(draw);
  io.MousePos = at(8);
  ui.Frame(draw);
  io.MouseDown[0] = false;
  ui.Frame(draw);
  EXPECT_EQ(console.InputField().SelectedText(), "100");
  EXPECT_EQ(console.Cursor(), 8u);
  io.KeyShift = true;
  ui.Click(at(12), draw);
  io.KeyShift = false;
  EXPECT_EQ(console.InputField().SelectedText(), "100 200");
  for (int i = 0; i < 30; ++i) ui.Frame(draw);  // no double click with the last one
  ui.Click(at(10), draw);
  ui.Click(at(10), draw);
  EXPECT_EQ(console.InputField().SelectedText(), "200");
  for (int i = 0; i < 30; ++i) ui.Frame(draw);
  ui.Click(at(2), draw);
  EXPECT_FALSE(console.InputField().HasSelection());
  EXPECT_EQ(console.Cursor(), 2u);
  EXPECT_EQ(console.InputLine(), "WELL 100 200");
}

}  // namespace line_editor_test
