// The registered main view and the shell's failed-check road.
#include "gui/model/ShellView.h"

#include <iostream>
#include <stdexcept>

namespace aem {

namespace {
ShellView_c* g_view = nullptr;
}  // namespace

ShellView_c* ShellView() { return g_view; }
void SetShellView(ShellView_c* view) { g_view = view; }

void FailedCheck(const char* expression, const char* function, const char* file, int line) {
  if (g_view != nullptr) g_view->StopEventRecording();
  std::cerr << "assertion `" << expression << "' failed" << std::endl;
  if (g_view != nullptr) {
    g_view->ReportAssertion(function, file, line);
    return;
  }
  std::cerr << " in: " << file << ":" << line << " in " << function << "()" << std::endl;
  throw std::runtime_error("assertion failed");
}

}  // namespace aem
