// The VAREL input at its limits: the storage varels past their table, a
// polygon of more than 100 sides, and a given-strength solve that cannot be
// done, which is reported and leaves the program running.
#include <cmath>
#include <vector>

#include "tests/varel/varel_fixture.h"

using namespace nuvek;

namespace varel_test {
namespace {

class VarelLimits : public VarelTest {
 protected:
  void SetUp() override {
    VarelTest::SetUp();
    rectangle(-100.0, -100.0, 100.0, 100.0, "SQ");
    rectangle(200.0, -50.0, 300.0, 50.0, "RB");
  }
  // The set-up on the work arrays, as RETU runs it; its status.
  static int setUp(int maxEq) {
    double* vec = nv::workVecD();
    const int q = 17503 / 4;
    int status = 0, skip = LFALSE;
    VASETUP(nv::workGridD(), maxEq, vec, vec + q, vec + 2 * q, vec + 3 * q, status, skip);
    return status;
  }
};

// The counts an entry changes, in one list.
std::vector<int> counts() {
  const VaTable& T = VATABLE;
  return {T.nvarel, T.nunkn, T.ngiven, T.ncont, T.nstor, T.nstorl[0], T.nptrr[0][0]};
}

// The storage tables hold 1000 storage varels: the 1001st is refused with
// the module's limit message before its time steps are asked for, in both
// modes, and a polygon its keyed line started is taken back.
TEST_F(VarelLimits, TheThousandAndFirstStorageVarelIsRefused) {
  MODELSTATE.NSTEPS = 1;
  varel({"POLY SQ", "STOR", "0 0", "0.1 0.001", "0.1 0.002"});
  ASSERT_EQ(VATABLE.nstor, 1);
  // As if 999 more had been entered.
  VATABLE.nstor = VAMAXSTOR;
  const std::vector<int> before = counts();
  const struct {
    const char* name;
    Lines lines;
  } cases[] = {
      {"on the last polygon", {"STOR", "10 10"}},
      {"on a polygon of its own", {"STOR POLY", "RB 250 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Lines out = varel(c.lines);
    EXPECT_TRUE(contains(out, "+++NUMBER OF ELEMENTS EXCEEDS MAX. (  1000); LAST ENTRY VOID +++"))
        << testing::PrintToString(out);
    EXPECT_EQ(count(out, "TIME STEP NR      0 SPECIFIC YIELD,EXTRACTION RATE"), 0);
    EXPECT_EQ(counts(), before);
  }
  // One place free again: the same line is taken.
  VATABLE.nstor = VAMAXSTOR - 1;
  const Lines out = varel({"STOR", "10 10", "0.2 0.003", "0.2 0.004"});
  EXPECT_TRUE(contains(out, "TIME STEP NR      1 SPECIFIC YIELD,EXTRACTION RATE")) << testing::PrintToString(out);
  EXPECT_EQ(VATABLE.nstor, VAMAXSTOR);
  EXPECT_EQ(VATABLE.nstorl[0], 2);
  EXPECT_EQ(VATABLE.srate[VAMAXSTOR - 1][1], 0.004);
}

// A polygon of 101 sides entered through POLY's polygon menu is refused
// there; VAREL gets no polygon, and the points that follow go to the polygon
// before it, or, when there is none, are refused.
TEST_F(VarelLimits, APolygonOfMoreThanHundredSidesIsRefused) {
  const int stored = BNNPOLY();
  Lines menu = {"POLY", "INPU P101"};
  for (int k = 0; k < 101; ++k) {
    const cd z = std::polar(50.0, 2.0 * M_PI * k / 101.0);
    menu.push_back(fmt::fw(z.real(), 12, 6) + fmt::fw(z.imag(), 12, 6));
  }
  menu.push_back("RETU");
  Lines lines = menu;
  lines.push_back("GIVE");
  Lines out = varel(lines);
  EXPECT_TRUE(holds(out, {"+++THE NUMBER OF SIDES SPECIFIED EXCEEDS THE MAXIMUM OF  100",
                          "THE POLYGON WILL NOT BE STORED+++"}))
      << testing::PrintToString(out);
  EXPECT_EQ(BNNPOLY(), stored);
  EXPECT_EQ(VATABLE.ncont, 0);
  EXPECT_TRUE(contains(out, kNoPolygon));
  // With a polygon before it, that one stays the polygon of the points.
  varel({"POLY SQ"});
  lines = menu;
  for (const char* l : {"GIVE", "-50 -50 1", "50 50 2"}) lines.push_back(l);
  out = varel(lines);
  EXPECT_EQ(VATABLE.ncont, 1);
  EXPECT_EQ(VATABLE.ngiven, 2);
  EXPECT_EQ(VAGETCONT(2), 1);
  EXPECT_EQ(VAMODULE.curPoly, 1);
  // The polygon store holds no polygon of more than 100 sides; should one be
  // handed over with more, VAREL refuses it by key as well, and its points
  // are not tested against it.
  std::vector<cd> nodes;
  for (int k = 0; k < 100; ++k) nodes.push_back(std::polar(500.0, 2.0 * M_PI * k / 100.0));
  const int p = putPolygon(nodes, "BIG");
  BNSTORE.NSIDES[p] = 101;
  const std::string tooMany = "+++THE MAXIMUM NUMBER OF SIDES,  100 HAS BEEN EXCEEDED; THE ENTRY IS VOID+++";
  out = varel({"POLY BIG", "GIVE", "150 150 1", "-20 30 3"});
  EXPECT_EQ(count(out, tooMany), 1) << testing::PrintToString(out);
  EXPECT_TRUE(holds(out, {"+++CONTROL POINT OF VAREL ELEMENT OUTSIDE BOUNDARY", "   LAST ENTRY VOID+++"}));
  // The one point stored after the refused line makes a given element of
  // one point, which is dropped.
  const Lines onePoint = {"+++ELEMENTS OF GIVEN STRENGTH MUST HAVE MORE THAN 1 CONTROL POINT",
                          "THIS ENTRY HAS BEEN IGNORED+++"};
  EXPECT_TRUE(holds(out, onePoint));
  EXPECT_EQ(VATABLE.ncont, 1);
  EXPECT_EQ(VATABLE.ngiven, 2);
  EXPECT_EQ(VAMODULE.curPoly, 1);
  out = varel({"GIVE POLY", "BIG 0 0 1", "BIG 10 10 2"});
  EXPECT_EQ(count(out, tooMany), 1) << testing::PrintToString(out);
  EXPECT_TRUE(holds(out, onePoint));
  EXPECT_EQ(VATABLE.ncont, 1);
  EXPECT_EQ(VATABLE.ngiven, 2);
}

// A keyed line that is refused leaves the polygons as they were: the points
// after it are tested against their own varel polygon's outline, not the
// refused line's; and a key after a POLY starts a polygon of its own again.
TEST_F(VarelLimits, ARefusedKeyedLineLeavesThePolygonOfThePoints) {
  Lines out = varel({"POLY SQ", "GIVE POLY", "RB 999 999 1", "GIVE", "0 0 1", "10 10 2", "250 0 3"});
  EXPECT_TRUE(holds(out, {"+++CONTROL POINT OF VAREL ELEMENT OUTSIDE BOUNDARY", "   LAST ENTRY VOID+++"}));
  EXPECT_EQ(count(out, "+++CONTROL POINT OF VAREL ELEMENT OUTSIDE BOUNDARY"), 2) << testing::PrintToString(out);
  EXPECT_EQ(VATABLE.ncont, 1);
  EXPECT_EQ(VATABLE.ngiven, 2);
  EXPECT_EQ(VAMODULE.curPoly, 1);
  // Keyed points of SQ after POLY RB: a third varel polygon, on SQ.
  out = varel({"POLY RB", "GIVE POLY", "SQ 20 20 3", "SQ 30 -30 4"});
  ASSERT_EQ(VATABLE.ncont, 3);
  EXPECT_EQ(VAGETBNPTRCONT(3), 1);
  EXPECT_EQ(VAGETCONT(3), 3);
  EXPECT_EQ(VAGETCONT(4), 3);
  EXPECT_EQ(VATABLE.npts[1], 0);
}

// Given strengths s(z) = s0 + sum a_v |z - z_v|/P, sum a_v = 0, at the
// control points of polygon c.
void expectStrengths(int first, int last) {
  for (int v = first; v <= last; ++v) {
    cd z;
    VAGETXY(z, v);
    double s = VAGETCONTSTR(VATABLE.jzycont[v - 1]);
    for (int w = first; w <= last; ++w) s += VAGETSTR(w) * VALEAKINFL(z, w);
    EXPECT_NEAR(s, VAGETGSTR(v), 1e-12) << v;
  }
}

// Two given varels of one polygon at one place (the shell's add does not
// test for it) make that polygon's system singular: the set-up reports it,
// returns a failure, solves the other polygons and the program goes on. A
// polygon of more given varels than the solver takes is refused the same
// way.
TEST_F(VarelLimits, AGivenStrengthSolveThatFailsIsReported) {
  varel({"POLY SQ", "GIVE", "0 0 0.001", "50 50 0.002", "-50 20 0.003", "POLY RB", "GIVE", "220 0 0.004",
         "250 20 0.004", "280 -30 0.004"});
  ASSERT_EQ(VATABLE.ngiven, 6);
  expectStrengths(1, 3);
  cd z;
  VAGETXY(z, 1);
  VASETXY(2, z);
  for (int v = 4; v <= 6; ++v) VASETSTR(v, 1.0);
  VASETCONTSTR(2, 0.0);
  // The failure stands although the lower boundary's solve, after it, has
  // nothing to solve.
  console_shell::takeLines();
  EXPECT_NE(setUp(MNMAXEQ()), 0);
  Lines out = console_shell::takeLines();
  EXPECT_TRUE(contains(out, "+++SINGULAR SYSTEM OF EQUATIONS!+++") ||
              contains(out, "+++ILL-CONDITIONED MATRIX!+++"))
      << testing::PrintToString(out);
  // Three equal strengths: no basis terms, the uniform strength.
  for (int v = 4; v <= 6; ++v) EXPECT_NEAR(VAGETSTR(v), 0.0, 1e-15) << v;
  EXPECT_NEAR(VAGETCONTSTR(2), 0.004, 1e-15);
  // Apart again, the points solve.
  VASETXY(2, z + cd(40.0, 40.0));
  EXPECT_EQ(setUp(MNMAXEQ()), 0);
  expectStrengths(1, 3);
  // Four equations where the solver takes three.
  console_shell::takeLines();
  EXPECT_NE(setUp(3), 0);
  out = console_shell::takeLines();
  EXPECT_TRUE(contains(out, "+++maximum number of varel eqs,      3 exceeded+++")) << testing::PrintToString(out);
  // The program goes on: the command runs and its set-up solves again.
  out = varel({"APPR"});
  EXPECT_EQ(count(out, "solving for given varel strengths;      4 equations"), 2) << testing::PrintToString(out);
  expectStrengths(1, 3);
  expectStrengths(4, 6);
}

}  // namespace
}  // namespace varel_test
