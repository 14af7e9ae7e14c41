// Output of the aquifer: the plan drawing, the section curves and the
// layout records.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/aquifer_internal.h"
#include "engine/command/units.h"
#include "engine/trace/section.h"
#include "tests/aquifer/aquifer_fixture.h"

using namespace nuvek;

namespace aquifer_test {
namespace {

// Checks what the aquifer module outputs by capturing it and comparing it with expectations built
// by hand. For the plan drawing and the section curves, recording functions take the place of the
// plotter and append each call to one shared list, so the tests check the order of calls as well
// as their values. That list outlives a test, so it is emptied in the set-up and again before a
// second drawing is compared. The layout records are instead written to a file through a numbered
// unit, closed, and read back line by line.
struct Call {
  std::string what;  // "attr", "poly", "draw"
  int n;             // attribute, polygon or pen
  float x, y;
  // Floats are compared exactly, so expected coordinates must be values the drawing code
  // reproduces bit for bit, such as small whole numbers times a factor of 1 or 2.
  bool operator==(const Call& o) const { return what == o.what && n == o.n && x == o.x && y == o.y; }
};
std::ostream& operator<<(std::ostream& os, const Call& c) {
  return os << c.what << "(" << c.n << ", " << c.x << ", " << c.y << ")";
}

// The recorders are plain functions that carry no state of their own, so they reach the list
// through this variable.
std::vector<Call> g_calls;

void recordDraw(const float& x, const float& y, const int& pen) { g_calls.push_back({"draw", pen, x, y}); }
void recordPoly(const int& n) { g_calls.push_back({"poly", n, 0.0f, 0.0f}); }
void recordAttr(int& a) { g_calls.push_back({"attr", a, 0.0f, 0.0f}); }

// A data point's marker is told from a curve by its pen: -1 here, against 0 for a move and 1 for a
// line.
Call mark(float x, float y) { return {"draw", -1, x, y}; }
Call poly(int n) { return {"poly", n, 0.0f, 0.0f}; }
const Call kAttr8 = {"attr", 8, 0.0f, 0.0f};

class LayoutTest : public AquiferTest {
 protected:
  // The base set-up runs first, then the plotter is replaced, and the list is cleared last so that
  // nothing recorded earlier reaches the test.
  void SetUp() override {
    AquiferTest::SetUp();
    aqPlotter = {recordDraw, recordPoly, recordAttr};
    g_calls.clear();
  }
  // Section of n points at x = 0, 10, 20, ... drawn with the factor.
  static void section(int n, float vfac) {
    SCSETTINGS.NSECT1 = n;
    SCSETTINGS.VFAC = vfac;
    // These are distances along the section, not plan coordinates; they become the x of the drawn
    // curve wherever the section lies in the plan.
    for (int j = 0; j < n; ++j) SCSETTINGS.SECTX[j] = 10.0f * static_cast<float>(j);
  }
  // One curve as drawn: (x of point j, vfac * value j), moving to the first.
  static std::vector<Call> curve(const std::vector<float>& values, float vfac) {
    std::vector<Call> c;
    for (size_t j = 0; j < values.size(); ++j)
      c.push_back({"draw", j == 0 ? 0 : 1, 10.0f * static_cast<float>(j), vfac * values[j]});
    return c;
  }
  static std::vector<Call> join(std::initializer_list<std::vector<Call>> parts) {
    std::vector<Call> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  }
};

// ---------------------------------------------------------------------------
// Plan drawing
// ---------------------------------------------------------------------------

TEST_F(LayoutTest, ALayerWithoutDataOnlySelectsTheAttribute) {
  AQDRAW(1);
  EXPECT_EQ(g_calls, std::vector<Call>({kAttr8}));
}

// Within a list, consecutive points of one zone share a single polygon call: three conductivity
// points follow one poly(p). The porosity list names p again. Measured heads differ, as each of
// the two in p gets its own polygon call, while the head entered after GLOB is a bare marker.
TEST_F(LayoutTest, EachZoneIsDrawnOncePerListBeforeItsMarkers) {
  const int p = rectangle(0, 0, 10, 10);
  const int q = rectangle(20, 0, 30, 10);
  const int a = AQADDZONE(1, p);
  const int b = AQADDZONE(1, q);
  AQADDPOINT(AQKPERM, 1, a, 1.0, {1, 1});
  AQADDPOINT(AQKPERM, 1, a, 2.0, {2, 2});
  AQADDPOINT(AQKPERM, 1, a, 3.0, {3, 3});
  AQADDPOINT(AQKPERM, 1, b, 4.0, {21, 1});
  AQADDPOINT(AQKPORO, 1, a, 0.2, {4, 4});
  // It uses the same polygon p, so a drawing that ignored the layer would show an extra marker at
  // (5, 5).
  AQADDPOINT(AQKPERM, 2, AQADDZONE(2, p), 5.0, {5, 5});  // another layer
  // Measured heads: two in polygon p, one over the whole plane.
  aquifer({"POLY 1", "MHEA", "6 6 1", "7 7 2", "GLOB", "MHEA", "50 50 3", "RETU"});
  g_calls.clear();
  AQDRAW(1);
  const std::vector<Call> expected = {kAttr8,   poly(p),     mark(1, 1),   mark(2, 2),   mark(3, 3),
                                      poly(q),  mark(21, 1), poly(p),      mark(4, 4),   poly(p),
                                      mark(6, 6), poly(p),   mark(7, 7),   mark(50, 50)};
  EXPECT_EQ(g_calls, expected);
  g_calls.clear();
  AQDRAW(7);
  EXPECT_EQ(g_calls, std::vector<Call>({kAttr8}));
}

// ---------------------------------------------------------------------------
// Section curves
// ---------------------------------------------------------------------------

TEST_F(LayoutTest, BaseAndTopOfEachLayerFromTheLastLayerUp) {
  AQPUTLAYER(1, 0.0, 2.0, 10.0, 0.3, LTRUE);
  AQPUTLAYER(2, -20.0, 1.0, 5.0, 0.3, LTRUE);
  // A zone of layer 1 over x in [15, 25] with base -2; its base data point
  // says -3 (the data-point rule's curve).
  const int z = zone(1, 15, -5, 25, 5, 2.0, 10.0, -2.0, 0.3);
  // The zone's own base stays -2, so the two base curves must differ at this one point: -2 * 2 =
  // -4 against -3 * 2 = -6 as drawn.
  AQADDPOINT(AQKBASE, 1, z, -3.0, {20, 0});
  section(5, 2.0f);
  const int first = 1, last = 2, on = LTRUE, off = LFALSE;
  AQSECTION(first, last, 0.0f, 0.0f, 40.0f, 0.0f, on, on, on, off, off);
  // The five points lie at x = 0, 10, 20, 30 and 40, and only x = 20, index 2, falls in the zone.
  // Each top is base plus thickness: -20 + 5 = -15 for layer 2, 0 + 10 = 10 for layer 1, and -2 +
  // 10 = 8 in the zone.
  const std::vector<Call> expected = join({
      curve({-20, -20, -20, -20, -20}, 2.0f),  // layer 2: base
      curve({-15, -15, -15, -15, -15}, 2.0f),  //          top
      curve({-20, -20, -20, -20, -20}, 2.0f),  //          base of the data points: none, the layer's
      curve({0, 0, -2, 0, 0}, 2.0f),           // layer 1: base
      curve({10, 10, 8, 10, 10}, 2.0f),        //          top
      curve({0, 0, -3, 0, 0}, 2.0f),           //          base of the data points
  });
  EXPECT_EQ(g_calls, expected);

  // Reversed: the points run from the second end.
  g_calls.clear();
  // Running from x = 50 back to 10, the points are 50, 40, 30, 20 and 10, so the zone is met at
  // index 3. Unreversed it would be index 1. The drawn distances still count up from 0.
  const std::vector<Call> reversedBase = curve({0, 0, 0, -2, 0}, 2.0f);
  AQSECTION(first, first, 10.0f, 0.0f, 50.0f, 0.0f, on, off, off, off, on);
  EXPECT_EQ(g_calls, reversedBase);
}

TEST_F(LayoutTest, TheWaterTableFollowsTheHeadBetweenBaseAndTop) {
  AQPUTLAYER(1, 0.0, 2.0, 10.0, 0.3, LTRUE);
  section(3, 1.0f);
  const int layer = 1, on = LTRUE, off = LFALSE;
  struct Case {
    float phi;    // the potential everywhere (the layer's constant)
    float curve;  // the water table drawn
  };
  // k = 2, H = 10, b = 0: Phi 25 gives h = 5; Phi 1000 gives h = 55, above
  // the top; no potential: dry, at the base.
  for (const Case& c : {Case{0.0f, 0.0f}, Case{25.0f, 5.0f}, Case{1000.0f, 10.0f}}) {
    SCOPED_TRACE(c.phi);
    // The constant is the whole potential here. Below k H^2 / 2 = 100 the layer is unconfined and
    // h = sqrt(2 * 25 / 2) = 5; above it h = 1000 / (2 * 10) + 10 / 2 = 55, which is cut to the
    // top at 10.
    RFTABLE.CONST[0] = c.phi;
    g_calls.clear();
    AQSECTION(layer, layer, 0.0f, 0.0f, 20.0f, 0.0f, off, off, off, on, off);
    ASSERT_EQ(g_calls.size(), 3u);
    // A tolerance is used because the head is computed from the potential and need not come out
    // exact.
    for (const Call& call : g_calls) EXPECT_NEAR(call.y, c.curve, 1e-5f);
  }
}

TEST_F(LayoutTest, SectionsWithoutCurvesLayersOrStepsDrawSafely) {
  const int on = LTRUE, off = LFALSE;
  section(5, 1.0f);
  AQSECTION(1, 1, 0.0f, 0.0f, 40.0f, 0.0f, off, off, off, off, off);  // no curve
  AQSECTION(2, 1, 0.0f, 0.0f, 40.0f, 0.0f, on, off, off, off, off);   // last above first
  EXPECT_TRUE(g_calls.empty());
  // One point: it is the first end; no step is taken.
  section(1, 1.0f);
  // One point leaves n - 1 = 0 intervals, so the spacing cannot come from dividing the section's
  // length by them. A single pen-up move at distance 0 is expected.
  AQSECTION(1, 1, 3.0f, 4.0f, 40.0f, 0.0f, on, off, off, off, off);
  EXPECT_EQ(g_calls, std::vector<Call>({{"draw", 0, 0.0f, 0.0f}}));
  g_calls.clear();
  section(0, 1.0f);
  AQSECTION(1, 1, 3.0f, 4.0f, 40.0f, 0.0f, on, off, off, off, off);
  AQSECTION(0, 0, 3.0f, 4.0f, 40.0f, 0.0f, on, off, off, off, off);
  EXPECT_TRUE(g_calls.empty());
}

// ---------------------------------------------------------------------------
// Layout records
// ---------------------------------------------------------------------------

// A real as 1PD23.15 writes it, made independently with printf.
std::string d23(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%23.15E", v);
  std::string s(buf);
  // The value must be finite: printf writes infinities and NaN without an E, and the search would
  // then give no valid index. As an example, 10 becomes 1.000000000000000D+01 behind two blanks.
  s[s.find('E')] = 'D';
  return s;
}

// The ring is written closed, with the first node repeated at the end, hence the count of nodes
// plus one: a square announces 5 and has five coordinate lines. The key is padded or cut to 32
// characters, and the node list must not be empty.
Lines polygonRecord(const std::string& key, const std::vector<std::pair<double, double>>& nodes) {
  std::string k = key;
  k.resize(32, ' ');
  char count[16];
  std::snprintf(count, sizeof count, "%8d", static_cast<int>(nodes.size()) + 1);
  Lines l = {"\"polygon\" \"" + k + "\"" + count};
  for (const auto& [x, y] : nodes) l.push_back(d23(x) + d23(y));
  l.push_back(d23(nodes[0].first) + d23(nodes[0].second));
  return l;
}

class LayoutRecordsTest : public AquiferTest {
 protected:
  Lines write(int layer) {
    const int unit = 41;
    // The unit is opened with status NEW, so each call needs a file name not yet used; a test may
    // call this several times.
    const std::string name = "layout" + std::to_string(++files_) + ".txt";
    EXPECT_EQ(lu::openUnit(unit, name, LuStatus::NEW, LuForm::FORMATTED), 0);
    AQWRITEPTS(layer, unit);
    // Closing comes before reading, so that the records are complete in the file and the unit
    // number is free for the next call.
    lu::closeUnit(unit, false);
    std::ifstream f(dir_.path() + "/" + name);
    Lines l;
    for (std::string s; std::getline(f, s);) l.push_back(s);
    return l;
  }
  int files_ = 0;
};

TEST_F(LayoutRecordsTest, DataPointsAndMeasuredHeadsAreMarkedWithTheirPolygons) {
  EXPECT_TRUE(write(1).empty());
  const int p = rectangle(0, 0, 10, 10);
  const int z = AQADDZONE(1, p);
  AQADDPOINT(AQKPERM, 1, z, 1.0, {1, 2});
  // The coordinates exercise both number forms: 0.05 and 1.5e20 need an exponent, while 0, 0.1 and
  // 123456.789 are written without one.
  AQADDPOINT(AQKPERM, 1, z, 2.0, {0.05, -2.5});
  AQADDPOINT(AQKPERM, 1, z, 3.0, {123456.789, 0});
  AQADDPOINT(AQKPORO, 1, z, 0.2, {1.5e20, 0.1});
  aquifer({"POLY 1", "MHEA", "6 7 1", "GLOB", "MHEA", "8 9 2", "RETU"});
  const Lines square = polygonRecord("r", {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  // The square precedes each run of points of one zone in a list, and the measured head bound to
  // it. The last head covers the whole plane and has no polygon record.
  Lines expected = square;
  auto add = [&](const Lines& l) { expected.insert(expected.end(), l.begin(), l.end()); };
  add({"\"aquifer point, hydr.cond.\" \"\" 1", "   1.00000000000000       2.00000000000000    "});
  add({"\"aquifer point, hydr.cond.\" \"\" 1", "  5.000000000000000E-02  -2.50000000000000    "});
  add({"\"aquifer point, hydr.cond.\" \"\" 1", "   123456.789000000       0.00000000000000    "});
  add(square);
  add({"\"aquifer point, porosity  \" \"\" 1", "  1.500000000000000E+20  0.100000000000000    "});
  add(square);
  add({"\"measured head point      \" \"\" 1", "   6.00000000000000       7.00000000000000    "});
  add({"\"measured head point      \" \"\" 1", "   8.00000000000000       9.00000000000000    "});
  EXPECT_EQ(write(1), expected);
  for (const std::string& l : write(1)) {
    if (l[0] == '"' && l[1] == 'a') {
      // The length check catches trailing blanks: 27 characters for the quoted text, then a blank,
      // two quotes, a blank and the layer digit make 32.
      EXPECT_EQ(l.size(), 32u) << l;
    }
  }
  // A polygon is written only along with points that use it, so layer 2 gives an empty file
  // although the polygon exists.
  EXPECT_TRUE(write(2).empty());
  EXPECT_TRUE(write(0).empty());
}

}  // namespace
}  // namespace aquifer_test
