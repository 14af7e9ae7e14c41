// The program: one main view with one window. The view's set-up reads the
// settings and opens the window; the rendering layer's loop runs until the
// user or the engine ends the program.
#include <csignal>
#include <exception>
#include <iostream>

#include <unistd.h>

#include "gui/NuvekView.h"

namespace {

// An abort (a failed internal check of the shell among others) ends the
// process at once with exit code 1, without exit handlers or destructors.
extern "C" void AbortHandler(int) { _exit(1); }

bool InstallAbortHandler() {
  std::signal(SIGABRT, AbortHandler);
  return true;
}

const bool g_abortHandlerInstalled = InstallAbortHandler();

}  // namespace

int main(int, char**) {
  auto* view = new aem::NuvekView;
  aem::theNuvekView = view;
  bool ready = false;
  try {
    ready = view->Setup();
  } catch (const std::exception& e) {
    // The window, the OpenGL context or the event recorder could not be set
    // up: the reason has been reported by the rendering layer.
    std::cerr << "The program could not start: " << e.what() << std::endl;
  }
  if (ready) view->StartEventLoop();
  const int exitCode = ready && view->ExitCode() == 0 ? 0 : 1;
  delete view;
  return exitCode;
}
