// The engine's program-start state for the tests; see start_state.h.
#include "tests/support/start_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/command/registry.h"
#include "engine/command/units.h"

using namespace nuvek;

namespace nuvek_test {

namespace {

// The start values of every entry that is restored; empty for the others.
struct Snapshot {
  std::vector<std::vector<unsigned char>> bytes;
  std::vector<std::vector<unsigned char>> threadBytes;  // the engine thread's per-thread tables
  bool taken = false;
};

Snapshot& snapshot() {
  static Snapshot s;
  return s;
}

bool restored(const nv::TableEntry& e) { return e.kind != nv::TableKind::SCRATCH; }

void takeSnapshot() {
  Snapshot& s = snapshot();
  s.bytes.resize(nv::kTableCount);
  for (std::size_t i = 0; i < nv::kTableCount; ++i) {
    const nv::TableEntry& e = nv::kTables[i];
    if (!restored(e)) continue;
    const auto* p = static_cast<const unsigned char*>(e.address);
    s.bytes[i].assign(p, p + e.size);
  }
  s.threadBytes.resize(nv::kThreadTableCount);
  for (std::size_t i = 0; i < nv::kThreadTableCount; ++i) {
    const auto* p = static_cast<const unsigned char*>(nv::kThreadTables[i].address());
    s.threadBytes[i].assign(p, p + nv::kThreadTables[i].size);
  }
  s.taken = true;
}

// Copies the start values when the first test starts, which finds the
// tables as the program started, and restores them before every later test.
// A program that runs one test once (CTest starts one process per test)
// needs no copy and takes none.
class StartStateListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    if (!first_) {
      restoreStartState();
      return;
    }
    first_ = false;
    if (::testing::UnitTest::GetInstance()->test_to_run_count() > 1 || GTEST_FLAG_GET(repeat) != 1) takeSnapshot();
  }
  bool first_ = true;
};

// The tables hold their start values from the moment the program is loaded
// (they are initialised at compile time), so the listener may be added
// before main.
const bool g_listening = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new StartStateListener);
  return true;
}();

}  // namespace

void restoreStartState() {
  lu::closeAll();
  const Snapshot& s = snapshot();
  if (!s.taken) return;
  for (std::size_t i = 0; i < nv::kTableCount; ++i) {
    const nv::TableEntry& e = nv::kTables[i];
    if (restored(e)) std::memcpy(e.address, s.bytes[i].data(), e.size);
  }
  for (std::size_t i = 0; i < nv::kThreadTableCount; ++i)
    std::memcpy(nv::kThreadTables[i].address(), s.threadBytes[i].data(), nv::kThreadTables[i].size);
}

bool startStateKept() { return snapshot().taken; }

void keepStartState() {
  if (!snapshot().taken) takeSnapshot();
}

const std::vector<unsigned char>& startBytes(std::size_t table) { return snapshot().bytes.at(table); }

const std::vector<unsigned char>& startThreadBytes(std::size_t table) { return snapshot().threadBytes.at(table); }

std::size_t startStateBytes() {
  std::size_t n = 0;
  for (std::size_t i = 0; i < nv::kTableCount; ++i)
    if (restored(nv::kTables[i])) n += nv::kTables[i].size;
  return n;
}

}  // namespace nuvek_test
