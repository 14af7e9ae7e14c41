// Drawing the curvilinear strings: the strokes and markers that reach the
// drawing device, and the layout records written to a unit. Points of an
// arc are checked against the element's mapping Z + G(Z^2 - 1) = zeta.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/command/units.h"
#include "engine/output/draw.h"
#include "tests/curvilinear/cu_fixture.h"

using namespace nuvek;

namespace {

using cu_test::cd;
using cu_test::CuTest;
using cu_test::curvedTo;
using cu_test::geometry;
using cu_test::givenAt;
using cu_test::headAt;
using cu_test::Lines;
using cu_test::straightTo;

// The reference coordinate zeta of a point z of the element on the chord
// z1-z2 with BIG G g; real and within -1..1 for a point of the arc.
cd zetaOf(cd z, cd z1, cd z2, cd g) {
  const cd Z = (2.0 * z - z1 - z2) / (z2 - z1);
  return Z + g * (Z * Z - 1.0);
}

class CurveDrawing : public CuTest {
 protected:
  // Two strings in layer 1: a head string of a curved element (anchor
  // (5,3), G = 0.3i) and a straight one, and a given string of one
  // straight element whose control points are taken away.
  void SetUp() override {
    CuTest::SetUp();
    const int a = geometry("A", {0, 0}, {curvedTo({10, 0}, {5, 3}), straightTo({20, 0})});
    const int b = geometry("B", {0, 50}, {straightTo({10, 50})});
    ASSERT_TRUE(shellRoad(a, 6, 2, 1.0, {headAt({2, 0}, 10), headAt({18, 0}, 12)}));
    ASSERT_TRUE(shellRoad(b, 7, 2, 1.0, {givenAt({0, 50}, 2)}));
    LFCUSETSTRNUMCP(2, 0);
    ASSERT_GT(CUGETSTRNUMCP(1), 0);
  }
  static Lines drawing() {
    Lines d;
    d.swap(console_shell::state().drawing);
    return d;
  }
  struct Stroke {
    std::string what;
    cd z;
  };
  static std::vector<Stroke> strokes(const Lines& d) {
    std::vector<Stroke> s;
    for (const auto& l : d) {
      std::istringstream in(l);
      Stroke k;
      double x = 0, y = 0;
      in >> k.what >> x >> y;
      if (k.what != "move" && k.what != "draw" && k.what != "marker") continue;
      k.z = {x, y};
      s.push_back(k);
    }
    return s;
  }
};

TEST_F(CurveDrawing, ElementsAsStrokesAndControlPointsAsMarkersWhenAskedTo) {
  console_shell::state().recordDrawing = true;
  PLBEGIN();
  drawing();
  const cd g = CUGETELBIGG(1);
  ASSERT_NEAR(std::abs(g - cd(0, 0.3)), 0.0, 1e-12);
  for (bool nodes : {false, true}) {
    SCOPED_TRACE(nodes);
    CUSETTINGS.DRAWNODES = nodes ? LTRUE : LFALSE;
    int layer = 1;
    CUDRAW(layer);
    const std::vector<Stroke> s = strokes(drawing());
    const std::size_t markers = nodes ? static_cast<std::size_t>(CUGETSTRNUMCP(1)) : 0;
    ASSERT_EQ(s.size(), 201 + 2 + markers + 2);
    // The arc: a move and 200 lines through zeta = -1.00, -0.99, ..., 1.00.
    for (std::size_t i = 0; i < 201; ++i) {
      EXPECT_EQ(s[i].what, i == 0 ? "move" : "draw");
      const cd zeta = zetaOf(s[i].z, {0, 0}, {10, 0}, g);
      EXPECT_NEAR(zeta.real(), -1.0 + 0.01 * static_cast<double>(i), 2e-6) << i;
      EXPECT_NEAR(zeta.imag(), 0.0, 2e-6) << i;
    }
    EXPECT_EQ(s[201].what, "move");
    EXPECT_NEAR(std::abs(s[201].z - cd(10, 0)), 0.0, 1e-6);
    EXPECT_EQ(s[202].what, "draw");
    EXPECT_NEAR(std::abs(s[202].z - cd(20, 0)), 0.0, 1e-6);
    for (std::size_t m = 0; m < markers; ++m) {
      EXPECT_EQ(s[203 + m].what, "marker");
      EXPECT_NEAR(std::abs(s[203 + m].z - CUGETCPPOINT(CUGETSTRFIRSTCP(1) + static_cast<int>(m))), 0.0, 1e-5);
    }
    // The given string: its element; no markers, having no control points.
    EXPECT_EQ(s[203 + markers].what, "move");
    EXPECT_NEAR(std::abs(s[203 + markers].z - cd(0, 50)), 0.0, 1e-6);
    EXPECT_EQ(s.back().what, "draw");
    EXPECT_NEAR(std::abs(s.back().z - cd(10, 50)), 0.0, 1e-6);
  }
  // A layer without strings draws nothing.
  int other = 2;
  CUDRAW(other);
  EXPECT_TRUE(strokes(drawing()).empty());
}

TEST_F(CurveDrawing, LayoutRecordsWithAndWithoutControlPoints) {
  const int unit = 30;
  auto records = [&](bool nodes, int layer) {
    CUSETTINGS.DRAWNODES = nodes ? LTRUE : LFALSE;
    const std::string name = "labels" + std::to_string(layer) + (nodes ? "n" : "") + ".txt";
    EXPECT_EQ(lu::openUnit(unit, name, LuStatus::NEW, LuForm::FORMATTED), 0);
    int u = unit;
    CULABELS(layer, u);
    lu::closeUnit(unit, false);
    std::ifstream in(dir_.path() + "/" + name);
    Lines r;
    for (std::string l; std::getline(in, l);) r.push_back(l);
    return r;
  };
  const std::string zero = "  0.000000000000000D+00";
  const std::string ten = "  0.100000000000000D+02", twenty = "  0.200000000000000D+02";
  const std::string fifty = "  0.500000000000000D+02";
  for (bool nodes : {false, true}) {
    SCOPED_TRACE(nodes);
    const Lines r = records(nodes, 1);
    const std::size_t cps = nodes ? static_cast<std::size_t>(CUGETSTRNUMCP(1)) : 0;
    const std::size_t sections = nodes ? 2 : 0;
    ASSERT_EQ(r.size(), 1 + 201 + 1 + 2 + sections + cps + 1 + 2);
    EXPECT_EQ(r[0], "\"curvilinear element\" \"\"    -201");
    for (std::size_t i = 1; i <= 201; ++i) {
      ASSERT_EQ(r[i].size(), 47u) << r[i];
      std::string t = r[i];
      std::replace(t.begin(), t.end(), 'D', 'E');
      std::istringstream in(t);
      double x = 0, y = 0;
      in >> x >> y;
      const cd zeta = zetaOf({x, y}, {0, 0}, {10, 0}, {0, 0.3});
      EXPECT_NEAR(zeta.real(), -1.0 + 0.01 * static_cast<double>(i - 1), 1e-12) << i;
      EXPECT_NEAR(zeta.imag(), 0.0, 1e-12) << i;
    }
    EXPECT_EQ(r[202], "\"curvilinear element\" \"\" -2");
    EXPECT_EQ(r[203], " " + ten + zero);
    EXPECT_EQ(r[204], " " + twenty + zero);
    std::size_t at = 205;
    if (nodes) {
      EXPECT_EQ(r[at++], "\" curvy control points \"" + std::string(8 - 1 - std::to_string(cps).size(), ' ') + "-" +
                             std::to_string(cps));
      at += cps;
    }
    EXPECT_EQ(r[at++], "\"curvilinear element\" \"\" -2");
    EXPECT_EQ(r[at++], " " + zero + fifty);
    EXPECT_EQ(r[at++], " " + ten + fifty);
    // A string without control points announces none.
    if (nodes) {
      EXPECT_EQ(r[at++], "\" curvy control points \"       0");
    }
    EXPECT_EQ(at, r.size());
  }
  EXPECT_TRUE(records(true, 2).empty());
}

}  // namespace
