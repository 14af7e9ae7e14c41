// The model file and the curvilinear tools in the program's shell without a
// window: what Save costs for three models (a real-world model of aquifers,
// line-sinks, wells and area elements; 1500 wells; one string of 800
// elements with 400 data points), and what one click of "+S" (an element
// added at the end of a string) and of "+SD" (a head data point added to a
// string) costs on strings of 100 and 1,600 elements or data points, with
// and without the frame after it that sends the change to the engine. A
// click is made and taken back once before the timed ones: the first change
// after a model is opened finds what the string's shape gives (the string
// keeps it for the clicks after).
//
// The engine's tables hold one model, so each model is opened in a process
// of its own (forked before its benchmarks are registered); each process
// works in a directory of its own.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "bench/view_support.h"
#include "gui/GraphicsWindow.h"
#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/dialogs/DialogManager.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/ModelFile.h"
#include "gui/tools/CurviTools.h"

namespace {

// One open head string of `elements` straight elements of 250 units along
// y = 0 from x = 0, with `points` head data points spread evenly along it
// (none within 5 units of a node), on a one-layer aquifer.
std::string StringModel(int elements, int points) {
  std::string m = "aqui\nperm 10\nthic 10\nbase 0\nretu\nrefe\n0 5000 20\nretu\nstri\nopen\ninput S0\ncu\n";
  char line[120];
  m += "0.00 0.00\n125.00 0.00\n250.00 0.00\n";
  for (int k = 1; k < elements; ++k) {
    std::snprintf(line, sizeof line, "cu\n%.2f 0.00\n%.2f 0.00\n", 250.0 * k + 125.0, 250.0 * (k + 1));
    m += line;
  }
  m += "return\nretu\n";
  const double length = 250.0 * elements;
  if (points > 0) {
    m += "cure\nlayer 1\nstring S0\nhead\n";
    for (int k = 1; k <= elements; ++k) m += "element " + std::to_string(k) + " 6 4\n";
    m += "boundary condition\n";
    for (int j = 0; j < points; ++j) {
      double x = length * (j + 0.5) / points;
      if (std::fabs(x / 250.0 - std::round(x / 250.0)) * 250.0 < 5.0) x += 7.0;
      std::snprintf(line, sizeof line, "%.2f 0.00 %.3f 1\n", x, 20.0 + 0.001 * j);
      m += line;
    }
    m += "return\nretu\n";
  }
  std::snprintf(line, sizeof line, "wind -100 -%.0f %.0f %.0f\n", length / 2, length + 100, length / 2);
  return m + line;
}

// 1500 wells on a jittered lattice in a 1000 m square, a third of given
// discharge and the rest at a given head, with labels.
std::string WellsModel() {
  std::string m = "aqui\nperm 10\nthic 20\nbase 0\nretu\nrefe\n20000 0 30\nretu\nwell\nlaye 1\n";
  char line[160];
  for (int i = 0; i < 1500; ++i) {
    const double x = -480.0 + 960.0 * (i % 40 + 0.5) / 40 + 3.0 * std::sin(1.7 * i);
    const double y = -480.0 + 960.0 * (i / 40 + 0.5) / 38 + 3.0 * std::cos(2.3 * i);
    if (i % 3 == 0)
      std::snprintf(line, sizeof line, "give\n%.4f %.4f %.3f %.2f [g%d]\n", x, y, 20.0 + i % 7, 0.1, i);
    else
      std::snprintf(line, sizeof line, "head\n%.4f %.4f %.3f %.2f [h%d]\n", x, y, 18.0 + 6.0 * ((i * 7919) % 101) / 100.0,
                    0.1, i);
    m += line;
  }
  return m + "retu\nwind -500 -500 500 500\n";
}

// The program's view without a window, in a directory of its own, with a
// model opened as a model file (Project > Open).
class Shell {
 public:
  explicit Shell(const std::string& model) {
    view_ = bench::ViewInNewDirectory("nuvek_model_file", dir_);
    std::ofstream(dir_ + "/model.in") << model;
    view_->OpenModelFile(dir_ + "/model.in");
    view_->FrameUpdate(0.0f);
    if (view_->Console()->FileErrorCount() != 0) std::abort();
    aem::TheGraphicsWindow()->SetUnitsPerPixel(1.0);
  }
  aem::NuvekView& View() { return *view_; }
  const std::string& Directory() const { return dir_; }
  aem::CurviString_c& String() { return *aem::CurviStrings(*aem::TheArrayContainer()).String(0); }

 private:
  std::string dir_;
  aem::NuvekView* view_ = nullptr;
};

Shell* g_shell = nullptr;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Save: the model file written into a file of the directory.
void BM_Save(benchmark::State& state) {
  const std::string path = g_shell->Directory() + "/saved.dat";
  for (auto _ : state)
    if (!aem::TheArrayContainer()->WriteModel(path).written) state.SkipWithError("not saved");
  const std::string saved = ReadFile(path);
  state.counters["lines"] = static_cast<double>(std::count(saved.begin(), saved.end(), '\n'));
}

// The clicks timed, each taken back untimed; a first one made and taken
// back before them.
void TimeClicks(benchmark::State& state, const std::function<void()>& click, const std::function<void()>& undo) {
  click();
  undo();
  for (auto _ : state) {
    click();
    state.PauseTiming();
    undo();
    state.ResumeTiming();
  }
}

// One element added at the end of the string with "+S" (its start on the
// string's end node, its middle, its end); with `frame`, the frame after
// it, which sends the string to the engine. The element goes again before
// the next click.
void ClickNewElement(benchmark::State& state, bool frame) {
  aem::NuvekView& view = g_shell->View();
  aem::CurviString_c& string = g_shell->String();
  const int before = string.NumElements();
  const double x = 250.0 * before;
  aem::NewCurviTool_c tool(view, nullptr);
  tool.GainCurToolFocus();
  const auto click = [&] {
    for (double px : {x, x + 125.0, x + 250.0}) tool.MouseDown(px, 0.0);
    if (frame) view.FrameUpdate(0.0f);
  };
  const auto undo = [&] {
    if (string.NumElements() != before + 1) state.SkipWithError("the element did not join the string");
    aem::CurviElement_c* added = string.Element(string.NumElements() - 1);
    string.RemoveElement(added);
    delete added;
    view.FrameUpdate(0.0f);
  };
  TimeClicks(state, click, undo);
  tool.LoseCurToolFocus();
  state.counters["elements"] = before;
}

// One head data point added to the string with "+SD" on an element in the
// middle of the string, away from its nodes and points, its dialog closed
// at once; with `frame`, the frame after it, which sends the string to the
// engine. The point goes again before the next click.
void ClickDataPoint(benchmark::State& state, bool frame) {
  aem::NuvekView& view = g_shell->View();
  aem::CurviString_c& string = g_shell->String();
  const double x = 250.0 * (string.NumElements() / 2) + 125.0;
  const int before = string.NumBCPoints();
  aem::AddCUTool_c tool(view, nullptr);
  tool.GainCurToolFocus();
  tool.m_sdType = aem::Code(aem::Type::HeadCU);
  aem::AEMObject_c* top = nullptr;
  const auto click = [&] {
    tool.MouseDown(x, 0.0);
    top = view.Dialogs().Top();
    if (top != nullptr) {
      top->CloseDialog();
      view.Dialogs().Forget(top);
    }
    if (frame) view.FrameUpdate(0.0f);
  };
  const auto undo = [&] {
    auto* added = dynamic_cast<aem::CU_c*>(top);
    if (&g_shell->String() != &string) state.SkipWithError("the string was made again");
    if (added == nullptr || string.NumBCPoints() != before + 1) state.SkipWithError("no point was added");
    delete added;
    view.FrameUpdate(0.0f);
  };
  TimeClicks(state, click, undo);
  tool.LoseCurToolFocus();
  state.counters["points"] = before;
}

struct Group {
  const char* name;
  std::function<std::string()> model;
  std::function<void(const std::string&)> registerAll;
};

// A fixed number of clicks: after each the change goes again in a frame,
// which the timing leaves out and the iteration count must not multiply.
void RegisterClicks(const std::string& name, const std::string& size, void (*click)(benchmark::State&, bool),
                    int clicks) {
  benchmark::RegisterBenchmark((name + "Click" + size).c_str(), click, false)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(clicks);
  benchmark::RegisterBenchmark((name + "ClickAndFrame" + size).c_str(), click, true)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(clicks);
}

std::vector<Group> Groups() {
  const auto save = [](const std::string& name) {
    benchmark::RegisterBenchmark(("BM_Save/" + name).c_str(), BM_Save)->Unit(benchmark::kMillisecond);
  };
  const auto newElement = [](const std::string& size) { RegisterClicks("BM_NewElement", size, ClickNewElement, 400); };
  const auto dataPoint = [](const std::string& size) { RegisterClicks("BM_DataPoint", size, ClickDataPoint, 20); };
  return {
      {"realworld", [] { return ReadFile(NUVEK_BENCH_MODELS "/realworld.in"); }, save},
      {"wells1500", WellsModel, save},
      {"string800x400", [] { return StringModel(800, 400); }, save},
      {"/elements:100", [] { return StringModel(100, 0); }, newElement},
      {"/elements:1600", [] { return StringModel(1600, 0); }, newElement},
      {"/points:100", [] { return StringModel(400, 100); }, dataPoint},
      {"/points:1600", [] { return StringModel(400, 1600); }, dataPoint},
  };
}

}  // namespace

// Each model in a child process of its own; its directory goes with it.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  int failed = 0;
  for (const Group& group : Groups()) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
      g_shell = new Shell(group.model());
      group.registerAll(group.name);
      benchmark::RunSpecifiedBenchmarks();
      std::fflush(stdout);
      std::error_code ignored;
      std::filesystem::remove_all(g_shell->Directory(), ignored);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    failed += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
  }
  benchmark::Shutdown();
  return failed == 0 ? 0 : 1;
}
