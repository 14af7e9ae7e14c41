// The varels toward the shell: limits, counts, the n-th queries in their
// search order, flags as 1/0, labels as 16 codes, and the add routines read
// back through the queries.
#include <array>

#include "engine/areas/aquitards.h"
#include "engine/solver/state.h"
#include "tests/varel/varel_fixture.h"

using namespace nuvek;

namespace varel_test {
namespace {

using Label = std::array<int, 16>;

// Gives the 16 character codes the add routines take for a label: text past 16 characters is cut
// and the rest is filled with blanks, so "[C]" becomes 91, 67, 93 and thirteen times 32. The cast
// to unsigned char keeps codes above 127 positive.
Label labelOf(const std::string& text) {
  Label l;
  l.fill(' ');
  for (size_t i = 0; i < text.size() && i < l.size(); ++i) l[i] = static_cast<unsigned char>(text[i]);
  return l;
}

// Elements are put in through add() and read back through the VAGET queries, with the square as
// the one aquifer polygon under all of them.
class VarelShell : public VarelTest {
 protected:
  void SetUp() override {
    VarelTest::SetUp();
    // The base set-up has to come first, as the rectangle is added to the model it leaves. The
    // number kept here is the one the queries must give back as their polygon.
    square_ = rectangle(-100.0, -100.0, 100.0, 100.0, "SQ");
  }
  // Adds an element of the kind to a new varel polygon on the square and
  // returns the kind argument as the routine left it.
  int add(int kind, int layer, int boundary, cd z, double value, const std::string& label = "",
          int extra = 0, int iface = 1, int aquitard = 0, double* resistance = nullptr, double head = 24.0) {
    // Every call makes its own varel polygon, even when the element is refused afterwards. The
    // polygon gets the positive kind, because a caller may pass a negative one, as with -VAKMULTI.
    const int c = VAADDCONT(layer, square_, boundary, std::abs(kind) == VAKLEAKY ? VAKLEAKY : std::abs(kind));
    // Without a resistance of its own, the call hands value over twice, as resistance and as
    // strength, so one argument serves every kind. With a pointer the two can differ.
    double res = resistance != nullptr ? *resistance : value;
    double unused = 0.0;
    const Label codes = labelOf(label);
    VAADDVAREL(kind, layer, boundary, iface, aquitard, c, z, extra, 0.2, 3.0, res, unused, unused, head, unused,
               value, codes.data());
    // The routine may replace the resistance by an interpolated one; copying it back lets the test
    // see that.
    if (resistance != nullptr) *resistance = res;
    return kind;
  }
  int square_ = 0;
};

TEST_F(VarelShell, LimitsAndEmptyCounts) {
  EXPECT_EQ(VAGETMAXVAREL(), 2000);
  EXPECT_EQ(VAGETMAXCONT(), 300);
  EXPECT_EQ(VAGETMAXNODES(), 100);
  EXPECT_EQ(VAGETMAXSIDES(), 4500);
  EXPECT_EQ(VAGETMAXPAIRS(), 45000);
  for (int n : {VAGETTOTGIVEN(), VAGETTOTCONST(), VAGETTOTRES(), VAGETTOTMRES(), VAGETTOTLEAK()}) EXPECT_EQ(n, 0);
  EXPECT_EQ(VAISNOCONT(), LTRUE);
  // Polygons are numbered from 1, and one without any element is already enough to clear the "no
  // polygons" flag.
  EXPECT_EQ(VAADDCONT(1, square_, 1, VAKGIVEN), 1);
  EXPECT_EQ(VAISNOCONT(), LFALSE);
  VARESET();
  EXPECT_EQ(VAISNOCONT(), LTRUE);
}

// The argument n works both ways: it goes in as the place in the whole search and comes back as
// the place within its layer and boundary. Three elements lie on (1, 1), so n = 4 is the first on
// (2, 2) and returns 1. Boundary 1 is reported as top = 1, boundary 2 as top = 0.
TEST_F(VarelShell, ResistanceSearchRunsOverLayersThenBoundaries) {
  // Entered out of search order: (2, 2) before (1, 1).
  add(VAKRESIST, 2, 2, {-10, 0}, 300.0);
  add(VAKRESIST, 2, 2, {-20, 0}, 400.0);
  add(VAKRESIST, 1, 1, {1, 0}, 100.0);
  add(VAKRESIST, 1, 1, {2, 0}, 110.0);
  add(VAKRESIST, 1, 1, {3, 0}, 120.0, "", 1);
  ASSERT_EQ(VAGETTOTRES(), 5);
  struct Case {
    int n, layer, top, within;
    cd z;
    double resistance;
    int extra;
  };
  const Case cases[] = {
      {1, 1, 1, 1, {1, 0}, 100.0, 0},    {3, 1, 1, 3, {3, 0}, 120.0, 1},    {4, 2, 0, 1, {-10, 0}, 300.0, 0},
      {5, 2, 0, 2, {-20, 0}, 400.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    // The starting values 9 are none of the expected results, so an output that was not written
    // shows up.
    int layer = 0, top = 9, n = c.n, aquitard = 9, extra = 9, poly = 0, length = 0;
    double res = 0.0, head = 0.0, thick = 0.0;
    cd z;
    Label label{};
    VAGETRESNTH(layer, top, n, z, aquitard, extra, res, head, thick, poly, label.data(), length);
    EXPECT_EQ(layer, c.layer);
    EXPECT_EQ(top, c.top);
    EXPECT_EQ(n, c.within);
    EXPECT_EQ(z, c.z);
    EXPECT_EQ(res, c.resistance);
    EXPECT_EQ(head, 24.0);
    EXPECT_EQ(thick, 3.0);
    EXPECT_EQ(aquitard, 0);
    EXPECT_EQ(extra, c.extra);
    EXPECT_EQ(poly, square_);
    EXPECT_EQ(length, 16);
  }
}

TEST_F(VarelShell, GivenQueryContinuesIntoTheConstantStrengthElements) {
  EXPECT_EQ(add(VAKCONST, 1, 2, {5, 5}, 0.003, "[C]"), 1);  // the kind is left at 1
  ASSERT_EQ(VAGETTOTCONST(), 1);
  // A constant-strength element has a count of its own and does not add to the number of varels.
  ASSERT_EQ(VAGETNVAREL(), 0);
  add(VAKGIVEN, 1, 1, {1, 1}, 1.5, "[G1]");
  add(VAKGIVEN, 3, 1, {2, 2}, 2.5);
  ASSERT_EQ(VAGETTOTGIVEN(), 2);
  int layer = 0, top = 9, n = 2, extra = 7, poly = 0, length = 0;
  double strength = 0.0;
  cd z;
  Label label{};
  VAGETGIVENNTH(layer, top, n, z, extra, strength, poly, label.data(), length);
  EXPECT_EQ(layer, 3);
  EXPECT_EQ(z, cd(2, 2));
  EXPECT_EQ(strength, 2.5);
  EXPECT_EQ(extra, 0);
  EXPECT_EQ(label, labelOf(""));  // no "[": a blank label, 16 codes 32
  n = 1;
  VAGETGIVENNTH(layer, top, n, z, extra, strength, poly, label.data(), length);
  EXPECT_EQ(label, labelOf("[G1]"));
  // n = 3: the constant-strength element; the EXTRA flag stays as passed.
  n = 3;
  extra = 7;
  // Two given-strength elements come before it, so n = 3 runs past them to constant-strength
  // element 3 - 2 = 1.
  VAGETGIVENNTH(layer, top, n, z, extra, strength, poly, label.data(), length);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(layer, 1);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(z, cd(5, 5));
  EXPECT_EQ(strength, 0.003);
  EXPECT_EQ(extra, 7);
  EXPECT_EQ(poly, square_);
  EXPECT_EQ(label, labelOf("[C]"));
  EXPECT_EQ(length, 16);
}

TEST_F(VarelShell, MultiResistanceAndLeakyQueries) {
  EXPECT_EQ(add(-VAKMULTI, 1, 2, {7, 8}, 0.0, "[M]", 1), VAKMULTI);
  int two = 2;
  AQCHKLAYER(two);
  // The top of layer 3 is interface 2 and the bottom of layer 1 is interface 1; they are entered
  // in reverse to test the search order.
  add(VAKLEAKY, 3, 1, {9, 9}, 800.0, "[L2]", 0, 2);
  add(VAKLEAKY, 1, 2, {4, 4}, 500.0, "[L1]", 0, 1);
  ASSERT_EQ(VAGETTOTMRES(), 1);
  ASSERT_EQ(VAGETTOTLEAK(), 2);
  int layer = 0, top = 9, n = 1, extra = 0, poly = 0, length = 0;
  // One variable stands for all five values that the query leaves alone; the -1 must survive the
  // call.
  double u = -1.0, thick = 0.0;
  cd z;
  Label label{};
  VAGETMRESNTH(layer, top, n, z, extra, u, u, u, u, u, thick, poly, label.data(), length);
  EXPECT_EQ(layer, 1);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(z, cd(7, 8));
  EXPECT_EQ(extra, 1);
  EXPECT_EQ(thick, 3.0);
  EXPECT_EQ(u, -1.0);  // neither read nor written
  EXPECT_EQ(label, labelOf("[M]"));
  // Interfaces in order: interface 1 first, whatever the entry order.
  for (int k : {1, 2}) {
    int i1 = 0, i2 = 0, aquitard = 9;
    double res = 0.0, poro = 0.0;
    n = k;
    // Both layer arguments return the interface number, and n returns the place within that
    // interface: k = 2 comes back as 1.
    VAGETLEAKNTH(i1, i2, n, z, aquitard, extra, res, poro, poly, label.data(), length);
    EXPECT_EQ(i1, k);
    EXPECT_EQ(i2, k);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(res, k == 1 ? 500.0 : 800.0);
    EXPECT_EQ(poro, 0.2);
    EXPECT_EQ(aquitard, 0);
    EXPECT_EQ(label, labelOf(k == 1 ? "[L1]" : "[L2]"));
  }
  // The polygon of a leaky element lies on its interface.
  EXPECT_EQ(VATABLE.contBound[VAGETCONT(2) - 1], 2);
  // Varels 2 and 3 are the leaky ones, after the multi-resistance one. Their polygons were added
  // with boundaries 1 and 2 but hold 2 and 1, the interfaces. Polygon numbers start at 1, hence
  // the - 1.
  EXPECT_EQ(VATABLE.contBound[VAGETCONT(3) - 1], 1);
}

// Interface 1 needs a layer 2 beneath it, so adding the element to a one-layer model must create
// that layer.
TEST_F(VarelShell, LeakyElementBelowTheLowestLayerDeepensTheAquifer) {
  ASSERT_EQ(AQNLAYERS(), 1);
  add(VAKLEAKY, 1, 2, {0, 0}, 500.0, "", 0, 1);
  EXPECT_EQ(AQNLAYERS(), 2);
}

TEST_F(VarelShell, AquitardFlagTakesTheInterpolatedValues) {
  ATRESET();
  int one = 1;
  const int a = ATADDPOLY(one, square_);
  std::vector<EInt> codes(16, ' ');
  const std::vector<double> at = {0.0};
  // One resistance point and one head point, both at (10, 10). The variables are declared anew in
  // each pass, so nothing a call changes carries over.
  for (const auto& [kind, given] : {std::pair{ATKRRES, 250.0}, std::pair{ATKFHEA, 21.5}}) {
    int layer = 1, boundary = 1, iface = 1, rows = 0, kindValue = kind, poly = a;
    double delta = 0.0, value = given;
    const std::vector<double> values = {given};
    dcomplex z(10, 10);
    ATADDPOINT(kindValue, layer, boundary, iface, poly, z, delta, value, values.data(), at.data(), rows,
               codes.data());
  }
  int start = 1;
  GUATARRAYS(start);
  // Checks the aquitard data by themselves, away from the entered point, so that a later mismatch
  // points to the varel routine.
  ASSERT_NEAR(ATRRESATD(1, 1, {30, -20}, 0.0), 250.0, 1e-6);
  double res = 99.0;
  // The aquitard flag is 1 here, so the 99 and the head 7 passed in must both give way to
  // interpolated values.
  add(VAKRESIST, 1, 1, {30, -20}, 0.0, "", 0, 1, 1, &res, 7.0);
  EXPECT_NEAR(res, 250.0, 1e-4);  // written back
  EXPECT_NEAR(VAGETRES(1, 1), 250.0, 1e-4);
  EXPECT_NEAR(VAGETHEAD(1, 1), 21.5, 1e-4);  // the varel's head; the argument stays 7
  int layer = 0, top = 0, n = 1, aquitard = 0, extra = 0, poly = 0, length = 0;
  double r = 0.0, h = 0.0, t = 0.0;
  cd z;
  Label label{};
  VAGETRESNTH(layer, top, n, z, aquitard, extra, r, h, t, poly, label.data(), length);
  EXPECT_EQ(aquitard, 1);
  EXPECT_NEAR(h, 21.5, 1e-4);
  // Without aquitard data at the point the values are 0.
  res = 99.0;
  // (500, 500) lies outside the aquitard polygon; the 99 must be overwritten with 0, not kept.
  add(VAKRESIST, 1, 1, {500, 500}, 0.0, "", 0, 1, 1, &res, 7.0);
  EXPECT_EQ(res, 0.0);
}

TEST_F(VarelShell, EveryAdditionMarksTheSolutionOutOfDate) {
  for (int kind : {VAKCONST, VAKGIVEN, VAKRESIST, VAKMULTI, VAKLEAKY}) {
    SCOPED_TRACE(kind);
    // Cleared before each kind, so that no addition can pass on a mark set by the one before.
    SVSTATE.COINCDUE = LFALSE;
    add(kind, 1, 1, {0, 0}, 100.0, "", 0, 1);
    EXPECT_EQ(SVSTATE.COINCDUE, LTRUE);
  }
}

// A resistance the shell types for a resistance or leaky varel is divided
// by: 0, -0 and less are refused, and nothing is stored.
TEST_F(VarelShell, TypedResistancesOfZeroOrLessAreRefused) {
  console_shell::takeLines();
  for (int kind : {VAKRESIST, VAKLEAKY}) {
    for (double res : {0.0, -0.0, -50.0}) {
      SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(res));
      // The strength argument is a valid 1.0, so only the resistance can cause the refusal.
      add(kind, 1, 1, {10, 10}, 1.0, "", 0, 1, 0, &res);
      EXPECT_EQ(console_shell::takeLines(),
                Lines{"+++RESISTANCE OF A VAREL MUST BE GREATER THAN 0; ELEMENT IGNORED+++"});
      EXPECT_EQ(VAGETNVAREL(), 0);
    }
  }
  // The counterpart: a positive resistance passes the same check and becomes varel 1, which also
  // shows that the six refusals used up no number.
  double res = 250.0;
  add(VAKRESIST, 1, 1, {10, 10}, 1.0, "", 0, 1, 0, &res);
  EXPECT_EQ(VAGETNVAREL(), 1);
  EXPECT_EQ(VAGETRES(1, 1), 250.0);
}

TEST_F(VarelShell, ValuesOutsideTheTablesAreRefused) {
  console_shell::takeLines();
  const int c = VAADDCONT(1, square_, 1, VAKGIVEN);
  int kind = VAKGIVEN;
  double res = 0.0, u = 0.0;
  const Label codes = labelOf("");
  struct Case {
    int layer, boundary, iface, poly;
  };
  // Each case has one value out of range: layer 0, layer 7, boundary 3, polygon 0 and the polygon
  // after the last.
  for (const Case& k : {Case{0, 1, 1, c}, Case{7, 1, 1, c}, Case{1, 3, 1, c}, Case{1, 1, 1, 0}, Case{1, 1, 1, c + 1}}) {
    kind = VAKGIVEN;
    VAADDVAREL(kind, k.layer, k.boundary, k.iface, 0, k.poly, {0, 0}, 0, 0.2, 1.0, res, u, u, u, u, 1.0,
               codes.data());
  }
  kind = VAKLEAKY;
  // The sixth refusal, for interface 6. The resistance is 0 as well, yet the range message is
  // still expected, so the range check must not be hidden by the resistance check.
  VAADDVAREL(kind, 1, 1, 6, 0, c, {0, 0}, 0, 0.2, 1.0, res, u, u, u, u, 1.0, codes.data());
  EXPECT_EQ(VAGETNVAREL(), 0);
  EXPECT_EQ(count(console_shell::takeLines(), "+++ILLEGAL LAYER, BOUNDARY OR POLYGON OF A VAREL; ELEMENT IGNORED+++"),
            6);
  // A full table of polygons refuses the next one.
  VATABLE.ncont = VAMAXCONT;
  // The count was set by hand instead of adding 300 polygons. A refused polygon returns 0, which
  // is no valid number, and leaves the count as it was.
  EXPECT_EQ(VAADDCONT(1, square_, 1, VAKGIVEN), 0);
  EXPECT_EQ(VATABLE.ncont, VAMAXCONT);
  EXPECT_TRUE(contains(console_shell::takeLines(), "+++MAXIMUM NUMBER OF VAREL POLYGONS,  300 EXCEEDED+++"));
  // Makes polygon c valid again, so that the next call can fail only on the full table of varels.
  VATABLE.ncont = 1;
  VATABLE.nvarel = VAMAXVAREL;
  kind = VAKGIVEN;
  VAADDVAREL(kind, 1, 1, 1, 0, c, {0, 0}, 0, 0.2, 1.0, res, u, u, u, u, 1.0, codes.data());
  EXPECT_EQ(VATABLE.nvarel, VAMAXVAREL);
  EXPECT_EQ(VAGETTOTGIVEN(), 0);
  EXPECT_TRUE(contains(console_shell::takeLines(), "+++MAXIMUM NUMBER OF VARELS,  2000 EXCEEDED+++"));
  // The count of varels still claims 2000 elements that were never entered; the reset keeps that
  // from reaching later code through the shared tables.
  VARESET();
}

}  // namespace
}  // namespace varel_test
