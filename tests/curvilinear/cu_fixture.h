// Fixture of the curvilinear tests: geometry strings typed straight into
// the string tables, a one-layer aquifer, and the SD/CUREL menu run
// in-process on typed lines.
#pragma once

#include <gtest/gtest.h>

#include <complex>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/aquifer/aquifer.h"
#include "engine/command/bridge.h"
#include "engine/command/modelstate.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/curvilinear/strings.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace cu_test {

using nuvek_test::Lines;
using cd = std::complex<double>;

// One element of a geometry string: a tip, or a straight or curved element
// with its anchor (none: the chord's midpoint, a straight element).
struct Piece {
  bool tip;
  cd end;
  cd anchor;
  bool curved;
};
inline Piece straightTo(cd end) { return {false, end, {}, false}; }
inline Piece curvedTo(cd end, cd anchor) { return {false, end, anchor, true}; }
inline Piece tipTo(cd end) { return {true, end, {}, false}; }

// Adds a geometry string from start through the pieces; its number.
inline int geometry(const std::string& key, cd start, const std::vector<Piece>& pieces, bool open = true) {
  int codes[64];
  for (size_t i = 0; i < key.size(); ++i) codes[i] = key[i];
  EXPECT_EQ(STBEGINSTRING(codes, static_cast<int>(key.size()), open ? LTRUE : LFALSE), LTRUE);
  cd z = start;
  for (const Piece& p : pieces) {
    cd anchor = p.curved ? p.anchor : 0.5 * (z + p.end);
    cd s = z;
    EXPECT_EQ(STADDELEMENT(p.tip ? LTRUE : LFALSE, s, p.end, anchor), LTRUE);
    z = p.end;
  }
  return STGETNUMSTR();
}

// A data point for the shell's road: location and the values r1 r2 thick
// poros transm disch head sephead.
struct Data {
  cd z;
  double v[8];
};

// Data point values: r1 r2 thick poros transm disch head sephead. A point of
// a head string with head h, and one of a given string with discharge q.
inline Data headAt(cd z, double h) { return {z, {0, 0, 1, 0, 0, 0, h, 0}}; }
inline Data givenAt(cd z, double q) { return {z, {0, 0, 1, 0, 0, q, 0, 0}}; }

class CuTest : public nuvek_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    STGETTOL();
    MODELSTATE.LAYER = 1;
    console_shell::takeLines();
  }
  // Runs SD on the lines (RETU added); what it wrote.
  Lines sd(const Lines& lines) { return nuvek_test::runCommand(SD, lines); }
  // Lays a string of the type on geometry g by the shell's road.
  static bool shellRoad(int g, int type, int order, double factor, const std::vector<Data>& data, double q = 0.0) {
    if (!nv::isTrue(LFCUSETSTR(g, type, 1, q))) return false;
    LFCUBUILDELEMENTS(order, factor);
    if (!nv::isTrue(LFCUSETSTRENGTHFLAGS())) return false;
    for (const Data& d : data) {
      cd z = d.z;
      if (!nv::isTrue(LFCUADDBC(z, d.v[0], d.v[1], d.v[2], d.v[3], d.v[4], d.v[5], d.v[6], d.v[7]))) return false;
    }
    if (type == 7) {
      CUGIVENSTRENGTHS();
      return true;
    }
    return nv::isTrue(LFCUGENERATECON());
  }
};

}  // namespace cu_test
