// Fixture of the model objects' tests: the engine as the program sets it
// up, with the console-only shell, and the shell's model library alone (no
// window, no user interface) with a stand-in for the view that records what
// the objects ask of it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/model/AEMObject.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/ShellSettings.h"
#include "gui/model/ShellView.h"
#include "tests/gui/model/model_scope.h"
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

// The stand-in view with what the model objects ask of it recorded.
using FakeView = ModelScope;

class ModelTest : public nuvek_test::MainLoopTest {
 protected:
  void SetUp() override {
    MainLoopTest::SetUp();
    view_.container = std::make_unique<aem::ArrayContainer_c>();
    container_ = view_.container.get();
    WrapperLog().clear();
  }
  void TearDown() override {
    view_.DropContainer();
    container_ = nullptr;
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

  // The view registered for the fixture's life, and what it owns.
  FakeView view_;
  aem::GraphicsWindow& window_ = *view_.window;
  aem::Values_c& values_ = *view_.values;
  aem::ArrayContainer_c* container_ = nullptr;
};

}  // namespace model_test
