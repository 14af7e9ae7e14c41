// CHECK TRAC: the tracing functions at a point in a layer, above the water
// table and in a separating zone, the kept coordinates, the element tables
// after a trace, and the curvilinear elements around a point.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/check/check.h"
#include "engine/command/fmt.h"
#include "tests/trace/trace_fixture.h"

using namespace nuvek;

namespace {

using namespace trace_test;

// Fixture for the trace check: adds a uniform flow of 1 along +x to the base fixture's model, so a
// test can work out its expected values by hand.
class CheckTrace : public TraceTest {
 protected:
  void SetUp() override {
    TraceTest::SetUp();
    uniform(1.0f, 0.0f);
  }
  // Runs one visit to the check and returns what it printed. The input has to be queued before
  // TRCHECK starts, with RETU last to end the visit.
  static Lines check(const Lines& lines) {
    // Drops output left by set-up or an earlier visit, so that counts and positions in the result
    // refer to this visit alone.
    console_shell::takeLines();
    for (const auto& l : lines) console_shell::typeLine(l);
    console_shell::typeLine("RETU");
    TRCHECK();
    return console_shell::takeLines();
  }
  static std::string e(double v) { return fmt::pew(v, 13, 5); }
};

// Position of the first line equal to the whole text, or -1 when there is none.
int indexOf(const Lines& out, const std::string& line) {
  for (std::size_t i = 0; i < out.size(); ++i)
    if (out[i] == line) return static_cast<int>(i);
  return -1;
}

TEST_F(CheckTrace, FunctionsInALayer) {
  const Lines out = check({"FUNC 1 2 3"});
  const double q = 1.0 / kH;  // specific discharge of uniform flow 1 in a confined layer of 10
  EXPECT_TRUE(contains(out, "TRACING FUNCTIONS AT (X,Y,Z) = " + e(1.0) + e(2.0) + e(3.0)));
  EXPECT_TRUE(contains(out, "LAYER NUMBER:                  1"));
  // Lines are compared as text, so the sign of a zero counts wherever the formatter prints it;
  // hence -0.0 for y and 0.0 for z.
  EXPECT_TRUE(contains(out, "RQX,RQY,RQZ:                " + e(q) + e(-0.0) + e(0.0)));
  // Velocity is the specific discharge divided by the porosity kN.
  EXPECT_TRUE(contains(out, "RVX,RVY,RVZ:                " + e(q / kN) + e(-0.0) + e(0.0)));
  EXPECT_TRUE(contains(out, "RX3,RH:                     " + e(3.0) + e(kH)));
  EXPECT_TRUE(contains(out, "POROSITY:                   " + e(kN)));
  EXPECT_TRUE(contains(out, "RNTOP,RNBOT:                " + e(-0.0) + e(-0.0)));
  EXPECT_TRUE(contains(out, "PATHLINE MAY BE CREATED AT THIS STARTING POINT"));
  EXPECT_TRUE(contains(out, "TOLERANCE FOR ELEMENT WIDTH = " + e(0.01 * TRACESETTINGS.MINSTEP)));
  // The two lines must be adjacent. If both were absent, the sides would be 0 and -1, so the check
  // would still fail.
  EXPECT_EQ(indexOf(out, "(X,Y,Z) IS NOT AT ANY POINT ELEMENT") + 1, indexOf(out, "(X,Y,Z) IS NOT AT ANY LINE ELEMENT"));
}

TEST_F(CheckTrace, AboveTheWaterTableListsNoAquiferValues) {
  // The head of about 4.5 lies below z = 8, while z = 8 is still below the layer top at 10: the
  // point is inside the layer but above the water.
  RFTABLE.CONST[0] = 100.0f;  // head about sqrt(2 * 100 / 10) = 4.5 near the origin
  aq::resetCaches();
  const Lines out = check({"FUNC 0 0 8"});
  EXPECT_EQ(std::count(out.begin(), out.end(), "LAYER NUMBER:                  1"), 2);
  bool head = false;
  for (const auto& l : out) head = head || l.rfind("HEAD:   ", 0) == 0;
  EXPECT_TRUE(head);
  // A prefix match at position 0, so these words may still occur further along a line.
  for (const char* absent : {"RDISCHX", "RX3", "RK:", "RNTOP", "POROSITY"})
    for (const auto& l : out) EXPECT_NE(l.rfind(absent, 0), 0u) << absent;
  EXPECT_TRUE(contains(out, "PATHLINE MAY NOT BE CREATED AT THIS STARTING POINT"));
  EXPECT_TRUE(contains(out, "PATHLINE TERMINATES OUTSIDE THE SATURATED AQUIFER"));
}

TEST_F(CheckTrace, InASeparatingZoneAndTheKeptCoordinate) {
  int two = 2;
  AQCHKLAYER(two);
  // Base -12 plus thickness 10 puts the top of layer 2 at -2, so z = -1 falls in the gap between
  // the two layers.
  AQPUTLAYER(2, -12.0, kK, kH, kN, LTRUE);
  aq::resetCaches();
  Lines out = check({"FUNC 1 2 -1"});
  EXPECT_TRUE(contains(out, "SEPERATING BOUNDARY NUMBER:    1"));
  EXPECT_TRUE(contains(out, "LAYER NUMBER:                 -1"));
  for (const auto& l : out) EXPECT_NE(l.rfind("HEAD:", 0), 0u);
  // In the gap the porosity comes from the boundary's own value, not from the layers' kN.
  EXPECT_TRUE(contains(out, "POROSITY:                   " + e(AQBOUNDPORO)));
  // A coordinate left out keeps its value; an unreadable one lists nothing.
  out = check({"FUNC 1 2 3", "FUNC 100 200", "FUNC 5 x 1"});
  // The second FUNC gives only x and y, so z = 3 comes from the first.
  EXPECT_TRUE(contains(out, "TRACING FUNCTIONS AT (X,Y,Z) = " + e(100.0) + e(200.0) + e(3.0)));
  EXPECT_TRUE(contains(out, "+++ILLEGAL COMMAND IN TRACE CHECK++"));
  // Three FUNC lines but two headings: the one with the unreadable y prints only the error.
  EXPECT_EQ(std::count_if(out.begin(), out.end(), [](const std::string& l) { return l.rfind("TRACING FUNC", 0) == 0; }),
            2);
}

TEST_F(CheckTrace, ElementsBeforeAndAfterTheTablesAreFilled) {
  Lines out = check({"ELEM"});
  EXPECT_TRUE(contains(out, "NO POINT ELEMENTS HAVE BEEN SPECIFIED"));
  EXPECT_TRUE(contains(out, "NO LINE ELEMENTS HAVE BEEN SPECIFIED"));
  EXPECT_TRUE(contains(out, "NO CURVILINEAR ELEMENTS HAVE BEEN SPECIFIED"));
  well(10.0, 20.0, 1.0, 0.5);
  out = check({"ELEM"});
  EXPECT_TRUE(contains(out, "THE TRACING ROUTINES MUST BE CALLED FOR ELEMENT BUFFERS TO BE FILLED"));
  Particle p{-50.0f, 0.0f, 5.0f};
  TRACESETTINGS.STOPDIST = LTRUE;
  // The trace ends after a distance of 10, far short of the well about 63 away; running it is
  // enough to fill the tables.
  TRACESETTINGS.MAXDISTANCE = 10.0f;
  trace(p);
  out = check({"ELEM", "FUNC 10 20 5"});
  EXPECT_TRUE(contains(out, "POINT #   1 X,Y,Z:       " + e(10.0) + e(20.0) + e(kH)));
  EXPECT_TRUE(contains(out, "POINT #   1 TYP,LAY,RAD:             2            1" + e(0.5)));
  EXPECT_TRUE(contains(out, "(X,Y,Z) IS AT IPOINT =    1 , LTERM =     T"));
  EXPECT_TRUE(contains(out, "PATHLINE NOT CREATED DUE TO INCORRECT CONDITIONS AT INITIAL POINT"));
}

// The curvilinear table is filled by hand, without a trace: one straight element of length 20 on
// the x axis, centred at (10, 0).
TEST_F(CheckTrace, CurvilinearElementsAroundAPoint) {
  TrCurveTab& t = TRCURVETAB;
  t.ncu = 1;
  t.cux1[0] = 0.0f, t.cuy1[0] = 0.0f, t.cux2[0] = 20.0f, t.cuy2[0] = 0.0f;
  t.cukind[0] = 3;
  t.culayer[0] = 1;
  t.cushape[0] = 1;
  t.culength[0] = 20.0f;
  t.cuwidth[0][0] = t.cuwidth[0][1] = t.cuwidth[0][2] = 1.0f;
  Lines out = check({"CURV 10 0.5 5"});
  EXPECT_TRUE(contains(out, "(X,Y,Z) IS AT CU ELEMENT   1 TERM FLAG =     F"));
  // Local coordinates are taken from the midpoint and scaled by the half length 10: (10 - 10) / 10
  // = 0 and 0.5 / 10 = 0.05.
  EXPECT_TRUE(contains(out, "CBXY    :" + e(0.0) + e(0.05)));
  EXPECT_TRUE(contains(out, "CU ELEMENT   1 DISTANCE TO ELT/WIDTH " + e(0.05) + e(1.0) + e(0.1)));
  out = check({"CURV 10 40 5"});
  EXPECT_TRUE(contains(out, "(X,Y,Z) IS NOT AT ANY CU ELEMENT"));
  // The distance line is printed even for an element the point is not at.
  EXPECT_EQ(std::count_if(out.begin(), out.end(), [](const std::string& l) { return l.rfind("CU ELEMENT", 0) == 0; }),
            1);
}

}  // namespace
