// The console's line built from the keyboard's ordered stream: key presses
// and typed text handed to the window in any grouping into frames, the
// engine waiting for its next line or climbing out after each one, keys
// typed while the engine works; and the lines the engine receives.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "gui/ftran/FortranRoutines.h"
#include "gui/model/Polygons.h"
#include "tests/gui/shell_fixture.h"

namespace console_input_test {

using aem::NuvekEntry;
using gui_test::ShellTest;

SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = sym;
  return e;
}
SDL_Event Down(SDL_Keycode sym) { return Key(SDL_KEYDOWN, sym); }
SDL_Event Up(SDL_Keycode sym) { return Key(SDL_KEYUP, sym); }
SDL_Event Repeat(SDL_Keycode sym) { return Key(SDL_KEYDOWN, sym, true); }
SDL_Event Text(const std::string& text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  text.copy(e.text.text, sizeof e.text.text - 1);
  return e;
}
SDL_Keycode KeyOf(char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

using Frames = std::vector<std::vector<SDL_Event>>;

// The events of frames, as the window hands them over.
class Stream {
 public:
  Stream& Frame(std::vector<SDL_Event> events) {
    frames.push_back(std::move(events));
    return *this;
  }
  // Each character's key pressed with its text, in frames of their own, and
  // released in the next.
  Stream& KeyByKey(const std::string& text) {
    for (char c : text) Frame({Down(KeyOf(c)), Text(std::string(1, c))}).Frame({Up(KeyOf(c))});
    return *this;
  }
  Stream& Tap(SDL_Keycode key) { return Frame({Down(key)}).Frame({Up(key)}); }
  Stream& Idle(int n) {
    for (int i = 0; i < n; ++i) Frame({});
    return *this;
  }
  Frames frames;
};

class ConsoleInputTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Start();
    // The console holds the keyboard, as after its first frames.
    console_->SetFocused(true);
    // A box that comes up while Return is still held waits for its release
    // without sleeping: the test's events come only with its frames.
    view_->Renderer().sleepMillis = [](uint32_t) {};
    console_->SetLineTap([this](std::string_view line, NuvekEntry state) {
      if (state == NuvekEntry::User && !line.empty()) read_.emplace_back(line);
    });
  }
  // One frame as the program runs it: its events, then the update.
  void RunFrame(const std::vector<SDL_Event>& events) {
    view_->Renderer().processEvents(events);
    view_->FrameUpdate(0.0f);
  }
  // The frames, one after the other. With `engineWaits` the engine waits for
  // each further line in the console's sub-loop, whose frames are the next
  // ones; otherwise it climbs out after each line (no sub-loop can run).
  void Play(Frames frames, bool engineWaits) {
    pending_ = std::deque<std::vector<SDL_Event>>(frames.begin(), frames.end());
    if (engineWaits) {
      console_->SetSubLoopHook([this] {
        while (console_->InSubLoop() && !pending_.empty()) Next();
        if (pending_.empty()) console_->SetFocused(false);
      });
    }
    while (!pending_.empty()) Next();
    console_->SetSubLoopHook(nullptr);
    console_->SetFocused(true);
    for (int i = 0; i < 3; ++i) RunFrame({});
  }
  void Next() {
    const std::vector<SDL_Event> events = std::move(pending_.front());
    pending_.pop_front();
    RunFrame(events);
  }
  std::deque<std::vector<SDL_Event>> pending_;
  std::vector<std::string> read_;
};

struct Row {
  const char* name;
  Stream stream;
  std::vector<std::string> lines;
  std::string clipboard = std::string();  // before the row's keys
};

// A key pressed and released with Ctrl (and Shift) held, in one frame; as
// the system sends it, the key's events carry the modifiers held.
std::vector<SDL_Event> WithCtrl(SDL_Keycode key, bool shift = false) {
  std::vector<SDL_Event> events = {Down(SDLK_LCTRL)};
  if (shift) events.push_back(Down(SDLK_LSHIFT));
  for (SDL_Event e : {Down(key), Up(key)}) {
    e.key.keysym.mod = static_cast<Uint16>(KMOD_LCTRL | (shift ? KMOD_LSHIFT : 0));
    events.push_back(e);
  }
  if (shift) events.push_back(Up(SDLK_LSHIFT));
  events.push_back(Up(SDLK_LCTRL));
  return events;
}
std::vector<SDL_Event> WithShift(SDL_Keycode key) {
  std::vector<SDL_Event> events = {Down(SDLK_LSHIFT)};
  for (SDL_Event e : {Down(key), Up(key)}) {
    e.key.keysym.mod = KMOD_LSHIFT;
    events.push_back(e);
  }
  events.push_back(Up(SDLK_LSHIFT));
  return events;
}

// Each row: the events of each frame, and the exact lines the engine
// receives, whether it waits for each next line or climbs out after each.
std::vector<Row> EventOrders() {
  const SDL_Keycode ret = SDLK_RETURN;
  std::vector<Row> rows;
  {
    Stream s;
    for (const std::string line : {"QAA1", "QBB2"}) {
      for (char c : line) s.Frame({Down(KeyOf(c)), Text(std::string(1, c)), Up(KeyOf(c))});
      s.Frame({Down(ret), Up(ret)});
    }
    rows.push_back({"press, text and release in one frame", s, {"QAA1", "QBB2"}});
  }
  {
    Stream s;
    for (const std::string line : {"QAA1", "QBB2"}) {
      for (char c : line) s.Frame({Down(KeyOf(c))}).Frame({Text(std::string(1, c))}).Frame({Up(KeyOf(c))});
      s.Frame({Down(ret)}).Frame({}).Frame({Up(ret)});
    }
    rows.push_back({"press, text and release in three frames", s, {"QAA1", "QBB2"}});
  }
  {
    Stream s;
    s.Frame({Down('q'), Text("Q"), Down('a'), Text("A")}).Frame({Up('q'), Up('a'), Down('1'), Text("1"), Down(ret)});
    s.Frame({Up('1'), Up(ret), Down('q'), Text("Q"), Down('b'), Text("B")}).Frame({Up('q'), Up('b'), Down(ret)});
    s.Frame({Up(ret)});
    rows.push_back({"two keys a frame, the next line's first keys in Return's release", s, {"QA1", "QB"}});
  }
  {
    Stream s;
    s.Frame({Text("QLL12"), Down(ret), Up(ret), Text("QMM13")}).Frame({Down(ret)}).Frame({Up(ret)});
    rows.push_back({"text before and after Return in one frame", s, {"QLL12", "QMM13"}});
  }
  {
    Stream s;
    s.Frame({Text("AQUI")}).Frame({Down(ret)}).Frame({Up(ret), Down('q'), Text("Q")}).Frame({Up('q'), Down(ret)});
    s.Frame({Up(ret)}).Idle(3).KeyByKey("RETU").Tap(ret);
    rows.push_back({"Returns one frame apart", s, {"AQUI", "Q", "RETU"}});
  }
  {
    Stream s;
    s.Frame({Text("QLL12")}).Frame({Down(ret)}).Frame({Up(ret), Text("QMM13")}).Frame({Down(ret)}).Frame({Up(ret)});
    rows.push_back({"Returns two frames apart, the next line between", s, {"QLL12", "QMM13"}});
  }
  {
    Stream s;
    s.Frame({Text("AQUI"), Down(ret), Up(ret), Text("PERM 10"), Down(ret), Text("THIC 10"), Up(ret), Down(ret),
             Text("RETU"), Up(ret), Down(ret), Up(ret)});
    rows.push_back({"a burst of pasted lines in one frame", s, {"AQUI", "PERM 10", "THIC 10", "RETU"}});
  }
  // Return and an edit key in one frame: Return first enters the line as
  // typed and the key acts on the next; the key first acts on the line that
  // Return then enters.
  struct EditKey {
    const char* name;
    SDL_Keycode key;
    const char* editedFirst;
  };
  const EditKey editKeys[] = {{"Return with Home", SDLK_HOME, "QCC3"},
                              {"Return with Left", SDLK_LEFT, "QCC3"},
                              {"Return with Backspace", SDLK_BACKSPACE, "QCC"},
                              {"Return with End", SDLK_END, "QCC3"},
                              {"Return with Delete", SDLK_DELETE, "QCC3"}};
  for (const EditKey& k : editKeys) {
    Stream s;
    s.KeyByKey("QAA1").Frame({Down(ret), Down(k.key)}).Frame({Up(ret), Up(k.key)}).Idle(1).KeyByKey("QBB2").Tap(ret);
    s.KeyByKey("QCC3").Frame({Down(k.key), Down(ret)}).Frame({Up(k.key), Up(ret)}).KeyByKey("QDD4").Tap(ret);
    rows.push_back({k.name, s, {"QAA1", "QBB2", k.editedFirst, "QDD4"}});
  }
  {
    Stream s;
    s.Frame({Text("QAB1")}).Tap(SDLK_LEFT).Tap(SDLK_LEFT).Tap(SDLK_BACKSPACE).Frame({Text("C")});
    s.Frame({Down(SDLK_END), Text("9"), Down(SDLK_HOME), Text("X"), Down(SDLK_DELETE)});
    s.Frame({Up(SDLK_END), Up(SDLK_HOME), Up(SDLK_DELETE), Down(SDLK_RIGHT), Down(ret)});
    s.Frame({Up(SDLK_RIGHT), Up(ret)});
    rows.push_back({"the edit keys move and erase where the cursor stands", s, {"XCB19"}});
  }
  {
    Stream s;
    s.Frame({Text("QAXY"), Down(SDLK_BACKSPACE), Repeat(SDLK_BACKSPACE)}).Frame({Up(SDLK_BACKSPACE)});
    s.Frame({Text("1"), Down(SDLK_F6), Up(SDLK_F6), Down(SDLK_ESCAPE), Up(SDLK_ESCAPE), Down(ret), Up(ret)});
    rows.push_back({"a key's repeats act; function keys and Escape are no part of the line", s, {"QA1"}});
  }
  // The keys of a text field, and pastes: each line end of a pasted text is
  // a Return where it stands.
  {
    Stream s;
    s.Frame({Text("QAA1")}).Frame(WithCtrl('a')).Frame(WithCtrl('x')).Frame({Text("QBB2"), Down(ret), Up(ret)});
    s.Frame(WithCtrl('v')).Tap(ret);
    rows.push_back({"Ctrl+A and Ctrl+X cut the line, Ctrl+V pastes it into the next", s, {"QBB2", "QAA1"}});
  }
  {
    Stream s;
    s.Frame({Text("QDD4")}).Frame(WithShift(SDLK_HOME)).Frame(WithCtrl('c')).Tap(SDLK_END).Tap(ret);
    s.Frame(WithCtrl('v')).Frame({Text("5")}).Tap(ret);
    rows.push_back({"Shift+Home and Ctrl+C copy the line", s, {"QDD4", "QDD45"}});
  }
  {
    Stream s;
    s.Frame({Text("QCC3")}).Tap(SDLK_BACKSPACE).Frame({Text("4")}).Frame(WithCtrl('z')).Frame(WithCtrl('z'));
    s.Frame(WithCtrl('y')).Frame(WithCtrl('z', true)).Frame(WithCtrl('z')).Tap(ret);
    rows.push_back({"Ctrl+Z takes back, Ctrl+Y and Ctrl+Shift+Z bring back", s, {"QCC"}});
  }
  {
    Stream s;
    s.Frame({Text("QEE 5 6")}).Frame(WithCtrl(SDLK_LEFT)).Frame(WithCtrl(SDLK_BACKSPACE)).Tap(ret);
    s.Frame({Text("QFF 7")}).Tap(SDLK_HOME).Frame(WithCtrl(SDLK_RIGHT, true)).Frame({Text("QGG ")}).Tap(ret);
    rows.push_back({"Ctrl+Left, Ctrl+Backspace and Ctrl+Shift+Right act by word", s, {"QEE 6", "QGG 7"}});
  }
  {
    Stream s;
    s.Frame({Text("QHH8")}).Frame(WithShift(SDLK_LEFT)).Frame(WithShift(SDLK_LEFT)).Tap(ret);
    rows.push_back({"Return with a selection enters the whole line", s, {"QHH8"}});
  }
  {
    Stream s;
    s.Frame({Text("QA")}).Frame(WithCtrl('v')).Frame({Text("2"), Down(ret), Up(ret)}).Idle(3);
    rows.push_back({"a paste of lines among typed keys", s, {"QAB1", "QBB2", "QC2"}, "B1\r\nQBB2\nQC"});
  }
  {
    Stream s;
    std::vector<SDL_Event> frame = {Text("AQ")};
    for (const SDL_Event& e : WithCtrl('v')) frame.push_back(e);
    for (const SDL_Event& e : {Down(ret), Up(ret)}) frame.push_back(e);
    s.Frame(frame).Idle(5);
    rows.push_back({"a paste ending in a line end, Return in its frame", s, {"AQUI", "PERM 10", "THIC 10", "RETU"},
                    "UI\nPERM 10\nTHIC 10\nRETU\n"});
  }
  return rows;
}

TEST_F(ConsoleInputTest, EveryOrderOfKeysAndFramesGivesTheEngineTheLinesTyped) {
  for (const Row& row : EventOrders()) {
    for (const bool engineWaits : {true, false}) {
      SCOPED_TRACE(std::string(row.name) + (engineWaits ? ", the engine waits" : ", the engine climbs out"));
      read_.clear();
      console_->SetClipboardText(row.clipboard);
      Play(row.stream.frames, engineWaits);
      EXPECT_EQ(read_, row.lines);
      EXPECT_TRUE(console_->InputLine().empty()) << console_->InputLine();
      EXPECT_TRUE(console_->TypedKeys().empty());
      EXPECT_FALSE(console_->InsideFortran());
      EXPECT_FALSE(view_->Renderer().isAnyKeyPressed());
      // Each row leaves the engine at its main menu.
      Type("retu");
    }
  }
}

// The model of Thiem's well: a head well beside the reference point.
const std::vector<std::string> kThiem = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20",
                                         "RETU", "WELL", "HEAD", "0 0 15 0.1 [thiem]", "RETU"};

// Lines typed while the engine solves (its "Calculating..." box up, a frame
// at each of its yields) wait for the solve: they reach the engine whole,
// after it, in the order typed, whether all their keys came in the solve's
// first frame, a line a frame (those the solve leaves come once the engine
// waits for its next line), or in one paste of the three lines.
enum class DuringSolve { AllKeysInTheSolvesFirstFrame, ALineAFrame, PastedInTheSolvesFirstFrame };

class TypeAheadTest : public ConsoleInputTest, public testing::WithParamInterface<DuringSolve> {};

TEST_P(TypeAheadTest, LinesTypedDuringASolveReachTheEngineWholeAfterIt) {
  const DuringSolve how = GetParam();
  KeepFocus(std::deque<std::string>(kThiem.begin() + 1, kThiem.end()));
  Type(kThiem[0]);
  console_->SetFocused(true);
  Frames duringSolve;
  if (how == DuringSolve::PastedInTheSolvesFirstFrame) {
    console_->SetClipboardText("CHEC\nHEAD 100 0\nRETU\n");
    duringSolve.push_back(WithCtrl('v'));
  }
  for (const std::string line : {"CHEC", "HEAD 100 0", "RETU"}) {
    if (how == DuringSolve::PastedInTheSolvesFirstFrame) break;
    if (how == DuringSolve::ALineAFrame || duringSolve.empty()) duringSolve.emplace_back();
    for (const SDL_Event& e : {Text(line), Down(SDLK_RETURN), Up(SDLK_RETURN)}) duringSolve.back().push_back(e);
  }
  FrameAtEveryTick();
  int keyFrames = 0, readWhileSolving = 0;
  bool boxUpAtEveryKey = true;
  view_->SetHeadlessFrame([&] {
    readWhileSolving += static_cast<int>(read_.size()) - 1;
    if (duringSolve.empty()) return;
    boxUpAtEveryKey = boxUpAtEveryKey && view_->IsProcessDialogShown();
    RunFrame(duringSolve.front());
    duringSolve.erase(duringSolve.begin());
    ++keyFrames;
  });
  read_.clear();
  const std::size_t from = console_->Lines().size();
  Stream solve;
  solve.Frame({Text("SOLV"), Down(SDLK_RETURN), Up(SDLK_RETURN)});
  Play(solve.frames, true);
  view_->SetHeadlessFrame(nullptr);
  ASSERT_GT(keyFrames, 0) << "the solve drew no frame";
  EXPECT_TRUE(boxUpAtEveryKey);
  EXPECT_EQ(readWhileSolving, 0);
  // The frames the solve left.
  Play(duringSolve, true);
  EXPECT_EQ(read_, (std::vector<std::string>{"SOLV", "CHEC", "HEAD 100 0", "RETU"}));
  // The head at (100, 0) is Thiem's: 15 + 5 ln(1000) / ln(10000) = 18.75.
  EXPECT_EQ(nuvek_test::count(LinesFrom(from), "  1  1.00000E+02  0.00000E+00  1.87500E+01"), 1);
}

INSTANTIATE_TEST_SUITE_P(KeysDuringTheBox, TypeAheadTest,
                         testing::Values(DuringSolve::AllKeysInTheSolvesFirstFrame, DuringSolve::ALineAFrame,
                                         DuringSolve::PastedInTheSolvesFirstFrame),
                         [](const testing::TestParamInfo<DuringSolve>& p) {
                           switch (p.param) {
                             case DuringSolve::AllKeysInTheSolvesFirstFrame: return "AllKeysInTheSolvesFirstFrame";
                             case DuringSolve::ALineAFrame: return "ALineAFrame";
                             case DuringSolve::PastedInTheSolvesFirstFrame: return "PastedInTheSolvesFirstFrame";
                           }
                           return "";
                         });

// The text after a paste's last line end stays in the line: the lines
// before it reach the engine, and it waits there for what is typed after
// it, as if typed.
TEST_F(ConsoleInputTest, APastesLastPartWithoutALineEndStaysInTheLine) {
  for (const bool engineWaits : {true, false}) {
    SCOPED_TRACE(engineWaits ? "the engine waits" : "the engine climbs out");
    read_.clear();
    console_->SetClipboardText("AQUI\r\nPERM 10\r\nTHI");
    Stream s;
    s.Frame(WithCtrl('v')).Idle(3);
    Play(s.frames, engineWaits);
    EXPECT_EQ(read_, (std::vector<std::string>{"AQUI", "PERM 10"}));
    EXPECT_EQ(console_->InputLine(), "THI");
    EXPECT_EQ(console_->Cursor(), 3u);
    Stream more;
    more.KeyByKey("C 10").Tap(SDLK_RETURN).KeyByKey("RETU").Tap(SDLK_RETURN);
    Play(more.frames, engineWaits);
    EXPECT_EQ(read_, (std::vector<std::string>{"AQUI", "PERM 10", "THIC 10", "RETU"}));
    EXPECT_TRUE(console_->InputLine().empty());
  }
}

// While the engine waits for the next typed line, the frames read back what
// its last lines changed, so that the map shows the model as it is typed;
// they send nothing into the engine.
TEST_F(ConsoleInputTest, WhileTheEngineWaitsForALineItsChangesAreReadBack) {
  const std::vector<std::string> lines = {"inpu SQ", "-800 300", "-600 300", "-600 500", "-800 500", "retu"};
  std::deque<std::string> steps(lines.begin(), lines.end());
  int polygonsWhileWaiting = -1;
  unsigned sent = 0;
  console_->SetSubLoopHook([&] {
    if (!steps.empty()) {
      const std::string next = steps.front();
      steps.pop_front();
      console_->TypeLine(next);
      return;
    }
    const unsigned to = Container().ToCount();
    view_->FrameUpdate(0.0f);
    sent += Container().ToCount() - to;
    polygonsWhileWaiting = aem::NumPolygons(Container());
    EXPECT_TRUE(console_->InsideFortran());
    console_->SetFocused(false);
  });
  Type("poly");
  ASSERT_EQ(polygonsWhileWaiting, 1);
  EXPECT_EQ(aem::PolygonAt(Container(), 0)->GetNumNodes(), 4);
  EXPECT_EQ(sent, 0u);
}

// A read-back between the lines of one command leaves nothing for the
// engine's own refreshes to send: in the aquitard module the polygon named
// by POLY stays the engine's after the frames that read it back, so the
// points of LRES that follow are entered in it.
TEST_F(ConsoleInputTest, AReadBackBetweenLinesSendsTheEngineNothingAtItsRefreshes) {
  const std::vector<std::string> lines = {"perm 10", "thic 10", "base 0", "retu", "refe", "-2000 0 40", "retu",
                                          "poly", "inpu BED", "-300 -300", "300 -300", "300 300", "-300 300",
                                          "retu", "retu", "atar", "laye 1", "lkup off", "poly BED", "lres",
                                          "0 0 900 [K1]", "retu"};
  std::deque<std::string> steps(lines.begin(), lines.end());
  unsigned readBacks = 0;
  console_->SetSubLoopHook([&] {
    // Each line is followed by a frame of the sub-loop, which reads back
    // what the line changed.
    const unsigned from = Container().FromCount();
    view_->FrameUpdate(0.0f);
    readBacks += Container().FromCount() - from;
    if (steps.empty()) {
      console_->SetFocused(false);
      return;
    }
    console_->TypeLine(steps.front());
    steps.pop_front();
  });
  console_->ClearErrorLines();
  Type("aqui");
  console_->SetSubLoopHook(nullptr);
  EXPECT_GT(readBacks, 0u);
  EXPECT_EQ(FTRANatnlres(), 1);
  EXPECT_EQ(console_->ErrorLines(), std::vector<std::string>{});
}

}  // namespace console_input_test
