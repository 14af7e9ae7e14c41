// The shell's query routines: area elements given to the engine's table and
// read back, the control point of a quadrilateral, and the copying wrappers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/command/bridge.h"
#include "engine/command/queries.h"
#include "engine/numeric/numeric.h"
#include "engine/areas/areas.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/solver/state.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using nuvek_test::Lines;

// The members are ordered so that a short braced list sets only the leading ones:
// Element{ARKLEAKY, 1, 1, 2} picks kind, layer, boundary and interface and keeps the square and
// all values below. Reordering members would silently change such lists.
struct Element {
  int kind = 1, layer = 1, boundary = 1, iface = 1;
  dcomplex ctrl{5, 5};
  dcomplex c[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  double porosity = 0.25, thickness = 2.0, res1 = 100.0, res2 = 200.0, sepHead = 3.0, head1 = 4.0, head2 = 5.0,
         strength = 0.001;
  std::string label = "[north]";
};

// What ARGETELEMENT hands back; the slots start at -1 to see which are set.
struct Got {
  int layer = -1, upper = -1, iface = -1, index = 0;
  dcomplex ctrl, c[4];
  double porosity = -1, thickness = -1, res1 = -1, res2 = -1, sepHead = -1, head1 = -1, head2 = -1, strength = -1;
  int codes[16] = {};
  int length = -1;
  // Reads only as many codes as the call reported, so an untouched length of -1 or a returned 0
  // gives an empty string.
  std::string label() const {
    std::string s;
    for (int i = 0; i < length; ++i) s.push_back(static_cast<char>(codes[i]));
    return s;
  }
};

// An empty table: no element and empty lists.
void emptyTable() {
  // Only the count and the two list arrays are cleared here. This function leaves the per-element
  // arrays of ARTABLE alone, so checks on them need an add first.
  ARTABLE.NAREL = 0;
  std::memset(ARTABLE.NAR, 0, sizeof ARTABLE.NAR);
  std::memset(ARTABLE.NARL, 0, sizeof ARTABLE.NARL);
}

class QueriesTest : public nuvek_test::EngineTest {
 protected:
  // The base set-up runs first, then the table is emptied, because the tests rely on absolute
  // counts and slot numbers.
  void SetUp() override {
    EngineTest::SetUp();
    emptyTable();
  }
  static void add(const Element& e) {
    int codes[16];
    std::string l = e.label;
    // Pads with blanks, or cuts, to exactly 16 characters, the size of the codes array; "[north]"
    // therefore comes back with nine trailing blanks.
    l.resize(16, ' ');
    // The cast through unsigned char keeps characters above 127 from becoming negative codes.
    for (int i = 0; i < 16; ++i) codes[i] = static_cast<unsigned char>(l[i]);
    ARADDELEMENT(e.kind, e.layer, e.boundary, e.iface, e.ctrl, e.c[0], e.c[1], e.c[2], e.c[3], e.porosity,
                 e.thickness, e.res1, e.res2, e.sepHead, e.head1, e.head2, e.strength, codes);
  }
  static Got get(int kind, int index) {
    Got g;
    // The index goes both ways: the caller's number goes in, and a successful call replaces it
    // with the position within one layer and boundary.
    g.index = index;
    ARGETELEMENT(kind, g.layer, g.upper, g.iface, g.index, g.ctrl, g.c[0], g.c[1], g.c[2], g.c[3], g.porosity,
                 g.thickness, g.res1, g.res2, g.sepHead, g.head1, g.head2, g.strength, g.codes, g.length);
    return g;
  }
};

// Kinds 1 to 4 are added in that order to an empty table, so kind k sits in slot k - 1 of the
// table's arrays: the resistance element is slot 1 and the leaky one slot 3.
TEST_F(QueriesTest, EachKindGivesBackItsOwnSlots) {
  for (int kind = 1; kind <= 4; ++kind) {
    Element e;
    e.kind = kind;
    e.layer = 2;
    e.boundary = 2;
    e.iface = 3;
    add(e);
  }
  EXPECT_EQ(ARNGIVEN(), 1);
  EXPECT_EQ(ARNRESI(), 1);
  EXPECT_EQ(ARNMRES(), 1);
  EXPECT_EQ(ARNLEAKY(), 1);
  EXPECT_EQ(ARMAXARELS(), 3000);

  const Got given = get(ARKGIVEN, 1);
  EXPECT_EQ(given.layer, 2);
  EXPECT_EQ(given.upper, LFALSE);
  EXPECT_EQ(given.iface, -1);
  // The strength is kept in single precision, and 0.001 has no exact binary form, so the expected
  // value takes the same rounding. The other values, such as 0.25 and 100, are exact in both
  // precisions.
  EXPECT_EQ(given.strength, static_cast<double>(0.001f));
  EXPECT_EQ(given.res1, -1.0);
  EXPECT_EQ(given.porosity, -1.0);
  EXPECT_EQ(given.ctrl, dcomplex(5, 5));
  EXPECT_EQ(given.c[2], dcomplex(10, 10));
  EXPECT_EQ(given.label(), "[north]         ");
  EXPECT_EQ(given.length, 16);

  const Got resist = get(ARKRESIST, 1);
  EXPECT_EQ(resist.res1, 100.0);
  EXPECT_EQ(resist.head1, 4.0);
  EXPECT_EQ(resist.thickness, 2.0);
  // The element was given a head2 of 5, yet -1 remains: the call leaves slots foreign to the kind
  // unwritten instead of returning a zero.
  EXPECT_EQ(resist.head2, -1.0);
  EXPECT_EQ(resist.strength, -1.0);
  EXPECT_EQ(ARTABLE.ARHEAD[1][1], 4.0f);  // the head stands in both head slots

  const Got multi = get(ARKMULTI, 1);
  EXPECT_EQ(multi.res1, 100.0);
  EXPECT_EQ(multi.res2, 200.0);
  EXPECT_EQ(multi.sepHead, 3.0);
  EXPECT_EQ(multi.head1, 4.0);
  EXPECT_EQ(multi.head2, 5.0);
  EXPECT_EQ(multi.thickness, 2.0);
  EXPECT_EQ(multi.porosity, -1.0);

  const Got leaky = get(ARKLEAKY, 1);
  EXPECT_EQ(leaky.iface, 3);
  EXPECT_EQ(leaky.upper, -1);
  EXPECT_EQ(leaky.res1, 100.0);
  EXPECT_EQ(leaky.porosity, 0.25);
  EXPECT_EQ(leaky.thickness, -1.0);
  // Slots a kind does not use are stored as 0.
  EXPECT_EQ(ARTABLE.ARTHICK[3], 0.0f);
  EXPECT_EQ(ARTABLE.ARSIGMA[1], 0.0f);
  EXPECT_EQ(ARTABLE.ARSIDE[0][0], 10.0f);
}

TEST_F(QueriesTest, TheIndexWalksTheListsOfLayersAndBoundaries) {
  // Layer 1: three on the top, four on the bottom; one in layer 2.
  for (int i = 0; i < 3; ++i) add(Element{ARKRESIST, 1, 1, 1, {double(i), 0}});
  for (int i = 0; i < 4; ++i) add(Element{ARKRESIST, 1, 2, 1, {double(10 + i), 0}});
  add(Element{ARKRESIST, 2, 1, 1, {20, 0}});
  // Top elements count before bottom ones, and layer 1 before layer 2. Index 5 passes the three on
  // top, so it is the second on the bottom, with control point 10 + 1 = 11; index 8 passes all 3 +
  // 4 of layer 1.
  const Got g = get(ARKRESIST, 5);
  EXPECT_EQ(g.index, 2);
  EXPECT_EQ(g.ctrl, dcomplex(11, 0));
  EXPECT_EQ(g.upper, LFALSE);
  EXPECT_EQ(get(ARKRESIST, 8).ctrl, dcomplex(20, 0));
  EXPECT_EQ(get(ARKRESIST, 8).upper, LTRUE);
  EXPECT_EQ(get(ARKRESIST, 1).upper, LTRUE);
  // Kind 0: the element of the previous call again.
  get(ARKRESIST, 6);
  // The 77 is ignored. The call before asked for index 6, the third on the bottom, hence control
  // point 12.
  const Got again = get(0, 77);
  EXPECT_EQ(again.ctrl, dcomplex(12, 0));
  EXPECT_EQ(again.res1, 100.0);
}

TEST_F(QueriesTest, IndicesAndKindsThatNameNoElementReadNothing) {
  // Nothing found yet: kind 0 has no previous element.
  Got none = get(0, 1);
  // Got starts these at -1, so the zeros were written by the call itself; layer 0 is how a caller
  // recognises that no element was found.
  EXPECT_EQ(none.layer, 0);
  EXPECT_EQ(none.length, 0);
  add(Element{ARKGIVEN});
  add(Element{ARKLEAKY, 1, 1, 2});
  for (const auto& [kind, index] : std::vector<std::pair<int, int>>{
           {ARKGIVEN, 0}, {ARKGIVEN, -3}, {ARKGIVEN, 2}, {ARKRESIST, 1}, {ARKLEAKY, 2}, {5, 1}, {-1, 1}}) {
    SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(index));
    const Got g = get(kind, index);
    EXPECT_EQ(g.layer, 0);
    EXPECT_EQ(g.upper, 0);
    EXPECT_EQ(g.iface, 0);
    EXPECT_EQ(g.length, 0);
    // A failed call zeroes layer, upper, interface and length only; the values and the caller's
    // index stay as they were.
    EXPECT_EQ(g.strength, -1.0);
    EXPECT_EQ(g.index, index);
  }
  // After a good call kind 0 answers again; a table emptied since does not.
  EXPECT_EQ(get(ARKLEAKY, 1).iface, 2);
  EXPECT_EQ(get(0, 1).iface, 2);
  emptyTable();
  EXPECT_EQ(get(0, 1).layer, 0);
}

TEST_F(QueriesTest, AddingIsRefusedForUnknownNumbersAndAtTheLimit) {
  // The pairs lie just outside each range: kind 0 and 5, layer 0 and 7, boundary 3 and 0,
  // interface 0 and 6.
  const Element bad[] = {{0}, {5}, {ARKGIVEN, 0}, {ARKGIVEN, 7}, {ARKRESIST, 1, 3}, {ARKMULTI, 1, 0},
                         {ARKLEAKY, 1, 1, 0}, {ARKLEAKY, 1, 1, 6}};
  // Reading the output also discards it, so the next read holds only the messages of the adds that
  // follow.
  output();
  for (const Element& e : bad) add(e);
  const Lines out = output();
  EXPECT_EQ(out.size(), 8u);
  EXPECT_EQ(out[0], "+++ILLEGAL KIND, LAYER OR BOUNDARY OF AN AREA ELEMENT; ELEMENT IGNORED+++");
  EXPECT_EQ(ARTABLE.NAREL, 0);
  // Raising the counter alone reaches the limit without storing 3000 elements; the refused add
  // must leave it unchanged.
  ARTABLE.NAREL = ARMAXEL;
  add(Element{});
  EXPECT_EQ(output(), Lines({"+++MAXIMUM NUMBER OF AREA ELEMENTS,  3000 EXCEEDED+++"}));
  EXPECT_EQ(ARTABLE.NAREL, ARMAXEL);
}

// The leakage of a resistance, multi-resistance or leaky element divides by
// its resistances: one of 0, -0 or less is refused. A given element has
// none, and its unused resistance slots may hold anything.
TEST_F(QueriesTest, ResistancesOfZeroOrLessAreRefused) {
  struct Case {
    int kind;
    double res1, res2;
  };
  // Each case has one bad resistance that its kind uses. -0.0 compares equal to 0, so a test for
  // "less than 0" alone would let it through.
  const Case bad[] = {{ARKRESIST, 0.0, 200.0}, {ARKRESIST, -1.0, 200.0}, {ARKMULTI, -0.0, 200.0},
                      {ARKMULTI, 100.0, 0.0},  {ARKMULTI, 100.0, -5.0}, {ARKLEAKY, 0.0, 200.0}};
  const auto addCase = [](const Case& c) {
    Element e;
    e.kind = c.kind;
    e.res1 = c.res1;
    e.res2 = c.res2;
    add(e);
  };
  output();
  for (const Case& c : bad) addCase(c);
  EXPECT_EQ(output(), Lines(6, "+++RESISTANCE OF AN AREA ELEMENT MUST BE GREATER THAN 0; ELEMENT IGNORED+++"));
  EXPECT_EQ(ARTABLE.NAREL, 0);
  // The zero and negative values here stand in slots the kind does not use, such as res2 of a
  // resistance or leaky element.
  const Case good[] = {{ARKGIVEN, 0.0, -1.0}, {ARKRESIST, 1e-6, -1.0}, {ARKLEAKY, 3.0, 0.0}, {ARKMULTI, 1.0, 2.0}};
  for (const Case& c : good) addCase(c);
  EXPECT_TRUE(output().empty());
  EXPECT_EQ(ARTABLE.NAREL, 4);
}

TEST_F(QueriesTest, SolvedKindsMarkTheModelChangedAndTheGivenKindDoesNot) {
  SVSTATE.COINCDUE = LFALSE;
  add(Element{ARKGIVEN});
  EXPECT_EQ(SVSTATE.COINCDUE, LFALSE);
  for (int kind = ARKRESIST; kind <= ARKLEAKY; ++kind) {
    // Cleared on each pass, so that every kind has to set the flag itself and cannot pass on its
    // predecessor's.
    SVSTATE.COINCDUE = LFALSE;
    add(Element{kind});
    EXPECT_EQ(SVSTATE.COINCDUE, LTRUE) << kind;
  }
}

TEST_F(QueriesTest, TheControlPointIsTheCentreWhenItLiesInside) {
  dcomplex p;
  EXPECT_EQ(ARCTRLPOINT({0, 0}, {4, 0}, {4, 2}, {0, 2}, p), LTRUE);
  EXPECT_EQ(p, dcomplex(2, 1));
  // A dart whose centre lies outside it.
  EXPECT_EQ(ARCTRLPOINT({0, 0}, {10, 5}, {0, 10}, {9, 5}, p), LFALSE);
  // The centre is the mean of the corners: (0 + 10 + 0 + 9) / 4 = 4.75 and (0 + 5 + 10 + 5) / 4 =
  // 5. It is handed back even when the answer is LFALSE. At y = 5 the dart only spans x from 9 to
  // 10.
  EXPECT_EQ(p, dcomplex(4.75, 5));
}

TEST_F(QueriesTest, TheWrappersHandBackWhatTheRoutinesCompute) {
  const dcomplex z(3, 4), z1(-1, 0), z2(5, 2);
  dcomplex got, want;
  GUZLOCAL(got, z, z1, z2);
  NMZLOCAL(want, z, z1, z2);
  EXPECT_EQ(got, want);
  // The wrapper must run first: want still holds the local point here, and the next call
  // overwrites it with its own result.
  GUZGLOBAL(got, want, z1, z2);
  NMZGLOBAL(want, want, z1, z2);
  EXPECT_EQ(got, want);
  EXPECT_NEAR(std::abs(got - z), 0.0, 1e-14);
  const dcomplex a[3] = {{1, 0}, {0, 2}, {3, -1}};
  const int n = 3;
  GUHORNERZ(got, n, a, z);
  NMHORNERZ(want, n, a, z);
  EXPECT_EQ(got, want);
  // The count n is the number of coefficients, lowest power first. With z = 3 + 4i the sum is 1 +
  // (-8 + 6i) + (3 + 79i) = -4 + 85i.
  EXPECT_NEAR(std::abs(got - (a[0] + a[1] * z + a[2] * z * z)), 0.0, 1e-12);
  GUINVSERZD(got, n, a, z);
  NMINVSERZD(want, n, a, z);
  EXPECT_EQ(got, want);
  const dcomplex G(0.1, 0.2);
  const double dymima = 0.3;
  GUCUARCPOINT(got, z, G, dymima, z1, z2);
  CUARCPOINT(want, z, G, dymima, z1, z2);
  EXPECT_EQ(got, want);
}

}  // namespace
