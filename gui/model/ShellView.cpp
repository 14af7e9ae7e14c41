// The registered main view and the shell's failed-check road.
#include "gui/model/ShellView.h"

#include <iostream>
#include <stdexcept>

#include "gui/model/CUPoints.h"
#include "gui/model/ShellSettings.h"

namespace aem {

namespace {
// Borrowed pointer: nothing here deletes the view, and it stays null until SetShellView is called,
// so users test it first.
ShellView_c* g_view = nullptr;
}  // namespace

ShellView_c* ShellView() { return g_view; }
void SetShellView(ShellView_c* view) { g_view = view; }

Refusal ShellView_c::PutCUDefault(float CUDefaultValues::*member, float value, int type) {
  // The engine's rule is asked about a copy holding the new value beside the other current
  // defaults, so a refusal leaves the stored settings untouched.
  CUDefaultValues candidate = Settings().cuDefaults;
  candidate.*member = value;
  if (Refusal refused = CUDefaultsRefusal(type, candidate)) return refused;
  SettingsToChange().cuDefaults = candidate;
  return {};
}

void ShellView_c::PutAquitardDefaults(float delta, float head, float rResistance, float lResistance) {
  ShellSettings& settings = SettingsToChange();
  settings.defaultDelta = delta;
  settings.defaultHead = head;
  settings.defaultRResistance = rResistance;
  settings.defaultLResistance = lResistance;
}

Refusal ShellView_c::PutDoubletSettings(const DoubletSettings& wanted) {
  // The aem:: is needed: the member's own name hides the free function of the same name.
  return aem::PutDoubletSettings(SettingsToChange(), wanted, Values());
}

void FailedCheck(const char* expression, const char* function, const char* file, int line) {
  // Recording stops first because ReportAssertion may end the program.
  if (g_view != nullptr) g_view->StopEventRecording();
  std::cerr << "assertion `" << expression << "' failed" << std::endl;
  if (g_view != nullptr) {
    g_view->ReportAssertion(function, file, line);
    // Reached only if the report returns; execution then continues after the failed check, whereas
    // without a view the throw below prevents that.
    return;
  }
  std::cerr << " in: " << file << ":" << line << " in " << function << "()" << std::endl;
  throw std::runtime_error("assertion failed");
}

}  // namespace aem
