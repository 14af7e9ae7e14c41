// A stand-in for the view that owns what the shell's model library reaches
// through the registered view: the drawing window, the layer values and,
// once a test makes one, the model container. It registers itself for its
// life and puts back the view it found when it goes. What the model objects
// ask of it is recorded (fake_view.h): its messages are kept, its questions
// stay unanswered and a failed check throws.
#pragma once

#include <memory>

#include "gui/GraphicsWindow.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/ShellView.h"
#include "tests/gui/model/fake_view.h"

namespace model_test {

class ModelScope : public FakeViewOf<aem::ShellView_c> {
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

  std::unique_ptr<aem::GraphicsWindow> window = std::make_unique<aem::GraphicsWindow>();
  std::unique_ptr<aem::Values_c> values = std::make_unique<aem::Values_c>();
  std::unique_ptr<aem::ArrayContainer_c> container;

 private:
  aem::ShellView_c* previous_;
};

}  // namespace model_test
