// A small fake of the program interface that tools, dialogs and widget
// helpers are handed. Its narrow face records what the model objects ask,
// as the model library's tests' fake view does; the wide face records what
// tools and dialogs ask (the camera, the trace module, the command queue,
// the grid, the console's lines, the Escape key) and answers with the state
// a test sets. It may hold a model container, layer values and a drawing
// window, so that tools and applies run without a whole view; its settings,
// tools' choices and dialogs' record are fresh.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gui/dialogs/DialogState.h"
#include "gui/host/Host.h"
#include "gui/tools/ToolSettings.h"
#include "tests/gui/model/fake_view.h"

namespace gui_test {

class FakeHost : public model_test::FakeViewOf<aem::Host_c> {
 public:
  aem::ArrayContainer_c* Container() override { return container; }
  aem::Values_c* Values() override { return values; }
  double PixelDistance(int n) const override { return n * pixel; }
  aem::GraphicsWindow* DrawingWindow() override { return window; }
  void QueueCommand(std::string_view command) override { queued.emplace_back(command); }
  void RunTrace(std::string_view command) override { traces.emplace_back(command); }
  void RepeatTrace() override { ++repeats; }
  bool SectionInputMode() const override { return sectionInput; }
  void ReturnToTrace() override {
    trace = true;
    ++traceReturns;
  }
  void PrintLine(std::string_view text) override { lines.emplace_back(text); }
  int TakeAnswer(std::string_view title) override {
    if (answers.empty() || answers.front().first != title) return 2;
    const int answer = answers.front().second;
    answers.erase(answers.begin());
    return answer;
  }
  void PanView(double x, double y) override { pans.emplace_back(x, y); }
  void ShowMoveCursor(bool on) override { cursor.push_back(on); }
  void EndCurrentTool() override { ++toolsEnded; }
  void EnterResultsAfterSolve() override { ++resultsEntered; }
  aem::GridChoice Grid() const override { return grid; }
  void PutGrid(const aem::GridChoice& g) override { grid = g; }
  bool TakeEscape() override { return std::exchange(escape, false); }
  bool DrawOneFrame() override {
    ++framesDrawn;
    return drawing;
  }
  bool MenuBarShown() const override { return menuBar; }
  aem::ToolSettings& ToolChoices() override { return toolChoices; }
  aem::DialogsState& DialogsRecord() override { return dialogs; }

  aem::ArrayContainer_c* container = nullptr;
  aem::Values_c* values = nullptr;
  aem::GraphicsWindow* window = nullptr;
  // The world length of one pixel.
  double pixel = 0.5;
  bool sectionInput = false, escape = false, drawing = true, menuBar = false;
  int repeats = 0, traceReturns = 0, toolsEnded = 0, framesDrawn = 0, resultsEntered = 0;
  aem::GridChoice grid;
  // Answers handed out once each, by question title, in order.
  std::vector<std::pair<std::string, int>> answers;
  std::vector<std::string> queued, traces, lines;
  std::vector<std::pair<double, double>> pans;
  std::vector<bool> cursor;
  // The tools' choices and the program dialogs' record, fresh.
  aem::ToolSettings toolChoices;
  aem::DialogsState dialogs;
};

}  // namespace gui_test
