// End to end through nuvek_console: an aquifer, a reference point, uniform
// flow and wells are entered and solved, and HEAD in CHECK prints at chosen
// points the heads of the closed forms, to the printed digits: Thiem's head
// well, and a well of given discharge in uniform flow. The well check lists
// the Thiem discharge and a zero residual at the well.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/command/fmt.h"
#include "tests/check/check_support.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace check_end_to_end_test {

using namespace check_test;

constexpr double PI = 3.14159265358979323846;

// The confined layer of layerOne(): k H = 100, base 0, H = 10.
double headOfPhi(double phi) { return phi / 100.0 + 5.0; }
double phiOfHead(double h) { return 100.0 * (h - 5.0); }

struct Point {
  double x, y;
};

std::string headRow(const Point& p, double h) { return fmt::iw(1, 3) + E(p.x) + E(p.y) + E(h); }

// The HEAD lines of the transcript: the heading and one row per point.
Lines headLines(const nuvek_test::Transcript& t) {
  Lines l;
  for (const std::string& line : from(t, "CHEC"))
    if (line == kHeadHeading || (line.size() == 42 && line.rfind("  1 ", 0) == 0)) l.push_back(line);
  return l;
}

// Head well at the origin (radius 0.1, head 15), reference head 20 at
// (1000, 0): h(r) = 15 + 5 ln(r / 0.1) / ln(1000 / 0.1), and the well takes
// Q = 2 pi k H (20 - 15) / ln(1000 / 0.1).
TEST(CheckEndToEnd, HeadsOfThiemsWell) {
  const std::vector<Point> points = {{1, 0}, {0, 3}, {-7, 7}, {30, -40}, {120, 0}, {0, -250}, {400, 300}, {998, 2}};
  Lines script = layerOne("1000 0 20") + Lines{"WELL", "HEAD", "0 0 15 0.1 [thiem]", "RETU", "SOLV", "CHEC"};
  Lines expected = {kHeadHeading};
  for (const Point& p : points) {
    const double r = std::hypot(p.x, p.y);
    const double h = 15.0 + 5.0 * std::log(r / 0.1) / std::log(1000.0 / 0.1);
    // Single-precision potentials carry some 1e-6 of a head: each point lies
    // at least a tenth of the last printed digit away from a rounding tie.
    ASSERT_GT(roundingMargin(h), 0.1) << p.x << " " << p.y;
    script.push_back("HEAD " + fmt::gw(p.x, 12, 5) + " " + fmt::gw(p.y, 12, 5));
    expected.push_back(headRow(p, h));
  }
  script.insert(script.end(), {"WELL", "RANG HEAD 1", "DISC", "CONT", "RETU", "RETU"});
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  EXPECT_EQ(headLines(t), expected);

  const double q = 2.0 * PI * 100.0 * 5.0 / std::log(1000.0 / 0.1);
  const Lines out = from(t, "DISC");
  ASSERT_GE(out.size(), 3u);
  EXPECT_EQ(out[1], "LAYER NUMBER    1");
  EXPECT_EQ(out[2], "NR,DISCHARGE " + fmt::iw(1, 4) + fmt::ew(q, 14, 6) + " [thiem]");
  const Lines control = from(t, "CONT");
  ASSERT_GE(control.size(), 4u);
  EXPECT_EQ(control[1], "CONTROL: WELL - LAYER NUMBER    1");
  EXPECT_EQ(control[2], "WELL NR, CONTROL POINT,LABEL     " + fmt::iw(1, 3) + E(0.1) + E(0) + "  [thiem]");
  EXPECT_EQ(control[3], "COMPUTED HEAD,SPECIFIED HEAD,|ER|" + E(15) + E(15) + E(0));
}

// A well extracting Q = 100 at the origin in a uniform flow Q0 = 0.5 along
// +x, reference head 20 at (1000, 500):
// Phi(z) = Phi(ref) - Q0 (x - 1000) + Q / (2 pi) ln(|z| / |ref|).
TEST(CheckEndToEnd, HeadsOfAWellInUniformFlow) {
  const double q = 100.0, q0 = 0.5;
  const Point ref = {1000, 500};
  const std::vector<Point> points = {{5, 6}, {-40, 10}, {31.8, 0}, {80, -60}, {-300, -200}, {600, 100}, {995, 505}};
  Lines script = layerOne("1000 500 20") + Lines{"GIVE", "UNIF 0.5 0", "RETU", "WELL", "GIVE", "0 0 100",
                                                  "RETU", "SOLV", "CHEC"};
  Lines expected = {kHeadHeading};
  for (const Point& p : points) {
    const double phi = phiOfHead(20.0) - q0 * (p.x - ref.x) +
                       q / (2.0 * PI) * std::log(std::hypot(p.x, p.y) / std::hypot(ref.x, ref.y));
    const double h = headOfPhi(phi);
    ASSERT_GT(h, 10.0);  // confined: the head formula above holds
    ASSERT_GT(roundingMargin(h), 0.1) << p.x << " " << p.y;
    script.push_back("HEAD " + fmt::gw(p.x, 12, 5) + " " + fmt::gw(p.y, 12, 5));
    expected.push_back(headRow(p, h));
  }
  script.insert(script.end(), {"RETU"});
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  EXPECT_EQ(headLines(t), expected);
}

}  // namespace check_end_to_end_test
