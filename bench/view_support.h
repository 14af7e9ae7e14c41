// The program's view without a window for the benchmarks of the shell: set
// up in a new directory of its own, which becomes the working directory
// (the engine's files go there).
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "gui/NuvekView.h"

namespace bench {

// The view, registered as the program's; `dir` names the directory, made
// from the pattern's prefix.
inline aem::NuvekView* ViewInNewDirectory(const std::string& prefix, std::string& dir) {
  std::string pattern = "/tmp/" + prefix + "_XXXXXX";
  const char* made = mkdtemp(pattern.data());
  if (made == nullptr || chdir(made) != 0) std::abort();
  dir = made;
  auto* view = new aem::NuvekView;
  aem::theNuvekView = view;
  view->SetupShell();
  view->FrameUpdate(0.0f);
  return view;
}

}  // namespace bench
