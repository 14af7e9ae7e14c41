// The shell's answers to the engine's callbacks: console lines, numbers,
// model-file lines, markers and pens, the canvas, the grid notices, the
// progress road and the fatal road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <iterator>
#include <vector>

#include "engine/command/shell.h"
#include "gui/GraphicsWindow.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/ShellSettings.h"
#include "gui/store/InfArray.h"
#include "tests/gui/shell_fixture.h"

namespace {

using aem::GraphicsWindow;
using aem::NuvekEntry;
using gui_test::ShellTest;

std::vector<EInt> Codes(const std::string& text) { return std::vector<EInt>(text.begin(), text.end()); }

class CallbackTest : public ShellTest {
 protected:
  GraphicsWindow& Window() { return *aem::TheGraphicsWindow(); }
};

TEST(ReadNumber, StreamExtractionFromTheStartOfTheText) {
  struct Case {
    const char* text;
    EBool ok;
    double value;
  };
  const Case cases[] = {{"  12.5e1xy", 1, 125.0}, {"abc", 0, 0.0}, {"-3", 1, -3.0},
                        {"", 0, 0.0},             {" 7 8", 1, 7.0}, {".5", 1, 0.5}};
  for (const Case& c : cases) {
    const std::vector<EInt> codes = Codes(c.text);
    const EInt n = static_cast<EInt>(codes.size());
    double value = 99.0;
    EXPECT_EQ(EREADNUMBER(codes.data(), &n, &value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(SameNumbers, AsTheShellPrintsThem) {
  const float a = 1.0f, b = 1.000004f, c = 1.00002f;
  EXPECT_EQ(ESAMEREAL(&a, &b), 1);
  EXPECT_EQ(ESAMEREAL(&a, &c), 0);
  const double x = 0.1 + 0.2, y = 0.3, z = 0.30000000000001;
  EXPECT_EQ(ESAMEDBLE(&x, &y), 1);
  EXPECT_EQ(ESAMEDBLE(&y, &z), 0);
  EXPECT_EQ(ESAMEPOINT(&x, &y, &y, &x), 1);
  EXPECT_EQ(ESAMEPOINT(&x, &y, &y, &z), 0);
}

TEST(Paths, PrefixesAreJoinedWithASlash) {
  EInt answer = 7;
  EBACKSLASHPATHS(&answer);
  EXPECT_EQ(answer, 0);
}

// A SWITCH input prefix is joined with '/', so the file in the prefixed
// folder is found and read.
TEST_F(CallbackTest, ASwitchPrefixFindsItsFolder) {
  Start();
  ASSERT_EQ(system(("mkdir -p '" + dir_.path() + "/cmds'").c_str()), 0);
  // The file is read from the SWITCH menu: it leaves it first.
  std::ofstream(dir_.path() + "/cmds/w.dat") << "retu\nwell\ngiven\n1 2 3\nretu\n";
  KeepFocus({"pref inpu cmds", "inpu w.dat"});
  Type("swit");
  EXPECT_EQ(FTRANwlngiven(), 1);
  int codes[256];
  const int kind = 1;
  int length = 0;
  FTRANiogetprefix(codes, &kind, &length);
  ASSERT_EQ(length, 5);
  EXPECT_EQ(std::string(codes, codes + length), "cmds/");
}

TEST_F(CallbackTest, ModelLinesAreCutAt256AndEndAtAZeroCode) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  aem::TheArrayContainer()->PutModelFile(file);
  const std::vector<EInt> longLine(300, 'a');
  const EInt n300 = 300;
  EWRITEMODELLINE(longLine.data(), &n300);
  const EInt n0 = 0;
  EWRITEMODELLINE(longLine.data(), &n0);
  const EInt zero[] = {'a', 'b', 0, 'c', 'd'};
  const EInt n5 = 5;
  EWRITEMODELLINE(zero, &n5);
  aem::TheArrayContainer()->PutModelFile(nullptr);
  EWRITEMODELLINE(zero, &n5);  // no model file open: nowhere to go
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
  std::fclose(file);
  EXPECT_EQ(text, std::string(256, 'a') + "\n\nab\n");
}

TEST_F(CallbackTest, CharactersGoToTheLastLineWithCarriageReturnAsLineFeed) {
  console_->AddLine("x");
  const EInt cr = 13, y = 'y';
  EPUTCHAR(&cr);
  EPUTCHAR(&y);
  EXPECT_EQ(console_->Lines().back(), "x\ny");
}

TEST_F(CallbackTest, ALineOfMoreThan80CharactersIsCutWithABox) {
  const std::string line(85, 'q');
  console_->TypeLine(line);
  EInt codes[80];
  EInt n = 80;
  const std::size_t boxes = view_->Messages().size();
  EREADLINE(codes, &n);
  EXPECT_EQ(n, 80);
  EXPECT_EQ(std::string(codes, codes + 80), line.substr(0, 80));
  EXPECT_EQ(view_->Messages().size(), boxes + 1);
  EXPECT_EQ(view_->MessageNames().back(), "Error");
}

TEST_F(CallbackTest, ConsoleLinesErrorLinesAndClearing) {
  const std::vector<EInt> out = Codes("OUT"), err = Codes("+++ERR+++");
  const EInt n3 = 3, n9 = 9;
  ECONSOLELINE(out.data(), &n3);
  EERRORLINE(err.data(), &n9);
  EXPECT_EQ(console_->Lines().back(), "+++ERR+++");
  EXPECT_EQ(console_->Lines()[console_->Lines().size() - 2], "OUT");
  // While a path is replayed the engine's output is not shown.
  console_->SetEntry(NuvekEntry::ReturnPath);
  ECONSOLELINE(out.data(), &n3);
  EXPECT_EQ(console_->Lines().back(), "+++ERR+++");
  ECLEARCONSOLE();
  EXPECT_TRUE(console_->Lines().empty());
  EXPECT_TRUE(console_->ErrorLines().empty());
}

TEST_F(CallbackTest, BusyWhileAPathIsReplayed) {
  const NuvekEntry states[] = {NuvekEntry::User, NuvekEntry::EntryPath, NuvekEntry::ReturnPath};
  const EInt expected[] = {0, 1, 1};
  for (int i = 0; i < 3; ++i) {
    console_->SetEntry(states[i]);
    EInt busy = -5;
    EGUIBUSY(&busy);
    EXPECT_EQ(busy, expected[i]) << i;
  }
}

TEST_F(CallbackTest, BoxesOfTheEngine) {
  const std::vector<EInt> text = Codes("BOX TEXT");
  const EInt n = 8;
  EERRORBOX(text.data(), &n);
  EFONTOBSOLETE();
  ELOGSIZEOBSOLETE();
  const std::vector<std::string>& m = view_->Messages();
  ASSERT_GE(m.size(), 3u);
  EXPECT_EQ(m[m.size() - 3], "BOX TEXT");
  EXPECT_EQ(m[m.size() - 2], "The command <FONT> is no longer supported");
  EXPECT_EQ(m[m.size() - 1], "It is no longer necessary to set the text log size.");
  // Boxes of one title pending together are told apart by their names.
  const std::vector<std::string>& names = view_->MessageNames();
  EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
            (std::vector<std::string>{"Error", "Error #2", "Error #3"}));
}

// Markers are drawn in screen pixels: h = units per pixel * size / 2.
TEST_F(CallbackTest, MarkersBySymbol) {
  Window().SetUnitsPerPixel(0.5);
  Window().PutContourPenOverride(4);
  struct Case {
    char symbol;
    int size;
    std::size_t lines;
    double reach;  // the farthest end from the point
  };
  const double upp = 0.5;
  const Case cases[] = {
      {'o', 20, 7, upp * 5 * 0.5},  // the size-5 circle whatever the size
      {'O', 40, 7, upp * 5 * 0.5},
      {'+', 20, 4, upp * 10 * 0.5},
      {'x', 20, 8, std::sqrt(2.0) * upp * 10 * 0.5},
      {'*', 20, 8, std::sqrt(2.0) * upp * 10 * 0.5},
      {'#', 20, 4, std::sqrt(2.0) * upp * 10 * 0.5},
      {'T', 20, 3, upp * 10 * 0.5},
      {'Q', 20, 40, std::sqrt(2.0) * upp * 10 * 0.5},
      {'D', 20, 0, 0.0},
      {'?', 20, 0, 0.0},
  };
  const double x = 100.0, y = -50.0;
  for (const Case& c : cases) {
    Window().ClearDrawing(true);
    const EInt size = c.size, symbol = c.symbol;
    EMARKER(&x, &y, &size, &symbol);
    const auto& lines = Window().Lines(GraphicsWindow::ContourBatch);
    EXPECT_EQ(lines.size(), c.lines) << c.symbol;
    double reach = 0.0;
    for (const aem::BatchLine& l : lines)
      for (const double d : {std::hypot(l.x0 - x, l.y0 - y), std::hypot(l.x1 - x, l.y1 - y)}) reach = std::max(reach, d);
    EXPECT_NEAR(reach, c.reach, 1e-4) << c.symbol;
  }
}

TEST_F(CallbackTest, RoutedPensTakeTheirLevels) {
  const int pens[][2] = {{-2, 0}, {-1, 1}, {0, 2}, {1, 3}, {4, 6}, {7, 9}, {8, 2}, {12, 2}};
  for (const auto& p : pens) {
    const EInt pen = p[0];
    ESETMAPPEN(&pen);
    EXPECT_EQ(Window().CurrentPen().m_level, p[1]) << p[0];
    ESETTRACEPEN(&pen);
    EXPECT_EQ(Window().CurrentPen().m_level, p[1]) << p[0];
  }
  // The map pen routes lines into the contour batch until it is released.
  const double a = 0.0, b = 1.0;
  EMOVETO(&a, &a);
  EDRAWTO(&b, &b);
  EXPECT_EQ(Window().Lines(GraphicsWindow::ContourBatch).size(), 1u);
  ECLEARPENOVERRIDE2();
  ERESETMAPPEN();
  EMOVETO(&a, &a);
  EDRAWTO(&b, &b);
  EXPECT_EQ(Window().Lines(GraphicsWindow::ContourBatch).size(), 1u);
  EXPECT_TRUE(Window().Lines(GraphicsWindow::FrameBatch).empty());
}

TEST_F(CallbackTest, GridKindsMapToTheGridDialogsList) {
  const int map[][2] = {{1, 0}, {2, 1}, {11, 10}, {12, 11}, {13, 15}, {14, 16},
                        {15, 12}, {16, 13}, {17, 14}, {18, 17}, {19, 18}};
  for (const auto& m : map) {
    const EInt kind = m[0];
    ESETGRIDKIND(&kind);
    EXPECT_EQ(view_->GridKindIndex(), m[1]) << m[0];
  }
  for (const EInt kind : {0, 20, -3}) {
    ESETGRIDKIND(&kind);
    EXPECT_EQ(view_->GridKindIndex(), 18) << kind;
  }
  const EInt layer = 3, boundary = 4;
  ESETGRIDSIZE(&layer, &boundary);
  EXPECT_EQ(view_->GridLayer(), 3);
  EXPECT_EQ(view_->GridBoundary(), 4);
}

TEST_F(CallbackTest, TheDeviceIsNeverOfNoSize) {
  EInt w = 0, h = 0;
  EDEVICESIZE(&w, &h);
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
  Window().PutCanvasSize(800, 600);
  EDEVICESIZE(&w, &h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  Window().PutCanvasSize(0, 0);
  EDEVICESIZE(&w, &h);
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
  EInt a = 0, b = 0;
  EDEVICEINFO(&a, &b);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

TEST_F(CallbackTest, TheCanvasWindowIsSavedAndRestored) {
  const float x1 = 0, y1 = 0, x2 = 100, y2 = 50;
  ESETWINDOW(&x1, &y1, &x2, &y2);
  ESAVECANVAS();
  const float u1 = -5, v1 = -5, u2 = 5, v2 = 5;
  ESETWINDOW(&u1, &v1, &u2, &v2);
  float w[4];
  Window().Canvas().GetWindow(w[0], w[1], w[2], w[3]);
  EXPECT_EQ(std::vector<float>(w, w + 4), (std::vector<float>{-5, -5, 5, 5}));
  ERESTCANVAS();
  Window().Canvas().GetWindow(w[0], w[1], w[2], w[3]);
  EXPECT_EQ(std::vector<float>(w, w + 4), (std::vector<float>{0, 0, 100, 50}));
  EXPECT_NEAR(Window().Canvas().HalfDiagonal(), 0.5 * std::hypot(100.0, 50.0), 1e-9);
  // A restore without a save changes nothing.
  ESETWINDOW(&u1, &v1, &u2, &v2);
  ERESTCANVAS();
  Window().Canvas().GetWindow(w[0], w[1], w[2], w[3]);
  EXPECT_EQ(w[2], 5.0f);
}

// A window without area from the engine is refused with an error box: the
// canvas keeps its window and the program goes on.
TEST_F(CallbackTest, AWindowWithoutAreaIsRefused) {
  const float x1 = 0, y1 = 0, x2 = 100, y2 = 50;
  ESETWINDOW(&x1, &y1, &x2, &y2);
  const float u1 = 0, v1 = 0, u2 = 0, v2 = 10;
  const std::size_t before = view_->Messages().size();
  ESETWINDOW(&u1, &v1, &u2, &v2);
  float w[4];
  Window().Canvas().Window(w[0], w[1], w[2], w[3]);
  EXPECT_EQ(std::vector<float>(w, w + 4), (std::vector<float>{0, 0, 100, 50}));
  ASSERT_EQ(view_->Messages().size(), before + 1);
  EXPECT_EQ(view_->Messages().back(), "The window from (0, 0) to (0, 10) has no area. The map keeps its window.");
}

TEST_F(CallbackTest, PickToleranceIsSevenPixels) {
  Window().SetUnitsPerPixel(0.25);
  EXPECT_FLOAT_EQ(EPICKTOLERANCE(), 1.75f);
  EXPECT_EQ(EZERO(), 0.0f);
}

// The engine hands the nodes over in pairs (node, second point) and takes
// them back the same way: the shell keeps the nodes and computes each second
// point, the square of the node's complex logarithm.
TEST_F(CallbackTest, BoundingPolygonRoundTrip) {
  double points[2 * 200] = {};
  EInt count = 5, codes[32] = {}, len = 5, value = 5;
  EGETBOUNDINGPOLYGON(points, &count, codes, &len, &value);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(len, 0);
  const double in[12] = {0, 1, 9, 9, 1, 1, 9, 9, 100, 0, 9, 9};
  const std::vector<EInt> name = Codes("BND");
  const EInt six = 6, three = 3, force = 0;
  EPUTBOUNDINGPOLYGON(in, &six, name.data(), &three, &force);
  EGETBOUNDINGPOLYGON(points, &count, codes, &len, &value);
  ASSERT_EQ(count, 6);
  const double expected[12] = {0, 1, -2.467401100272339, 0, 1, 1, -4.967370215885345e-01, 5.443965225759005e-01,
                               100, 0, 2.120759244191360e+01, 0};
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(points[i], expected[i], 1e-15 * (1 + std::abs(expected[i]))) << i;
  EXPECT_EQ(std::string(codes, codes + len), "BND");
  EXPECT_EQ(value, 0);
  const EInt zero = 0;
  EPUTBOUNDINGPOLYGON(in, &zero, name.data(), &three, &force);
  EGETBOUNDINGPOLYGON(points, &count, codes, &len, &value);
  EXPECT_EQ(count, 0);
}

TEST_F(CallbackTest, ModesAndInhomogeneitySettings) {
  const EBool on = 1, off = 0;
  ESETINTRACE(&on);
  EXPECT_EQ(EINTRACE(), 1);
  ESETINSECTION(&on);
  EXPECT_EQ(EINSECTION(), 1);
  ESETCURSORINPUT(&on);
  EXPECT_TRUE(console_->SectionInput());
  ESETINTRACE(&off);
  ESETINSECTION(&off);
  EXPECT_EQ(EINTRACE(), 0);
  EXPECT_EQ(EINSECTION(), 0);
  EXPECT_EQ(ECONSOLEMODEFLAG(), 0);
  ESETAQFLAG(&off);
  const EInt order = 9, over = 3;
  ESETAQORDER(&order);
  ESETAQOVER(&over);
  EXPECT_EQ(EGETAQFLAG(), 0);
  EXPECT_EQ(EGETAQORDER(), 9);
  EXPECT_EQ(EGETAQOVER(), 3);
  ESETAQFLAG(&on);
  const EInt six = 6, four = 4;
  ESETAQORDER(&six);
  ESETAQOVER(&four);
  EXPECT_TRUE(aem::CurrentSettings().autoGenerateDoublets);
}

TEST_F(CallbackTest, StopAsksTheViewToExitAndTheEngineToClimbOut) {
  EXPECT_EQ(EEXITREQUESTED(), 0);
  ESTOP();
  EXPECT_EQ(EEXITREQUESTED(), 1);
  EXPECT_EQ(console_->Entry(), NuvekEntry::ReturnPath);
}

// The engine's STOP command typed into the console ends the program
// without a question.
TEST_F(CallbackTest, TheStopCommandConfirmsTheExit) {
  Start();
  Type("stop");
  EXPECT_TRUE(view_->ExitRequested());
  view_->FrameUpdate(0.0f);
  EXPECT_TRUE(view_->ExitConfirmed());
}

TEST_F(CallbackTest, FunctionKeysAndRedraw) {
  const bool shown = view_->ShowsConsole();
  EKEYF5();
  EXPECT_NE(view_->ShowsConsole(), shown);
  EKEYF2();
  EXPECT_TRUE(view_->IsResultsMode());
  EKEYF1();
  EXPECT_FALSE(view_->IsResultsMode());
  // The engine's F12 command closes the windows as the key does, the
  // solve, grid and plot dialogs among them; F12+S hides the menu bar too.
  Start();
  for (const char* shift : {"", "+s"}) {
    for (const char* dialog : {"solve", "grid", "plot", "layer"}) *view_->DialogFlag(dialog) = true;
    if (!view_->ShowsConsole()) EKEYF5();
    Type(std::string("f12") + shift);
    for (const char* dialog : {"solve", "grid", "plot", "layer"}) EXPECT_FALSE(*view_->DialogFlag(dialog)) << dialog;
    EXPECT_FALSE(view_->ShowsConsole());
    EXPECT_EQ(view_->ShowsMainMenuBar(), *shift == '\0') << shift;
  }
  int frames = 0;
  view_->SetHeadlessFrame([&] { ++frames; });
  EREDRAW();
  EXPECT_EQ(frames, 2);
  EXPECT_TRUE(view_->CaptureRequested());
}

// The engine's "Calculating..." box goes up without a frame of its own;
// the progress ticks then draw a frame each as late as the pace allows: not
// sooner than 50 ms after the last frame, and before the next tick, as far
// off as the last one, would make the work between frames pass 100 ms. The
// times are binary fractions of a second, so that the sums are exact.
TEST_F(CallbackTest, ProgressTicksDrawPacedFramesWithTheCalculatingBoxUp) {
  int frames = 0;
  double now = 0.0;
  view_->SetHeadlessFrame([&] { ++frames; });
  view_->SetProgressClock([&] { return now; });
  EYIELDTONOTIFIER();  // before the initialise run: a frame, no box
  EXPECT_EQ(frames, 1);
  EXPECT_FALSE(view_->IsProcessDialogShown());
  Start();
  now = 1.0;
  ECALCULATING();
  EXPECT_TRUE(view_->IsProcessDialogShown());
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(EBELLSUPPRESSED(), 0);
  const struct {
    double at;
    int frames;
  } ticks[] = {
      {1.03125, 1},  // 31 ms after the box: too soon
      {1.0625, 1},   // 62 ms, the next tick due at 94 ms: within the 100
      {1.09375, 2},  // the next due at 125 ms: a frame now
      {1.15625, 3},  // 62 ms, ticks 62 ms apart
      {1.25, 4},     // one slow tick of 94 ms
      {1.28125, 4},  // 31 ms: too soon, however slow the ticks were
      {1.3125, 4},   // 62 ms, ticks 31 ms apart
  };
  for (const auto& t : ticks) {
    now = t.at;
    EYIELDTONOTIFIER();
    EXPECT_EQ(frames, t.frames) << t.at;
    EXPECT_TRUE(view_->IsProcessDialogShown()) << t.at;
  }
  // A line the engine writes during its work leaves the box it asked for.
  const std::vector<EInt> line = Codes("ITERATION 1");
  const EInt n = static_cast<EInt>(line.size());
  ECONSOLELINE(line.data(), &n);
  EXPECT_TRUE(view_->IsProcessDialogShown());
  EREFRESHVIEW();
  EXPECT_FALSE(view_->IsProcessDialogShown());
  view_->SetProgressClock(nullptr);
}

// Work that ticks without having put its box up (the superblocks' set-up)
// never ends the program: its first progress frame puts the box up, which
// goes when the engine next writes or asks for a line, or shows an error.
TEST_F(CallbackTest, ATickWithoutTheBoxPutsItUpUntilTheNextLine) {
  const auto boxUp = [this] {
    const std::vector<std::string> m = view_->Messages();
    return std::find(m.begin(), m.end(), "        Calculating...        ") != m.end();
  };
  int frames = 0, framesWithBox = 0;
  view_->SetHeadlessFrame([&] {
    ++frames;
    if (view_->IsProcessDialogShown() && boxUp()) ++framesWithBox;
  });
  FrameAtEveryTick();
  Start();
  const std::vector<EInt> line = Codes("+++ERR+++");
  const EInt n = static_cast<EInt>(line.size());
  const std::function<void()> ends[] = {
      [&] { ECONSOLELINE(line.data(), &n); },
      [&] { EERRORLINE(line.data(), &n); },
      [&] { EERRORBOX(line.data(), &n); },
      [&] { EREFRESHVIEW(); },
  };
  for (std::size_t i = 0; i < std::size(ends); ++i) {
    frames = framesWithBox = 0;
    EYIELDTONOTIFIER();
    EYIELDTONOTIFIER();
    EXPECT_EQ(frames, 2) << i;
    EXPECT_EQ(framesWithBox, 2) << i;
    ends[i]();
    EXPECT_FALSE(view_->IsProcessDialogShown()) << i;
    EXPECT_FALSE(boxUp()) << i;
  }
  // The box the engine then asks for is its own: a line leaves it.
  EYIELDTONOTIFIER();
  ECALCULATING();
  ECONSOLELINE(line.data(), &n);
  EXPECT_TRUE(view_->IsProcessDialogShown());
  EREFRESHVIEW();
  EXPECT_FALSE(view_->IsProcessDialogShown());
  view_->SetProgressClock(nullptr);
}

TEST_F(CallbackTest, ModelNoticesReadTheEngineBack) {
  EMODELCHANGED();
  EXPECT_TRUE(view_->ModelUpdate());
  view_->EndModelUpdate();
  int mark = 256;
  FTRANwlsetcur(&mark);
  ASSERT_TRUE(aem::TheArrayContainer()->EngineDataChanged());
  const unsigned from = aem::TheArrayContainer()->FromCount();
  EARRAYSFROMNUVEK();
  EXPECT_EQ(aem::TheArrayContainer()->FromCount(), from + 1);
  EXPECT_FALSE(aem::TheArrayContainer()->EngineDataChanged());
  EXPECT_FALSE(view_->ModelUpdate());
  const unsigned to = aem::TheArrayContainer()->ToCount();
  EARRAYSTONUVEK();
  EXPECT_EQ(aem::TheArrayContainer()->ToCount(), to + 1);
}

// The fatal road: the message on standard output and (no window yet)
// standard error, the failed check, and exit code 1.
TEST_F(CallbackTest, TheFatalRoadEndsWithExitCodeOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::vector<EInt> text = Codes("THE MODEL IS BROKEN");
  const EInt n = static_cast<EInt>(text.size());
  EXPECT_EXIT(EDUMPMODELANDSTOP(text.data(), &n), ::testing::ExitedWithCode(1),
              "THE MODEL IS BROKEN(.|\n)*assertion `false && \"Called DumpModelAndStop\"' failed");
}

// Before it ends the program, the fatal road queues its box in front,
// asks the view to exit and sets the exit code; a report handler that
// returns does not bring it back to the engine.
TEST_F(CallbackTest, TheFatalRoadShowsItsBoxAndSetsTheExitCode) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        console_->SetLineTap(nullptr);
        view_->ShowUserMessage("earlier", "Information", false, false, true, nullptr);
        std::at_quick_exit([] {
          const aem::NuvekView* v = aem::theNuvekView;
          const bool ok = v->ExitCode() == 1 && v->ExitRequested() && v->Messages().size() == 2 &&
                          v->Messages()[0] == "BROKEN\n\nStopping program.\n\n" && v->MessageNames()[0] == "Error";
          std::fputs(ok ? "fatal road complete\n" : "fatal road incomplete\n", stderr);
        });
        aem::eDumpModelAndStop("BROKEN");
      },
      ::testing::ExitedWithCode(1), "fatal road complete");
}

}  // namespace
