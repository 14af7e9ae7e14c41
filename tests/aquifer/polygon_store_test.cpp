// The polygon store: geometry of stored polygons, keys, records, resets and
// the shell's exchange, with the limits of the store.
#include <cmath>
#include <string>
#include <vector>

#include "engine/command/units.h"
#include "tests/aquifer/polygon_fixture.h"

using namespace nuvek;

namespace polygon_test {
namespace polygon_store_test {

// Checks the stored form of polygons, the lookup of keys, the written records, the checks on
// entry, the limits and the separate store of sides. The tests enter polygons with put() and then
// read nodes, areas, angles and keys back by number, or look at BNSTORE itself. Numbers follow the
// order of entry from 1, so tests that use literal numbers depend on the order of their put()
// calls.
const Poly SQUARE = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// Counter-clockwise L: the reflex vertex is node 4.
const Poly LSHAPE = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

struct Shape {
  const char* name;
  Poly nodes;  // counter-clockwise
};

// Besides convex and concave outlines there are two numerical extremes. In the far L-shape
// coordinate products are near 3e12 while the area is 3 * 137.5 * 137.5 = 56718.75, so a formula
// on raw coordinates loses digits. The sliver has an area of 0.005 and angles close to 0 and pi.
std::vector<Shape> shapes() {
  Poly star;
  for (int k = 0; k < 10; ++k) {
    const double r = k % 2 == 0 ? 5.0 : 2.0;
    const double a = 2.0 * PI * k / 10.0 + 0.1;
    star.emplace_back(3.0 + r * std::cos(a), -7.0 + r * std::sin(a));
  }
  Poly far;  // far from the origin, as in projected map coordinates
  for (const dcomplex& z : LSHAPE) far.push_back(dcomplex(512345.0, 6123456.0) + 137.5 * z);
  return {
      {"triangle", {{0, 0}, {4, 0}, {0, 3}}},
      {"square", SQUARE},
      {"L-shape", LSHAPE},
      {"star", star},
      {"far L-shape", far},
      {"sliver", {{0, 0}, {100, 0}, {50, 1.0e-4}}},
  };
}

TEST_F(PolygonTest, StoredCounterClockwiseWithFirstNodeKept) {
  put({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, "CW");
  // The clockwise input keeps (0, 0) as node 1 and has the rest reversed, so its node 4 becomes
  // node 2.
  const Poly expected = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  EXPECT_EQ(nodesOf(1), expected);
  EXPECT_DOUBLE_EQ(BNPOLYAREA(1), 1.0);
  EXPECT_DOUBLE_EQ(BNAREA(1), 1.0);
  put(expected, "CCW");
  EXPECT_EQ(nodesOf(2), expected);
}

TEST_F(PolygonTest, AreaEqualsShoelaceInEitherOrder) {
  int n = 0;
  for (const Shape& s : shapes()) {
    const double area = shoelace(s.nodes);
    for (const Poly& input : {s.nodes, reversed(s.nodes)}) {
      n = put(input);
      SCOPED_TRACE(s.name);
      EXPECT_NEAR(BNPOLYAREA(n), area, 1e-12 * std::max(1.0, area) + 1e-9 * std::fabs(area));
      // The stored area is current as soon as the polygon is stored.
      EXPECT_NEAR(BNAREA(n), area, 1e-9 * std::fabs(area));
      EXPECT_NEAR(shoelace(nodesOf(n)), area, 1e-9 * std::fabs(area));
      EXPECT_EQ(nodesOf(n)[0], input[0]);
    }
  }
}

TEST_F(PolygonTest, VertexAnglesAreInteriorAngles) {
  put(SQUARE);
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(BNVERTANGLE(i, 1), PI / 2, 1e-6);
  put(reversed(LSHAPE));
  for (int i = 1; i <= 6; ++i) {
    const Poly p = nodesOf(2);
    // Storing turns the order round again, so the reflex vertex is recognised by its coordinates
    // and not by a node number.
    const double expected = p[i - 1] == dcomplex(1, 1) ? 3 * PI / 2 : PI / 2;
    EXPECT_NEAR(BNVERTANGLE(i, 2), expected, 1e-6) << "node " << i;
  }
  // A 3-4-5 triangle: the angles by the law of cosines.
  put({{0, 0}, {4, 0}, {0, 3}});
  EXPECT_NEAR(BNVERTANGLE(1, 3), PI / 2, 1e-6);
  EXPECT_NEAR(BNVERTANGLE(2, 3), std::acos(4.0 / 5.0), 1e-6);
  EXPECT_NEAR(BNVERTANGLE(3, 3), std::acos(3.0 / 5.0), 1e-6);
  // Every simple polygon: the interior angles add up to (n - 2) pi.
  for (const Shape& s : shapes()) {
    const int n = put(reversed(s.nodes));
    double sum = 0.0;
    for (int i = 1; i <= BNNSIDES(n); ++i) sum += BNVERTANGLE(i, n);
    // The sum holds only if a reflex angle is returned as more than pi: for the L-shape five
    // angles of pi / 2 and one of 3 pi / 2 give 4 pi, which is (6 - 2) pi.
    EXPECT_NEAR(sum, (BNNSIDES(n) - 2) * PI, 1e-6 * BNNSIDES(n)) << s.name;
  }
}

TEST_F(PolygonTest, SidesPerimeterCentroidAndCyclicIndices) {
  put({{0, 0}, {4, 0}, {4, 3}}, "T");
  EXPECT_DOUBLE_EQ(BNSIDELEN(1, 1), 4.0);
  EXPECT_DOUBLE_EQ(BNSIDELEN(2, 1), 3.0);
  EXPECT_DOUBLE_EQ(BNSIDELEN(3, 1), 5.0);
  EXPECT_DOUBLE_EQ(BNSIDELEN(0, 1), 5.0);  // the last side
  EXPECT_DOUBLE_EQ(BNSIDELEN(4, 1), 4.0);  // side 1
  EXPECT_DOUBLE_EQ(BNPERIMETER(1), 12.0);
  dcomplex z;
  // Both this index and the -1 below lead to node 2 of the triangle: 5 - 3 = 2 and -1 + 3 = 2.
  BNVERTEX(z, 5, 1);
  EXPECT_EQ(z, dcomplex(4, 0));
  BNVERTEX(z, -1, 1);
  EXPECT_EQ(z, dcomplex(4, 0));
  scomplex s;
  BNVERTEXS(s, 3 + 5, 1);  // beyond the last node: node 1, not a wrap
  EXPECT_EQ(s, scomplex(0, 0));
  BNVERTEXS(s, 2, 1);
  EXPECT_EQ(s, scomplex(4, 0));
  BNCENTROID(z, 1);
  EXPECT_NEAR(z.real(), 8.0 / 3.0, 1e-15);
  EXPECT_NEAR(z.imag(), 1.0, 1e-15);
  // Tolerances: fractions of the mean side length.
  EXPECT_NEAR(BNSTORE.NODETOL[1], 1.0e-7 * 4.0, 1e-20);
  EXPECT_EQ(BNSTORE.SIDETOL[1], 0.0);
}

TEST_F(PolygonTest, BoundingBoxIsCurrentWhenStored) {
  put({{-3, 2}, {5, -1}, {7, 4}, {1, 9}});
  // The order is smallest x, smallest y, largest x, largest y. The four limits come from four
  // different nodes, so leaving out one node would show.
  const double* box = BNSTORE.BOX[1];
  EXPECT_EQ(box[0], -3.0);
  EXPECT_EQ(box[1], -1.0);
  EXPECT_EQ(box[2], 7.0);
  EXPECT_EQ(box[3], 9.0);
}

TEST_F(PolygonTest, KeysAndPolygonsNamedOnTheCommandLine) {
  put(SQUARE, "A");
  put(SQUARE, "ZONE");
  put(SQUARE, "B");
  const std::string longest(32, 'k');
  put(SQUARE, longest);
  EXPECT_EQ(keyOf(2), "ZONE");
  EXPECT_EQ(keyOf(4), longest);
  EXPECT_EQ(keyOf(5), "");
  struct Case {
    const char* line;
    int n;
    bool illegal;
  };
  // A key matches as a whole and in either case, so ZON does not find ZONE, and a polygon number
  // such as 2 is not accepted. The words inf and xinf give 0, an unknown or missing word gives -1,
  // and both outcomes set the illegal flag.
  const Case cases[] = {
      {"X zone", 2, false}, {"X Zone", 2, false}, {"X b", 3, false},  {"X xinf", 0, true},
      {"X inf", 0, true},   {"X INF", 0, true},   {"X xINF", 0, true}, {"X infx", -1, true},
      {"X in", -1, true},   {"X ZON", -1, true},  {"X 2", -1, true},   {"X", -1, true},
  };
  for (const Case& c : cases) {
    nuvek_test::setLine(c.line);
    int n = 99;
    BNREADPOLY(2, n);
    EXPECT_EQ(n, c.n) << c.line;
    EXPECT_EQ(nv::isTrue(PARSESTATE.ILLEGAL), c.illegal) << c.line;
  }
  nuvek_test::setLine(std::string("X ") + longest);
  int n = 0;
  BNREADPOLY(2, n);
  EXPECT_EQ(n, 4);
}

TEST_F(PolygonTest, PolygonWithoutKeyKeepsTheKeysOfTheOthers) {
  put(SQUARE, "FIRST");
  put(SQUARE, "");
  put(SQUARE, "THIRD");
  EXPECT_EQ(keyOf(1), "FIRST");
  EXPECT_EQ(keyOf(2), "");
  EXPECT_EQ(keyOf(3), "THIRD");
  // The answer has to be 3: if the empty key of polygon 2 did not keep its place, later keys would
  // lead to the wrong polygon.
  nuvek_test::setLine("X third");
  int n = 0;
  BNREADPOLY(2, n);
  EXPECT_EQ(n, 3);
}

TEST_F(PolygonTest, PolygonRecordFormat) {
  put({{0, 0}, {10, 0}, {10, 10}, {-1.5, 10}}, "SQ");
  put({{0, 0}, {1, 0}, {1, 1}}, "");
  const int unit = 61;
  ASSERT_EQ(lu::openUnit(unit, "poly.dat", LuStatus::NEW, LuForm::FORMATTED), 0);
  BNWRITEPOLY(1, unit);
  BNWRITEPOLY(2, unit);
  lu::closeUnit(unit, false);
  // The count is one more than the number of nodes, 5 for the first polygon, because node 1 is
  // written again at the end to close the outline. A key is padded with blanks, but an empty key
  // becomes an empty pair of quotes.
  const std::string expected =
      "\"polygon\" \"SQ                              \"       5\n"
      "  0.000000000000000D+00  0.000000000000000D+00\n"
      "  1.000000000000000D+01  0.000000000000000D+00\n"
      "  1.000000000000000D+01  1.000000000000000D+01\n"
      " -1.500000000000000D+00  1.000000000000000D+01\n"
      "  0.000000000000000D+00  0.000000000000000D+00\n"
      "\"polygon\" \"\"        4\n"
      "  0.000000000000000D+00  0.000000000000000D+00\n"
      "  1.000000000000000D+00  0.000000000000000D+00\n"
      "  1.000000000000000D+00  1.000000000000000D+00\n"
      "  0.000000000000000D+00  0.000000000000000D+00\n";
  EXPECT_EQ(dir_.read("poly.dat"), expected);
}

TEST_F(PolygonTest, ShellExchangeRoundTrip) {
  // These nodes are already counter-clockwise, so they must come back in the same order.
  const Poly hexagon = {{0, 0}, {2, -1}, {4, 0}, {4, 2}, {2, 3}, {0, 2}};
  put(hexagon, "HEX");
  dcomplex nodes[BN_MAXSIDES];
  EInt key[BN_KEYLEN];
  int count = 0, keylen = 0;
  BNGETPOLY(nodes, count, key, keylen, 1);
  ASSERT_EQ(count, 6);
  EXPECT_EQ(Poly(nodes, nodes + count), hexagon);
  ASSERT_EQ(keylen, 3);
  // The key comes back as one integer per character, and keylen tells how many to read.
  EXPECT_EQ(std::string(key, key + 3), "HEX");
  BNSETCURRENT(1);
  EXPECT_EQ(BNGETCURRENT(), 1);
  EXPECT_EQ(BNSTORE.CURRENTCOUNT, 1);
}

TEST_F(PolygonTest, ShellPolygonsAreCheckedBeforeTheyAreStored) {
  struct Case {
    const char* name;
    Poly nodes;
    std::string key;
    std::string message;
  };
  Poly tooMany;
  for (int i = 0; i < 101; ++i) tooMany.push_back(std::polar(1.0, 2 * PI * i / 101));
  const Case cases[] = {
      {"no nodes", {}, "K", "+++THE POLYGON HAS NO SIDES; THE POLYGON WILL NOT BE STORED+++"},
      {"one distinct node", {{1, 1}, {1, 1}}, "K", "+++THE POLYGON HAS NO SIDES; THE POLYGON WILL NOT BE STORED+++"},
      {"101 nodes", tooMany, "K", "+++THE NUMBER OF SIDES SPECIFIED EXCEEDS THE MAXIMUM OF  100"},
      {"blank in key", SQUARE, "TWO WORDS",
       "+++A POLYGON KEY MUST NOT CONTAIN BLANKS; THE POLYGON WILL NOT BE STORED+++"},
  };
  for (const Case& c : cases) {
    // Reading the output here discards the messages of earlier cases, so the check below sees only
    // those of this put().
    output();
    EXPECT_EQ(put(c.nodes, c.key), 0) << c.name;
    EXPECT_TRUE(contains(output(), c.message)) << c.name;
    // A rejected polygon must leave neither nodes nor key text behind in the store.
    EXPECT_EQ(BNSTORE.NTOTAL, 0) << c.name;
    EXPECT_EQ(BNSTORE.DICTUSED, 0) << c.name;
  }
}

TEST_F(PolygonTest, ShellPolygonLosesCoincidingNodes) {
  // A repeated node and a closing node equal to the first would make sides of
  // zero length.
  put({{0, 0}, {4, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}}, "R");
  const Poly expected = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
  EXPECT_EQ(nodesOf(1), expected);
  EXPECT_TRUE(contains(output(), "+++COINCIDING NODES OF POLYGON NR      1 ARE LEFT OUT+++"));
  for (int i = 1; i <= 4; ++i) {
    EXPECT_GT(BNSIDELEN(i, 1), 0.0);
    EXPECT_NEAR(BNVERTANGLE(i, 1), PI / 2, 1e-6);
  }
  EXPECT_DOUBLE_EQ(BNAREA(1), 12.0);
}

TEST_F(PolygonTest, ShellKeyLongerThan32IsTruncated) {
  put(SQUARE, std::string(40, 'x'));
  EXPECT_EQ(keyOf(1), std::string(32, 'x'));
  EXPECT_TRUE(contains(output(), "+++MAXIMUM LENGTH OF KEY IS    32 CHARACTERS; ENTRY TRUNCATED+++"));
  // A second key shows that the eight characters cut off do not shift the keys that follow.
  put(SQUARE, "NEXT");
  EXPECT_EQ(keyOf(2), "NEXT");
}

TEST_F(PolygonTest, ShellPolygonLimitAndNodeLimit) {
  Poly hundred;
  for (int i = 0; i < 100; ++i) hundred.push_back(std::polar(1.0, 2 * PI * i / 100));
  // 2500 polygons of 100 nodes reach both limits at once, with 250000 nodes in all. The next
  // polygon is refused, and put() still returns 2500.
  for (int i = 0; i < BN_MAXPOLY; ++i) put(hundred, "K" + std::to_string(i));
  ASSERT_EQ(BNNPOLY(), BN_MAXPOLY);
  ASSERT_EQ(BNSTORE.NTOTAL, BN_MAXNODES);
  output();
  EXPECT_EQ(put(SQUARE, "ONEMORE"), BN_MAXPOLY);
  const Lines out = output();
  EXPECT_TRUE(contains(out, "+++YOU WILL EXCEEED THE MAXIMUM NUMBER, = 2500 OF POLYGONS STORED;"));
  EXPECT_TRUE(contains(out, "THE FINAL ENTRY IS VOID+++"));
  EXPECT_EQ(keyOf(BN_MAXPOLY), "K2499");

  freshStore();
  for (int i = 0; i < BN_MAXPOLY - 1; ++i) put(hundred, "K");
  // The last polygon fills the node slots exactly.
  EXPECT_EQ(put(hundred, "LAST"), BN_MAXPOLY);
  EXPECT_EQ(BNSTORE.NTOTAL, BN_MAXNODES);
}

TEST_F(PolygonTest, ResetsEmptyTheStore) {
  BNSTORE.TOL = 0.5;
  BNSTORE.TNOD = 1e-3;
  BNSTORE.LISTTOL = 0.5f;
  put(SQUARE, "A");
  BNSETCURRENT(1);
  // BNCLEAR drops the polygons, nodes and keys but keeps the tolerances and the current number,
  // which stays 1 although no polygon is left. BNRESET also restores TOL and LISTTOL and sets the
  // current number to -1.
  BNCLEAR();
  EXPECT_EQ(BNNPOLY(), 0);
  EXPECT_EQ(BNSTORE.NTOTAL, 0);
  EXPECT_EQ(BNSTORE.DICTUSED, 0);
  EXPECT_EQ(BNSTORE.TOL, 0.5);
  EXPECT_EQ(BNGETCURRENT(), 1);
  put(SQUARE, "B");
  EXPECT_EQ(keyOf(1), "B");
  BNRESET();
  EXPECT_EQ(BNNPOLY(), 0);
  EXPECT_EQ(BNSTORE.TOL, 1e-8);
  EXPECT_EQ(BNSTORE.LISTTOL, 0.001f);
  EXPECT_EQ(BNSTORE.TNOD, 1e-3);  // kept
  EXPECT_EQ(BNGETCURRENT(), -1);
  EXPECT_EQ(BNAREA(1), 0.0);
}

TEST_F(PolygonTest, RadiiOfAVertexList) {
  const scomplex w[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  scomplex c;
  float rin = 0, rout = 0;
  // The outer radius is the distance from the centre (1, 1) to a corner, sqrt(2), and the inner
  // one the distance to a side, 1.
  BNLISTRADII(c, rin, rout, 4, w);
  EXPECT_EQ(c, scomplex(1, 1));
  EXPECT_NEAR(rout, std::sqrt(2.0f), 1e-6);
  EXPECT_NEAR(rin, 1.0f, 1e-6);
  rin = rout = -1;
  // With no points the centre is set to zero and the inner radius keeps the value it came in with.
  BNLISTRADII(c, rin, rout, 0, w);
  EXPECT_EQ(c, scomplex(0, 0));
  EXPECT_EQ(rin, -1.0f);
}

// ---------------------------------------------------------------------------
// Side store
// ---------------------------------------------------------------------------

TEST_F(PolygonTest, SideStoreKeepsDistinctSidesPerList) {
  BNSIDERESET(2);
  const dcomplex a(0, 0), b(1, 0), c(1, 1);
  int isnew = 0, pos = 0;
  BNADDSIDE(a, b, isnew, pos, 1);
  EXPECT_TRUE(nv::isTrue(isnew));
  EXPECT_EQ(pos, 1);
  // A side counts as the same only if start and end agree in this order; a repeat returns the
  // position of the stored one.
  BNADDSIDE(a, b, isnew, pos, 1);
  EXPECT_FALSE(nv::isTrue(isnew));
  EXPECT_EQ(pos, 1);
  BNADDSIDE(b, a, isnew, pos, 1);  // reversed: another side
  EXPECT_TRUE(nv::isTrue(isnew));
  EXPECT_EQ(pos, 2);
  BNADDSIDE(a, b, isnew, pos, 2);  // the same side in the next list
  EXPECT_TRUE(nv::isTrue(isnew));
  EXPECT_EQ(pos, 1);
  // Positions count within one list, while the index runs on through the lists: list 1 holds two
  // sides, so the first side of list 2 has index 3.
  EXPECT_EQ(BNSIDEINDEX(1, 2), 3);
  BNADDSIDE(b, c, isnew, pos, 2);
  EXPECT_EQ(BNSIDEINDEX(2, 2), 4);
  EXPECT_EQ(BNSIDETOTAL(), 4);
  dcomplex z;
  BNSIDESTART(z, 2, 2);
  EXPECT_EQ(z, b);
  BNSIDEEND(z, 2, 2);
  EXPECT_EQ(z, c);
  BNSIDERESET(2);
  EXPECT_EQ(BNSIDETOTAL(), 0);
}

TEST_F(PolygonTest, SideAddedToAnEarlierListDoesNotOverwriteALaterOne) {
  BNSIDERESET(2);
  int isnew = 0, pos = 0;
  BNADDSIDE(dcomplex(0, 0), dcomplex(1, 0), isnew, pos, 1);
  BNADDSIDE(dcomplex(5, 5), dcomplex(6, 5), isnew, pos, 2);
  // List 2 already holds a side when this one arrives for list 1, so room has to be found without
  // losing the side from (5, 5) to (6, 5).
  BNADDSIDE(dcomplex(0, 0), dcomplex(0, 1), isnew, pos, 1);
  dcomplex z;
  BNSIDESTART(z, 1, 2);
  EXPECT_EQ(z, dcomplex(5, 5));
  EXPECT_NE(BNSIDEINDEX(2, 1), BNSIDEINDEX(1, 2));
}

TEST_F(PolygonTest, SideRecordFormat) {
  BNSIDERESET(1);
  int isnew = 0, pos = 0;
  BNADDSIDE(dcomplex(1, -2), dcomplex(0.25, 1e10), isnew, pos, 1);
  const int unit = 62;
  ASSERT_EQ(lu::openUnit(unit, "side.dat", LuStatus::NEW, LuForm::FORMATTED), 0);
  // A side is written like a polygon without a key, but with a count of 2 and no closing point.
  BNWRITESIDE(1, 1, unit);
  lu::closeUnit(unit, false);
  EXPECT_EQ(dir_.read("side.dat"),
            "\"side\" \"\"        2\n"
            "  1.000000000000000D+00 -2.000000000000000D+00\n"
            "  2.500000000000000D-01  1.000000000000000D+10\n");
}

}  // namespace polygon_store_test
}  // namespace polygon_test
