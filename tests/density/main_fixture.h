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

#include "console/console_shell.h"
#include "engine/command/entry.h"
#include "engine/command/fmt.h"
#include "engine/density/density.h"
#include "tests/support/main_loop.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace density_test {

using nuvek_test::Lines;

using nuvek_test::operator+;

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

using MainLoopTest = nuvek_test::MainLoopTest;

}  // namespace density_test
