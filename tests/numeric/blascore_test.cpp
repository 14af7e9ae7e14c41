// The BLAS core of the dense solve: the choice by the processor's
// instruction sets, the library's own core and the user's variable; the
// restart that applies it when it cannot start; and nuvek_console, started
// under environments the test controls, ending on the right core.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "engine/numeric/numeric.h"
#include "tests/support/blas_core.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using nm::CpuFeatures;

constexpr CpuFeatures kAvx512{true, true, true};
constexpr CpuFeatures kAvx2Fma{false, true, true};
constexpr CpuFeatures kAvx2NoFma{false, true, false};
constexpr CpuFeatures kAvx512Alone{true, false, false};
constexpr CpuFeatures kNone{false, false, false};

struct ChoiceCase {
  const char* what;
  CpuFeatures cpu;
  const char* library;  // the library's own core
  const char* user;     // OPENBLAS_CORETYPE, null when not set
  const char* want;     // the core to ask for, null: keep the library's
};

const ChoiceCase kChoices[] = {
    {"AVX-512, generic kernels", kAvx512, "Prescott", nullptr, "SkylakeX"},
    {"AVX-512, the library's name of no core", kAvx512, "Unknown", nullptr, "SkylakeX"},
    {"AVX-512, AVX kernels", kAvx512, "Sandybridge", nullptr, "SkylakeX"},
    {"AVX-512, AVX2 kernels", kAvx512, "Haswell", nullptr, "SkylakeX"},
    {"AVX-512, AMD's AVX2 kernels", kAvx512, "Zen", nullptr, "SkylakeX"},
    {"AVX-512, names in any case", kAvx512, "PRESCOTT", nullptr, "SkylakeX"},
    {"AVX-512, its own kernels", kAvx512, "SkylakeX", nullptr, nullptr},
    {"AVX-512, a later AVX-512 core", kAvx512, "Cooperlake", nullptr, nullptr},
    {"AVX-512, a core of a name not known", kAvx512, "Zen5", nullptr, nullptr},
    {"AVX-512, no name", kAvx512, nullptr, nullptr, nullptr},
    {"AVX2 with FMA, generic kernels", kAvx2Fma, "Prescott", nullptr, "Haswell"},
    {"AVX2 with FMA, AVX kernels", kAvx2Fma, "Sandybridge", nullptr, "Haswell"},
    {"AVX2 with FMA, its own kernels", kAvx2Fma, "Haswell", nullptr, nullptr},
    {"AVX2 with FMA, AMD's AVX2 kernels", kAvx2Fma, "Zen", nullptr, nullptr},
    {"AVX2 with FMA, AVX-512 kernels not taken back", kAvx2Fma, "SkylakeX", nullptr, nullptr},
    {"AVX2 without FMA", kAvx2NoFma, "Prescott", nullptr, nullptr},
    {"AVX-512F without AVX2 and FMA", kAvx512Alone, "Prescott", nullptr, nullptr},
    {"none of them", kNone, "Prescott", nullptr, nullptr},
    {"the user's core, weaker", kAvx512, "Prescott", "Prescott", nullptr},
    {"the user's core, another", kAvx512, "Haswell", "Sandybridge", nullptr},
    {"the user's name of no core", kAvx512, "Prescott", "bogus", nullptr},
    {"the core of the restart itself: no loop", kAvx512, "Prescott", "SkylakeX", nullptr},
    {"the user's empty value names no core", kAvx512, "Prescott", "", "SkylakeX"},
    {"the user's empty value, AVX2", kAvx2Fma, "Prescott", "", "Haswell"},
};

TEST(BlasCore, ChoiceByProcessorLibraryAndUser) {
  for (const ChoiceCase& c : kChoices) {
    const char* got = nm::blasCoreFor(c.cpu, c.library, c.user);
    EXPECT_EQ(std::string(got != nullptr ? got : "(keep)"), std::string(c.want != nullptr ? c.want : "(keep)"))
        << c.what;
  }
}

// This process's OPENBLAS_CORETYPE, put back as it was at the end.
class CoreTypeKept {
 public:
  CoreTypeKept() : had_(std::getenv(kName) != nullptr), value_(had_ ? std::getenv(kName) : "") {}
  ~CoreTypeKept() {
    if (had_) {
      setenv(kName, value_.c_str(), 1);
    } else {
      unsetenv(kName);
    }
  }
  CoreTypeKept(const CoreTypeKept&) = delete;
  CoreTypeKept& operator=(const CoreTypeKept&) = delete;
  static constexpr const char* kName = "OPENBLAS_CORETYPE";

 private:
  bool had_;
  std::string value_;
};

// A program that cannot be started: the restart returns, and the
// environment is as it was, the variable unset or with its value.
TEST(BlasCore, ARestartThatCannotStartLeavesTheEnvironment) {
  CoreTypeKept kept;
  char program[] = "/nonexistent/nuvek_console";
  char* argv[] = {program, nullptr};
  for (const char* before : {static_cast<const char*>(nullptr), "", "Sandybridge"}) {
    if (before == nullptr) {
      unsetenv(CoreTypeKept::kName);
    } else {
      setenv(CoreTypeKept::kName, before, 1);
    }
    nm::restartOnBlasCore(program, argv, "SkylakeX");
    const char* after = std::getenv(CoreTypeKept::kName);
    if (before == nullptr) {
      EXPECT_EQ(after, nullptr);
    } else {
      ASSERT_NE(after, nullptr) << before;
      EXPECT_STREQ(after, before);
    }
  }
}

// nuvek_console started with the environment of each run: it ends on the
// right core, started at most twice (a run that starts itself again and
// again is stopped after a minute), and runs its script (its argument) once.
TEST(BlasCore, TheConsoleDriverEndsOnTheRightCore) {
  for (const nuvek_test::BlasRun& run : nuvek_test::blasRuns()) {
    nuvek_test::TempDir dir;
    dir.write("script.txt", "BOGU\n");
    const std::string command = "cd '" + dir.path() + "' && " + nuvek_test::blasEnvironment(run) +
                                "timeout -k 10 60 '" NUVEK_CONSOLE_PATH "' script.txt > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << run.name;
    EXPECT_EQ(WEXITSTATUS(status), 0) << run.name;
    const std::string err = dir.read("err.txt");
    EXPECT_TRUE(nuvek_test::endsOnTheRightCore(run, err)) << err;
    const auto out = nuvek_test::splitLines(dir.read("out.txt"));
    EXPECT_EQ(nuvek_test::count(out, "BOGU"), 1) << run.name;
    EXPECT_EQ(nuvek_test::count(out, "+++ILLEGAL COMMAND IN MAIN+++"), 1) << run.name;
  }
}

}  // namespace
