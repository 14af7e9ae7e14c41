// The console's input line with a line of 1,000 to 100,000 characters: a
// click on it (the press resolved to an offset of the line when its turn
// comes in the queue) and the frame that draws the field after it. Both grow
// with the line's length, not with its square.
#include <benchmark/benchmark.h>

#include <string>

#include "gui/NuvekConsole.h"
#include "tests/gui/interface.h"

namespace {

struct Field {
  explicit Field(std::size_t n) {
    console.TypeText(std::string(n, 'x'));
    for (int i = 0; i < 3; ++i) Frame();
    const ImGuiWindow* w = ImGui::FindWindowByName("Command Console");
    y = w->Pos.y + w->Size.y - ImGui::GetStyle().WindowPadding.y - ImGui::GetFrameHeight() / 2;
    x = w->Pos.x + w->Size.x / 2;
  }
  void Frame() {
    console.ProcessInput();
    ui.Frame([this] { console.Show("Command Console", &open); });
  }
  gui_test::Interface ui;
  aem::NuvekConsole console;
  bool open = true;
  float x = 0.0f, y = 0.0f;
};

void BM_ClickOnTheLine(benchmark::State& state) {
  Field f(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    f.console.PressPointer(f.x, f.y, 1, false);
    f.console.ReleasePointer();
    f.console.ProcessInput();
    benchmark::DoNotOptimize(f.console.Cursor());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ClickOnTheLine)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

void BM_FrameOfTheField(benchmark::State& state) {
  Field f(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) f.Frame();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameOfTheField)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
