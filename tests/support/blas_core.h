// The BLAS core a program under test ends on: its run under an environment
// the test controls (the user's OPENBLAS_CORETYPE set or not, the library's
// report replaced by that of an unknown processor), and the cores the
// library reported as it started (it reports each start with OPENBLAS_VERBOSE=2).
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/numeric/numeric.h"

namespace nuvek_test {

struct BlasRun {
  const char* name;
  bool unknownCpu;       // the library's report replaced by "Prescott"
  const char* userCore;  // OPENBLAS_CORETYPE, or null: not set
};

// The environment of the program's run: everything of this process's but
// the OPENBLAS_ variables, set as the case says.
inline std::string blasEnvironment(const BlasRun& run) {
  std::string env = "env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE OPENBLAS_VERBOSE=2 ";
  if (run.userCore != nullptr) env += std::string("OPENBLAS_CORETYPE='") + run.userCore + "' ";
  // The sanitizer build's runtime is told to accept a library preloaded
  // before it.
  if (run.unknownCpu) {
    env += "LD_PRELOAD='" NUVEK_UNKNOWN_CPU_BLAS "' ASAN_OPTIONS=verify_asan_link_order=0:${ASAN_OPTIONS:-} ";
  }
  return env;
}

// The cores the library reported, one per start of the program.
inline std::vector<std::string> coresReported(const std::string& err) {
  std::vector<std::string> cores;
  std::istringstream in(err);
  std::string line;
  const std::string prefix = "Core: ";
  while (std::getline(in, line)) {
    if (line.rfind(prefix, 0) == 0) cores.push_back(line.substr(prefix.size()));
  }
  return cores;
}

// The core this processor's instruction sets call for, from the compiler's
// view of them: empty where they call for none of the two.
inline std::string coreOfThisCpu() {
  const bool avx2Fma = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  if (avx2Fma && __builtin_cpu_supports("avx512f")) return "SkylakeX";
  return avx2Fma ? "Haswell" : "";
}

// Whether a run reported the cores it should: the user's core alone; with
// the library's report replaced, the library's own and then the core of this
// processor, if it calls for one; with the real report, once or twice, to
// end on a core no weaker than the processor offers.
inline ::testing::AssertionResult endsOnTheRightCore(const BlasRun& run, const std::string& err) {
  const std::vector<std::string> cores = coresReported(err);
  std::string listed;
  for (std::size_t i = 0; i < cores.size() && i < 3; ++i) listed += " '" + cores[i] + "'";
  auto failure = [&] {
    return ::testing::AssertionFailure() << run.name << ": " << cores.size() << " cores reported:" << listed
                                         << (cores.size() > 3 ? " ..." : "");
  };
  if (cores.empty() || cores.size() > 2) return failure();
  const auto result = [&](bool ok) { return ok ? ::testing::AssertionSuccess() : failure(); };
  if (run.userCore != nullptr && run.userCore[0] != '\0') {
    return result(cores == std::vector<std::string>{run.userCore});
  }
  if (run.unknownCpu) {
    const std::string cpu = coreOfThisCpu();
    std::vector<std::string> want = {cores[0]};
    if (!cpu.empty()) want.push_back(cpu);
    return result(cores == want);
  }
  using nuvek::nm::blasCoreFor;
  const bool restarted = cores.size() == 2;
  const bool ends = blasCoreFor(nuvek::nm::cpuFeatures(), cores.back().c_str(), nullptr) == nullptr;
  const bool needed = blasCoreFor(nuvek::nm::cpuFeatures(), cores[0].c_str(), nullptr) != nullptr;
  return result(ends && restarted == needed);
}

// The runs of a program that the tests of its start make.
inline const std::vector<BlasRun>& blasRuns() {
  static const std::vector<BlasRun> runs = {
      {"the library's own core", false, nullptr},
      {"a processor the library does not know", true, nullptr},
      {"the user's core on it", true, "Sandybridge"},
      {"the user's empty value on it", true, ""},
  };
  return runs;
}

}  // namespace nuvek_test
