// What the engine makes of the model the window sends it and of the model
// file it saves: the file read in a fresh nuvek_console, the data points it
// ignores and the input it refuses.
#pragma once

#include <cstdlib>
#include <string>

#include "engine/curvilinear/cutables.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/ModelFile.h"
#include "gui/model/NuvekValues.h"
#include "tests/support/transcript.h"

namespace model_test {

// The data points the engine ignores as it reads the file, the number its
// words give the first of them (0: none), and every line it refuses ("+++"
// words other than an ignored point), the first of them.
struct FileRead {
  int ignored = 0;
  int first = 0;
  int refused = 0;
  std::string firstRefusal;
};

// The number in the engine's words of an ignored data point.
inline int IgnoredNumber(const std::string& words) {
  const std::size_t at = words.find("CONDITION,");
  return at == std::string::npos ? 0 : std::atoi(words.c_str() + at + 10);
}

inline FileRead ReadSavedModel(aem::ArrayContainer_c& container) {
  const nuvek_test::TempDir dir;
  container.WriteModel(dir.path() + "/places.dat");
  const nuvek_test::Transcript t = nuvek_test::runConsole({"SWIT places.dat"}, &dir);
  FileRead read;
  for (const std::string& line : t.out) {
    if (line.find("IS IGNORED") != std::string::npos) {
      if (read.ignored++ == 0) read.first = IgnoredNumber(line);
    } else if (line.find("+++") != std::string::npos) {
      if (read.refused++ == 0) read.firstRefusal = line;
    }
  }
  return read;
}

// The data points the engine keeps of the strings the window sends it (all
// of them, the curvilinear family counted as changed).
inline int SentDataPoints(aem::ArrayContainer_c& container, aem::Values_c& values) {
  values.SetChanged(aem::kCurviKind);
  container.ToNUVEK();
  int strings = 0, kept = 0;
  nuvek::CUSENDNUMSTR(strings);
  for (int k = 1; k <= strings; ++k) {
    int g = 0, type = 0, layer = 0, points = 0, controls = 0;
    double q = 0.0;
    nuvek::CUSENDSTR(k, g, type, layer, q, points, controls);
    kept += points;
  }
  return kept;
}

}  // namespace model_test
