// Point-in-polygon tests against an independent even-odd test, their rules on
// the boundary, and the point caches.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/aquifer/polygon_fixture.h"

using namespace nuvek;

namespace polygon_test {
namespace {

struct Shape {
  const char* name;
  Poly nodes;  // counter-clockwise
};

std::vector<Shape> shapes() {
  Poly hexagon, star, comb;
  for (int k = 0; k < 6; ++k) hexagon.push_back(std::polar(3.0, PI * k / 3.0));
  for (int k = 0; k < 14; ++k) star.push_back(std::polar(k % 2 == 0 ? 4.0 : 1.5, 2.0 * PI * k / 14.0 + 0.05));
  // A comb: teeth pointing up, gaps between them reach down to y = 1.
  comb = {{0, 0}, {7, 0}, {7, 4}, {6, 4}, {6, 1}, {5, 1}, {5, 4}, {4, 4},
          {4, 1}, {3, 1}, {3, 4}, {2, 4}, {2, 1}, {1, 1}, {1, 4}, {0, 4}};
  return {
      {"square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}},
      {"hexagon", hexagon},
      {"L-shape", {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}}},
      {"star", star},
      {"comb", comb},
      // Nearly degenerate: a sliver 1e-3 high over a base of 8, and a spike.
      {"sliver", {{-4, 0}, {4, 0}, {0.5, 1.0e-3}}},
      {"spike", {{0, 0}, {4, 0}, {4, 1}, {2.0, 1.001}, {2.001, 4}, {1.999, 1.001}, {0, 1}}},
  };
}

std::vector<dcomplex> samplePoints(const Poly& p) {
  double x0 = p[0].real(), x1 = x0, y0 = p[0].imag(), y1 = y0;
  for (const dcomplex& z : p) {
    x0 = std::min(x0, z.real());
    x1 = std::max(x1, z.real());
    y0 = std::min(y0, z.imag());
    y1 = std::max(y1, z.imag());
  }
  const double dx = (x1 - x0) * 0.2 + 0.1, dy = (y1 - y0) * 0.2 + 1e-3;
  std::vector<dcomplex> pts;
  const int N = 37;
  for (int i = 0; i <= N; ++i) {
    for (int j = 0; j <= N; ++j) {
      pts.emplace_back(x0 - dx + (x1 - x0 + 2 * dx) * (i + 0.31) / N, y0 - dy + (y1 - y0 + 2 * dy) * (j + 0.17) / N);
    }
  }
  return pts;
}

TEST_F(PolygonTest, InsideTestsAgreeWithEvenOddAwayFromTheBoundary) {
  for (const Shape& s : shapes()) {
    for (const Poly& input : {s.nodes, reversed(s.nodes)}) {
      const int n = put(input);
      std::vector<scomplex> ws;
      for (const dcomplex& z : input) ws.emplace_back(static_cast<float>(z.real()), static_cast<float>(z.imag()));
      const int count = static_cast<int>(input.size());
      int tested = 0, inside = 0;
      for (const dcomplex& z : samplePoints(s.nodes)) {
        const double dist = boundaryDistance(s.nodes, z);
        if (dist < 1e-6) continue;
        const bool expected = evenOdd(s.nodes, z);
        ++tested;
        inside += expected;
        SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(z.real()) + "," + std::to_string(z.imag()));
        EXPECT_EQ(nv::isTrue(LFBNPTINPOLY(z, n, BNSTORE.TOL)), expected);
        EXPECT_EQ(nv::isTrue(BNPTINLISTD(z, count, input.data())), expected);
        EXPECT_EQ(nv::isTrue(lfbnbnind(z, n, LFALSE)), expected);
        // Single precision: only where the list tolerance cannot decide.
        if (dist > 0.01) {
          const scomplex zs(static_cast<float>(z.real()), static_cast<float>(z.imag()));
          EXPECT_EQ(nv::isTrue(LFBNPTINLIST(zs, count, ws.data(), 0)), expected);
          EXPECT_EQ(nv::isTrue(lfbninside(zs, count, ws.data(), LFALSE)), expected);
        }
      }
      EXPECT_GT(inside, 10) << s.name;
      EXPECT_GT(tested - inside, 10) << s.name;
    }
  }
}

TEST_F(PolygonTest, PointsOnTheBoundaryAreInside) {
  const Poly L = {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
  const int n = put(L);
  const int count = static_cast<int>(L.size());
  std::vector<dcomplex> onBoundary(L.begin(), L.end());  // the vertices
  for (size_t i = 0; i < L.size(); ++i) onBoundary.push_back(0.5 * (L[i] + L[(i + 1) % L.size()]));
  onBoundary.emplace_back(3.25, 2.0);  // on the edge beside the reflex corner
  onBoundary.emplace_back(2.0, 3.5);
  for (const dcomplex& z : onBoundary) {
    SCOPED_TRACE(std::to_string(z.real()) + "," + std::to_string(z.imag()));
    EXPECT_TRUE(nv::isTrue(LFBNPTINPOLY(z, n, BNSTORE.TOL)));
    EXPECT_TRUE(nv::isTrue(BNPTINLISTD(z, count, L.data())));
    EXPECT_TRUE(nv::isTrue(lfbnbnind(z, n, LFALSE)));
    EXPECT_FALSE(nv::isTrue(lfbnbnind(z, n, LTRUE)));
  }
}

TEST_F(PolygonTest, NearAVertexTheToleranceDecides) {
  // Outside the square, right of node 3 (4, 4) (not in a rejected corner of
  // the box). Sides 2 and 3 have length 4: a local distance d from their
  // ends is d * 4/2 in the plane.
  const int n = put({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  const double tol = 1e-3;
  EXPECT_TRUE(nv::isTrue(LFBNPTINPOLY(dcomplex(4.0 + 0.45 * tol * 4.0, 4.0), n, tol)));
  EXPECT_FALSE(nv::isTrue(LFBNPTINPOLY(dcomplex(4.0 + 0.6 * tol * 4.0, 4.0), n, tol)));
}

TEST_F(PolygonTest, PointBesideTheBoxGoesThroughTheWindingSum) {
  // Left of the triangle within its y range: not in a rejected corner, and
  // not left of every side.
  const int n = put({{0, 0}, {4, 0}, {2, 3}});
  EXPECT_FALSE(nv::isTrue(LFBNPTINPOLY(dcomplex(-1, 1), n, BNSTORE.TOL)));
  EXPECT_FALSE(nv::isTrue(LFBNPTINPOLY(dcomplex(0.2, 2.5), n, BNSTORE.TOL)));
}

TEST_F(PolygonTest, EmptyAndClockwiseVertexLists) {
  const scomplex zs(0.5f, 0.5f);
  const dcomplex zd(0.5, 0.5);
  EXPECT_FALSE(nv::isTrue(LFBNPTINLIST(zs, 0, nullptr, 0)));
  EXPECT_TRUE(nv::isTrue(BNPTINLISTD(zd, 0, nullptr)));
  const dcomplex cw[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  EXPECT_TRUE(nv::isTrue(BNPTINLISTD(zd, 4, cw)));
  EXPECT_FALSE(nv::isTrue(BNPTINLISTD(dcomplex(1.5, 0.5), 4, cw)));
  // A repeated node in a list of the shell's tools does not divide by zero.
  const dcomplex rep[5] = {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}};
  EXPECT_TRUE(nv::isTrue(BNPTINLISTD(zd, 5, rep)));
  EXPECT_FALSE(nv::isTrue(BNPTINLISTD(dcomplex(-0.5, 0.5), 5, rep)));
}

TEST_F(PolygonTest, RayTestThatCannotDecideSaysSo) {
  // Every one of the 18 trial directions from the origin runs through a
  // vertex of this 18-gon around it.
  std::vector<double> angles;
  for (int k = 0; k < 18; ++k) {
    const int m = 9 - k % 9;
    const double s = k < 9 ? 1.0 : -1.0;
    angles.push_back(std::atan2(s * (10 - m), s * m));
  }
  std::sort(angles.begin(), angles.end());
  Poly p;
  for (int k = 0; k < 18; ++k) p.push_back(std::polar(k % 2 == 0 ? 3.0 : 2.0, angles[k]));
  const int n = put(p);
  output();
  EXPECT_FALSE(nv::isTrue(lfbnbnind(dcomplex(0, 0), n, LFALSE)));
  const Lines out = output();
  EXPECT_TRUE(contains(out, "+++routine lfbnbnind could not decide within  19 tries"));
  EXPECT_TRUE(contains(out, "whether point is inside boundary. process aborted; errors may result+++"));
  // The winding test decides it.
  EXPECT_TRUE(nv::isTrue(LFBNPTINPOLY(dcomplex(0, 0), n, BNSTORE.TOL)));
}

// ---------------------------------------------------------------------------
// Point caches
// ---------------------------------------------------------------------------

TEST_F(PolygonTest, CachesKeepTheLastResultPerPolygon) {
  const int n = put({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  const dcomplex z(1, 1);
  EXPECT_FALSE(nv::isTrue(BNINCACHEGET(z, n)));
  BNINCACHEPUT(z, LTRUE, 5, n);  // side ns+1 is side 1
  EXPECT_TRUE(nv::isTrue(BNINCACHEGET(z, n)));
  EXPECT_FALSE(nv::isTrue(BNINCACHEGET(dcomplex(1, 1.0000001), n)));
  EXPECT_TRUE(nv::isTrue(BNINCACHEGETS(z, 1, n)));
  EXPECT_TRUE(nv::isTrue(BNINCACHEGETS(z, 5, n)));
  EXPECT_FALSE(nv::isTrue(BNINCACHEGETS(z, 2, n)));
  BNINCACHE2PUT(z, 1, n);
  EXPECT_TRUE(nv::isTrue(BNINCACHE2GET(z, n)));
  EXPECT_TRUE(nv::isTrue(BNINCACHE2GETS(z, 1, n)));
  EXPECT_FALSE(nv::isTrue(BNINCACHE2GETS(z, 5, n)));
  BNINCACHECLR();
  BNINCACHE2CLR();
  EXPECT_FALSE(nv::isTrue(BNINCACHEGET(z, n)));
  EXPECT_FALSE(nv::isTrue(BNINCACHE2GET(z, n)));
}

TEST_F(PolygonTest, MarkedPointProtectsTheCachesUntilCleared) {
  BNSTORE.TSID = 1e-6;
  const int a = put({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, "A");
  const int b = put({{10, 10}, {12, 10}, {12, 12}}, "B");
  // On node 3 of A (within the node tolerance), and on side 2 of A.
  const dcomplex atNode(4.0, 4.0 + 1e-8);
  BNMARKPOINT(atNode);
  EXPECT_TRUE(nv::isTrue(BNINCACHEGETS(atNode, 3, a)));
  EXPECT_FALSE(nv::isTrue(BNINCACHEGET(atNode, b)));
  BNINCACHECLR();  // protected: nothing is cleared
  EXPECT_TRUE(nv::isTrue(BNINCACHEGET(atNode, a)));
  BNMARKCLEAR();
  EXPECT_FALSE(nv::isTrue(BNINCACHEGET(atNode, a)));

  const dcomplex onSide(4.0 + 1e-7, 2.0);  // 1e-7 from side 2, tolerance 4e-6
  BNMARKPOINT(onSide);
  EXPECT_FALSE(nv::isTrue(BNINCACHEGET(onSide, a)));
  EXPECT_TRUE(nv::isTrue(BNINCACHE2GETS(onSide, 2, a)));
  BNINCACHE2CLR();
  EXPECT_TRUE(nv::isTrue(BNINCACHE2GET(onSide, a)));
  BNMARKCLEAR();
  // Farther than the side tolerance (a length): no mark.
  BNMARKPOINT(dcomplex(4.0 + 1e-5, 2.0));
  EXPECT_FALSE(nv::isTrue(BNINCACHE2GET(dcomplex(4.0 + 1e-5, 2.0), a)));
  BNMARKCLEAR();
}

TEST_F(PolygonTest, NoSideMarksWithTheLoadSideTolerance) {
  const int a = put({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  BNMARKPOINT(dcomplex(2, 0));
  EXPECT_FALSE(nv::isTrue(BNINCACHE2GET(dcomplex(2, 0), a)));
  BNMARKCLEAR();
}

}  // namespace
}  // namespace polygon_test
