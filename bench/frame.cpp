// The map's frame on the CPU side, in the program's shell without a window:
// a model of 1500 wells (a third pumping, the rest at a given head) and a
// river of 500 head line-sinks in a 1000 m square, solved, its head grid of
// 200 x 200 nodes contoured at 50 levels.
//
// What a frame costs when everything must be drawn again (a zoom, a pan, a
// changed model): the model's drawing (the engine's map and line-sinks, the
// well objects), the contours the engine draws into their kept batch, and
// the renderer's copies of the batches. And what an unchanged frame costs:
// the frame update (no transfer is due) and the frame's batches, which keep
// the model's drawing and refill only the current tool's marks.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/view_support.h"
#include "gui/GraphicsWindow.h"
#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"

namespace {

std::string Format(const char* format, double a, double b, double c, double d, double e = 0) {
  char buffer[120];
  std::snprintf(buffer, sizeof buffer, format, a, b, c, d, e);
  return buffer;
}

// The model's command lines: the layer, the river near the west side, the
// wells on a jittered lattice east of it, the window, the solve and the
// grid of 200 x 200 nodes.
std::deque<std::string> ModelLines() {
  std::deque<std::string> l = {"AQUI", "PERM 10", "THIC 20", "BASE 0", "RETU", "REFE", "20000 0 30", "RETU", "LINE",
                               "HEAD"};
  const int sinks = 500;
  auto riverX = [](double y) { return -400.0 + 30.0 * std::sin(y / 90.0); };
  for (int i = 0; i < sinks; ++i) {
    const double ya = -490.0 + 980.0 * i / sinks, yb = -490.0 + 980.0 * (i + 1) / sinks;
    l.push_back(Format("%.4f %.4f %.4f %.4f %.3f", riverX(ya), ya, riverX(yb), yb, 25.0 - 4.0 * (i + 0.5) / sinks));
  }
  l.insert(l.end(), {"RETU", "WELL"});
  const int wells = 1500, columns = 30, rows = wells / columns;
  for (int i = 0; i < wells; ++i) {
    const double x = -320.0 + 800.0 * (i % columns + 0.5) / columns + 3.0 * std::sin(1.7 * i);
    const double y = -480.0 + 960.0 * (i / columns + 0.5) / rows + 3.0 * std::cos(2.3 * i);
    if (i % 3 == 0) l.insert(l.end(), {"GIVE", Format("%.4f %.4f %.3f %.2f", x, y, 20.0 + i % 7, 0.1)});
    else l.insert(l.end(), {"HEAD", Format("%.4f %.4f %.3f %.2f", x, y, 18.0 + 6.0 * ((i * 7919) % 101) / 100.0, 0.1)});
  }
  l.insert(l.end(), {"RETU", "WIND -500 -500 500 500", "SOLV", "GRID 199"});
  return l;
}

// The program's view without a window, in a directory of its own, with the
// model typed into its console and read back into the container.
class Shell {
 public:
  Shell() {
    view_ = bench::ViewInNewDirectory("nuvek_frame", dir_);
    TypeModel();
    Window().PutCanvasSize(1100, 1100);
    Window().SetUnitsPerPixel(1.0);
    Window().Canvas().Set(-550, -550, 550, 550);
  }
  aem::GraphicsWindow& Window() { return *aem::TheGraphicsWindow(); }
  aem::NuvekView& View() { return *view_; }
  const std::string& Directory() const { return dir_; }
  // The engine's contours of the grid at 50 levels spread over its range.
  void Contour() {
    int automatic = -1, levels = 50, status = 0, mode = 3;
    double first = 0, increment = 0, last = 0;
    FTRANcontour(&automatic, &levels, &first, &increment, &last, &status, &mode);
  }

 private:
  // The first line is typed; the engine asks for the others in the
  // console's sub-loop. With none left the console lets go, the engine
  // climbs out and the next frame reads the model back.
  void TypeModel() {
    std::deque<std::string> lines = ModelLines();
    aem::NuvekConsole& console = *view_->Console();
    console.SetSubLoopHook([&] {
      if (lines.empty()) {
        console.SetFocused(false);
        return;
      }
      console.TypeLine(lines.front());
      lines.pop_front();
    });
    console.TypeLine(lines.front());
    lines.pop_front();
    view_->FrameUpdate(0.0f);
    console.SetSubLoopHook(nullptr);
    view_->FrameUpdate(0.0f);
    if (aem::TheArrayContainer()->Count(aem::Part::Wells) != 1500 || FTRANgrnotset()) std::abort();
  }

  std::string dir_;
  aem::NuvekView* view_ = nullptr;
};

// The shell lives until the program ends (the engine's files stay open).
Shell* g_shell = nullptr;

Shell& TheShell() {
  if (g_shell == nullptr) g_shell = new Shell;
  return *g_shell;
}

void Count(benchmark::State& state, aem::GraphicsWindow& w) {
  state.counters["model lines"] = static_cast<double>(w.Lines(aem::GraphicsWindow::FrameBatch).size());
  state.counters["contour lines"] = static_cast<double>(w.Lines(aem::GraphicsWindow::ContourBatch).size());
}

// The model's drawing made again: the engine's map and line-sinks and the
// 1500 well objects into the frame batch.
void BM_FrameModelRebuild(benchmark::State& state) {
  aem::GraphicsWindow& w = TheShell().Window();
  const unsigned version = w.Version(aem::GraphicsWindow::FrameBatch);
  for (auto _ : state) {
    w.ModelChanged();
    w.PrepareFrame();
  }
  if (w.Version(aem::GraphicsWindow::FrameBatch) == version) state.SkipWithError("the model was not drawn");
  Count(state, w);
}
BENCHMARK(BM_FrameModelRebuild)->Unit(benchmark::kMillisecond);

// The engine's contours of the 200 x 200 grid at 50 levels into their batch.
void BM_FrameContours(benchmark::State& state) {
  Shell& shell = TheShell();
  for (auto _ : state) shell.Contour();
  Count(state, shell.Window());
}
BENCHMARK(BM_FrameContours)->Unit(benchmark::kMillisecond);

// Everything drawn again: the contours, the model's drawing, and the
// renderer's copies of every batch.
void BM_FrameFullRebuild(benchmark::State& state) {
  Shell& shell = TheShell();
  aem::GraphicsWindow& w = shell.Window();
  for (auto _ : state) {
    shell.Contour();
    w.ModelChanged();
    w.PrepareFrame();
    w.UpdateRenderCache();
  }
  Count(state, w);
}
BENCHMARK(BM_FrameFullRebuild)->Unit(benchmark::kMillisecond);

// A frame where nothing changed: the frame update finds no transfer due, the
// model's drawing is kept, only the tool's marks are drawn, and no renderer
// copy is refilled.
void BM_FrameUnchanged(benchmark::State& state) {
  Shell& shell = TheShell();
  aem::GraphicsWindow& w = shell.Window();
  shell.Contour();
  w.PrepareFrame();
  w.UpdateRenderCache();
  const unsigned version = w.Version(aem::GraphicsWindow::FrameBatch);
  for (auto _ : state) {
    shell.View().FrameUpdate(0.0f);
    w.PrepareFrame();
    w.UpdateRenderCache();
  }
  if (w.Version(aem::GraphicsWindow::FrameBatch) != version) state.SkipWithError("the model was drawn again");
  Count(state, w);
}
BENCHMARK(BM_FrameUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace

// The benchmarks, then the shell's directory goes.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_shell != nullptr) {
    std::error_code ignored;
    std::filesystem::remove_all(g_shell->Directory(), ignored);
  }
  return 0;
}
