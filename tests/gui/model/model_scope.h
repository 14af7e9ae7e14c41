// A stand-in for the view that owns what the shell's model library reaches
// through the registered view: the drawing window, the layer values and,
// once a test makes one, the model container. It registers itself for its
// life and puts back the view it found when it goes. Its messages are kept,
// its questions stay unanswered and a failed check throws.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/ShellView.h"

namespace model_test {

class ModelScope : public aem::ShellView_c {
 public:
  ModelScope() : previous_(aem::ShellView()) { aem::SetShellView(this); }
  ~ModelScope() override {
    DropContainer();
    aem::SetShellView(previous_);
  }
  // The container goes while the scope still answers it: its objects look
  // it up on their way out.
  void DropContainer() {
    delete container.get();
    static_cast<void>(container.release());
  }
  ModelScope(const ModelScope&) = delete;
  ModelScope& operator=(const ModelScope&) = delete;

  aem::ArrayContainer_c* Container() override { return container.get(); }
  aem::Values_c* Values() override { return values.get(); }
  aem::GraphicsWindow* DrawingWindow() override { return window.get(); }
  void ShowUserMessage(std::string_view text, std::string_view title, bool, bool, bool, bool*) override {
    messages.push_back(std::string(title) + ": " + std::string(text));
  }
  int AskUserQuestion(std::string_view, std::string_view) override { return 2; }
  bool IsCalculatingShown() const override { return false; }
  void StopEventRecording() override {}
  void ReportAssertion(const char* function, const char*, int) override {
    throw std::runtime_error(std::string("failed check in ") + function);
  }

  std::unique_ptr<aem::GraphicsWindow> window = std::make_unique<aem::GraphicsWindow>();
  std::unique_ptr<aem::Values_c> values = std::make_unique<aem::Values_c>();
  std::unique_ptr<aem::ArrayContainer_c> container;
  // The titles and texts of the messages shown, "title: text".
  std::vector<std::string> messages;

 private:
  aem::ShellView_c* previous_;
};

}  // namespace model_test
