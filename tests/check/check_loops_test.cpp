// What every check loop shares: a listing asked for before the loop's range
// is set lists nothing, and the next pass starts with the range line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/check/check_support.h"

namespace {

using check_test::Lines;

struct RangedLoop {
  const char* loop;  // the keyword of CHECK that opens it
  Lines commands;    // its commands that list a range
};

const RangedLoop kRangedLoops[] = {
    {"LINE", {"DISC", "ENDS", "BVAL"}},
    {"AREL", {"DISC", "CORN", "BVAL"}},
    {"VARE", {"DISC", "BASI", "STRE", "POLY", "DENS", "CAPG"}},
    {"WELL", {"DISC", "INPU"}},
    {"DOUB", {"PROP", "NODE"}},
    {"DROO", {"ENDS", "POLE", "0VAR", "PVAR", "BVAL"}},
    {"ATAR", {"STRE", "POLY"}},
    {"SUPE", {"CENT"}},
    {"CURE", {"NODE", "BVAL", "STRE", "FUNC", "LAMB", "COEF"}},
};

TEST(CheckLoops, AListingBeforeTheRangeIsSetAsksForTheRangeAtTheNextPass) {
  const std::string range = "+++YOU MUST SET THE RANGE FIRST+++";
  for (const RangedLoop& c : kRangedLoops) {
    SCOPED_TRACE(c.loop);
    Lines script = {"CHEC", c.loop};
    script.insert(script.end(), c.commands.begin(), c.commands.end());
    script.insert(script.end(), {"RETU", "RETU"});
    const auto t = nuvek_test::runConsole(script);
    ASSERT_EQ(t.exitCode, 0) << t.err;
    const Lines out = check_test::from(t, c.loop);
    ASSERT_FALSE(out.empty());
    // The loop's banner is what follows its keyword; each command is
    // answered by the range line and the banner again, and by nothing else.
    const auto bannerStart = out.begin() + 1;
    const auto bannerEnd = std::find(bannerStart, out.end(), c.commands.front());
    ASSERT_NE(bannerEnd, out.end());
    const Lines banner(bannerStart, bannerEnd);
    ASSERT_FALSE(banner.empty());
    Lines want;
    for (const std::string& command : c.commands) {
      want.push_back(command);
      want.push_back(range);
      want.insert(want.end(), banner.begin(), banner.end());
    }
    const Lines got(bannerEnd, std::min(out.end(), bannerEnd + static_cast<long>(want.size())));
    EXPECT_EQ(nuvek_test::firstDifference(got, want), "");
  }
}

}  // namespace
