// The program's main view set up as the program sets it up, without a
// window and in a directory of its own, so that its own menus and dialogs
// can be laid out off-screen (window_test::Layout).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engine/command/units.h"
#include "gui/NuvekView.h"
#include "tests/support/transcript.h"

namespace window_test {

class SetUpView {
 public:
  SetUpView() {
    char buf[4096];
    oldCwd_ = getcwd(buf, sizeof buf) != nullptr ? buf : ".";
    if (chdir(dir_.path().c_str()) != 0) ADD_FAILURE() << "into " << dir_.path();
    view_ = new aem::NuvekView;
    aem::theNuvekView = view_;
    view_->SetupShell();
  }
  ~SetUpView() {
    delete view_;
    nuvek::lu::closeAll();
    if (chdir(oldCwd_.c_str()) != 0) ADD_FAILURE() << "back to " << oldCwd_;
  }
  SetUpView(const SetUpView&) = delete;
  SetUpView& operator=(const SetUpView&) = delete;
  aem::NuvekView* operator->() const { return view_; }
  aem::NuvekView& operator*() const { return *view_; }

 private:
  nuvek_test::TempDir dir_;
  std::string oldCwd_;
  aem::NuvekView* view_ = nullptr;
};

}  // namespace window_test
