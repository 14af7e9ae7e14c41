// Integers at the ends of their range typed where the engine multiplies or
// adds them: the products and sums are taken wide (the sanitizer build of
// this test would stop at an overflow), the values are refused or reported,
// and a range reaching to the end of the integers lists only what exists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/command/fmt.h"
#include "tests/support/transcript.h"

namespace {

using nuvek_test::count;
using nuvek_test::Lines;
using nuvek_test::runConsole;

bool startsWith(const std::string& s, const std::string& head) { return s.compare(0, head.size(), head) == 0; }

TEST(IntegerLimits, ProductsAndSumsOfTypedIntegersDoNotOverflow) {
  struct Case {
    const char* what;
    Lines script;
    std::string line;  // a line the run shows (its start)
    int times;
  };
  const std::string aquifer = "+++ ILLEGAL OR MISSING PARAMETERS IN AQUIFER +++";
  const Case cases[] = {
      {"aquifer overspecification", {"AQUI", "OVER 2147483647", "RETU"}, aquifer, 1},
      {"aquifer order", {"AQUI", "ORDE 2147483647", "OVER 2147483647", "RETU"}, aquifer, 2},
      // (2 n - 2) m + 1 control points for n poles of order m: far beyond the
      // field of six places.
      {"double-root poles",
       {"DROO", "POLE 2147483647 1", "RETU"},
       "+++THE NUMBER OF CONTROL POINTS MUST BE >=" + nuvek::fmt::iw(4294967293LL, 6),
       1},
      {"double-root check range from the lowest integer",
       {"CHEC", "DROO", "RANG CRAC -2147483648", "RETU", "RETU"},
       "LAYER=    1  TYPE=",
       1},
      // One wall: a range to the largest integer lists that wall, once.
      {"double-root check range to the largest integer",
       {"DROO", "IMPE", "0 0 100 0", "RETU", "CHEC", "DROO", "RANG IMPE 1 2147483647", "ENDS",
        "RANG IMPE -2147483648 2147483647", "ENDS", "RETU", "RETU"},
       "                  EL NR=   1:",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto t = runConsole(c.script);
    EXPECT_EQ(t.exitCode, 0) << t.err;
    EXPECT_EQ(t.err.find("runtime error"), std::string::npos) << t.err;
    int n = 0;
    for (const std::string& l : t.out) n += startsWith(l, c.line);
    EXPECT_EQ(n, c.times) << c.line;
    EXPECT_EQ(t.out.back(), "STOP");
  }
}

}  // namespace
