// Entries of another kind, boundary or layer typed on the polygon of the
// entries before them, without naming it again: they take a varel polygon of
// their own, as when the polygon is named again (which is how the model file
// writes them), so that each polygon is solved under its own condition.
#include <string>
#include <vector>

#include "engine/areas/aquitards.h"
#include "engine/command/lineio.h"
#include "tests/areas/aquitard_data.h"
#include "tests/varel/varel_fixture.h"

using namespace nuvek;

namespace varel_test {
namespace {

using nuvek_test::operator+;

class VarelKindChange : public VarelTest {
 protected:
  void SetUp() override {
    VarelTest::SetUp();
    addLayer(2, 1.0, 100.0, -200.0);
    rectangle(-100.0, -100.0, 100.0, 100.0, "SQ");
    MODELSTATE.NSTEPS = 1;
    multiResistanceData();
  }
  // Multi-resistance and multi-head aquitard data at the top of layer 1
  // over the square, which multi-resistance varels need.
  static void multiResistanceData() {
    aquitard_test::putMultiResistanceData(rectangle(-300.0, -300.0, 300.0, 300.0, "AQ"), 300.0, 25.0);
  }
};

// The kind keyword and two entries of the kind at height y (one for a
// constant-strength element, which holds its polygon's strength alone).
Lines kindEntry(const std::string& kind, int y) {
  const std::string at = " " + std::to_string(y);
  if (kind == "GIVE") return {kind, "-50" + at + " 0.001", "50" + at + " 0.002"};
  if (kind == "GIVE CONS") return {kind, "-50" + at + " 0.001"};
  if (kind == "RESI") return {kind, "-50" + at + " 200 24", "50" + at + " 200 24"};
  if (kind == "MRES") return {kind, "-50" + at, "50" + at};
  if (kind == "LEAK") return {kind, "-50" + at + " 500 0.2", "50" + at + " 500 0.2"};
  return {kind, "-50" + at, "0.1 0.001", "0.1 0.002", "50" + at, "0.1 0.003", "0.1 0.004"};
}

// Each varel polygon (its store polygon, layer, kind, boundary and
// constant element) with the kinds of its varels in the order entered.
std::vector<std::vector<int>> layout() {
  const VaTable& T = VATABLE;
  std::vector<std::vector<int>> polygons;
  for (int c = 1; c <= T.ncont; ++c) {
    std::vector<int> p = {T.jzybnptrcont[c - 1], T.jzycontlay[c - 1], T.contKind[c - 1], T.contBound[c - 1],
                          T.jzyadconstcont[c - 1]};
    for (int v = 1; v <= T.nvarel; ++v)
      if (T.jzycont[v - 1] == c) p.push_back(T.jzytype[v - 1]);
    polygons.push_back(p);
  }
  return polygons;
}

// The polygon kind of a kind keyword: constant-strength elements make a
// polygon of given strength.
int polygonKind(const std::string& kind) {
  if (kind == "GIVE" || kind == "GIVE CONS") return VAKGIVEN;
  if (kind == "RESI") return VAKRESIST;
  if (kind == "MRES") return VAKMULTI;
  return kind == "LEAK" ? VAKLEAKY : VAKSTORAGE;
}

// Every pair of kinds: the second kind's entries typed after the first's
// make the model that naming the polygon again before them makes, each kind
// on a polygon of its own.
TEST_F(VarelKindChange, EveryPairOfKindsTypedOnOnePolygon) {
  const std::vector<std::string> kinds = {"GIVE", "GIVE CONS", "RESI", "MRES", "LEAK", "STOR"};
  for (const std::string& a : kinds) {
    for (const std::string& b : kinds) {
      if (a == b) continue;
      SCOPED_TRACE(a + " then " + b);
      VARESET();
      varel(Lines{"POLY SQ"} + kindEntry(a, -50) + Lines{"POLY SQ"} + kindEntry(b, 50));
      const auto named = layout();
      VARESET();
      const Lines out = varel(Lines{"POLY SQ"} + kindEntry(a, -50) + kindEntry(b, 50));
      EXPECT_EQ(layout(), named) << testing::PrintToString(out);
      ASSERT_EQ(VATABLE.ncont, 2);
      EXPECT_EQ(VATABLE.contKind[0], polygonKind(a));
      EXPECT_EQ(VATABLE.contKind[1], polygonKind(b));
    }
  }
}

// A change of boundary or layer starts a polygon as a change of kind does,
// and so does a change of kind between keyed lines of one polygon; entries
// of the same kind, boundary and layer keep to the last polygon.
TEST_F(VarelKindChange, BoundaryLayerAndKeyedLines) {
  const struct {
    const char* name;
    Lines typed, named;
    int polygons;
  } cases[] = {
      {"bottom after top", Lines{"POLY SQ"} + kindEntry("RESI", -50) + Lines{"BOTT"} + kindEntry("RESI", 50),
       Lines{"POLY SQ"} + kindEntry("RESI", -50) + Lines{"BOTT", "POLY SQ"} + kindEntry("RESI", 50), 2},
      {"layer 2 after layer 1", Lines{"POLY SQ"} + kindEntry("GIVE", -50) + Lines{"LAYE 2"} + kindEntry("GIVE", 50),
       Lines{"POLY SQ"} + kindEntry("GIVE", -50) + Lines{"LAYE 2", "POLY SQ"} + kindEntry("GIVE", 50), 2},
      {"keyed lines", {"RESI POLY", "SQ -50 -50 200 24", "GIVE POLY", "SQ -50 50 0.001", "SQ 50 50 0.002"},
       {"RESI POLY", "SQ -50 -50 200 24", "POLY SQ", "GIVE", "-50 50 0.001", "50 50 0.002"}, 2},
      {"the same kind again", Lines{"POLY SQ"} + kindEntry("RESI", -50) + Lines{"TOP"} + kindEntry("RESI", 50),
       Lines{"POLY SQ"} + kindEntry("RESI", -50) + Lines{"TOP"} + kindEntry("RESI", 50), 1},
      // The polygon named before LAYE holds nothing yet: its first entry
      // puts it in the entry's layer.
      {"layer changed after POLY", Lines{"POLY SQ", "LAYE 2"} + kindEntry("GIVE", 50),
       Lines{"LAYE 2", "POLY SQ"} + kindEntry("GIVE", 50), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int one = 1;
    VARESET();
    MNSETLAYER(one);
    varel(c.named);
    const auto named = layout();
    VARESET();
    MNSETLAYER(one);
    const Lines out = varel(c.typed);
    EXPECT_EQ(layout(), named) << testing::PrintToString(out);
    EXPECT_EQ(VATABLE.ncont, c.polygons);
  }
}

// The potential of the varels of given and of solved strength in layer L.
double potential(int L, cd z) {
  cd g, u;
  VAPOTGIVEN(g, L, z);
  VAPOTUNKN(u, L, z);
  return (g + u).real();
}

// A given-strength entry of one point is ignored with its message, and it
// leaves nothing behind: not the polygon it started (with a kind, boundary
// and layer that the next entries would join), not the kind it gave an
// empty polygon, not the polygon its key made current. The model is the one
// typed without it, polygon for polygon, and so are the field values.
TEST_F(VarelKindChange, AnIgnoredGivenEntryLeavesNoTrace) {
  const std::string ignored = "+++ELEMENTS OF GIVEN STRENGTH MUST HAVE MORE THAN 1 CONTROL POINT";
  const struct {
    const char* name;
    Lines typed, without;
  } cases[] = {
      {"after a constant-strength element, then another layer",
       Lines{"POLY SQ"} + kindEntry("GIVE CONS", -50) + Lines{"GIVE", "-50 -20 0.002", "LAYE 2"} +
           kindEntry("GIVE", 50),
       Lines{"POLY SQ"} + kindEntry("GIVE CONS", -50) + Lines{"LAYE 2"} + kindEntry("GIVE", 50)},
      {"on the empty polygon of POLY", {"POLY SQ", "GIVE", "-50 50 0.001"}, {"POLY SQ"}},
      {"by key", {"GIVE POLY", "SQ -50 50 0.001"}, {}},
      {"by key, then points of the last POLY", Lines{"POLY SQ", "GIVE POLY", "SQ -50 50 0.001"} +
           kindEntry("RESI", -50), Lines{"POLY SQ"} + kindEntry("RESI", -50)},
  };
  const std::vector<cd> probes = {{0, 0}, {-50, 20}, {150, -30}, {400, 250}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int one = 1;
    VARESET();
    MNSETLAYER(one);
    varel(c.without);
    const auto model = layout();
    const int curPoly = VAMODULE.curPoly;
    std::vector<double> values;
    for (cd z : probes)
      for (int L = 1; L <= 2; ++L) values.push_back(potential(L, z));
    VARESET();
    MNSETLAYER(one);
    const Lines out = varel(c.typed);
    EXPECT_EQ(count(out, ignored), 1) << testing::PrintToString(out);
    EXPECT_EQ(layout(), model);
    EXPECT_EQ(VAMODULE.curPoly, curPoly);
    std::vector<double> typed;
    for (cd z : probes)
      for (int L = 1; L <= 2; ++L) typed.push_back(potential(L, z));
    EXPECT_EQ(typed, values);
  }
}

// A new polygon that a kind change would start is refused at the limit of
// 300 polygons, and the point level ends; the tables stay as they were.
TEST_F(VarelKindChange, NoRoomForThePolygonOfANewKind) {
  VATABLE.ncont = VAMAXCONT - 1;
  varel({"POLY SQ", "RESI", "-50 -50 200 24"});
  ASSERT_EQ(VATABLE.ncont, VAMAXCONT);
  const Lines out = varel({"GIVE", "-50 50 0.001", "50 50 0.002"});
  // The console takes the first 78 characters of a line.
  const std::string full = "+++THE MAXIMUM NUMBER OF POLYGONS,  300 HAS BEEN EXCEEDED; THE 'ENTRY IS VOID+++";
  EXPECT_EQ(count(out, full.substr(0, WRITELIMIT)), 1) << testing::PrintToString(out);
  EXPECT_EQ(VATABLE.ncont, VAMAXCONT);
  EXPECT_EQ(VATABLE.nvarel, 1);
  EXPECT_EQ(VATABLE.ngiven, 0);
  EXPECT_EQ(VATABLE.contKind[VAMAXCONT - 1], VAKRESIST);
}

}  // namespace
}  // namespace varel_test
