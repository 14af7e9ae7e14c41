// Fixture of the tests that drive the main menu in-process: the engine set
// up as the program starts it, typed lines run through the main loop, and
// files of the test's directory read, written and patched as bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/command/entry.h"
#include "engine/command/units.h"
#include "tests/support/start_state.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace nuvek_test {

class MainLoopTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The engine's set-up, as the program starts it.
    int mode = 1;
    GUENTRY(mode);
    console_shell::takeLines();
  }
  // Runs the main loop over the typed lines (the console types STOP at
  // their end) and returns the console lines it wrote.
  Lines run(const Lines& lines) { return runMain(lines); }
  // The engine as the program starts it, within a test: the tables back at
  // their start values (a fixture that calls it keeps them first thing in
  // its set-up, nuvek_test::keepStartState()), a fresh console, the set-up.
  void freshEngine() {
    restoreStartState();
    console_shell::reset();
    console_shell::setUp();
    lu::connectStreams();
    int mode = 1;
    GUENTRY(mode);
    console_shell::takeLines();
  }
  std::string path(const std::string& name) const { return dir_.path() + "/" + name; }
  std::vector<unsigned char> bytes(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
  }
  void writeBytes(const std::string& name, const std::vector<unsigned char>& b) const {
    std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  // Puts a 32-bit integer at a byte offset of the stream of a file of one
  // block (after the block's 4-byte frame).
  void patch(const std::string& from, const std::string& to, std::size_t offset, std::int32_t value) const {
    std::vector<unsigned char> b = bytes(from);
    ASSERT_GE(b.size(), 4 + offset + 4);
    std::memcpy(&b[4 + offset], &value, 4);
    writeBytes(to, b);
  }
};

}  // namespace nuvek_test
