// A stand-in for the view's narrow face (the model library's view) that
// records what the model objects ask of it, with a fresh settings record.
// Base is the face it implements: aem::ShellView_c for the model library's
// tests, the wider host interface for the fake host of tools and dialogs.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "gui/model/AEMObject.h"
#include "gui/model/ShellSettings.h"
#include "gui/model/ShellView.h"

namespace model_test {

template <class Base>
class FakeViewOf : public Base {
 public:
  void ShowUserMessage(std::string_view text, std::string_view title, bool, bool, bool, bool*) override {
    messages.push_back(std::string(title) + ": " + std::string(text));
  }
  int AskUserQuestion(std::string_view, std::string_view) override { return 2; }
  bool IsCalculatingShown() const override { return false; }
  void StopEventRecording() override {}
  void ReportAssertion(const char* function, const char*, int) override {
    throw std::runtime_error(std::string("failed check in ") + function);
  }
  bool InsideEngine() const override { return inside; }
  bool TransfersBlocked() const override { return blocked; }
  bool EngineBusy() const override { return busy; }
  bool IsResultsMode() const override { return results; }
  bool InSection() const override { return section; }
  bool InTrace() const override { return trace; }
  bool ExitTrace() override {
    const bool was = trace;
    trace = false;
    ++traceExits;
    return was;
  }
  void DisplayCommandPrompt() override { ++prompts; }
  void RequestGridRedraw() override { gridRedraw = true; }
  void BeginModelUpdate() override { ++modelUpdates; }
  void OpenProperties(aem::AEMObject_c* object) override { opened.push_back(object); }
  void ForgetObject(const aem::AEMObject_c* object) override { forgotten.push_back(object); }
  void DrawToolOverlay() override {
    ++overlays;
    if (overlay) overlay();
  }
  const char* CurrentToolCode() const override { return tool.c_str(); }
  const aem::ShellSettings& Settings() const override { return settings; }
  aem::ShellSettings& SettingsToChange() override { return settings; }

  bool inside = false, blocked = false, busy = false, results = false, section = false, trace = false, gridRedraw = false;
  int traceExits = 0, prompts = 0, modelUpdates = 0, overlays = 0;
  std::string tool;
  // A fresh record of the shell's settings for each test.
  aem::ShellSettings settings;
  // What the current tool draws in each frame.
  std::function<void()> overlay;
  std::vector<std::string> messages;
  std::vector<aem::AEMObject_c*> opened;
  std::vector<const aem::AEMObject_c*> forgotten;
};

}  // namespace model_test
