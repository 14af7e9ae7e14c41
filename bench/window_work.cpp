// The window's long work against the console's: what a command costs in the
// window (nuvek, hidden, playing an events file in a display of its own
// under xvfb-run) over what it costs in nuvek_console, which runs the same
// lines.
//
// Two models: the dense model of bench/dense_model.cpp (500 head line-sinks
// and 1500 head wells, 2001 equations, written by bench_dense_model), with
// SOLV and then GRID 199; and bench/models/realworld.in (a river, a well
// field, area elements and a clay lens in two layers), with ITER at the
// default accuracy.
//
// Each program reads the model with "switch" and runs the commands. A
// command's time runs from the engine's reading of its line to the main
// menu's banner after it: the engine's work, and in the window the progress
// frames drawn meanwhile; not what the window does once the engine waits
// for its next line (the grid's contour plot, the exit).
// The console writes each engine line to standard output as the engine
// writes it, and each line is stamped with the time it arrives: the echo of
// the command's line, then the banner. The window takes the times from its
// own marks ("time marks" in its settings): the steady clock's time as the
// engine takes the command's line from the console, and as it asks for the
// next line, right after that banner. (The window's console copies its
// lines to standard output only once the next has begun, among the
// program's own lines, such as the exit's in testing mode: the last line
// before a banner is no mark of the banner's time.) Beside it, what the
// user waits for in the window: from the line taken to the first frame
// shown after the next line is asked, the command's result drawn (the
// grid's contour plot with it), which a stopwatch started at the Return
// and stopped when the picture changes measures.
//
// Each iteration runs both programs, one after the other, so that a change
// of the machine's load meets both. The benchmark's time is the window's;
// the counters give, for each command, the shortest of the runs in either
// program (the runs least disturbed by the machine's load) and their ratio,
// which long work is to keep at most 1.3 for SOLV and ITER.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "bench/timed_lines.h"
#include "tests/gui/window/events.h"

namespace {

namespace fs = std::filesystem;

struct Model {
  const char* file;
  std::vector<std::string> commands;
};

const Model kDense = {"dense.dat", {"SOLV", "GRID 199"}};
const Model kRealworld = {"realworld.in", {"ITER 0"}};

const std::string kBanner = "\\\\\\ Main Menu;";
// The window's time marks (gui/NuvekConsole.h, SetTimeMarks).
const std::string kTaken = "# Line taken at ";
const std::string kAsked = "# Line asked at ";
const std::string kShown = "# Frame shown at ";

using Line = bench::TimedLine;
using bench::LinesWithTimes;

bool StartsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

// Each command's time in the console's lines, from the echo of its line to
// the banner after it; empty when a command or its banner is missing.
std::vector<double> ConsoleCommandTimes(const std::vector<Line>& lines, const Model& model) {
  std::vector<double> times;
  std::size_t from = 0;
  for (const std::string& command : model.commands) {
    std::size_t echo = from;
    while (echo < lines.size() && lines[echo].text != command) ++echo;
    std::size_t banner = echo + 1;
    while (banner < lines.size() && !StartsWith(lines[banner].text, kBanner)) ++banner;
    if (banner >= lines.size()) return {};
    times.push_back(lines[banner].at - lines[echo].at);
    from = banner;
  }
  return times;
}

// The time of a window's mark, in seconds on the steady clock.
double MarkTime(const std::string& mark, const std::string& head) { return std::stod(mark.substr(head.size())); }

// A command's times in the window: the engine's work (line taken to next
// line asked) and the user's wait (line taken to the frame shown after it).
struct WindowTimes {
  double work;
  double shown;
};

// Each command's times by the window's marks; empty when a command or its
// marks are missing.
std::vector<WindowTimes> WindowCommandTimes(const std::vector<Line>& lines, const Model& model) {
  std::vector<WindowTimes> times;
  std::size_t from = 0;
  for (const std::string& command : model.commands) {
    std::size_t taken = from;
    const auto isTaken = [&](const std::string& text) {
      const std::size_t colon = text.find(" s: ");
      return StartsWith(text, kTaken) && colon != std::string::npos && text.substr(colon + 4) == command;
    };
    while (taken < lines.size() && !isTaken(lines[taken].text)) ++taken;
    std::size_t asked = taken + 1;
    while (asked < lines.size() && !StartsWith(lines[asked].text, kAsked)) ++asked;
    std::size_t shown = asked + 1;
    while (shown < lines.size() && !StartsWith(lines[shown].text, kShown) && !StartsWith(lines[shown].text, kTaken))
      ++shown;
    if (shown >= lines.size() || !StartsWith(lines[shown].text, kShown)) return {};
    const double start = MarkTime(lines[taken].text, kTaken);
    times.push_back({MarkTime(lines[asked].text, kAsked) - start, MarkTime(lines[shown].text, kShown) - start});
    from = asked;
  }
  return times;
}

std::vector<double> RunConsole(const fs::path& dir, const Model& model) {
  std::ofstream script(dir / "script.txt");
  script << "switch " << model.file << '\n';
  for (const std::string& c : model.commands) script << c << '\n';
  script.close();
  return ConsoleCommandTimes(LinesWithTimes(dir, std::string(NUVEK_CONSOLE_PROGRAM) + " script.txt"), model);
}

std::vector<WindowTimes> RunWindow(const fs::path& dir, const Model& model) {
  std::ofstream(dir / "settings.json")
      << R"({"hidden": true, "testing": true, "play events file": "events.txt", "time marks": true})";
  window_test::Events events;
  events.Text(std::string("switch ") + model.file).Key(SDLK_RETURN, SDL_SCANCODE_RETURN).Idle(5);
  for (const std::string& c : model.commands) events.Text(c).Key(SDLK_RETURN, SDL_SCANCODE_RETURN).Idle(5);
  events.ShiftBackspace().Write((dir / "events.txt").string());
  const std::string command =
      "env SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x1024x24' " + std::string(NUVEK_PROGRAM);
  return WindowCommandTimes(LinesWithTimes(dir, command), model);
}

// A directory of its own with the model's file in it.
fs::path ModelDirectory(const Model& model) {
  std::string pattern = (fs::temp_directory_path() / "nuvek_window_work_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  const fs::path dir = pattern;
  if (model.file == kDense.file) {
    const std::string write = std::string(NUVEK_DENSE_MODEL_PROGRAM) + " --write=" + (dir / model.file).string();
    if (std::system(write.c_str()) != 0) return {};
  } else {
    fs::copy_file(fs::path(NUVEK_BENCH_MODELS) / model.file, dir / model.file);
  }
  return dir;
}

void BM_WindowOverConsole(benchmark::State& state, const Model& model) {
  const fs::path dir = ModelDirectory(model);
  if (dir.empty()) return state.SkipWithError("the model could not be written");
  constexpr double kNone = std::numeric_limits<double>::infinity();
  std::vector<double> console(model.commands.size(), kNone), window(model.commands.size(), kNone);
  std::vector<double> shown(model.commands.size(), kNone);
  for (auto _ : state) {
    const std::vector<double> c = RunConsole(dir, model);
    const std::vector<WindowTimes> w = RunWindow(dir, model);
    if (c.size() != model.commands.size() || w.size() != model.commands.size()) {
      state.SkipWithError("a program failed, or its lines lack a command (is xvfb-run there?)");
      break;
    }
    double total = 0.0;
    for (std::size_t k = 0; k < w.size(); ++k) {
      console[k] = std::min(console[k], c[k]);
      window[k] = std::min(window[k], w[k].work);
      shown[k] = std::min(shown[k], w[k].shown);
      total += w[k].work;
    }
    state.SetIterationTime(total);
  }
  for (std::size_t k = 0; k < model.commands.size(); ++k) {
    const std::string& c = model.commands[k];
    state.counters[c + " console s"] = console[k];
    state.counters[c + " window s"] = window[k];
    state.counters[c + " window shown s"] = shown[k];
    state.counters[c + " window/console"] = window[k] / console[k];
  }
  fs::remove_all(dir);
}

BENCHMARK_CAPTURE(BM_WindowOverConsole, dense, kDense)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowOverConsole, realworld, kRealworld)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
