// What a frame of the window costs while lines are typed into its console
// key by key: the program (nuvek, hidden, playing an events file in a
// display of its own under xvfb-run, whose frames follow one another
// without waiting) with a light map and with a heavy one.
//
// Light: a model typed in, 150 lines (an aquifer, its reference point and
// 70 wells of given discharge, one line of keys at a time), in a window of
// 1000 m square. Heavy: three wells, solved, their head grid of 200 x 200
// nodes contoured at 149 levels; then 40 lines typed at the main menu that
// leave the map as it stands (RETU), so that every frame of the typing is
// a frame over a map that stands still.
//
// A line typed key by key takes a frame for each key's press (with its
// text) and one for its release, Return included. The typing's time runs
// from the engine's reading of the line before it (its echo, copied to
// standard output once the engine has gone on) to its reading of the last
// typed line; divided by the frames played between them, it is the cost
// of a frame. Each case runs with smooth lines (the window's default: a
// multisampled frame) and without (as the tests run, "testing").
//
// The program timed is the one the environment's NUVEK_PROGRAM names, else
// the one this build makes: so that one benchmark times two builds, run it
// once with each and compare. The iteration's time is the typing's; run
// with --benchmark_repetitions=N for the minimum, median and maximum. On a
// machine with other work the wall times spread; the processor time of the
// whole run (the program and the display server, from start to end: the
// set-up as well) spreads less.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/timed_lines.h"
#include "tests/gui/window/events.h"

namespace {

namespace fs = std::filesystem;

struct Session {
  // Typed whole, a line a frame: what the map shows before the typing.
  std::vector<std::string> setUp;
  // Typed key by key; the typing is timed.
  std::vector<std::string> typed;
};

std::string Format(const char* format, double a, double b, double c, double d) {
  char buffer[120];
  std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
  return buffer;
}

Session Light() {
  Session s;
  s.setUp = {"WIND -500 -500 500 500"};
  s.typed = {"AQUI", "PERM 10", "THIC 20", "BASE 0", "RETU", "REFE", "2000 0 30", "RETU", "WELL"};
  for (int i = 0; i < 70; ++i) {
    const double x = -450.0 + 100.0 * (i % 10), y = -450.0 + 130.0 * (i / 10);
    s.typed.push_back("GIVE");
    s.typed.push_back(Format("%.0f %.0f %.0f %.1f", x, y, 50.0 + 10.0 * (i % 7), 0.5));
  }
  s.typed.push_back("RETU");
  return s;
}

Session Heavy() {
  Session s;
  s.setUp = {"WIND -500 -500 500 500", "AQUI", "PERM 10", "THIC 20", "BASE 0", "RETU", "REFE", "2000 0 30", "RETU",
             "WELL", "GIVE", "-200 100 300 0.5", "GIVE", "150 -120 250 0.5", "GIVE", "50 250 -100 0.5", "RETU",
             "SOLV", "GRID 199", "PLOT", "28.24 0.01 29.72", "YES", "RETU"};
  s.typed.assign(40, "RETU");
  return s;
}

const std::string kProgramDefault = NUVEK_PROGRAM;

std::string Program() {
  const char* named = std::getenv("NUVEK_PROGRAM");
  return named != nullptr && *named != '\0' ? named : kProgramDefault;
}

// The frames the events take to type a line key by key.
int FramesOf(const std::string& line) { return 2 * static_cast<int>(line.size()) + 2; }

using Line = bench::TimedLine;
using bench::LinesWithTimes;

// The time from the echo of the set-up's last line to the echo of the last
// typed line (the echoes found in order); negative when one is missing.
double TypingTime(const std::vector<Line>& lines, const Session& s) {
  // The line found last, and the one after it, where the next search starts.
  std::size_t at = 0, from = 0;
  const auto next = [&](const std::string& text) {
    for (at = from; at < lines.size() && lines[at].text != text;) ++at;
    from = at + 1;
    return at < lines.size();
  };
  for (const std::string& l : s.setUp)
    if (!next(l)) return -1.0;
  const double start = lines[at].at;
  for (const std::string& l : s.typed)
    if (!next(l)) return -1.0;
  return lines[at].at - start;
}

// The processor time of the ended child processes (the program, the
// display server and their helpers), user and system.
double ChildrenCpuSeconds() {
  rusage r{};
  getrusage(RUSAGE_CHILDREN, &r);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
  };
  return seconds(r.ru_utime) + seconds(r.ru_stime);
}

// Runs the session in dir: the time of its typing, negative on a failure.
double RunSession(const fs::path& dir, const Session& s, bool smooth) {
  // Without "testing" the window draws smooth lines, as it does for a user.
  std::ofstream(dir / "settings.json") << R"({"hidden": true, )" << (smooth ? "" : R"("testing": true, )")
                                       << R"("play events file": "events.txt"})";
  window_test::Events events;
  for (const std::string& l : s.setUp) events.Text(l).Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
  events.Idle(5);
  for (const std::string& l : s.typed) events.Type(l);
  events.Idle(5).ShiftBackspace().Write((dir / "events.txt").string());
  // Each line is written as it ends (stdbuf), so that its time is the
  // time the program wrote it, not the time a full buffer came out.
  const std::string command =
      "env SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x1024x24' stdbuf -oL '" + Program() + "'";
  return TypingTime(LinesWithTimes(dir, command), s);
}

void BM_TypedFrames(benchmark::State& state, const Session& s, bool smooth) {
  std::string pattern = (fs::temp_directory_path() / "nuvek_typed_frames_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return state.SkipWithError("no directory for the run");
  const fs::path dir = pattern;
  int frames = 5;
  for (const std::string& l : s.typed) frames += FramesOf(l);
  double seconds = 0.0, cpu = 0.0;
  for (auto _ : state) {
    const double before = ChildrenCpuSeconds();
    const double t = RunSession(dir, s, smooth);
    if (t <= 0.0) {
      state.SkipWithError("the program failed, or a typed line is missing (is xvfb-run there?)");
      break;
    }
    cpu += ChildrenCpuSeconds() - before;
    state.SetIterationTime(t);
    seconds += t;
  }
  state.counters["frames"] = frames;
  state.counters["ms/frame"] = benchmark::Counter(1000.0 * seconds / frames, benchmark::Counter::kAvgIterations);
  state.counters["run cpu s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
  state.SetLabel(Program());
  fs::remove_all(dir);
}

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Max(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

void Register(const char* name, const Session& s, bool smooth) {
  benchmark::RegisterBenchmark(name, [s, smooth](benchmark::State& state) { BM_TypedFrames(state, s, smooth); })
      ->UseManualTime()
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond)
      ->ComputeStatistics("min", Min)
      ->ComputeStatistics("max", Max);
}

}  // namespace

int main(int argc, char** argv) {
  Register("BM_TypedFrames/light", Light(), false);
  Register("BM_TypedFrames/light/smooth", Light(), true);
  Register("BM_TypedFrames/heavy", Heavy(), false);
  Register("BM_TypedFrames/heavy/smooth", Heavy(), true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
