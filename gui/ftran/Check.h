// The shell's internal check, never compiled out: the engine wrappers and
// every layer above them use it. A failed check calls FailedCheck
// (gui/model/ShellView.cpp): event recording stopped, "assertion `EXPR'
// failed" on standard error, then the view's report.
#pragma once

namespace aem {

void FailedCheck(const char* expression, const char* function, const char* file, int line);

}  // namespace aem

#define AEM_CHECK(expr) \
  do { \
    if (!(expr)) ::aem::FailedCheck(#expr, __func__, __FILE__, __LINE__); \
  } while (0)
