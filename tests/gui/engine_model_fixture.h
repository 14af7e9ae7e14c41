// Fixture of the shell's tests that need the engine and the model library
// but no view: the dialogs' applies and what they send, and the tools
// handed a fake host (ToolHostTest, at the end). A stand-in for the
// view (model_scope.h) is registered and holds a real model container,
// layer values and drawing window; the engine is set up as the view's
// set-up does it, in a fresh temporary directory. There is no console and
// no frame: the engine reads no line, so its model is changed the way the
// model library changes it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "engine/command/units.h"
#include "gui/dialogs/DialogManager.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/AEMObject.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/TypeTable.h"
#include "gui/store/CUStorage.h"
#include "gui/store/ZYStorage.h"
#include "tests/gui/fake_host.h"
#include "tests/gui/model/model_scope.h"
#include "tests/support/transcript.h"

namespace gui_test {

// The state a properties dialog finds its object in: selected while it is
// open, its dialog flag set, nothing waiting to be sent.
inline void AsOpened(aem::AEMObject_c& object) {
  object.Select();
  object.OpenDialog();
  object.DialogStarted();
  object.PutUpdate(0);
  for (int kind = 0; kind < aem::kKindCount; ++kind) aem::TheValues()->ClearChanged(kind);
}

// A test's working directory: a fresh temporary one from Enter until Leave
// goes back to the one the test started in.
class TestWorkDir : public nuvek_test::TempDir {
 public:
  void Enter() {
    char buf[4096];
    old_ = getcwd(buf, sizeof buf) != nullptr ? buf : ".";
    ASSERT_EQ(chdir(path().c_str()), 0);
  }
  void Leave() { ASSERT_EQ(chdir(old_.c_str()), 0); }

 private:
  std::string old_;
};

class EngineModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(workDir_.Enter());
    scope_.container = std::make_unique<aem::ArrayContainer_c>();
    // The element stores, the engine's tables and the drawing window fitted
    // to the engine's window, as the view's set-up makes them.
    aem::CreateZYStorage();
    aem::CreateCUStorage();
    FTRANguisetup(true, false);
    FTRANsendgridwin();
    scope_.window->SetupFromNUVEK();
  }
  void TearDown() override {
    scope_.DropContainer();
    nuvek::lu::closeAll();
    workDir_.Leave();
  }

  static void AsOpened(aem::AEMObject_c& object) { gui_test::AsOpened(object); }
  // The registered stand-in's model container and layer values.
  aem::ArrayContainer_c& Container() { return *scope_.container; }
  aem::Values_c& Values() { return *scope_.values; }
  // The model has `layers` layers, added as the layer setter adds a layer
  // beyond the count (without a question), and layer 1 is active again.
  void AddLayers(int layers) {
    Values().PutILayer(layers);
    Values().PutILayer(1);
  }

  TestWorkDir workDir_;
  model_test::ModelScope scope_;
};

// ---- Tools handed a fake host ----

// The fake host that a test's tools are handed, answering as the view does
// where the tools' picks depend on it: the pixel is the drawing window's,
// and the properties dialogs opened through it are pushed on its own
// dialog manager (an object deleted leaves it), as the view pushes them on
// its own.
class ToolHost : public FakeHost {
 public:
  double PixelDistance(int n) const override { return window != nullptr ? n * window->UnitsPerPixel() : 0.0; }
  void OpenProperties(aem::AEMObject_c* object) override {
    FakeHost::OpenProperties(object);
    manager.SetupStandardModalDialog(object);
  }
  void ForgetObject(const aem::AEMObject_c* object) override {
    FakeHost::ForgetObject(object);
    manager.Forget(object);
  }

  aem::DialogManager manager;
};

// The engine and the model library without a view, with a tool host pointed
// at the stand-in's container, values and drawing window. While the test
// runs the host is the registered view too, so that what the model objects
// ask (their messages, their dialogs) reaches the one host, as it reaches
// the one view in the program.
class ToolHostTest : public EngineModelTest {
 protected:
  void SetUp() override {
    EngineModelTest::SetUp();
    if (HasFatalFailure()) return;
    host_.container = scope_.container.get();
    host_.values = scope_.values.get();
    host_.window = scope_.window.get();
    aem::SetShellView(&host_);
  }
  void TearDown() override {
    aem::SetShellView(&scope_);
    EngineModelTest::TearDown();
  }
  // What a top-level frame of the view does with the model: what changed is
  // sent to the engine, and what the engine changed is read back.
  void Send() {
    if (Values().HasChanges()) Container().ToNUVEK();
    if (Container().EngineDataChanged()) Container().FromNUVEK();
  }
  aem::DialogManager& Dialogs() { return host_.manager; }

  ToolHost host_;
};

}  // namespace gui_test
