// The program itself, started in a fresh directory: its settings file, and,
// under a virtual display, hidden runs that play back events files written
// here (typed commands, function keys, the exit), checked by the console's
// lines, the files written, the exit code and the pixels of captured frames
// at positions computed from the model and the camera.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/dialogs/CurviDialogs.h"
#include "gui/model/CUPoints.h"
#include "tests/gui/fake_host.h"
#include "tests/gui/window/events.h"
#include "tests/gui/window/layout.h"
#include "tests/gui/window/program.h"
#include "tests/support/transcript.h"

namespace program_window_test {

using window_test::Drawn;
using window_test::CurvePoint;
using window_test::Events;
using window_test::Has;
using window_test::Hidden;
using window_test::Image;
using window_test::InputToolButton;
using window_test::Near;
using window_test::Outcome;
using window_test::PixelsOf;
using window_test::ReadPng;
using window_test::RunNuvek;
using window_test::ToolButton;
using window_test::View;

// The index of the first line that begins with the text, or -1.
int Find(const std::vector<std::string>& out, const std::string& begin, int from = 0) {
  for (int i = from; i < static_cast<int>(out.size()); ++i) {
    if (out[static_cast<std::size_t>(i)].rfind(begin, 0) == 0) return i;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// The settings file (no display needed)
// ---------------------------------------------------------------------------

struct SettingsCase {
  const char* name;
  const char* json;  // null: no file
  std::vector<std::string> echo;
  bool stops;                // ends with exit code 1 before the window
  const char* errorLine;     // first line on standard error when it stops
};

// Every row runs the program without a display: a row whose settings are
// refused ends before any window is tried; a row that is taken goes on to
// open the window, which fails for want of a display.
TEST(ProgramSettings, EdgeCasesOfTheSettingsFile) {
  const std::string reading = "Reading 'settings.json' file ...";
  const SettingsCase cases[] = {
      {"no file", nullptr, {"File 'settings.json' not found, using default settings."}, false, nullptr},
      {"display scale", R"({"display scale": 1.5})", {"  ... display scale: 1.5"}, false, nullptr},
      {"position", R"({"initial app position": {"x": 100.5, "y": -3}})", {"  ... initial app position: 101, -3"}, false,
       nullptr},
      {"size without height", R"({"initial app size": {"width": 700}})", {}, false, nullptr},
      {"layers", R"({"number of layers to show": 2.9})", {"  ... number of layers to show: 2"}, false, nullptr},
      {"malformed", "{bad", {}, true, "Error reading 'settings.json' file, error below:"},
      {"play and record", R"({"play events file": "a.txt", "record events file": "b.txt"})",
       {"  ... play events file: a.txt", "  ... record events file: b.txt",
        "Error: cannot specify both \"play events file\" and \"record events file\" in 'settings.json'."},
       true, nullptr},
      {"hidden without play", R"({"hidden": true})",
       {"  ... hidden: true",
        "Error: cannot specify \"hidden\" without also specifying \"play events file\" in 'settings.json'."},
       true, nullptr},
      {"play with the layout file", R"({"play events file": "a.txt", "initialize dialogs from file": true})",
       {"  ... play events file: a.txt", "  ... initialize dialogs from file: true",
        "      ----------------------------------",
        "      NOTE: dialogs cannot be initialized from a file while playing events;",
        "      dialogs will be initialized from the events file instead.",
        "      ----------------------------------"},
       false, nullptr},
  };
  for (const SettingsCase& c : cases) {
    nuvek_test::TempDir dir;
    if (c.json != nullptr) dir.write("settings.json", c.json);
    const Outcome r = RunNuvek(dir, false);
    std::vector<std::string> expected = {reading};
    expected.insert(expected.end(), c.echo.begin(), c.echo.end());
    ASSERT_GE(r.out.size(), expected.size()) << c.name;
    EXPECT_EQ(std::vector<std::string>(r.out.begin(), r.out.begin() + static_cast<long>(expected.size())), expected)
        << c.name;
    EXPECT_EQ(r.exitCode, 1) << c.name;
    const bool triedWindow = r.err.find("The program could not start") != std::string::npos;
    EXPECT_EQ(triedWindow, !c.stops) << c.name << ": " << r.err;
    if (c.stops) {
      EXPECT_EQ(r.out.size(), expected.size()) << c.name;
    }
    if (c.errorLine != nullptr) {
      const std::vector<std::string> err = nuvek_test::splitLines(r.err);
      ASSERT_EQ(err.size(), 2u) << c.name;
      EXPECT_EQ(err[0], c.errorLine);
      EXPECT_FALSE(err[1].empty());
    }
  }
}

// ---------------------------------------------------------------------------
// Captured frames
// ---------------------------------------------------------------------------

// The model typed into the console: a confined aquifer (k 10, H 10, base 0)
// with its reference head 20 at (1000, 0) and a well of head 15 and radius
// 0.5 at the origin. Thiem: h(r) = 20 + c ln(r / 1000), c = 5 / ln(2000).
const std::vector<std::string> kModel = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU",
                                         "WELL", "HEAD", "0 0 15 0.5", "RETU", "WIND -80 -140 120 60", "SOLV",
                                         "GRID 60", "PLOT", "16 0.5 18.5"};
using window_test::kHeight;
using window_test::kWidth;
const View kView(kWidth, kHeight, -80, -140, 120, 60);
double ContourRadius(double head) { return 1000.0 * std::exp((head - 20.0) * std::log(2000.0) / 5.0); }

const std::array<int, 3> kGrey = {150, 150, 150}, kBlack = {0, 0, 0}, kContour = {0, 130, 130};

// Along a ray from the well: within a few pixels of radius r a pixel of the
// contour's colour.
bool ContourCrossed(const Image& img, double r, double dx, double dy) {
  for (double d = -4; d <= 4; d += 0.5) {
    const double x = kView.Column((r + d * kView.unitsPerPixel) * dx);
    const double y = kView.Row((r + d * kView.unitsPerPixel) * dy);
    if (Near(img.At(static_cast<int>(x), static_cast<int>(y)), kContour, 40)) return true;
  }
  return false;
}

// The map's colour well away from the contours on the same rays.
bool Background(const Image& img, std::array<int, 3> colour, double dx, double dy) {
  const double between = 0.5 * (ContourRadius(17.5) + ContourRadius(18.0));
  const double inside = 0.5 * (ContourRadius(17.0) + ContourRadius(17.5));
  for (double r : {inside, between}) {
    const auto p = img.At(static_cast<int>(kView.Column(r * dx)), static_cast<int>(kView.Row(r * dy)));
    if (!Near(p, colour)) return false;
  }
  return true;
}

// A small model typed into the console and solved, its contours plotted,
// F8 pressed: the console shows the engine's lines, the frame is written at
// exit into capture/, and the map shows the contours where Thiem puts them.
// The same whether SDL makes the OpenGL context through GLX or through EGL,
// as it may on X11.
TEST(ProgramWindow, AModelTypedSolvedAndCaptured) {
  for (const char* environment : {"", "SDL_VIDEO_X11_FORCE_EGL=1 "}) {
    SCOPED_TRACE(environment);
    nuvek_test::TempDir dir;
    dir.write("settings.json", Hidden());
    Events e;
    for (const std::string& line : kModel) e.Type(line);
    e.Idle(10).F(8).Idle(10).Type("STOP");
    e.Write(dir.path() + "/events.txt");
    const Outcome r = RunNuvek(dir, true, "dummy", environment);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The console: each typed line, the engine's answers, the capture.
    int at = 0;
    for (const std::string& line : kModel) {
      at = Find(r.out, line, at);
      ASSERT_GE(at, 0) << line;
    }
    EXPECT_GE(Find(r.out, "SOLVING    1 EQUATIONS"), 0);
    EXPECT_GE(Find(r.out, "PLOTTED      6 LEVELS"), 0);
    EXPECT_GT(Find(r.out, "CAPTURED IMAGE #1"), at);
    EXPECT_EQ(Find(r.out, "CAPTURED IMAGE #2"), -1);
    EXPECT_TRUE(Has(r.out, "Writing images to filesystem..."));
    // One image of the window's size.
    std::vector<std::string> files;
    for (const auto& f : std::filesystem::directory_iterator(dir.path() + "/capture")) files.push_back(f.path().filename());
    ASSERT_EQ(files, std::vector<std::string>{"1.png"});
    const Image img = ReadPng(dir.path() + "/capture/1.png");
    ASSERT_EQ(img.w, static_cast<int>(kWidth));
    ASSERT_EQ(img.h, static_cast<int>(kHeight));
    // Up and to the left of the well the map is free of windows.
    for (const auto& [dx, dy] : {std::pair{0.0, 1.0}, std::pair{-1.0, 0.0}, std::pair{-0.6, 0.8}}) {
      EXPECT_TRUE(ContourCrossed(img, ContourRadius(17.5), dx, dy)) << dx << "," << dy;
      EXPECT_TRUE(ContourCrossed(img, ContourRadius(18.0), dx, dy)) << dx << "," << dy;
      EXPECT_TRUE(Background(img, kGrey, dx, dy)) << dx << "," << dy;
    }
  }
}

// The window takes its size from the settings; the frame captured at once
// shows the empty map in its Input Mode grey away from the windows.
TEST(ProgramWindow, TheWindowHasTheSizeOfItsSettings) {
  nuvek_test::TempDir dir;
  dir.write("settings.json", Hidden(R"(, "initial app size": {"width": 640.4, "height": 479.5})"));
  Events e;
  e.F(8).Idle(5).Type("STOP");
  e.Write(dir.path() + "/events.txt");
  const Outcome r = RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "  ... initial app size: 640, 480"));
  const Image img = ReadPng(dir.path() + "/capture/1.png");
  ASSERT_EQ(img.w, 640);
  ASSERT_EQ(img.h, 480);
  EXPECT_TRUE(Near(img.At(200, 100), kGrey));
}

// A resized window keeps the area it showed, fitted anew: the contours
// move to where the new camera puts them.
TEST(ProgramWindow, AResizedWindowShowsTheSameArea) {
  nuvek_test::TempDir dir;
  dir.write("settings.json", Hidden());
  Events e;
  for (const std::string& line : kModel) e.Type(line);
  e.Idle(5).Resize(800, 500).Idle(10).F(8).Idle(10).Type("STOP");
  e.Write(dir.path() + "/events.txt");
  const Outcome r = RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Image img = ReadPng(dir.path() + "/capture/1.png");
  ASSERT_EQ(img.w, 800);
  ASSERT_EQ(img.h, 500);
  // The area shown before, the whole width of the engine's window at the
  // old aspect, now fills the new window's width.
  const double halfWidth = 100.0 * kWidth / kHeight;
  const View view(800, 500, 20 - halfWidth, -140, 20 + halfWidth, 60);
  auto at = [&](double radius, double dx, double dy) {
    return img.At(static_cast<int>(view.Column(radius * dx)), static_cast<int>(view.Row(radius * dy)));
  };
  bool crossed = false;
  const double r18 = ContourRadius(18.0);
  for (double d = -4; d <= 4; d += 0.5) crossed = crossed || Near(at(r18 + d * view.unitsPerPixel, -1, 0), kContour, 40);
  EXPECT_TRUE(crossed);
  EXPECT_TRUE(Near(at(0.5 * (ContourRadius(17.5) + r18), -1, 0), kGrey));
}

// A played window size far beyond any display (a recording from another
// display, or a file written by hand) is kept to what the display shows: the
// program goes on at that size (the frame it captures has it), takes the
// line typed after it and ends normally, without an error of the window
// system or the driver.
TEST(ProgramWindow, APlayedSizeBeyondTheDisplayIsKeptToTheDisplay) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Rect display;
  const int got = SDL_GetDisplayBounds(0, &display);
  SDL_Quit();
  ASSERT_EQ(got, 0);
  struct Case {
    int w, h;
  };
  for (const Case c : {Case{32768, 32768}, Case{65536, 10}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    nuvek_test::TempDir dir;
    dir.write("settings.json", Hidden());
    Events e;
    e.Resize(c.w, c.h).Idle(5).F(8).Idle(5).Type("WIND -10 -10 10 10").Idle(5).ShiftBackspace();
    e.Write(dir.path() + "/events.txt");
    const Outcome r = RunNuvek(dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("X Error"), std::string::npos) << r.err;
    EXPECT_TRUE(Has(r.out, "WIND -10 -10 10 10"));
    const Image img = ReadPng(dir.path() + "/capture/1.png");
    EXPECT_EQ(img.w, std::min(c.w, display.w));
    EXPECT_EQ(img.h, std::min(c.h, display.h));
  }
}

// F2 turns the map black with the results shown; F1 brings the grey back
// and, with results activity toggled off, hides the contours.
TEST(ProgramWindow, ModesChangeTheMap) {
  nuvek_test::TempDir dir;
  dir.write("settings.json", Hidden());
  Events e;
  for (const std::string& line : kModel) e.Type(line);
  e.Idle(10).F(2).Idle(10).F(8).Idle(10).F(1).Idle(10).F(8).Idle(10).ShiftBackspace().Idle(10);
  e.Write(dir.path() + "/events.txt");
  const Outcome r = RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "Stopping program with Backpace + Shift"));
  const Image results = ReadPng(dir.path() + "/capture/1.png");
  const Image input = ReadPng(dir.path() + "/capture/2.png");
  ASSERT_EQ(results.w, static_cast<int>(kWidth));
  ASSERT_EQ(input.w, static_cast<int>(kWidth));
  EXPECT_TRUE(Background(results, kBlack, -1.0, 0.0));
  EXPECT_TRUE(ContourCrossed(results, ContourRadius(18.0), -1.0, 0.0));
  EXPECT_TRUE(Background(input, kGrey, -1.0, 0.0));
  EXPECT_FALSE(ContourCrossed(input, ContourRadius(18.0), -1.0, 0.0));
}

// ---------------------------------------------------------------------------
// Start-up file, fatal road, exit
// ---------------------------------------------------------------------------

// The program starts only the SDL subsystems it uses, the window and its
// events, whatever sound driver is there to start (the dummy one always
// starts): no sound, joystick, game controller or haptic device, whose
// threads SDL's quit waits for once the window has gone, and no timer
// thread. The start's log names what runs.
TEST(ProgramWindow, TheProgramStartsOnlyTheVideoAndItsEvents) {
  nuvek_test::TempDir dir;
  dir.write("settings.json", Hidden());
  Events e;
  e.Idle(5).Type("STOP");
  e.Write(dir.path() + "/events.txt");
  const Outcome r = RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "SDL subsystems: video, events")) << dir.read("out.txt");
}

// "Initaem.dat" runs on the first frame, before any typed command: its
// first lines belong to the SWITCH menu up to a RETURN, the rest runs as
// main-menu commands; the model it enters is there when the typed SOLV runs.
TEST(ProgramWindow, TheStartUpFileRunsFirst) {
  nuvek_test::TempDir dir;
  dir.write("settings.json", Hidden());
  dir.write("Initaem.dat", "retu\naqui\nperm 10\nthic 10\nbase 0\nretu\nrefe\n1000 0 20\nretu\nwell\nhead\n0 0 15 0.5\nretu\n");
  Events e;
  e.Type("SOLV").Type("STOP");
  e.Write(dir.path() + "/events.txt");
  const Outcome r = RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const int perm = Find(r.out, "perm 10");
  const int well = Find(r.out, "0 0 15 0.5");
  const int solve = Find(r.out, "SOLV");
  ASSERT_GE(perm, 0);
  EXPECT_GT(well, perm);
  EXPECT_GT(solve, well);
  EXPECT_GT(Find(r.out, "SOLVING    1 EQUATIONS", solve), solve);
  EXPECT_EQ(Find(r.out, "+++"), -1) << dir.read("out.txt");
}

// A command that reaches the engine's fatal road ends the program with exit
// code 1 (a hidden run shows no box); the frames captured before are lost
// with it, no exit sequence runs.
TEST(ProgramWindow, AFatalEngineErrorEndsWithExitCodeOne) {
  nuvek_test::TempDir dir;
  dir.write("settings.json", Hidden());
  Events e;
  e.F(8).Idle(5).Type("DUMP").Idle(20).Type("STOP");
  e.Write(dir.path() + "/events.txt");
  const Outcome r = RunNuvek(dir);
  EXPECT_EQ(r.exitCode, 1);
  const int dump = Find(r.out, "DUMP: ENGINE STOPPED ON REQUEST");
  EXPECT_GE(dump, 0);
  EXPECT_NE(r.err.find("DUMP: ENGINE STOPPED ON REQUEST"), std::string::npos);
  EXPECT_NE(r.err.find("assertion `false && \"Called DumpModelAndStop\"' failed"), std::string::npos);
  EXPECT_GT(dump, Find(r.out, "DUMP"));
  EXPECT_EQ(Find(r.out, "STOP", dump), -1);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/capture"));
}

// A hidden run whose events file cannot be played ends at once, with the
// recorder's reason named by the set-up.
TEST(ProgramWindow, AHiddenRunWithoutItsEventsFileEnds) {
  nuvek_test::TempDir dir;
  dir.write("settings.json", Hidden());
  const Outcome r = RunNuvek(dir);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Setup"), std::string::npos) << r.err;
  EXPECT_TRUE(Has(r.out, "File 'events.txt' could not be opened for events playback."));
  EXPECT_EQ(Find(r.out, "MAX. NR. OF EQUATIONS"), -1) << "the engine was not set up";
}

// The ways out of a hidden run: the engine's STOP, the window's close
// button (no question unless testing), Shift+Backspace. The exit writes the
// captured frames; without any none is written.
TEST(ProgramWindow, TheWaysOutOfAHiddenRun) {
  struct Case {
    const char* name;
    bool testing;
    std::function<void(Events&)> exit;
  };
  const Case cases[] = {
      {"STOP", true, [](Events& e) { e.Type("STOP"); }},
      {"close button", false, [](Events& e) { e.Quit(); }},
      {"Shift+Backspace", true, [](Events& e) { e.ShiftBackspace(); }},
  };
  for (const Case& c : cases) {
    nuvek_test::TempDir dir;
    dir.write("settings.json", c.testing ? Hidden() : R"({"hidden": true, "play events file": "events.txt"})");
    Events e;
    e.Idle(5);
    c.exit(e);
    e.Idle(30);
    e.Write(dir.path() + "/events.txt");
    const Outcome r = RunNuvek(dir);
    EXPECT_EQ(r.exitCode, 0) << c.name << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/capture")) << c.name;
  }
}

// The time marks a benchmark reads: each command typed is taken, the engine
// asks for the next line once its work is done, and the first frame shown
// after that ask (the result on the screen) is marked once, in that order of
// time; a frame shown before the next ask marks nothing.
TEST(ProgramWindow, TimeMarksFollowEachCommandToTheFrameThatShowsIt) {
  nuvek_test::TempDir dir;
  dir.write("settings.json", Hidden(R"(, "time marks": true)"));
  const std::vector<std::string> commands = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "WELL", "DISC",
                                             "0 0 100 0.5", "RETU", "WIND -50 -50 50 50", "SOLV", "GRID 30"};
  Events e;
  e.Idle(5);
  for (const std::string& c : commands) e.Type(c).Idle(5);
  e.ShiftBackspace().Write(dir.path() + "/events.txt");
  const Outcome r = RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto at = [](const std::string& line, const std::string& head) {
    return line.rfind(head, 0) == 0 ? std::stod(line.substr(head.size())) : -1.0;
  };
  // The marks in their order: T taken (with its line), A asked, S shown.
  std::string order;
  std::vector<std::string> taken;
  double last = 0;
  for (const std::string& line : r.out) {
    for (const auto& [head, letter] : {std::pair<std::string, char>{"# Line taken at ", 'T'},
                                       {"# Line asked at ", 'A'}, {"# Frame shown at ", 'S'}}) {
      const double t = at(line, head);
      if (t < 0) continue;
      EXPECT_GE(t, last) << line;
      last = t;
      order += letter;
      if (letter == 'T') taken.push_back(line.substr(line.find(" s: ") + 4));
    }
  }
  EXPECT_EQ(taken, commands);
  // The first ask waits for the first line; each command's ask is shown
  // before the next line is taken (five idle frames lie between them).
  std::string expected = "A";
  for (std::size_t i = 0; i < commands.size(); ++i) expected += "TAS";
  EXPECT_EQ(order.substr(0, 1) + order.substr(order.find('T')), expected) << order;
}

// ---------------------------------------------------------------------------
// The map of a model
// ---------------------------------------------------------------------------

// A model with wells, a line-sink, a polygon zone, a head grid contoured at
// 10 levels and a pathline. Beside the head well at the origin the other
// elements take out or put in almost nothing, and the zone has the
// aquifer's own permeability: Thiem's heads hold.
const std::vector<std::string> kMapModel = {
    "AQUI", "PERM 10", "THIC 10", "BASE 0", "POLY", "INPU ZONE", "60 20", "100 20", "100 50", "60 50", "RETU",
    "PERM 80 35 10", "RETU", "REFE", "1000 0 20", "RETU", "WELL", "HEAD", "0 0 15 0.5", "GIVE",
    "-50 -100 0.0001 0.1 [g1]", "-40 40 0.0001 0.1 [g2]", "RETU", "LINE", "GIVE", "90 -60 110 -20 0 [ls]", "RETU",
    "WIND -80 -140 120 60", "SOLV", "GRID 60", "PLOT", "16 0.25 18.25", "TRAC", "CURS OFF", "STAR", "-60 30 TRAC",
    "RETU", "RETU"};

// Along a ray from the origin: within a few pixels of radius r a pixel of
// the contour pen's colour.
bool ContourAt(const Image& img, const View& v, double r, double dx, double dy) {
  for (double d = -4; d <= 4; d += 0.5) {
    const double x = v.Column((r + d * v.unitsPerPixel) * dx), y = v.Row((r + d * v.unitsPerPixel) * dy);
    if (Near(img.At(static_cast<int>(x), static_cast<int>(y)), kContour, 40)) return true;
  }
  return false;
}

// The map of a typed model in Input Mode: each well's marker where the
// camera puts its position, in its pen's colour (head wells blue on the
// grey background, given wells green), the contours where Thiem puts them
// in the contour pen's colour, the line-sink drawn by the engine. The Zoom
// tool, chosen by its button, zooms out by one step for every third frame
// that its "-" button is held: six frames make two steps of 6 %, about the
// same centre. In Results Mode the engine draws the zone.
TEST(ProgramWindow, TheMapOfATypedModel) {
  nuvek_test::TempDir dir;
  dir.write("settings.json", Hidden());
  Events e;
  for (const std::string& line : kMapModel) e.Type(line);
  // A click on the map takes the focus from the console: the engine leaves
  // its sub-loop and the container reads the model back.
  e.Click(200, 560).Idle(10).F(8).Idle(5);
  // The Input toolkit's "Z" button and the Zoom window's "-", at the places
  // their windows take with the program's font and style.
  const ToolButton zoom = InputToolButton("Z");
  ASSERT_GE(zoom.x, 0) << "the Input toolkit has a Zoom tool";
  e.Click(zoom.x, zoom.y).Idle(5);
  e.Hold(547, 322, 6).Idle(10).F(8).Idle(5);
  e.F(2).Idle(10).F(8).Idle(5).ShiftBackspace();
  e.Write(dir.path() + "/events.txt");
  const Outcome r = RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "PLOTTED     10 LEVELS")) << "contoured at 10 levels";
  const Image input = ReadPng(dir.path() + "/capture/1.png");
  const Image zoomed = ReadPng(dir.path() + "/capture/2.png");
  const Image results = ReadPng(dir.path() + "/capture/3.png");
  ASSERT_EQ(input.w, static_cast<int>(kWidth));
  ASSERT_EQ(zoomed.w, static_cast<int>(kWidth));
  ASSERT_EQ(results.w, static_cast<int>(kWidth));
  const std::array<int, 3> blue = {40, 40, 200}, green = {20, 100, 20};
  struct Marker {
    double x, y;
    std::array<int, 3> colour;
  };
  const Marker markers[] = {{0, 0, blue}, {-50, -100, green}, {-40, 40, green}};
  // Two steps of the Zoom tool: the visible height grows by 1.06 twice.
  const View view = kView;
  View out = kView;
  out.unitsPerPixel *= 1.06 * 1.06;
  for (const auto& [image, v] : {std::pair<const Image&, const View&>{input, view}, {zoomed, out}}) {
    for (const Marker& m : markers) EXPECT_GE(PixelsOf(image, v, m.x, m.y, m.colour), 12) << m.x << "," << m.y;
    for (double head : {16.5, 17.0, 17.5, 18.0}) {
      for (const auto& [dx, dy] : {std::pair{-1.0, 0.0}, std::pair{0.0, -1.0}})
        EXPECT_TRUE(ContourAt(image, v, ContourRadius(head), dx, dy)) << head << " " << dx << "," << dy;
    }
    EXPECT_TRUE(Near(image.At(static_cast<int>(v.Column(-0.5 * (ContourRadius(17.0) + ContourRadius(17.25)))),
                              static_cast<int>(v.Row(0))),
                     kGrey));
    EXPECT_TRUE(Drawn(image, v, 105, -30, kGrey)) << "the line-sink";
  }
  // The old mapping no longer holds after the zoom.
  EXPECT_LT(PixelsOf(zoomed, view, -50, -100, green), 3);
  // Results Mode: the engine draws the zone polygon and the wells.
  EXPECT_TRUE(Drawn(results, out, 80, 20, kBlack)) << "the zone's side";
  EXPECT_TRUE(Drawn(results, out, 100, 35, kBlack)) << "the zone's side";
  EXPECT_FALSE(Drawn(results, out, 80, 10, kBlack)) << "outside the zone";
  if (const char* keep = std::getenv("NUVEK_SCREENSHOTS")) {
    for (const char* f : {"1.png", "2.png", "3.png"})
      std::filesystem::copy_file(dir.path() + "/capture/" + f, std::string(keep) + "/" + f,
                                 std::filesystem::copy_options::overwrite_existing);
  }
}

// ---------------------------------------------------------------------------
// Curvilinear strings drawn with the tools
// ---------------------------------------------------------------------------

// The point of the map at a pixel of the window.
std::complex<double> WorldAt(const View& v, double column, double row) {
  return {v.cx + (column - v.w / 2) * v.unitsPerPixel, v.cy - (row - v.h / 2) * v.unitsPerPixel};
}


// The centre of the OK button of a data point's dialog of the type, laid
// out as the program lays it out on a window of the test's size.
ImVec2 DataPointDialogOk(int type) {
  window_test::Layout layout(kWidth, kHeight);
  gui_test::FakeHost host;
  std::unique_ptr<aem::CU_c> point(aem::CU_c::Create(type));
  point->OpenDialog();
  aem::CurviDialogState record;
  return layout.Centre([&] { aem::CUPointDialog(host, *point, record); }, point->DialogTitle(), "OK");
}

// "+S" chosen by its button draws a curved element with three clicks, and
// "+SD" puts a head point on it, its dialog answered with OK: the frame
// shows the curve through the pixels its mapping gives, not the chord, and
// the point's triangle where it was put.
TEST(ProgramWindow, AStringDrawnWithTheTools) {
  nuvek_test::TempDir dir;
  dir.write("settings.json", Hidden());
  Events e;
  window_test::TypeAquiferAndLeaveTheConsole(e);
  // The Input toolkit's "+S" button, then the element's start node, anchor
  // and end node.
  const double clicks[3][2] = {{250, 560}, {180, 400}, {250, 240}};
  const ToolButton addString = InputToolButton("+S");
  ASSERT_GE(addString.x, 0) << "the Input toolkit has a new-string tool";
  e.Click(addString.x, addString.y).Idle(5);
  for (const auto& c : clicks) e.Click(static_cast<int>(c[0]), static_cast<int>(c[1])).Idle(3);
  // "+SD", a click on the curve, OK of the point's dialog.
  const std::complex<double> z1 = WorldAt(kView, clicks[0][0], clicks[0][1]);
  const std::complex<double> a = WorldAt(kView, clicks[1][0], clicks[1][1]);
  const std::complex<double> z2 = WorldAt(kView, clicks[2][0], clicks[2][1]);
  const std::complex<double> onCurve = CurvePoint(z1, a, z2, 0.3);
  const int pointColumn = static_cast<int>(std::lround(kView.Column(onCurve.real())));
  const int pointRow = static_cast<int>(std::lround(kView.Row(onCurve.imag())));
  const ToolButton addPoint = InputToolButton("+SD");
  ASSERT_GE(addPoint.x, 0) << "the Input toolkit has a new-data-point tool";
  const ImVec2 ok = DataPointDialogOk(6);
  ASSERT_GE(ok.x, 0.0f);
  e.Click(addPoint.x, addPoint.y).Idle(5).Click(pointColumn, pointRow).Idle(10);
  e.Click(static_cast<int>(ok.x), static_cast<int>(ok.y)).Idle(10);
  e.F(8).Idle(5).ShiftBackspace();
  e.Write(dir.path() + "/events.txt");
  const Outcome r = RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Image img = ReadPng(dir.path() + "/capture/1.png");
  ASSERT_EQ(img.w, static_cast<int>(kWidth));
  EXPECT_EQ(Find(r.out, "+++"), -1);
  for (double X : {-0.85, -0.6, -0.3, 0.0, 0.2, 0.45, 0.7, 0.9}) {
    const std::complex<double> p = CurvePoint(z1, a, z2, X);
    EXPECT_TRUE(Drawn(img, kView, p.real(), p.imag(), kGrey)) << "the curve at X = " << X;
  }
  // The chord is not drawn.
  const std::complex<double> chord = 0.5 * (z1 + z2) + 0.25 * (z2 - z1);
  EXPECT_FALSE(Drawn(img, kView, chord.real(), chord.imag(), kGrey));
  // The triangle's base, 9 pixels across the top, is 2.25 pixels below the
  // point; the nearly upright curve does not reach 3 pixels to either side.
  // On the curve's other half, without a point, nothing is drawn there.
  const std::complex<double> bare = CurvePoint(z1, a, z2, -0.3);
  for (int dx : {-3, 3}) {
    const std::complex<double> base = WorldAt(kView, pointColumn + dx, pointRow + 2.25);
    EXPECT_TRUE(Drawn(img, kView, base.real(), base.imag(), kGrey)) << "the data point's marker at " << dx;
    const std::complex<double> empty =
        WorldAt(kView, kView.Column(bare.real()) + dx, kView.Row(bare.imag()) + 2.25);
    EXPECT_FALSE(Drawn(img, kView, empty.real(), empty.imag(), kGrey)) << "beside the bare curve at " << dx;
  }
  if (const char* keep = std::getenv("NUVEK_SCREENSHOTS"))
    std::filesystem::copy_file(dir.path() + "/capture/1.png", std::string(keep) + "/strings.png",
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace program_window_test
