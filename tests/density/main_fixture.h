// Fixture of the variable-density tests that drive the main menu in-process:
// the engine set up as the program starts it, typed lines run through the
// main loop, and files read and patched as bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/command/entry.h"
#include "engine/command/fmt.h"
#include "engine/density/density.h"
#include "tests/support/console_shell.h"
#include "tests/support/transcript.h"

namespace density_test {

using Lines = std::vector<std::string>;

inline Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The banner of the VARDENS command and of its point input level.
inline Lines menu(int layer) {
  return {"\\\\\\  MODULE=VARDENS; LAYER=" + fmt::iw(layer, 4) + "    LEVEL=1    ROUTINE=INPUT             ///",
          "<LAYER><DENSITY>(DENS)<INPUT><HSCALE>(SCALE)<DELTA>(DEL)<DBLEPOINT>(TOL)",
          "<SAVE><READ><TIME>(T)<CONVECT>(ENDTIME)<SUSPEND><RESET>'<WRITE>(ON/OFF)",
          "<ORIGIN>(X,Y)<CUBIC><LINEAR><SOLVE>(ILAYER)<RETURN><HELP><FARCOR>(<ON>/<OFF>)"};
}
inline Lines input(int layer, bool withDefault) {
  return {"\\\\\\  MODULE=VARDENS; LAYER=" + fmt::iw(layer, 4) + "  LEVEL=1  ROUTINE=MEASURED DATA INPUT   ///",
          withDefault ? "(X,Y,Z)[DENSITY]" : "(X,Y,Z,DENSITY)"};
}
inline std::string mainMenu(int layer) {
  return "\\\\\\ Main Menu; Layer=" + fmt::iw(layer, 4) + " Level=0  Type <COMMAND> for Command Summary///";
}

const std::string kMissing = "+++ ILLEGAL OR MISSING PARAMETERS IN VARDENS +++";
const std::string kIllegal = "+++ ILLEGAL COMMAND IN VARDENS +++";
const std::string kDuplicate = "+++ ERROR IN READING POINT - DUPLICATE POINT +++";

class MainLoopTest : public nuvek_test::EngineTest {
 protected:
  void SetUp() override {
    nuvek_test::EngineTest::SetUp();
    int mode = 1;
    GUENTRY(mode);
    console_shell::takeLines();
  }
  // Runs the main loop over the typed lines (the console types STOP at
  // their end); the console lines it wrote.
  Lines run(const Lines& lines) {
    if (console_shell::state().exitRequested) nuvek_test::freshConsole();
    console_shell::takeLines();
    type(lines);
    int mode = 0;
    GUENTRY(mode);
    return console_shell::takeLines();
  }
  std::string path(const std::string& name) const { return dir_.path() + "/" + name; }
  std::vector<unsigned char> bytes(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
  }
  // Puts a 32-bit integer at a byte offset of the stream of a file of one
  // block (after the block's 4-byte frame).
  void patch(const std::string& from, const std::string& to, std::size_t offset, std::int32_t value) const {
    std::vector<unsigned char> b = bytes(from);
    ASSERT_GE(b.size(), 4 + offset + 4);
    std::memcpy(&b[4 + offset], &value, 4);
    std::ofstream out(path(to), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
};

}  // namespace density_test
