// Fixture of the line-sink and superblock tests: the solver fixture's fresh
// model (aquifer, reference, given flow, wells, solution state) plus an
// empty line-sink table and superblock table, both restored afterwards, and
// helpers to run the LINE-SINK command and to add line-sinks directly.
#pragma once

#include <gtest/gtest.h>

#include <complex>
#include <memory>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/command/fmt.h"
#include "engine/command/parse.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/superblocks.h"
#include "tests/solver/solver_fixture.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace ls_test {

using nuvek_test::Lines;
using scomplex = std::complex<float>;
using dcomplex = std::complex<double>;

constexpr double PI = 3.14159265358979323846;

// The LINE-SINK menu's texts.
inline std::string layerField(int layer) { return "\\\\\\  Module=LINE-SINK; Layer=" + fmt::iw(layer, 4); }
inline Lines mainBanner(int layer) {
  return {layerField(layer) + "        Level=1    Routine=INPUT        ///",
          "<GIVEN><HEAD><RESISTANCE><MRESISTANCE><FCHANGE>(EL.NR.)", "<LAYER>(NR)<HELP><RESET><RETURN><SBFAR>(R)"};
}
inline Lines kindBanner(int layer, int kind) {
  static const char* const titles[4] = {"LINE-SINK GIVEN///", "LINE-SINK HEAD ///", "LS RESISTANCE ///",
                                        "LS MULTI-RESIST. ///"};
  static const char* const syntax[4] = {"(X1,Y1, X2,Y2, EXTRACTION RATE)[[LABEL]]<COMMAND>",
                                        "(X1,Y1, X2,Y2, HEAD)[[LABEL]]<COMMAND>",
                                        "(X1,Y1, X2,Y2, RESISTANCE,HEAD,WIDTH)[[LABEL]]<COMMAND>",
                                        "(X1,Y1, X2,Y2, RES1,RES2,SEP HEAD,HEAD,WIDTH)[[LABEL]]<COMMAND>"};
  return {layerField(layer) + "        Level=1  Routine=" + titles[kind - 1], syntax[kind - 1]};
}
const std::string kParams = "+++ILLEGAL OR MISSING PARAMETERS IN LINESINK+++";
const std::string kCommand = "+++ILLEGAL COMMAND IN LINESINK+++";

using nuvek_test::operator+;

using nuvek_test::contains;
using nuvek_test::count;

// The model of the line-sink tests: k = 10, H = 10, base 0 (T = 100).
class LsTest : public solver_test::SolverTest {
 protected:
  void SetUp() override {
    SolverTest::SetUp();
    console_shell::takeLines();
  }

  // Runs the LINE-SINK command on the lines (RETU is added) and returns what
  // it wrote, the echo of the typed lines included.
  Lines lsCommand(const Lines& lines) { return nuvek_test::runCommand(LINESINK, lines); }

  // After the main loop has ended (the console typed STOP), a fresh console
  // with the four streams on it, as the next run of the main loop has.
  static void freshConsole() {
    if (console_shell::state().exitRequested) nuvek_test::freshConsole();
  }

  // Adds a line-sink through the command's own reader.
  static void add(int layer, int kind, const std::string& line) {
    nuvek_test::setLine(line);
    pr::clearFlags();
    LSADDLINE(layer, kind);
  }

  // Runs the SUPERBLOCK command on the lines (RETU is added), dropping what it writes.
  static void superblocks(const Lines& lines) {
    nuvek_test::freshConsole();
    nuvek_test::runCommand(SUPERBLOCK, lines);
  }

  static std::string label(int n) { return std::string(LSTABLE.LABEL[n - 1], LSLABELLEN); }
};

}  // namespace ls_test
