// The dense solve's BLAS kernels on the instruction sets of the processor.
//
// The serial OpenBLAS picks its kernels (its "core") by the processor's model
// when it is loaded. On a model it does not know it may fall back to generic
// kernels, and the dense solve then takes three times as long on a processor
// with AVX2 or AVX-512. The library takes its core from OPENBLAS_CORETYPE
// instead, read once when it is loaded: so the program, before any solve,
// compares the library's core with what the processor offers and, where the
// core is weaker, sets the variable and starts itself again, once. A value
// the user set is never overridden; it also ends the loop, since the program
// started again finds the variable set.
#include <cblas.h>
#include <strings.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/numeric/numeric.h"

namespace nuvek {

namespace {

constexpr const char* kVariable = "OPENBLAS_CORETYPE";

// Instruction sets that kernels are made for and a processor offers.
enum Level { kGeneric = 0, kAvx2Fma = 1, kAvx512 = 2 };

struct CoreLevel {
  const char* name;
  Level level;
};

// The library's x86-64 cores by the instructions of the processors they are
// made for. A name missing here may be a newer core than this table knows.
constexpr CoreLevel kCores[] = {
    {"Unknown", kGeneric},     {"Katmai", kGeneric},      {"Coppermine", kGeneric},  {"Northwood", kGeneric},
    {"Prescott", kGeneric},    {"Banias", kGeneric},      {"Atom", kGeneric},        {"Core2", kGeneric},
    {"Penryn", kGeneric},      {"Dunnington", kGeneric},  {"Nehalem", kGeneric},     {"Athlon", kGeneric},
    {"Opteron", kGeneric},     {"Opteron_SSE3", kGeneric}, {"Barcelona", kGeneric},  {"Nano", kGeneric},
    {"Sandybridge", kGeneric}, {"Bobcat", kGeneric},      {"Bulldozer", kGeneric},   {"Piledriver", kGeneric},
    {"Steamroller", kGeneric}, {"Excavator", kAvx2Fma},   {"Haswell", kAvx2Fma},     {"Zen", kAvx2Fma},
    {"Dhyana", kAvx2Fma},      {"SkylakeX", kAvx512},     {"Cooperlake", kAvx512},   {"SapphireRapids", kAvx512},
};

// The level of a core the table names (as the library matches names: in any
// case); false for another name.
bool coreLevel(const char* name, Level& level) {
  if (name == nullptr) return false;
  for (const CoreLevel& c : kCores) {
    if (strcasecmp(name, c.name) != 0) continue;
    level = c.level;
    return true;
  }
  return false;
}

Level offered(const nm::CpuFeatures& cpu) {
  // The AVX-512 kernels use AVX2 and FMA instructions as well.
  if (!cpu.avx2 || !cpu.fma) return kGeneric;
  return cpu.avx512f ? kAvx512 : kAvx2Fma;
}

}  // namespace

const char* nm::blasCoreFor(const CpuFeatures& cpu, const char* libraryCore, const char* userCore) {
  // An empty value names no core: the library makes its own choice.
  if (userCore != nullptr && userCore[0] != '\0') return nullptr;
  Level core = kGeneric;
  if (!coreLevel(libraryCore, core)) return nullptr;
  const Level cpuLevel = offered(cpu);
  if (core >= cpuLevel) return nullptr;
  return cpuLevel == kAvx512 ? "SkylakeX" : "Haswell";
}

nm::CpuFeatures nm::cpuFeatures() {
  CpuFeatures f;
#if defined(__x86_64__) || defined(__i386__)
  // The compiler's checks see what the operating system has enabled too.
  __builtin_cpu_init();
  f.avx512f = __builtin_cpu_supports("avx512f") != 0;
  f.avx2 = __builtin_cpu_supports("avx2") != 0;
  f.fma = __builtin_cpu_supports("fma") != 0;
#endif
  return f;
}

void nm::restartOnBlasCore(const char* program, char* const* argv, const char* core) {
  const char* old = std::getenv(kVariable);
  const bool had = old != nullptr;
  const std::string before = had ? old : "";
  if (setenv(kVariable, core, 1) != 0) return;
  execv(program, argv);
  // Not started again: the program goes on, on the library's own core, with
  // the environment it was given.
  if (had) {
    setenv(kVariable, before.c_str(), 1);
  } else {
    unsetenv(kVariable);
  }
}

void nm::useCpuBlasCore(char* const* argv) {
  if (argv == nullptr || argv[0] == nullptr) return;
  const char* core = blasCoreFor(cpuFeatures(), openblas_get_corename(), std::getenv(kVariable));
  if (core != nullptr) restartOnBlasCore("/proc/self/exe", argv, core);
}

}  // namespace nuvek
