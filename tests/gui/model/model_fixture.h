// Fixture of the model objects' tests: the engine as the program sets it
// up, with the console-only shell, and the shell's model library alone (no
// window, no user interface) with a stand-in for the view that records what
// the objects ask of it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/model/AEMObject.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/ShellSettings.h"
#include "gui/model/ShellView.h"
#include "tests/gui/model/fake_view.h"
#include "tests/gui/model/wrapper_log.h"
#include "tests/support/main_loop.h"

namespace model_test {

// The lines a writer puts into a file.
inline std::vector<std::string> Written(const std::function<void(std::FILE*)>& write) {
  std::FILE* f = std::tmpfile();
  write(f);
  std::rewind(f);
  std::vector<std::string> lines;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, f) != nullptr) lines.emplace_back(buffer);
  std::fclose(f);
  return lines;
}

// The lines of a model-file block as the engine reads them: without their
// line ends.
inline std::vector<std::string> Typed(const std::vector<std::string>& written) {
  std::vector<std::string> lines;
  for (std::string line : written) {
    if (!line.empty() && line.back() == '\n') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

using FakeView = FakeViewOf<aem::ShellView_c>;

class ModelTest : public nuvek_test::MainLoopTest {
 protected:
  void SetUp() override {
    MainLoopTest::SetUp();
    aem::SetShellView(&view_);
    aem::SetGraphicsWindow(&window_);
    aem::SetValues(&values_);
    container_ = new aem::ArrayContainer_c;
    aem::SetArrayContainer(container_);
    WrapperLog().clear();
  }
  void TearDown() override {
    delete container_;
    aem::SetArrayContainer(nullptr);
    aem::SetValues(nullptr);
    aem::SetGraphicsWindow(nullptr);
    aem::SetShellView(nullptr);
    MainLoopTest::TearDown();
  }
  // The lines a call writes to standard output.
  template <class F>
  std::vector<std::string> Stdout(F f) {
    ::testing::internal::CaptureStdout();
    f();
    return nuvek_test::splitLines(::testing::internal::GetCapturedStdout());
  }
  aem::ArrayContainer_c& Container() { return *container_; }

  FakeView view_;
  aem::GraphicsWindow window_;
  aem::Values_c values_;
  aem::ArrayContainer_c* container_ = nullptr;
};

}  // namespace model_test
