// The LINE-SINK menu through the headless console, from the main menu's
// LINE command back to the main menu, with its banners and messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/command/fmt.h"
#include "tests/elements/linesinks_fixture.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace linesinks_transcript_test {

using ls_test::kCommand;
using ls_test::kindBanner;
using ls_test::kParams;
using ls_test::Lines;
using ls_test::mainBanner;
using ls_test::operator+;
using nuvek_test::Expect;
using nuvek_test::mainMenu;

// Each RETU closes the menu opened before it, AQUI then REFE, so the LINE that follows is read at
// the main menu.
const Lines kAquifer = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU"};

// Drops the aquifer setup by starting at the first output line that is exactly "LINE". If there is
// none the result is empty and the comparison in the test fails.
Lines fromLine(const nuvek_test::Transcript& t) {
  const auto start = std::find(t.out.begin(), t.out.end(), "LINE");
  return Lines(start, t.out.end());
}

TEST(LineSinkTranscript, KindsKeywordLinesAndErrors) {
  // A resistance line-sink takes seven numbers. Four on one line are refused, but the same element
  // spread two numbers to a line, as 2+2+2+1, is accepted.
  const Lines script = kAquifer + Lines{"LINE",
                                        "",
                                        "GIVE",
                                        "0 0 100 0 0.5 [river_a]",
                                        "0 0 100 0",
                                        "head",
                                        "0 10 100 10 18",
                                        "RESI",
                                        "0 20 100 20",
                                        "0 20",
                                        "100 20",
                                        "5 18",
                                        "2",
                                        "FCHA 0",
                                        "FCHA 2",
                                        "FCHA",
                                        "FOO",
                                        "SBFA 4",
                                        "retu"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Expect e;
  // The blank line is echoed as a single space and only brings the banner again.
  e << "LINE" << mainBanner(1) << " " << mainBanner(1);
  e << "GIVE" << kindBanner(1, 1) << "0 0 100 0 0.5 [river_a]" << kindBanner(1, 1);
  e << "0 0 100 0" << kParams << kindBanner(1, 1);
  e << "head" << kindBanner(1, 2) << "0 10 100 10 18" << kindBanner(1, 2);
  e << "RESI" << kindBanner(1, 3) << "0 20 100 20" << kParams << kindBanner(1, 3);
  // No banner comes between the four pieces, since they make up one entry.
  e << "0 20" << "100 20" << "5 18" << "2" << kindBanner(1, 3);
  // Only one head line-sink was entered, so 0 and 2 fall just below and just above the one number
  // in range. From here the main banner replaces the kind's.
  e << "FCHA 0" << "+++HEAD SPECIFIED LINE-SINK NUMBER OUT OF RANGE+++" << mainBanner(1);
  e << "FCHA 2" << "+++HEAD SPECIFIED LINE-SINK NUMBER OUT OF RANGE+++" << mainBanner(1);
  e << "FCHA" << kParams << mainBanner(1);
  e << "FOO" << kCommand << mainBanner(1);
  e << "SBFA 4" << mainBanner(1);
  // Lower-case commands work but are echoed as typed. STOP is not in the script, yet ends the
  // transcript.
  e << "retu" << mainMenu(1) << "STOP";
  EXPECT_EQ(fromLine(t), e.lines);
}

}  // namespace linesinks_transcript_test
