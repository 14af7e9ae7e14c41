// CHECK VARE: the banner, the range and its refusals, the listings of the
// range, the summary and the control-point listing of a solved model.
#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <string>
#include <vector>

#include "engine/aquifer/polygon.h"
#include "engine/check/check_varel.h"
#include "engine/command/fmt.h"
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"
#include "tests/check/check_support.h"
#include "tests/support/polygons.h"
#include "tests/solver/solver_fixture.h"

using namespace nuvek;

namespace check_varel_test {

using nuvek_test::Lines;
using dcomplex = std::complex<double>;
using check_test::E;

void putSquare(const std::string& key, double x1, double y1, double x2, double y2) {
  nuvek_test::putRectangle(x1, y1, x2, y2, key);
}

Lines vareBanner(int layer) {
  return {"\\\\\\  MODULE=CHECK; LAYER=" + fmt::iw(layer, 4) + "   LEVEL=2    ROUTINE=VAREL CHECK       ///",
          "<SUMMARY><LAYER>(NR)<TOP><BOTTOM><LKUP>(<ON>/<OFF>)<CONTROL><HELP><RETURN>",
          "<RANGE>(<GIVEN>/<RESIS>/<MRESIS>/<LEAK>/<CONSTANT><STORAGE>,NR1)[NR2]",
          "<DISCHARGE><BVAL><POLYGON><CDIS>(POLY 1)[POLY 2]<STRENGTHS>",
          "<BASIS><PLEAK>(POLYKEY)<LZERO><FAR>(POINT NR,SIDE NR,CONT NR)"};
}

// The lines a command wrote: from its n-th echo to the next banner of a
// menu.
Lines after(const Lines& out, const std::string& command, int n = 0) {
  return check_test::segment(out, command, n, "\\\\\\");
}

// A summary line: the text in a field of `width`, the colon and the count.
std::string sum(const std::string& text, int n, std::size_t width) {
  return text + std::string(width - text.size(), ' ') + "           :" + fmt::iw(n, 4);
}

// T = 100, reference head 20 at (0, 1000): a one-point resistance polygon
// (c = 200, H = 24) on the square (-100,-100)..(100,100), three given
// points of a square beside it, and a constant-strength element.
const Lines kModel = {"VARE", "POLY SQ", "RESI", "0 0 200 24 [R1]", "RETU", "VARE", "POLY GS", "GIVE",
                      "250 50 0.001 [G1]", "220 30 0.002", "270 80 0.003", "RETU", "VARE", "POLY CS", "GIVE CONS",
                      "-250 50 0.002 [C1]", "RETU", "SOLV"};

class VarelCheck : public solver_test::SolverTest {
 protected:
  void SetUp() override {
    SolverTest::SetUp();
    VARESET();
    VAEXAM = VaExam{};
    console_shell::takeLines();
  }
  void TearDown() override {
    VAEXAM = VaExam{};
    SolverTest::TearDown();
  }
  // The model and the check's lines; `resistanceOnly` keeps the
  // resistance polygon alone, so that the closed form holds.
  // The check's range outlives the model; BOTT, LAYE 1 (the bottom holds no
  // varel) and TOP clear it for tests that need it unset.
  Lines solveAndCheck(const Lines& check, bool resistanceOnly = false) {
    solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
    putSquare("SQ", -100, -100, 100, 100);
    putSquare("GS", 200, 0, 300, 100);
    putSquare("CS", -300, 0, -200, 100);
    Lines script = kModel;
    if (resistanceOnly) script = {"VARE", "POLY SQ", "RESI", "0 0 200 24 [R1]", "RETU", "SOLV"};
    script.insert(script.end(), check.begin(), check.end());
    return run(script);
  }
};

// The uniform strength of the one-point resistance polygon, in closed
// form (the area-element solution of the same square), and the head it
// gives at its control point.
constexpr double kSigma = -0.0108103, kHead = 21.83794;

TEST_F(VarelCheck, BannerRangeRefusalsAndSummary) {
  const Lines out = solveAndCheck({"CHEC", "VARE", "BOTT", "LAYE 1", "TOP", "FOO", "DISC", "RANG", "RANG XXXX 1", "RANG RESI 3",
                                   "RANG GIVE 2 7", "BASI", "RANG MRES 1", "CONT", "SUMM", "LKUP", "LKUP ON", "LKUP XX",
                                   "BOTT", "LAYE 1", "STRE", "BVAL", "TOP", "RETU", "RETU"});
  Lines got(std::find(out.begin(), out.end(), "FOO") - 5, out.end());
  nuvek_test::Expect e;
  e << vareBanner(1);
  e << "FOO" << "+++ILLEGAL COMMAND IN VAREL-CHECK++" << vareBanner(1);
  e << "DISC" << "+++YOU MUST SET THE RANGE FIRST+++" << vareBanner(1);
  e << "RANG" << "+++ILLEGAL OR MISSING PARAMETERS IN VAREL-CHECK+++" << vareBanner(1);
  e << "RANG XXXX 1" << "+++ILLEGAL COMMAND IN VAREL-CHECK++" << vareBanner(1);
  e << "RANG RESI 3" << "+++START ADDRESS OUT OF RANGE, THERE ARE      1 SUCH VARELS+++"
    << "+++END ADDRESS OUT OF RANGE, THERE ARE      1 SUCH VARELS+++" << vareBanner(1);
  e << "RANG GIVE 2 7" << "+++END ADDRESS OUT OF RANGE, THERE ARE      3 SUCH VARELS+++" << vareBanner(1);
  e << "BASI" << "GIVEN VAREL ELEMENTS ON UPPER BOUNDARY OF LAYER    1"
    << "NR    2 X,Y " + E(220) + E(30)
    << "NR    3 X,Y " + E(270) + E(80) << vareBanner(1);
  // No multi-resistance varel: the range stays on the given ones.
  e << "RANG MRES 1" << "+++START ADDRESS OUT OF RANGE, THERE ARE      0 SUCH VARELS+++" << vareBanner(1);
  e << "CONT" << "CONTROL POINTS FOR VAREL ELEMENTS" << "GIVEN ELEMENTS  LAYER=    1 BOUNDARY= top"
    << "   XCONTROL     YCONTROL    GIVEN STR.  COMPUTED STR.";
  const std::size_t rows = e.lines.size();
  e << "(row 2)" << "(row 3)" << vareBanner(1);
  e << "SUMM" << "VAREL SUMMARY" << sum("TOTAL NUMBER OF VAREL ELEMENTS", 5, 49) << sum("TOTAL NUMBER OF POLYGONS", 3, 50)
    << "  IN LAYER    1 WITH GIVEN CONSTANT INFILTRATION   AT TOP    :   1"
    << "  IN LAYER    1 WITH GIVEN INFILTRATION SPECIFIED  AT TOP    :   3"
    << "  IN LAYER    1 WITH RESISTIVITY SPECIFIED AT TOP            :   1"
    << sum("MAXIMUM NUMBER OF VAREL ELEMENTS", 2000, 49) << vareBanner(1);
  e << "LKUP" << "BOUNDARY FOR LEAKY ELEMENTS SET TO THE LOWER BOUNDARY OF THE AQUIFER" << vareBanner(1);
  e << "LKUP ON" << "BOUNDARY FOR LEAKY ELEMENTS SET TO THE UPPER BOUNDARY OF THE AQUIFER" << vareBanner(1);
  e << "LKUP XX" << "BOUNDARY FOR LEAKY ELEMENTS SET TO THE UPPER BOUNDARY OF THE AQUIFER"
    << "+++ILLEGAL OR MISSING PARAMETERS IN VAREL-CHECK+++" << vareBanner(1);
  e << "BOTT" << vareBanner(1);
  // The bottom holds no given varel: LAYE trims the range away, and BVAL
  // without a range does nothing at all.
  e << "LAYE 1" << vareBanner(1);
  e << "STRE" << "+++YOU MUST SET THE RANGE FIRST+++" << vareBanner(1);
  e << "BVAL" << vareBanner(1);
  e << "TOP" << vareBanner(1) << "RETU";
  ASSERT_GE(got.size(), e.lines.size()) << testing::PrintToString(got);
  for (std::size_t i = 0; i < e.lines.size(); ++i) {
    if (i == rows || i == rows + 1) continue;
    ASSERT_EQ(got[i], e.lines[i]) << "line " << i;
  }
  // The computed strength of the given varels 2 and 3 is their given one.
  for (std::size_t i = rows; i < rows + 2; ++i) {
    const auto v = check_test::numbers(got[i]);
    ASSERT_EQ(v.size(), 4u) << got[i];
    EXPECT_NEAR(v[3], v[2], 1e-4 * std::fabs(v[2])) << got[i];
  }
  // The face and leaky side are the VAREL command's own settings.
  EXPECT_TRUE(nv::isTrue(VARELSET.TOP));
  EXPECT_TRUE(nv::isTrue(VARELSET.LKUP));
}

// The listings of a solved resistance polygon against the closed form of a
// uniform square.
TEST_F(VarelCheck, ListingsOfASolvedResistancePolygon) {
  const Lines out =
      solveAndCheck({"CHEC", "VARE", "RANG RESI 1", "CONT", "BASI", "BVAL", "STRE", "DISC", "RETU", "RETU"}, true);
  Lines cont = after(out, "CONT");
  ASSERT_EQ(cont.size(), 4u) << testing::PrintToString(cont);
  EXPECT_EQ(cont[0], "CONTROL POINTS FOR VAREL ELEMENTS");
  EXPECT_EQ(cont[1], "RESISTIVITY ELEMENTS WITH GIVEN HEAD  LAYER=    1 BOUNDARY= top");
  EXPECT_EQ(cont[2], "   XCONTROL     YCONTROL     FIDIF     LEAK*RESIS   LEAK");
  EXPECT_EQ(cont[3].substr(cont[3].size() - 5), " [R1]");
  // The head difference across the resistance is c times the leakage.
  const auto r = check_test::numbers(cont[3]);
  ASSERT_EQ(r.size(), 5u);
  EXPECT_NEAR(r[2], kHead - 24.0, 2e-5);
  EXPECT_NEAR(r[3], 200.0 * kSigma, 2e-5);
  EXPECT_NEAR(r[4], kSigma, 1e-7);
  EXPECT_EQ(after(out, "BASI"), (Lines{"RESISTANCE VAREL ELEMENTS ON UPPER BOUNDARY OF LAYER    1",
                                      "NR    1 X,Y " + E(0) + E(0) + " [R1]"}));
  EXPECT_EQ(after(out, "BVAL"), (Lines{"RESISTANCE VAREL ELEMENTS ON UPPER BOUNDARY OF LAYER    1",
                                      "NR,RESIST,HEAD,THICK    1" + E(200) + E(24) + E(1),
                                      std::string(25, ' ') + "[R1]"}));
  const Lines stre = after(out, "STRE");
  ASSERT_EQ(stre.size(), 3u);
  EXPECT_EQ(stre[1], "PT NR       1 X,Y " + E(0) + E(0));
  EXPECT_NEAR(check_test::numbers(stre[2], 9).at(0), kSigma, 1e-7);
  // The discharge of the polygon is its strength times its area.
  const Lines disc = after(out, "DISC");
  ASSERT_EQ(disc.size(), 2u);
  const auto q = check_test::numbers(disc[1], 10);
  ASSERT_EQ(q.size(), 3u);
  EXPECT_NEAR(q[1], kSigma * 40000.0, 5e-3);
  EXPECT_EQ(q[1], q[2]);
}

// The listings of a constant-strength element and of given varels.
TEST_F(VarelCheck, ConstantAndGivenListings) {
  const Lines out = solveAndCheck(
      {"CHEC", "VARE", "RANG CONS 1", "BASI", "BVAL", "CONT", "RANG GIVE 1 3", "BVAL", "DISC", "RETU", "RETU"});
  // A constant-strength element: no control point of its own, BVAL gives
  // its discharge (0.002 over 100 x 100), CONT refuses.
  EXPECT_EQ(after(out, "BASI"), Lines{"+++THIS COMMAND DOES NOT APPLY TO TYPE -CONSTANT-+++"});
  EXPECT_EQ(after(out, "BVAL"), (Lines{"CONSTANT GIVEN ELEMENTS ON THE UPPER BOUNDARY OF LAYER    1",
                                         "NR,STR,Q,QSUM    1 " + E(0.002) + E(20) + E(20) + " [C1]"}));
  EXPECT_EQ(after(out, "CONT"), Lines{"+++THIS COMMAND DOES NOT APPLY TO TYPE -CONSTANT-+++"});
  EXPECT_EQ(after(out, "BVAL", 1),
            (Lines{"GIVEN VAREL ELEMENTS ON UPPER BOUNDARY OF LAYER    1",
                   "NR,STRENGTH/UNIT AREA    1" + E(0.001) + " [G1]",
                   "NR,STRENGTH/UNIT AREA    2" + E(0.002),
                   "NR,STRENGTH/UNIT AREA    3" + E(0.003)}));
  // QSUM runs over the positions listed.
  const Lines disc = after(out, "DISC");
  ASSERT_EQ(disc.size(), 4u);
  double total = 0.0;
  for (int p = 1; p <= 3; ++p) total += check_test::numbers(disc[p], 10).at(1);
  EXPECT_NEAR(check_test::numbers(disc[3], 10).at(2), total, 1e-4 * std::fabs(total) + 1e-9);
}

// CHECK SUMM and CONT of the main check include the family; a model
// without varels (constant-strength elements do not count) has no varel
// control listing.
TEST_F(VarelCheck, CheckSummaryAndControlIncludeTheFamily) {
  const Lines out = solveAndCheck({"CHEC", "SUMM", "CONT", "RETU"});
  EXPECT_TRUE(nuvek_test::contains(out, "VAREL SUMMARY"));
  EXPECT_TRUE(nuvek_test::contains(out, "  IN LAYER    1 WITH RESISTIVITY SPECIFIED AT TOP            :   1"));
  // Every varel of every kind, whatever the loop's last selection.
  EXPECT_TRUE(nuvek_test::contains(out, "CONTROL POINTS FOR VAREL ELEMENTS"));
  EXPECT_TRUE(nuvek_test::contains(out, "GIVEN ELEMENTS  LAYER=    1 BOUNDARY= top"));
  EXPECT_TRUE(nuvek_test::contains(out, "RESISTIVITY ELEMENTS WITH GIVEN HEAD  LAYER=    1 BOUNDARY= top"));

  solver_test::freshModel();
  VARESET();
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  putSquare("CS", -300, 0, -200, 100);
  const Lines only = run({"VARE", "POLY CS", "GIVE CONS", "-250 50 0.002", "RETU", "SOLV", "CHEC", "CONT", "RETU"});
  EXPECT_FALSE(nuvek_test::contains(only, "CONTROL POINTS FOR VAREL ELEMENTS")) << testing::PrintToString(only);
}

}  // namespace check_varel_test
namespace check_varel_test {

// POLY lists each polygon of the range once with its nodes; CDIS gives the
// net discharge of whole polygons; INPU changes a given strength and solves
// the given strengths anew.
TEST_F(VarelCheck, PolygonsDischargesAndInput) {
  const Lines out = solveAndCheck({"CHEC", "VARE", "BOTT", "LAYE 1", "TOP", "POLY", "RANG GIVE 1 3", "POLY", "RANG CONS 1", "POLY",
                                   "CDIS 1 3", "CDIS 3 2", "CDIS 4", "CDIS 1 5", "CDIS 0", "INPU", "INPU 1 0.005",
                                   "INPU 9 1", "INPU 3 0.005", "RANG GIVE 1 3", "BVAL", "CONT", "INPU 0 0.004", "CDIS 3",
                                   "RETU", "RETU"});
  EXPECT_EQ(after(out, "POLY"), Lines{"+++YOU MUST SET THE RANGE FIRST+++"});
  // Three given varels of one polygon: the polygon once.
  const Lines given = after(out, "POLY", 1);
  ASSERT_EQ(given.size(), 5u) << testing::PrintToString(given);
  EXPECT_EQ(given[0].substr(0, 54), "POLYGON NUMBER     2; NUMBER OF SIDES     4 STRENGTH  ");
  EXPECT_EQ(given[1], "NODE NR     1 X " + E(200) + " Y " + E(0));
  EXPECT_EQ(given[3], "NODE NR     3 X " + E(300) + " Y " + E(100));
  EXPECT_EQ(after(out, "POLY", 2),
            (Lines{"POLYGON NUMBER     3; NUMBER OF SIDES     4 STRENGTH " + E(0),
                   "NODE NR     1 X " + E(-300) + " Y " + E(0), "NODE NR     2 X " + E(-200) + " Y " + E(0),
                   "NODE NR     3 X " + E(-200) + " Y " + E(100), "NODE NR     4 X " + E(-300) + " Y " + E(100)}));
  const Lines cdis = after(out, "CDIS 1 3");
  ASSERT_EQ(cdis.size(), 4u);
  EXPECT_EQ(cdis[0], "  POLYGON NR.  DISCHARGE    CUMULATIVE DISCHARGE");
  std::vector<double> q;
  for (int i = 1; i <= 3; ++i) {
    const auto v = check_test::numbers(cdis[i]);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0], i);
    q.push_back(v[1]);
  }
  // The constant-strength element: 0.002 over 100 x 100; the sums run on.
  EXPECT_NEAR(q[2], 20.0, 1e-4);
  EXPECT_NEAR(check_test::numbers(cdis[3]).at(2), q[0] + q[1] + q[2], 1e-3);
  EXPECT_EQ(after(out, "CDIS 3 2"), Lines{"+++END ADDRESS BEFORE STARTING ADDRESS+++"});
  EXPECT_EQ(after(out, "CDIS 4"),
            Lines{"+++STARTING ADDRESS OUT OF RANGE; THERE ARE ONLY      3 POLYGONS+++"});
  EXPECT_EQ(after(out, "CDIS 1 5"), Lines{"+++END ADDRESS OUT OF RANGE; THERE ARE ONLY      3 POLYGONS+++"});
  const std::string missing = "+++ILLEGAL OR MISSING PARAMETERS IN VAREL-CHECK+++";
  // No polygon 0; INPU without its words, on the resistance varel 1 or on a
  // varel beyond the model's is refused and changes nothing.
  for (const char* c : {"CDIS 0", "INPU", "INPU 1 0.005", "INPU 9 1"}) EXPECT_EQ(after(out, c), Lines{missing}) << c;
  EXPECT_EQ(VAGETGSTR(1), 0.0);
  // Varel 3 is the second given varel: its new strength is listed, and the
  // set-up solved the polygon so that the computed strength follows.
  EXPECT_EQ(after(out, "BVAL"), (Lines{"GIVEN VAREL ELEMENTS ON UPPER BOUNDARY OF LAYER    1",
                                      "NR,STRENGTH/UNIT AREA    1" + E(0.001) + " [G1]",
                                      "NR,STRENGTH/UNIT AREA    2" + E(0.005),
                                      "NR,STRENGTH/UNIT AREA    3" + E(0.003)}));
  const Lines cont = after(out, "CONT");
  ASSERT_EQ(cont.size(), 6u);
  EXPECT_NEAR(check_test::numbers(cont[4]).at(3), 0.005, 1e-8);
  const Lines cdis3 = after(out, "CDIS 3");
  ASSERT_EQ(cdis3.size(), 2u);
  EXPECT_EQ(cdis3[1], "     3" + fmt::nx(7) + E(40) + E(40));
}

// The strip rows read back: the value of the row answering `command`.
double stripValue(const Lines& out, const std::string& command) {
  const Lines l = after(out, command);
  if (l.size() != 1) return -1e30;
  const auto v = check_test::numbers(l[0], l[0].find(' '));
  return v.size() == 3 ? v[2] : -1e30;
}

// The strip between heads h1 and h2 under a leaky layer against its closed
// form D = (phi2 sinh((x + A/2)/l) - phi1 sinh((x - A/2)/l)) / sinh(A/l),
// and against its own equation: the leakage is the loss of discharge.
TEST_F(VarelCheck, StripAgainstItsClosedForm) {
  struct Case {
    const char* para;
    double A, h1, h2, hr, H, k, lambda;
  };
  const Case cases[] = {
      {"PARA 100 10 20 10 1 5 1 1", 100, 10, 20, 10, 1, 5, std::sqrt(5.0)},
      {"PARA 10 12 15 10 2 3 4 0.5", 10, 12, 15, 10, 2, 3, std::sqrt(12.0)},
      // Hundreds of leakage factors wide: no overflow of the exponentials.
      {"PARA 1000 10 20 10 1 5 1 1", 1000, 10, 20, 10, 1, 5, std::sqrt(5.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.para);
    const double T = c.k * c.H, phi1 = (c.h1 - c.hr) * T, phi2 = (c.h2 - c.hr) * T;
    auto D = [&](double x) {
      const double b = c.A / c.lambda;
      return (phi2 * std::exp((x + c.A / 2) / c.lambda - b) - phi1 * std::exp((x - c.A / 2) / c.lambda - b)) /
                 (1 - std::exp(-2 * b)) -
             (phi2 * std::exp(-(x + c.A / 2) / c.lambda - b) - phi1 * std::exp(-(x - c.A / 2) / c.lambda - b)) /
                 (1 - std::exp(-2 * b));
    };
    const double x = c.A / 2 - 3.0, h = 0.01;
    const std::string at = fmt::listD(x);
    const Lines out = run({"CHEC", "VARE", c.para, "AHEA " + fmt::listD(-c.A / 2) + " 0",
                           "AHEA " + fmt::listD(c.A / 2) + " 7", "APOT -1 0", "APOT " + at + " 0", "ALEA " + at + " 0",
                           "ADIS " + fmt::listD(x - h) + " 0", "ADIS " + fmt::listD(x + h) + " 0", "RETU", "RETU"});
    EXPECT_NEAR(stripValue(out, "AHEA " + fmt::listD(-c.A / 2) + " 0"), c.h1, 1e-5 * c.h1);
    EXPECT_NEAR(stripValue(out, "AHEA " + fmt::listD(c.A / 2) + " 7"), c.h2, 1e-5 * c.h2);
    const double base = (c.hr - c.H / 2) * T;
    EXPECT_NEAR(stripValue(out, "APOT -1 0"), base + D(-1), 1e-5 * (base + D(-1)));
    EXPECT_NEAR(stripValue(out, "APOT " + at + " 0"), base + D(x), 1e-5 * (base + D(x)));
    const double leak = stripValue(out, "ALEA " + at + " 0");
    EXPECT_NEAR(leak, D(x) / (c.lambda * c.lambda), 1e-5 * std::fabs(leak));
    const double dQ = (stripValue(out, "ADIS " + fmt::listD(x + h) + " 0") -
                       stripValue(out, "ADIS " + fmt::listD(x - h) + " 0")) / (2 * h);
    EXPECT_NEAR(-dQ, leak, 2e-2 * std::fabs(leak) + 1e-4);
  }
  // The cases of the brief: 47.5 at the edge of head 10 and 97.5 at the edge
  // of head 20.
  const Lines out = run({"CHEC", "VARE", "PARA 100 10 20 10 1 5 1 1", "APOT -50 0", "APOT 50 0", "RETU", "RETU"});
  EXPECT_EQ(after(out, "APOT -50 0"), Lines{"RX,RY,RPOT " + E(-50) + E(0) + E(47.5)});
  EXPECT_EQ(after(out, "APOT 50 0"), Lines{"RX,RY,RPOT " + E(50) + E(0) + E(97.5)});
}

// Equal heads give no deviation; a strip without width or leakage factor
// has no solution and is refused.
TEST_F(VarelCheck, StripEdgeCases) {
  const Lines out = run({"CHEC", "VARE", "PARA 40 10 10 10 2 3 1 1", "ALEA 5 0", "ADIS 5 0", "AHEA 5 0",
                         "PARA 0 10 20 10 1 5 1 1", "APOT 0 0", "PARA 100 10 20 10 1 5 0 1", "AHEA 0 0", "RETU",
                         "RETU"});
  EXPECT_EQ(after(out, "ALEA 5 0"), Lines{"RX,RY,RLEAK " + E(5) + E(0) + E(0)});
  EXPECT_EQ(after(out, "ADIS 5 0"), Lines{"RX,RY,RDIS " + E(5) + E(0) + E(0)});
  EXPECT_EQ(after(out, "AHEA 5 0"), Lines{"RX,RY,RHEAD " + E(5) + E(0) + E(10)});
  const Lines refused{"+++STRIP WIDTH AND LEAKAGE FACTOR MUST BE POSITIVE; SET THEM WITH PARA+++"};
  EXPECT_EQ(after(out, "APOT 0 0"), refused);
  EXPECT_EQ(after(out, "AHEA 0 0"), refused);
}

// EXAM P S 1 makes the given-varel potential the side-S term of the P-th
// given varel of the layer; EXAM P S 0 gives the full sum back; a point or
// side that names no term is refused and leaves the switch as it was.
TEST_F(VarelCheck, ExaminationSwitch) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  putSquare("GS", 200, 0, 300, 100);
  run({"VARE", "EXAC", "POLY GS", "GIVE", "250 50 0.001", "220 30 0.002", "270 80 0.003", "RETU"});
  const dcomplex z(240, 170);
  dcomplex full;
  VAPOTGIVEN(full, 1, z);
  ASSERT_NE(full, dcomplex(0, 0));
  const std::string missing = "+++ILLEGAL OR MISSING PARAMETERS IN VAREL-CHECK+++";
  Lines out = run({"CHEC", "VARE", "EXAM 4 2 1", "EXAM 3 5 1", "EXAM 0 1 1", "EXAM", "RETU", "RETU"});
  for (const char* c : {"EXAM 4 2 1", "EXAM 3 5 1", "EXAM 0 1 1", "EXAM"}) EXPECT_EQ(after(out, c), Lines{missing}) << c;
  dcomplex w;
  VAPOTGIVEN(w, 1, z);
  EXPECT_EQ(w, full);

  run({"CHEC", "VARE", "EXAM 3 2 1", "RETU", "RETU"});
  const int v = VATABLE.jzyptrs[0][0][2];
  dcomplex side;
  VASIDEPOT(side, z, v, 2, 1);
  VAPOTGIVEN(w, 1, z);
  EXPECT_EQ(w, VAGETSTR(v) * side);
  EXPECT_NE(w, full);
  // Layer 2 has no given varel: no term.
  VAPOTGIVEN(w, 2, z);
  EXPECT_EQ(w, dcomplex(0, 0));

  run({"CHEC", "VARE", "EXAM 3 2 0", "RETU", "RETU"});
  VAPOTGIVEN(w, 1, z);
  EXPECT_EQ(w, full);
}

// The rows of a control listing: r next to c times the leakage.
void expectConditionsHold(const Lines& rows) {
  for (const std::string& row : rows) {
    const auto v = check_test::numbers(row);
    ASSERT_GE(v.size(), 5u) << row;
    EXPECT_NEAR(v[2], v[3], 2e-4 * std::fabs(v[3]) + 2e-5) << row;
    EXPECT_NE(v[4], 0.0) << row;
  }
}

// Two layers: a leaky polygon on their interface driven by a well below,
// and a resistance point on the bottom of layer 2. CONT of the loop lists
// the selection only (a leaky one by its interface, whatever the layer);
// CHECK CONT lists every varel. At every control point the head difference
// across the resistance is c times the leakage.
TEST_F(VarelCheck, ControlListingsOfLeakyAndBottomVarels) {
  solver_test::layer(1, 10, 10, 10, 25, {0, 1000});
  solver_test::layer(2, 5, 10, 0, 25, {0, 1000});
  solver_test::givenWell(2, {30, 20}, 0.2, 50.0);
  putSquare("SQ", -100, -100, 100, 100);
  putSquare("RB", 300, 300, 400, 400);
  const Lines out = run({"VARE", "POLY SQ", "LEAK", "-40 -30 500 0.2", "50 -60 500 0.2", "60 55 400 0.2",
                         "-20 40 500 0.2 [L4]", "RETU", "VARE", "LAYE 2", "BOTT", "POLY RB", "RESI", "350 350 200 20",
                         "RETU", "ITER 0.0001 10", "CHEC", "VARE", "LAYE 2", "BOTT", "RANG RESI 1", "CONT", "LKUP ON",
                         "RANG LEAK 2 3", "CONT", "RETU", "CONT", "RETU"});
  const Lines bottom = after(out, "CONT");
  ASSERT_EQ(bottom.size(), 4u) << testing::PrintToString(bottom);
  EXPECT_EQ(bottom[0], "CONTROL POINTS FOR VAREL ELEMENTS");
  EXPECT_EQ(bottom[1], "RESISTIVITY ELEMENTS WITH GIVEN HEAD  LAYER=    2 BOUNDARY= bottom");
  expectConditionsHold({bottom[3]});
  // The layer's head stands above the head of 20 under the resistance:
  // water leaves through the bottom.
  EXPECT_LT(check_test::numbers(bottom[3]).at(4), 0.0);

  // Layer 2 with the leaky side up: interface 1, positions 2 and 3.
  const Lines leaky = after(out, "CONT", 1);
  ASSERT_EQ(leaky.size(), 5u) << testing::PrintToString(leaky);
  EXPECT_EQ(leaky[1], "LEAKY ELEMENTS:  LAYER=    1 BOUNDARY= bottom");
  EXPECT_EQ(leaky[2], "   XCONTROL     YCONTROL     FIDIF     LEAK*RESIS   LEAK");
  EXPECT_EQ(check_test::numbers(leaky[3]).at(0), 50.0);
  EXPECT_EQ(check_test::numbers(leaky[4]).at(0), 60.0);
  expectConditionsHold({leaky[3], leaky[4]});

  // CHECK CONT: every varel, the resistance section before the leaky one.
  auto all = std::find(out.begin(), out.end(), "CONTROL POINTS FOR VAREL ELEMENTS");
  for (int n = 0; n < 2; ++n) all = std::find(all + 1, out.end(), "CONTROL POINTS FOR VAREL ELEMENTS");
  ASSERT_LT(std::distance(all, out.end()), static_cast<long>(out.size()));
  ASSERT_GE(std::distance(all, out.end()), 10);
  const Lines listing(all, all + 10);
  EXPECT_EQ(listing[1], "RESISTIVITY ELEMENTS WITH GIVEN HEAD  LAYER=    2 BOUNDARY= bottom");
  EXPECT_EQ(listing[4], "LEAKY ELEMENTS:  LAYER=    1 BOUNDARY= bottom");
  EXPECT_EQ(listing[9].substr(listing[9].size() - 5), " [L4]");
  expectConditionsHold({listing[3], listing[6], listing[7], listing[8], listing[9]});
}

// DENS: one group per side of the varel's polygon, at the local coordinate
// of the test point on that side; CAPG: |z - zv|^3 / (9 L) with L the
// perimeter; the test point is kept until both words are given again.
TEST_F(VarelCheck, DensitiesAndParticularSolution) {
  const Lines out = solveAndCheck({"CHEC", "VARE", "RANG GIVE 1 2", "DENS 250 50", "CAPG 290 110", "CAPG 7",
                                   "RETU", "RETU"});
  const Lines dens = after(out, "DENS 250 50");
  ASSERT_EQ(dens.size(), 24u) << testing::PrintToString(dens);
  // The centre of the square (200,0)..(300,100): Z = i on side 1, -i on
  // side 3; i on every side as seen from the side's own frame.
  EXPECT_EQ(dens[0], "COLL.PT.NR:      2 POLYGON NR:    2 SIDE NR:    1");
  EXPECT_EQ(dens[9], "COLL.PT.NR:      2 POLYGON NR:    2 SIDE NR:    4");
  EXPECT_EQ(dens[12], "COLL.PT.NR:      3 POLYGON NR:    2 SIDE NR:    1");
  for (int g = 0; g < 8; ++g) {
    const auto Z = check_test::numbers(dens[3 * g + 1], 5);
    ASSERT_EQ(Z.size(), 2u);
    EXPECT_NEAR(Z[0], 0.0, 1e-12);
    EXPECT_NEAR(Z[1], 1.0, 1e-12);
    EXPECT_EQ(dens[3 * g + 2].rfind("DENSITY: ", 0), 0u);
  }
  // Varel 2 at (250,50), varel 3 at (220,30); L = 400.
  const double r2 = std::abs(dcomplex(290, 110) - dcomplex(250, 50));
  const double r3 = std::abs(dcomplex(290, 110) - dcomplex(220, 30));
  for (int n : {0, 1}) {
    const Lines capg = after(out, n == 0 ? "CAPG 290 110" : "CAPG 7");
    ASSERT_EQ(capg.size(), 4u);
    EXPECT_EQ(capg[0], "COLL.PT.NR:      2 X,Y: " + check_test::D(290) + check_test::D(110));
    EXPECT_EQ(capg[1], "G: " + E(r2 * r2 * r2 / 3600.0));
    EXPECT_EQ(capg[3], "G: " + E(r3 * r3 * r3 / 3600.0));
  }
}

// FAR: the far-field settings of the VAREL command, and with a pair its
// local point and FTER rows of coefficients.
TEST_F(VarelCheck, FarFieldSettingsAndPairData) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  putSquare("GS", 200, 0, 300, 100);
  const Lines out = run({"VARE", "FAR 2", "ZMFA 1.4", "FTER 20", "APTE 3", "POLY GS", "GIVE", "250 50 0.001",
                         "220 30 0.002", "270 80 0.003", "RETU", "SOLV", "CHEC", "VARE", "FAR", "FAR 2 3 1",
                         "FAR 4 1 1", "FAR 1 5 1", "FAR 1 1 2", "RETU", "RETU"});
  const Lines settings = {"FAR-FIELD DATA VARELS WITHOUT CONSTANT TERM:", "DIMENSIONLESS DISTANCE: " + E(2),
                          "NR. OF TERMS:               20", "MAXIMUM NUMBER OF TERMS     50",
                          "ZMMAX                   " + E(1.4)};
  EXPECT_EQ(after(out, "FAR"), settings);
  const Lines pair = after(out, "FAR 2 3 1");
  ASSERT_EQ(pair.size(), 5u + 1u + 3u * 20u) << testing::PrintToString(pair);
  EXPECT_EQ(Lines(pair.begin(), pair.begin() + 5), settings);
  dcomplex zm;
  VAGETPSLOC(zm, VAPSINDEX(2, 3, 1));
  EXPECT_EQ(pair[5], "POINT      2 SIDE      3 POLYGN      1CTR PT " + E(zm.real()) + E(zm.imag()));
  EXPECT_EQ(pair[6].rfind("TERM      1 FF COEFFICIENT ", 0), 0u);
  // APTE 3: near-field polynomials of 3 and 2 terms; nothing past them.
  const std::string zero = E(0) + E(0);
  auto row = [&](int n, int kind) { return pair[static_cast<std::size_t>(6 + 3 * (n - 1) + kind)]; };
  EXPECT_NE(row(3, 1), "TERM      3 AN COEFFICIENT " + zero);
  EXPECT_EQ(row(4, 1), "TERM      4 AN COEFFICIENT " + zero);
  EXPECT_NE(row(2, 2), "TERM      2 BN COEFFICIENT " + zero);
  EXPECT_EQ(row(3, 2), "TERM      3 BN COEFFICIENT " + zero);
  bool anyFar = false;
  for (int n = 0; n < 20; ++n) anyFar = anyFar || pair[6 + 3 * n].substr(27) != zero;
  EXPECT_TRUE(anyFar);
  // A point, side or polygon that names no pair: the settings and the
  // frame's message.
  const std::string missing = "+++ILLEGAL OR MISSING PARAMETERS IN VAREL-CHECK+++";
  for (const char* c : {"FAR 4 1 1", "FAR 1 5 1", "FAR 1 1 2"}) {
    Lines expected = settings;
    expected.push_back(missing);
    EXPECT_EQ(after(out, c), expected) << c;
  }
}

}  // namespace check_varel_test

namespace check_varel_test {

// PLEA adds the leakage of the varel polygons through a polygon of the
// store to a running sum that LZER clears; a word that names no polygon is
// refused. PL covers half of the constant-strength element (0.002 on
// 100 x 100) and none of the others.
TEST_F(VarelCheck, PolygonLeakageAndItsRunningSum) {
  putSquare("PL", -300, -50, -250, 150);
  const Lines out = solveAndCheck({"CHEC", "VARE", "PLEA PL", "PLEA PL", "LZER", "PLEA PL", "PLEA", "PLEA NOPE",
                                   "PLEA inf", "LZER", "PLEA SQ", "RETU", "RETU"});
  const auto row = [](double leak, double sum) {
    return "POLY NR,TOT.LEAK,CUM.LEAK     1" + fmt::pdw(leak, 20, 12) + fmt::pdw(sum, 20, 12);
  };
  EXPECT_EQ(after(out, "PLEA PL"), Lines{row(10.0, 10.0)});
  EXPECT_EQ(after(out, "PLEA PL", 1), Lines{row(10.0, 20.0)});
  EXPECT_EQ(after(out, "LZER"), Lines{});
  EXPECT_EQ(after(out, "PLEA PL", 2), Lines{row(10.0, 10.0)});
  const std::string missing = "+++ILLEGAL OR MISSING PARAMETERS IN VAREL-CHECK+++";
  for (const char* c : {"PLEA", "PLEA NOPE", "PLEA inf"}) {
    const Lines l = after(out, c);
    ASSERT_FALSE(l.empty()) << c;
    EXPECT_EQ(l.back().substr(0, 3), "+++") << c;
    EXPECT_EQ(std::count(l.begin(), l.end(), missing) + std::count(l.begin(), l.end(), std::string(
                  "+++ILLEGAL COMMAND IN VAREL-CHECK++")), 1) << c;
  }
  // The resistance polygon's leakage over its own square: its uniform
  // strength times the area.
  const Lines sq = after(out, "PLEA SQ");
  ASSERT_EQ(sq.size(), 1u);
  const auto v = check_test::numbers(sq[0], 25);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_NEAR(v[1], VAGETCONTSTR(1) * 40000.0, 1e-9);
  EXPECT_EQ(v[1], v[2]);
}

}  // namespace check_varel_test

namespace check_varel_test {

// The side function of a pair in closed form: i pi_k + p_s [R (D^2 + 1.5 i
// Y D + Y^2) + 1.5 i Y^3 log(D + R)], D = Z - Xp, R the principal root, p_s
// = -(L/2)^3 / (9 P) for a side of length L of a polygon of perimeter P.
dcomplex sideFunction(const dcomplex& Z, const dcomplex& Zp, double L, double P, double branch) {
  const double Y = Zp.imag();
  const dcomplex D = Z - Zp.real();
  const dcomplex R = std::sqrt(D * D + Y * Y);
  const dcomplex i(0.0, 1.0);
  const double ps = -(L / 2) * (L / 2) * (L / 2) / (9.0 * P);
  return i * branch + ps * (R * (D * D + 1.5 * i * Y * D + Y * Y) + 1.5 * i * Y * Y * Y * std::log(D + R));
}

dcomplex pairOf(const Lines& l, std::size_t row, std::size_t skip) {
  const auto v = check_test::numbers(l.at(row), skip);
  return v.size() == 2 ? dcomplex(v[0], v[1]) : dcomplex(1e30, 1e30);
}

void expectNear(const dcomplex& got, const dcomplex& want, double tol, const std::string& what) {
  EXPECT_NEAR(got.real(), want.real(), tol) << what;
  EXPECT_NEAR(got.imag(), want.imag(), tol) << what;
}

// JUMP: the side term of a pair jumps across its side by the pair's side
// function (Plemelj: K times 2 pi i F), whose real part is minus the
// particular solution |z - zv|^3 / (9 P) there, so that the element's
// potential stays continuous. In both modes; a pair near its side (the
// quadrature of the exact kernel) and one farther off (its series).
TEST_F(VarelCheck, KernelJumpsEqualTheSideFunction) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  putSquare("GS", 200, 0, 300, 100);
  for (const char* mode : {"EXAC", "APPR"}) {
    VARESET();
    const Lines out = run({"VARE", mode, "POLY GS", "GIVE", "250 50 0.001", "220 30 0.002", "270 80 0.003", "RETU",
                           "CHEC", "VARE", "JUMP 1 1", "JUMP 2 3", "JUMP 4 1", "JUMP 1 5", "JUMP", "RETU", "RETU"});
    const double tol = mode[0] == 'E' ? 2e-5 : 1e-4;
    const struct {
      const char* command;
      int point, side;
      dcomplex zv;
    } cases[] = {{"JUMP 1 1", 1, 1, {250, 50}}, {"JUMP 2 3", 2, 3, {220, 30}}};
    for (const auto& c : cases) {
      const Lines l = after(out, c.command);
      ASSERT_EQ(l.size(), 13u) << mode << testing::PrintToString(l);
      const int k = VAPSINDEX(c.point, c.side, 1);
      EXPECT_EQ(l[0], "IPOINT,IADZM,ISIDE,ICONT" + fmt::iw(c.point, 6) + fmt::iw(k, 6) + fmt::iw(c.side, 6) +
                          fmt::iw(1, 6));
      dcomplex zm;
      VAGETPSLOC(zm, k);
      const double branch = VAGETPSBRANCH(k);
      dcomplex z1, z2;
      BNVERTEX(z1, c.side, 1);
      BNVERTEX(z2, c.side % 4 + 1, 1);
      for (int end = 0; end < 2; ++end) {
        const dcomplex Z(end == 0 ? -0.99 : 0.99, 0.0);
        const dcomplex F = sideFunction(Z, zm, 100.0, 400.0, branch);
        const double scale = std::abs(F);
        const std::string what = std::string(mode) + " " + c.command + (end == 0 ? " left" : " right");
        // The real part alone from the geometry: minus the particular
        // solution at the side's point.
        const dcomplex zs = 0.5 * (z1 + z2) + 0.5 * Z * (z2 - z1);
        const double r = std::abs(zs - c.zv);
        EXPECT_NEAR(F.real(), -r * r * r / 3600.0, 1e-9 * scale) << what;
        expectNear(pairOf(l, 2 + end, end == 0 ? 11 : 12), F, tol * scale, what + " jump");
        expectNear(pairOf(l, 4 + end, end == 0 ? 9 : 10), F, 1e-5 * scale, what + " density");
        expectNear(pairOf(l, 8 + end, end == 0 ? 13 : 14), F - dcomplex(0.0, branch), 1e-5 * scale,
                   what + " density without branch");
      }
      // Two empty lines follow the PDENSRIGHT row and two the PH*L,PHI*R row.
      for (std::size_t n : {6u, 7u, 11u, 12u}) EXPECT_EQ(l[n].find_first_not_of(' '), std::string::npos) << n;
      const auto ph = check_test::numbers(l[10], 10);
      ASSERT_EQ(ph.size(), 2u);
      EXPECT_NEAR(ph[0], std::pow(std::abs(-0.99 - zm), 3) / 3600.0, 1e-5 * ph[0]);
      EXPECT_NEAR(ph[1], std::pow(std::abs(0.99 - zm), 3) / 3600.0, 1e-5 * ph[1]);
    }
    // A point or side that polygon 1 does not have names no pair.
    const std::string missing = "+++ILLEGAL OR MISSING PARAMETERS IN VAREL-CHECK+++";
    for (const char* c : {"JUMP 4 1", "JUMP 1 5", "JUMP"}) EXPECT_EQ(after(out, c), Lines{missing}) << mode << c;
  }
}

// TEST: the pair's end values of u(t) = (t - Xp) + S(t) and their
// logarithms, the logarithm of the mapping variable at the point, and the
// jump of the side term there: the side function on the side, none off it.
TEST_F(VarelCheck, KernelTestOfAPair) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  putSquare("GS", 200, 0, 300, 100);
  const Lines out = run({"VARE", "EXAC", "POLY GS", "GIVE", "250 50 0.001", "220 30 0.002", "270 80 0.003", "RETU",
                         "CHEC", "VARE", "TEST 1 1 0.3 0", "TEST 1 1 0.3 0.5", "TEST 1 7 0 0", "RETU", "RETU"});
  // Point 1 at (250, 50) seen from side 1 (200,0)-(300,0): Zp = i; its
  // |Y| = 1 lies outside the ROOT band, so u takes the sign of t - Xp.
  const int k = VAPSINDEX(1, 1, 1);
  const Lines on = after(out, "TEST 1 1 0.3 0");
  ASSERT_EQ(on.size(), 7u) << testing::PrintToString(on);
  EXPECT_EQ(on[0], "IAD,ISIDE,ICONT     1     1     1");
  EXPECT_EQ(on[1], "PZ" + check_test::D(0.3) + check_test::D(0));
  expectNear(pairOf(on, 2, 3), dcomplex(0, 1), 1e-12, "PZM");
  const auto ksi = check_test::numbers(on[3], 11);
  ASSERT_EQ(ksi.size(), 2u);
  EXPECT_NEAR(ksi[0], -1.0 - std::sqrt(2.0), 1e-5);
  EXPECT_NEAR(ksi[1], 1.0 + std::sqrt(2.0), 1e-5);
  const auto logs = check_test::numbers(on[4], 17);
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_NEAR(logs[0], std::log(1.0 + std::sqrt(2.0)), 1e-5);
  EXPECT_NEAR(logs[1], std::log(1.0 + std::sqrt(2.0)), 1e-5);
  expectNear(pairOf(on, 5, 9), std::log(dcomplex(0.3 + std::sqrt(1.09), 0.0)), 1e-5, "zeta on the side");
  const dcomplex F = sideFunction({0.3, 0.0}, {0.0, 1.0}, 100.0, 400.0, VAGETPSBRANCH(k));
  expectNear(pairOf(on, 6, 10), F, 2e-5 * std::abs(F), "jump on the side");
  // Off the side: zeta solves zeta^2 - 2 D zeta - Y^2 = 0; no jump.
  const Lines off = after(out, "TEST 1 1 0.3 0.5");
  ASSERT_EQ(off.size(), 7u);
  const dcomplex zeta = std::exp(pairOf(off, 5, 9)), D(0.3, 0.5);
  EXPECT_NEAR(std::abs(zeta * zeta - 2.0 * D * zeta - 1.0), 0.0, 1e-4);
  EXPECT_NEAR(std::abs(pairOf(off, 6, 10)), 0.0, 1e-6 * std::abs(F));
  EXPECT_EQ(after(out, "TEST 1 7 0 0"), Lines{"+++ILLEGAL OR MISSING PARAMETERS IN VAREL-CHECK+++"});
}

// The mapping variable of every pair at the side's ends gives the end
// values the set-up stored, on both branches of the root.
TEST_F(VarelCheck, MappingVariableAtTheEndsGivesTheEndValues) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  putSquare("GS", 200, 0, 300, 100);
  run({"VARE", "EXAC", "POLY GS", "GIVE", "250 50 0.001", "220 30 0.002", "270 80 0.003", "RETU"});
  int branches[2] = {0, 0};
  for (int k = 1; k <= 12; ++k) {
    dcomplex R;
    const dcomplex e1 = VAZETA(dcomplex(-1, 0), k, R), e2 = VAZETA(dcomplex(1, 0), k, R);
    EXPECT_NEAR(e1.real(), VAGETPSKSI1(k), 1e-12) << k;
    EXPECT_NEAR(e2.real(), VAGETPSKSI2(k), 1e-12) << k;
    EXPECT_NEAR(e1.imag(), 0.0, 1e-12) << k;
    dcomplex Zp;
    VAGETPSLOC(Zp, k);
    const dcomplex Z(0.2, -0.7), D = Z - Zp.real();
    const dcomplex zeta = VAZETA(Z, k, R);
    EXPECT_NEAR(std::abs(R * R - D * D - Zp.imag() * Zp.imag()), 0.0, 1e-12) << k;
    EXPECT_NEAR(std::abs(zeta - D - R), 0.0, 1e-12) << k;
    ++branches[VATABLE.jzyrootplus[k - 1] == 1 ? 1 : 0];
  }
  EXPECT_GT(branches[0], 0);
  EXPECT_GT(branches[1], 0);
}

}  // namespace check_varel_test
