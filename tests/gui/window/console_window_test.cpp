// The console window played under a virtual display: a click on its lines
// while it has the focus gives its input line the keyboard, as after F5 hid
// it and showed it again (it takes the focus as it appears), for a quick
// click and for one held down a while; each line typed there reaches the
// engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>
#include <string>
#include <vector>

#include "tests/gui/window/events.h"
#include "tests/support/clipboard_owner.h"
#include "tests/gui/window/layout.h"
#include "tests/gui/window/program.h"
#include "tests/support/transcript.h"

namespace {

using nuvek_test::count;
using window_test::Events;

using window_test::kHeight;
using window_test::kWidth;

struct Step {
  const char* line;   // typed after the step's keys and click
  bool hideAndShow;   // F5 twice first
  int framesHeld;     // the click's button held for so many frames
};

TEST(ConsoleWindow, AClickOnItsLinesGivesItsInputLineTheKeyboard) {
  const ImVec2 lines = window_test::ConsoleLines(kWidth, kHeight);
  const Step steps[] = {{"WIND -50 -30 50 30", false, 1},
                        {"WIND -20 -10 20 10", true, 1},
                        {"WIND -40 -20 40 20", true, 8}};
  nuvek_test::TempDir dir;
  dir.write("settings.json", window_test::Hidden());
  Events e;
  // The console has the keyboard from the start.
  e.Type("WIND -100 -60 100 60").Idle(5);
  for (const Step& s : steps) {
    if (s.hideAndShow) e.F(5).Idle(5).F(5).Idle(5);
    e.Hold(static_cast<int>(lines.x), static_cast<int>(lines.y), s.framesHeld).Idle(5);
    e.Type(s.line).Idle(5);
  }
  e.ShiftBackspace();
  e.Write(dir.path() + "/events.txt");
  const window_test::Outcome r = window_test::RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The engine echoes each line it is given, once.
  EXPECT_EQ(count(r.out, "WIND -100 -60 100 60"), 1);
  for (const Step& s : steps) EXPECT_EQ(count(r.out, s.line), 1) << s.line;
}

// The console's echo of the typed lines, in order, and its refusals: a line
// that lost a key is not among the typed lines, or is refused.
std::vector<std::string> EchoedOrRefused(const std::vector<std::string>& out, const std::vector<std::string>& typed) {
  std::vector<std::string> seen;
  for (const std::string& line : out) {
    const bool echo = std::find(typed.begin(), typed.end(), line) != typed.end();
    if (echo || line.find("ILLEGAL") != std::string::npos) seen.push_back(line);
  }
  return seen;
}

// Lines that enter a module and leave it again: a RETURN that loses its
// first key leaves the engine inside the module, and the next line is
// refused there.
const std::vector<std::string> kModuleLines = {"AQUI", "RETU", "AQUI", "PERM 10", "RETU", "LAYE 1", "AQUI", "THIC 10", "RETU"};

// Lines typed key by key from the very frame after the Return before: each
// key pressed, typed and released in frames of its own (a person's pace at
// a slow frame), or pressed with its text with the Return before released
// only after it (a quick typist's overlap). Every line reaches the engine
// whole.
TEST(ConsoleWindow, KeysTypedFromTheFrameAfterReturnReachTheNextLine) {
  for (const bool overlapped : {false, true}) {
    SCOPED_TRACE(overlapped ? "pressed with its text, the Return before released after it"
                            : "pressed, typed and released in frames of their own");
    nuvek_test::TempDir dir;
    dir.write("settings.json", window_test::Hidden());
    Events e;
    for (std::size_t l = 0; l < kModuleLines.size(); ++l) {
      const std::string& line = kModuleLines[l];
      for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const bool first = l > 0 && i == 0;
        if (overlapped) {
          e.Press(c);
          if (first) e.Up(SDLK_RETURN, SDL_SCANCODE_RETURN);
          e.Release(c);
        } else {
          e.Down(Events::KeyOf(c), Events::CodeOf(c)).Text(std::string(1, c)).Release(c);
        }
      }
      e.Down(SDLK_RETURN, SDL_SCANCODE_RETURN);
      if (!overlapped) e.Up(SDLK_RETURN, SDL_SCANCODE_RETURN);
    }
    if (overlapped) e.Up(SDLK_RETURN, SDL_SCANCODE_RETURN);
    e.Idle(5).ShiftBackspace();
    e.Write(dir.path() + "/events.txt");
    const window_test::Outcome r = window_test::RunNuvek(dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(EchoedOrRefused(r.out, kModuleLines), kModuleLines);
  }
}

// A model typed into the console, some of its lines with Return in one frame
// with Home, some pasted whole with Return held while the next is typed: the
// engine gets the lines as typed, and the map shows the model while the
// console keeps the keyboard (the polygon's sides where the camera of the
// typed window puts them), before any click elsewhere.
TEST(ConsoleWindow, ATypedModelIsDrawnWhileTheConsoleKeepsTheKeyboard) {
  nuvek_test::TempDir dir;
  dir.write("settings.json", window_test::Hidden());
  const std::vector<std::string> lines = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "-50 0 20", "RETU",
                                          "POLY", "INPU SQ", "-800 300", "-600 300", "-600 500", "-800 500", "RETU",
                                          "WIND -1000 -1000 1000 1000"};
  Events e;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (i % 3 == 1) {
      // The whole line at once, and Return held while the next is typed.
      e.Text(line).Down(SDLK_RETURN, SDL_SCANCODE_RETURN);
      continue;
    }
    for (char c : line) e.Press(c).Release(c);
    if (i % 3 == 2) e.Up(SDLK_RETURN, SDL_SCANCODE_RETURN);
    // Return with Home in one frame.
    e.Taps({{SDLK_RETURN, SDL_SCANCODE_RETURN}, {SDLK_HOME, SDL_SCANCODE_HOME}});
  }
  e.Idle(40).F(8).ShiftBackspace();
  e.Write(dir.path() + "/events.txt");
  const window_test::Outcome r = window_test::RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(EchoedOrRefused(r.out, lines), lines);
  const window_test::Image img = window_test::ReadPng(dir.path() + "/capture/1.png");
  ASSERT_EQ(img.w, static_cast<int>(kWidth));
  const window_test::View view(kWidth, kHeight, -1000, -1000, 1000, 1000);
  const std::array<int, 3> grey = {150, 150, 150};
  for (const auto& [x, y] : {std::pair{-700.0, 300.0}, std::pair{-600.0, 400.0}, std::pair{-700.0, 500.0},
                             std::pair{-800.0, 400.0}})
    EXPECT_TRUE(window_test::Drawn(img, view, x, y, grey)) << "the side through (" << x << ", " << y << ")";
  EXPECT_FALSE(window_test::Drawn(img, view, -700, 400, grey)) << "inside the polygon";
}

// The console's input line as a text field, its keys played into the
// window: a line selected with Shift+Home is shown selected (the captured
// frame has the selection's colour over the text and the field's beyond it,
// where the frame captured after End has the field's over both) and copied
// with Ctrl+C; a line erased with Ctrl+A and Backspace; the copy pasted
// with Ctrl+V into two lines, the second edited by word with Ctrl+Left and
// Ctrl+Backspace; a typed run taken back with Ctrl+Z. The engine gets the
// lines as edited.
TEST(ConsoleWindow, ItsInputLineSelectsCopiesPastesAndUndoes) {
  const std::string copied = "WIND -50 -30 50 30";
  const std::vector<std::string> lines = {"WIND -100 -60 100 60", copied, "WIND -50 -30 40 30", "WIND -20 -10 20 10"};
  nuvek_test::TempDir dir;
  dir.write("settings.json", window_test::Hidden());
  Events e;
  e.Keys(copied).Shift(SDLK_HOME, SDL_SCANCODE_HOME).Idle(5).F(8);
  e.Ctrl('c').Key(SDLK_END, SDL_SCANCODE_END).Idle(5).F(8);
  e.Ctrl('a').Key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE).Type(lines[0]);
  e.Ctrl('v').Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
  e.Ctrl('v').Ctrl(SDLK_LEFT, SDL_SCANCODE_LEFT).Ctrl(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE).Type("40 ");
  // Return with the cursor amid the line enters the whole line.
  e.Keys("RETU").Ctrl('z').Type(lines[3]);
  e.Idle(5).ShiftBackspace();
  e.Write(dir.path() + "/events.txt");
  const window_test::Outcome r = window_test::RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(EchoedOrRefused(r.out, lines), lines);
  const window_test::Image selected = window_test::ReadPng(dir.path() + "/capture/1.png");
  const window_test::Image plain = window_test::ReadPng(dir.path() + "/capture/2.png");
  ASSERT_EQ(selected.w, static_cast<int>(kWidth));
  ASSERT_EQ(plain.w, static_cast<int>(kWidth));
  const window_test::ConsoleText text = window_test::ConsoleInputText(kWidth, kHeight, copied);
  ASSERT_EQ(text.columns.size(), copied.size() + 1);
  // A row above the letters' tops, across the text and beyond its end.
  const int row = static_cast<int>(text.top) + 1;
  const int beyond = static_cast<int>(text.columns.back()) + 20;
  const std::array<int, 3> field = plain.At(beyond, row);
  EXPECT_TRUE(window_test::Near(selected.At(beyond, row), field)) << "the field beyond the selected text";
  for (std::size_t i = 0; i < copied.size(); i += 4) {
    const int x = static_cast<int>((text.columns[i] + text.columns[i + 1]) / 2);
    EXPECT_TRUE(window_test::Near(plain.At(x, row), field)) << "character " << i << " unselected";
    EXPECT_FALSE(window_test::Near(selected.At(x, row), field, 10)) << "character " << i << " selected";
  }
}

// A minimised window hears its end: the close button (a hidden run's
// question goes ahead once its events are over) and Shift+Backspace, also
// while the engine waits for a line.
TEST(ConsoleWindow, AMinimisedWindowEndsOnTheCloseButtonOrShiftBackspace) {
  for (const bool close : {true, false}) {
    SCOPED_TRACE(close ? "the close button" : "Shift+Backspace");
    nuvek_test::TempDir dir;
    dir.write("settings.json", window_test::Hidden());
    Events e;
    e.Type("AQUI").Idle(5).Minimize().Idle(5);
    if (close) e.Quit();
    else e.ShiftBackspace();
    e.Write(dir.path() + "/events.txt");
    const window_test::Outcome r = window_test::RunNuvek(dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }
}

// A person types ten lines at 30 ms a key on the display's keyboard into the
// console of the shown window: the engine reads each of them whole (its log
// holds the lines it read, in order), and the STOP typed last ends the
// program.
TEST(ConsoleWindow, TenLinesTypedOnTheKeyboardArriveWhole) {
  const std::vector<std::string> lines = {"AQUI", "PERM 10",  "THIC 10", "BASE 0", "RETU",
                                          "REFE", "1000 0 20", "RETU",    "WIND -80 -140 120 60", "LAYE 1"};
  nuvek_test::TempDir dir;
  window_test::WriteLoggedStart(dir);
  std::string typed;
  for (const std::string& line : lines) typed += line + "\n";
  window_test::VisibleNuvek program(dir);
  std::string why;
  ASSERT_TRUE(program.ReadyToType(&why)) << why;
  ASSERT_TRUE(program.Type(typed + "STOP\n", 30));
  const window_test::Outcome r = program.Wait();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(EchoedOrRefused(nuvek_test::splitLines(dir.read("log.txt")), lines), lines);
}

// A person pastes lines copied from a command file (their line ends "\r\n"
// or "\n") into the console of the shown window with Ctrl+V, the last one
// without its line end, types its end and Return; then types a line, moves
// to its words and erases one with Ctrl+Left and Ctrl+Backspace; then cuts
// a typed STOP with Shift+Home and Ctrl+X, and pastes it back: the engine
// reads each pasted line as a line (its log holds the lines it read, in
// order), and the STOP ends the program.
TEST(ConsoleWindow, LinesPastedAndEditedOnTheKeyboardArriveAsLines) {
  const std::vector<std::string> lines = {"AQUI", "PERM 10",  "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20",
                                          "RETU", "WIND -80 -140 120 60", "LAYE 1"};
  nuvek_test::TempDir dir;
  window_test::WriteLoggedStart(dir);
  window_test::VisibleNuvek program(dir);
  std::string why;
  ASSERT_TRUE(program.ReadyToType(&why)) << why;
  const std::string copied = "AQUI\r\nPERM 10\r\nTHIC 10\nBASE 0\nRETU\nREFE\n1000 0 20\nRETU\nWIND -80 -140 1";
  ASSERT_TRUE(program.PutOnClipboard(copied)) << "xclip is not installed";
  ASSERT_TRUE(program.Keys("ctrl+v", 100));
  ASSERT_TRUE(program.Type("20 60\nQX LAYE 1", 30));
  ASSERT_TRUE(program.Keys("ctrl+Left ctrl+Left ctrl+BackSpace Return", 60));
  ASSERT_TRUE(program.Type("STOP", 30));
  ASSERT_TRUE(program.Keys("shift+Home ctrl+x ctrl+v Return", 60));
  const window_test::Outcome r = program.Wait();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(EchoedOrRefused(nuvek_test::splitLines(dir.read("log.txt")), lines), lines);
}

// The pointer keeps its place among the keys, whatever frames bring them:
// keys typed, a press on the input line, a drag over what they typed, its
// release and the keys typed over the selection, all in one frame of the
// events file (as a busy machine's slow frame gathers them); Shift with a
// press after Home; and a double click whose clicks come forty frames apart
// (the window's events count the second, 150 ms after the first, as a
// double click). The engine gets each line as the field showed it edited.
TEST(ConsoleWindow, ThePointerActsOnTheLineTheKeysBeforeItLeft) {
  const std::string junk = "QD1.JUNK", head = "QHEAD 100 200", wind = "WIND -50 -30 50 99";
  const std::vector<std::string> lines = {"QD1.sol", "QX 100 200", "WIND -50 -30 50 30"};
  const window_test::ConsoleText j = window_test::ConsoleInputText(kWidth, kHeight, junk);
  const window_test::ConsoleText h = window_test::ConsoleInputText(kWidth, kHeight, head);
  const window_test::ConsoleText w = window_test::ConsoleInputText(kWidth, kHeight, wind);
  const int y = static_cast<int>(j.top) + 5;
  // One pixel past the boundary after n characters.
  const auto at = [](const window_test::ConsoleText& t, std::size_t n) { return static_cast<int>(t.columns[n]) + 1; };
  nuvek_test::TempDir dir;
  dir.write("settings.json", window_test::Hidden());
  Events e;
  e.Idle(5).OneFrame([&](Events& f) {
    f.Keys(junk).Move(at(j, 4), y).Button(at(j, 4), y, true);
    f.Move(at(j, 6), y, true).Move(at(j, 8), y, true).Button(at(j, 8), y, false);
    f.Keys("sol").Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
  });
  e.Idle(10).Keys(head).Key(SDLK_HOME, SDL_SCANCODE_HOME).Down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
  e.Move(at(h, 5), y).Idle(1).Button(at(h, 5), y, true).Button(at(h, 5), y, false).Up(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
  e.Keys("QX").Key(SDLK_RETURN, SDL_SCANCODE_RETURN).Idle(10).Keys(wind).Move(at(w, 16), y).Idle(1);
  e.Button(at(w, 16), y, true, 1, 1, 1000).Button(at(w, 16), y, false, 1, 1, 1050).Idle(40);
  e.Button(at(w, 16), y, true, 1, 2, 1150).Button(at(w, 16), y, false, 1, 2, 1200).Idle(2);
  e.Keys("30").Key(SDLK_RETURN, SDL_SCANCODE_RETURN).Idle(10).ShiftBackspace();
  e.Write(dir.path() + "/events.txt");
  const window_test::Outcome r = window_test::RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const std::string& line : lines) EXPECT_EQ(count(r.out, line), 1) << line;
}

// A paste from a program that hands the clipboard over in increments (4,510
// bytes, as Tk hands a text over 4,000 bytes): each of its 110 lines
// reaches the engine. A clipboard's owner that never answers: the console
// says that the clipboard could not be read, and a line typed after it
// still arrives.
TEST(ConsoleWindow, ALargePasteArrivesOrTheConsoleSaysTheClipboardCouldNotBeRead) {
  std::vector<std::string> pasted;
  std::string text;
  for (int k = 0; k < 110; ++k) {
    char head[16];
    std::snprintf(head, sizeof head, "QP%03d ", k);
    pasted.push_back(head + std::string(34, 'x'));
    text += pasted.back() + "\n";
  }
  const std::string unread = "The clipboard could not be read.";
  for (const bool answers : {true, false}) {
    SCOPED_TRACE(answers ? "handed over in increments" : "an owner that never answers");
    nuvek_test::ClipboardOwner owner(text, answers ? nuvek_test::ClipboardOwner::Answer::InIncrements
                                                   : nuvek_test::ClipboardOwner::Answer::Never);
    ASSERT_TRUE(owner.Owns());
    nuvek_test::TempDir dir;
    dir.write("settings.json", window_test::Hidden());
    Events e;
    e.Ctrl('v').Idle(300).Type("QAFTER").Idle(5).ShiftBackspace();
    e.Write(dir.path() + "/events.txt");
    const window_test::Outcome r = window_test::RunNuvek(dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(count(r.out, "QAFTER"), 1);
    EXPECT_EQ(count(r.out, unread), answers ? 0 : 1);
    int arrived = 0;
    for (const std::string& line : pasted) arrived += count(r.out, line);
    EXPECT_EQ(arrived, answers ? 110 : 0);
  }
}

}  // namespace
