// CHECK AREL: the banner, the range and its refusals, the discharge, corner
// and boundary-value listings, the summary, the box count and the control
// listing's selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/command/fmt.h"
#include "tests/check/check_support.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace check_areas_test {

using check_test::E;
using check_test::Lines;
using nuvek_test::Expect;

Lines arelBanner(int layer) {
  return {"\\\\\\  Module=CHECK; Layer=" + fmt::iw(layer, 4) + "   Level=2    Routine=AREA ELMT CHECK   ///",
          "<SUMMARY><LAYER>(NR)<TOP><BOTTOM><LKUP>(<ON>/<OFF>)<CONTROL><HELP><RETURN>",
          "<RANGE>(<GIVEN>/<RESIS>/<MRESIS>/<LEAK>,NR1)[NR2]<CORNERS><DISCHARGE><BVAL>", "<BOX>(NR)"};
}

std::string e14(double v) { return fmt::ew(v, 14, 6); }

const Lines kModel = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "0 1000 20", "RETU", "AREL", "GIVE",
                      "0 0 20 0 20 20 0 20 0.001 [big]", "30 0 40 0 40 10 30 10 0.001", "RESI",
                      "0 0 2 0 2 1 0 1 100 24 2 [r1]", "RETU"};

TEST(ArelCheck, ListingsRangeAndRefusals) {
  Lines script = kModel;
  for (const char* l : {"CHEC", "AREL", "DISC", "FOO", "RANG", "RANG GIVE 5", "RANG GIVE 1", "DISC", "RANG GIVE 1 2",
                        "DISC", "CORN", "BVAL", "CONT", "BOX 0", "BOX 1", "SUMM", "RANG RESI 1", "BVAL", "BOTT", "DISC",
                        "RETU", "RETU"})
    script.push_back(l);
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Expect e;
  e << "AREL" << arelBanner(1);
  e << "DISC" << "+++YOU MUST SET THE RANGE FIRST+++" << arelBanner(1);
  e << "FOO" << "+++ILLEGAL COMMAND IN AREL-CHECK++" << arelBanner(1);
  e << "RANG" << "+++ILLEGAL OR MISSING PARAMETERS IN AREL-CHECK+++" << arelBanner(1);
  e << "RANG GIVE 5" << "+++START ADDRESS OUT OF RANGE, THERE ARE      2 SUCH AREASINKS+++"
    << "+++END ADDRESS OUT OF RANGE, THERE ARE      2 SUCH AREASINKS+++" << arelBanner(1);
  e << "RANG GIVE 1" << arelBanner(1);
  // Q = sigma times the area: 0.001 x 400 = 0.4; QSUM adds 0.1 for area 100.
  e << "DISC" << "GIVEN AREA ELEMENTS ON UPPER BOUNDARY OF LAYER    1"
    << "NR,Q,QSUM    1 " + e14(0.4) + e14(0.4) + " [big]" << arelBanner(1);
  e << "RANG GIVE 1 2" << arelBanner(1);
  e << "DISC" << "GIVEN AREA ELEMENTS ON UPPER BOUNDARY OF LAYER    1"
    << "NR,Q,QSUM    1 " + e14(0.4) + e14(0.4) + " [big]" << "NR,Q,QSUM    2 " + e14(0.1) + e14(0.5)
    << arelBanner(1);
  e << "CORN" << "GIVEN AREA ELEMENTS ON UPPER BOUNDARY OF LAYER    1" << "NR    1  [big]"
    << " Z1,Z2  " + e14(0) + e14(0) + "  " + e14(20) + e14(0) << " Z3,Z4  " + e14(20) + e14(20) + "  " + e14(0) + e14(20)
    << "NR    2"
    << " Z1,Z2  " + e14(30) + e14(0) + "  " + e14(40) + e14(0) << " Z3,Z4  " + e14(40) + e14(10) + "  " + e14(30) + e14(10)
    << arelBanner(1);
  e << "BVAL" << "GIVEN AREA ELEMENTS ON UPPER BOUNDARY OF LAYER    1"
    << "NR,STRENGTH/UNIT AREA    1" + E(0.001) + " [big]" << "NR,STRENGTH/UNIT AREA    2" + E(0.001)
    << arelBanner(1);
  // CONT on a range of given elements lists nothing.
  e << "CONT" << arelBanner(1);
  e << "BOX 0" << "BOX NUMBER TOO LARGE, THERE ARE ONLY    1 BOXES" << arelBanner(1);
  e << "BOX 1" << "LAYER    1 BOX    1 NR. OF ELEMENTS:     0" << arelBanner(1);
  e << "SUMM" << "AREL SUMMARY"
    << std::string("TOTAL NUMBER OF AREA ELEMENTS                    ") + "           :   3"
    << "  IN LAYER    1 WITH GIVEN INFILTRATION SPECIFIED AT TOP    :   2"
    << "  IN LAYER    1 WITH RESISTANCE SPECIFIED AT TOP            :   1"
    << std::string("MAXIMUM NUMBER OF AREA ELEMENTS                  ") + "           :3000" << arelBanner(1);
  e << "RANG RESI 1" << arelBanner(1);
  e << "BVAL" << "RESISTANCE AREA ELEMENTS ON UPPER BOUNDARY OF LAYER    1"
    << "NR,RESIST,HEAD,THICK    1" + E(100) + E(24) + E(2) << "                         [r1]" << arelBanner(1);
  // The bottom face holds no resistance element: the range names none.
  e << "BOTT" << arelBanner(1);
  e << "DISC" << "RESISTANCE AREA ELEMENTS ON LOWER BOUNDARY OF LAYER    1" << arelBanner(1);
  e << "RETU";
  const Lines got = check_test::from(t, "AREL", 1);
  ASSERT_GE(got.size(), e.lines.size());
  for (std::size_t i = 0; i < e.lines.size(); ++i) ASSERT_EQ(got[i], e.lines[i]) << "line " << i;
}

// LAYE trims the range to the list of the new layer; CONT without a range
// refuses at once; the control listing of a range of resistance elements.
TEST(ArelCheck, LayerTrimsTheRangeAndControlNeedsIt) {
  Lines script = kModel;
  for (const char* l : {"CHEC", "AREL", "CONT", "RANG RESI 1", "CONT", "LAYE 2", "DISC", "RETU", "RETU"})
    script.push_back(l);
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines got = check_test::from(t, "AREL", 1);
  Expect e;
  e << "AREL" << arelBanner(1);
  e << "CONT" << "+++YOU MUST SET THE RANGE FIRST FOR THIS COMMAND+++" << arelBanner(1);
  e << "RANG RESI 1" << arelBanner(1);
  e << "CONT" << "CONTROL POINTS FOR AREA ELEMENTS" << "RESISTIVITY ELEMENTS WITH GIVEN HEAD  LAYER=    1 BOUNDARY= TOP"
    << "   XCONTROL     YCONTROL     FIDIF     LEAK*RESIS   LEAK";
  ASSERT_GE(got.size(), e.lines.size() + 1);
  for (std::size_t i = 0; i < e.lines.size(); ++i) ASSERT_EQ(got[i], e.lines[i]) << "line " << i;
  // The row: the control point (1, 0.5) and the label.
  const std::string row = got[e.lines.size()];
  EXPECT_EQ(row.substr(0, 24), fmt::pew(1, 12, 4) + fmt::pew(0.5, 12, 4));
  EXPECT_EQ(row.substr(row.size() - 4), "[r1]");
  // Layer 2 has no resistance element: the range is gone. The model has not
  // been solved: the listing is followed by the warning.
  const Lines rest(got.begin() + static_cast<long>(e.lines.size()) + 1, got.end());
  Expect r;
  r << "WARNING:  THE SOLUTION IS OUT OF DATE; THESE RESULTS USE THE LAST STRENGTHS" << arelBanner(1) << "LAYE 2" << arelBanner(2) << "DISC" << "+++YOU MUST SET THE RANGE FIRST+++" << arelBanner(2);
  ASSERT_GE(rest.size(), r.lines.size());
  for (std::size_t i = 0; i < r.lines.size(); ++i) ASSERT_EQ(rest[i], r.lines[i]) << "line " << i;
}

// Positions below 1 in a range list nothing; BOX below 1 is refused as one
// beyond the last slot.
TEST(ArelCheck, PositionsBelowOneListNothing) {
  Lines script = kModel;
  for (const char* l : {"CHEC", "AREL", "RANG GIVE 0 1", "DISC", "RANG GIVE -3 -1", "DISC", "BOX -1", "RETU", "RETU"})
    script.push_back(l);
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines got = check_test::from(t, "AREL", 1);
  Expect e;
  e << "AREL" << arelBanner(1);
  e << "RANG GIVE 0 1" << arelBanner(1);
  e << "DISC" << "GIVEN AREA ELEMENTS ON UPPER BOUNDARY OF LAYER    1"
    << "NR,Q,QSUM    1 " + e14(0.4) + e14(0.4) + " [big]" << arelBanner(1);
  e << "RANG GIVE -3 -1" << arelBanner(1);
  e << "DISC" << "GIVEN AREA ELEMENTS ON UPPER BOUNDARY OF LAYER    1" << arelBanner(1);
  e << "BOX -1" << "BOX NUMBER TOO LARGE, THERE ARE ONLY    1 BOXES" << arelBanner(1);
  ASSERT_GE(got.size(), e.lines.size());
  for (std::size_t i = 0; i < e.lines.size(); ++i) ASSERT_EQ(got[i], e.lines[i]) << "line " << i;
}

}  // namespace check_areas_test
