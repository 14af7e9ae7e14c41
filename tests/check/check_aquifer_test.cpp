// The aquifer check (CHECK AQUI): its banner on the lowest layer, the
// summary, the global properties, the zone lines of a polygon and the
// relation of two polygons, and LAYE clamped.
#include <gtest/gtest.h>

#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using nuvek_test::Lines;

std::string banner(int layer) {
  return "\\\\\\  MODULE=CHECK; LAYER=" + std::string(layer < 10 ? "   " : "  ") + std::to_string(layer) +
         "   LEVEL=2    ROUTINE=AQUIFER CHECK     ///";
}
const char* kMenu = "<SUMMARY><LAYER>(NR)<POLYGON>(KEY)<GLOBAL><AVTHICK><RETURN>";

// The lines of the check from its first banner to its RETU.
Lines checkLines(const Lines& script) {
  Lines full = {"AQUI", "LAYE 3", "PERM 2", "POLY", "INPU SQ", "0 0", "10 0", "10 10", "0 10", "RETU",
                "PERM 5 5 4", "PORO 5 5 0.2", "GLOB", "POLY", "INPU BIG", "-20 -20", "20 -20", "20 20", "-20 20",
                "RETU", "GLOB", "POLY", "INPU FAR", "100 100", "110 100", "110 110", "RETU", "RETU", "CHEC", "AQUI"};
  full.insert(full.end(), script.begin(), script.end());
  full.push_back("RETU");
  const auto t = nuvek_test::runConsole(full);
  EXPECT_EQ(t.exitCode, 0) << t.err;
  auto first = std::find(t.out.begin(), t.out.end(), banner(3));
  auto last = std::find(first, t.out.end(), "RETU");
  return Lines(first, last);
}

TEST(AquiferCheck, TheListingsOfTheLayeredAquifer) {
  const Lines got = checkLines({"GLOB", "POLY SQ", "POLY BIG", "POLY nokey", "SUMM", "TEST SQ BIG", "TEST BIG SQ",
                                "TEST SQ FAR", "TEST SQ SQ", "TEST SQ nokey", "POLY -inf", "POLY inf", "TEST -inf SQ",
                                "LAYE 9", "SUMM"});
  nuvek_test::Expect e;
  const Lines global3 = {"GLOBAL PROPERTIES FOR LAYER    3", "  HYDR.COND    THICKNESS   BASE ELEVATION  POROSITY",
                         "  2.00000E+00  1.00000E+01 -2.20000E+01  3.00000E-01"};
  e << banner(3) << kMenu << "GLOB" << global3 << banner(3) << kMenu;
  // A zone with a conductivity and a porosity entry: two lines.
  e << "POLY SQ" << "POLY NR    1 HYDR. COND.   4.00000D+00" << "POLY NR    1 POROSITY      2.00000D-01";
  e << banner(3) << kMenu;
  // A polygon that bounds no zone: the global properties.
  e << "POLY BIG" << global3 << banner(3) << kMenu;
  e << "POLY nokey" << "+++POLYGON WITH KEY nokey                            NOT FOUND+++"
    << "+++illegal or missing parameters in aquifer-check+++" << banner(3) << kMenu;
  const Lines summary = {"AQUIFER SUMMARY:", "GLOBAL PROPERTIES:", "LAYER BASE ELEV.   THICKNESS    HYDR. COND.  POROSITY",
                         "   1  0.00000D+00  1.00000D+01  1.00000D+00  3.00000D-01",
                         "   2 -1.10000D+01  1.00000D+01  1.00000D+00  3.00000D-01",
                         "   3 -2.20000D+01  1.00000D+01  2.00000D+00  3.00000D-01",
                         "TOTAL NUMBER OF POLYGONS:      1",
                         "NR OF DOMAINS WITH HYDRAULIC CONDUCTIVITY DEFINED:      1",
                         "NR OF DOMAINS WITH THICKNESS DEFINED:                   0",
                         "NR OF DOMAINS WITH BASE ELEVATION DEFINED:              0",
                         "NR OF DOMAINS WITH POROSITY DEFINED:                    1"};
  e << "SUMM" << summary << banner(3) << kMenu;
  e << "TEST SQ BIG" << "polygon      1 inside polygon      2" << banner(3) << kMenu;
  e << "TEST BIG SQ" << "polygon      2 intersects with polygon      1" << banner(3) << kMenu;
  e << "TEST SQ FAR" << "polygons      1 and      3 have no common points" << banner(3) << kMenu;
  e << "TEST SQ SQ" << "polygons      1 and      1 have no common points" << banner(3) << kMenu;
  // An unknown key: no relation test; the refusal stays for the next pass.
  e << "TEST SQ nokey" << "+++illegal command in aquifer-check++" << banner(3) << kMenu;
  // The unbounded domain, by either of its names: the global properties; no
  // relation test with it.
  e << "POLY -inf" << global3 << banner(3) << kMenu;
  e << "POLY inf" << global3 << banner(3) << kMenu;
  e << "TEST -inf SQ" << "+++illegal command in aquifer-check++" << banner(3) << kMenu;
  // A check never adds layers.
  e << "LAYE 9" << "+++layer number must be less than   7; it is set to   6 now+++" << banner(6) << kMenu;
  // The summary still lists the three layers.
  e << "SUMM" << summary << banner(6) << kMenu;
  EXPECT_EQ(got, e.lines);
}

}  // namespace
