// Fixture of the shell's tests: the main view set up without a window in a
// fresh temporary directory, its console fed with typed lines, and the
// engine behind it as the program runs it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "engine/command/units.h"
#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/model/AEMObject.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/NuvekValues.h"
#include "tests/gui/engine_model_fixture.h"
#include "tests/support/start_state.h"
#include "tests/support/transcript.h"

namespace gui_test {

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(dir_.Enter());
    MakeView();
  }
  void TearDown() override {
    delete view_;
    nuvek::lu::closeAll();
    dir_.Leave();
  }
  void MakeView() {
    view_ = new aem::NuvekView;
    aem::theNuvekView = view_;
    view_->SetupShell();
    console_ = view_->Console();
  }

  // The first frame: the engine's initialise run.
  void Start() { view_->FrameUpdate(0.0f); }
  // The program ends and starts again in the same directory: the engine's
  // start state back (kept by nuvek_test::keepStartState before SetUp) and a
  // new view; its first frame is the caller's.
  void Restart() {
    delete view_;
    nuvek::lu::closeAll();
    nuvek_test::restoreStartState();
    MakeView();
  }
  // The state a properties dialog finds its object in: selected while it is
  // open, its dialog flag set, nothing waiting to be sent.
  static void AsOpened(aem::AEMObject_c& object) { gui_test::AsOpened(object); }
  // The view's model container and layer values.
  aem::ArrayContainer_c& Container() { return *aem::TheArrayContainer(); }
  aem::Values_c& Values() { return *aem::TheValues(); }
  // A line typed into the console and the frame that runs it.
  void Type(const std::string& line) {
    console_->TypeLine(line);
    view_->FrameUpdate(0.0f);
  }
  // The console's lines from index `from` on.
  std::vector<std::string> LinesFrom(std::size_t from) const {
    const auto& l = console_->Lines();
    return std::vector<std::string>(l.begin() + static_cast<long>(std::min(from, l.size())), l.end());
  }
  // Every progress tick of the engine draws a frame: the view's clock moves
  // a second each time it is read, so a frame is always due.
  void FrameAtEveryTick() {
    view_->SetProgressClock([seconds = 0.0]() mutable { return seconds += 1.0; });
  }
  // Keeps the console's focus while the engine waits: each further line
  // request of the engine gets the next of `lines` from the sub-loop; when
  // they are used up, the focus goes and the engine climbs out.
  void KeepFocus(std::deque<std::string> lines) {
    pending_ = std::move(lines);
    console_->SetSubLoopHook([this] {
      if (pending_.empty()) console_->SetFocused(false);
      else {
        const std::string next = pending_.front();
        pending_.pop_front();
        console_->TypeLine(next);
      }
    });
  }

  TestWorkDir dir_;
  aem::NuvekView* view_ = nullptr;
  aem::NuvekConsole* console_ = nullptr;
  std::deque<std::string> pending_;
};

// The lines of the engine as both shells show them: character output as
// rows of its own, no bells, no empty rows.
inline std::vector<std::string> EngineLines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    std::string row;
    for (char c : line + "\n") {
      if (c == '\a') continue;
      if (c != '\n') {
        row.push_back(c);
        continue;
      }
      if (!row.empty()) out.push_back(row);
      row.clear();
    }
  }
  return out;
}

// The lines of a text file (none when it cannot be read).
inline std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace gui_test
