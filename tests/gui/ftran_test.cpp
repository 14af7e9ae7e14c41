// The engine wrappers: what an adder sends comes back through its getter,
// the counts and change marks agree with the engine's own commands, the
// limits are the engine's, and the conversions of booleans, logicals and
// single-precision values hold.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/ftran/FromSingle.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/decimals.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "gui/model/ArrayContainer.h"
#include "tests/gui/engine_model_fixture.h"
#include "tests/gui/shell_fixture.h"

namespace {

using gui_test::ShellTest;
using Z = std::complex<double>;

constexpr double kPi = 3.14159265358979323846;

// A label as the engine takes it: 16 character codes, blank-filled.
std::array<int, 16> Label(const std::string& text) {
  // The array starts blank and the text is laid over it, so a short label is padded and one over
  // 16 characters is cut: "[G1]" becomes 91, 71, 49, 93 and twelve 32s. An empty text gives
  // sixteen blanks.
  std::array<int, 16> codes;
  codes.fill(' ');
  // The cast through unsigned char keeps a character above 127 a positive code where plain char is
  // signed.
  for (std::size_t i = 0; i < text.size() && i < 16; ++i) codes[i] = static_cast<unsigned char>(text[i]);
  return codes;
}

// The way back from Label: takes the first n codes, then strips blanks and NULs from the end, so a
// label padded to 16 compares equal to the text it was made from. Leading blanks stay; n = 0 or a
// field of blanks gives an empty string.
std::string Text(const int* codes, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(codes[i]));
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

// A std::complex<double> is laid out as two doubles, real part first, so the wrappers can take a
// point as a double pointer. P of an array's first element passes the whole array: four points are
// eight doubles in a row.
double* P(Z& z) { return reinterpret_cast<double*>(&z); }
// The same view for points that must not be written, such as the const tables the results are
// compared with.
const double* P(const Z& z) { return reinterpret_cast<const double*>(&z); }

// The wrappers against the engine as the view sets it up, without a view.
class WrapperTest : public gui_test::EngineModelTest {};
// What the engine prints through a wrapper, or what the engine's own
// commands leave, is seen in the view's console.
class WrapperConsoleTest : public ShellTest {};

TEST(Limits, AreTheEngines) {
  // Each entry pairs a limit's getter with the number expected of it. Other tests size their
  // buffers to match: 100 nodes as in FTRANbnmaxsides, 100 table rows as in FTRANatmaxtab. A
  // raised limit means larger buffers there too.
  const std::pair<int (*)(), int> limits[] = {
      {FTRANaqmaxlayers, 6},    {FTRANaqmaxzones, 300},   {FTRANaqmaxitems, 4000},  {FTRANbnmaxpoly, 2500},
      {FTRANbnmaxsides, 100},   {FTRANwlmaxwells, 1500},  {FTRANarmaxarels, 3000},  {FTRANatmaxpts, 1000},
      {FTRANatmaxpoly, 300},    {FTRANatmaxtab, 100},     {FTRANvamaxvarels, 2000}, {FTRANvamaxpoly, 300},
      {FTRANvamaxnodes, 100},   {FTRANvamaxsides, 4500},  {FTRANvamaxpairs, 45000}, {FTRANcumaxbcpts, 5000},
      {FTRANcumaxstr, 250},     {FTRANcumaxnodes, 2500},  {FTRANstmaxstr, 250},     {FTRANstmaxnodes, 2500},
      {FTRANwamaxsystem, 4},
  };
  // The entry's place in the table, counted from 0 and row by row, names a failure: "limit 3" is
  // FTRANbnmaxpoly.
  int i = 0;
  for (const auto& l : limits) EXPECT_EQ(l.first(), l.second) << "limit " << i++;
}

// Every change-mark setter with every getter: a mark is a change whatever
// its value, 256 included (its lowest byte is 0).
TEST_F(WrapperTest, ChangeMarksAreSetForAnyNonZeroValue) {
  struct Mark {
    const char* name;
    bool (*get)();
    // The setters take their value by address, so each is wrapped in a lambda whose own parameter
    // supplies one for the length of the call.
    std::function<void(int)> set;
  };
  const Mark marks[] = {
      {"aquifer", FTRANaqgetcurrent, [](int v) { FTRANaqsetcurrent(&v); }},
      {"polygons", FTRANbngetcurrent, [](int v) { FTRANbnsetcurrent(&v); }},
      {"reference", FTRANgetrflayer, [](int v) { FTRANputrflayer(&v); }},
      {"wells", FTRANwlgetcur, [](int v) { FTRANwlsetcur(&v); }},
      {"doublets", FTRANdbgetlayer, [](int v) { FTRANdbsetlayer(&v); }},
      {"curvilinear", FTRANcugetlayer, [](int v) { FTRANcusetlayer(&v); }},
      {"strings", FTRANcugetstrlink, [](int v) { FTRANcusetstrlink(&v); }},
      {"aquitards", FTRANatgetcur, [](int v) { FTRANatsetcur(&v); }},
      {"varels", FTRANvagetlayer, [](int v) { FTRANvasetlayer(&v); }},
      {"warels", FTRANwagetlayer, [](int v) { FTRANwasetlayer(&v); }},
      {"density", FTRANvdgetlayer, [](int v) { FTRANvdsetlayer(&v); }},
      {"grid", FTRANgrgetstate, [](int v) { FTRANgrsetstate(&v); }},
  };
  for (const Mark& m : marks) {
    // -1 is the form in which the engine's true comes back elsewhere (FTRANplgetauto); 256 and 512
    // are 0x100 and 0x200, which a conversion looking at the low byte alone would call false.
    for (const int value : {-1, 1, 3, 256, 512}) {
      m.set(value);
      EXPECT_TRUE(m.get()) << m.name << " " << value;
      // Clearing after each value matters for the next round: without it, a mark left standing by
      // 1 would let 256 pass unnoticed.
      m.set(0);
      EXPECT_FALSE(m.get()) << m.name;
    }
  }
}

// The marks and counts that the engine's own commands leave: seen while the
// engine is still in the command (before the console reads the model back),
// then cleared by the read-back.
TEST_F(WrapperConsoleTest, CommandsSetMarksAndCountsThatTheReadBackClears) {
  Start();
  // Set by the tap below while the command runs, because by the time Type returns the mark has
  // been cleared again.
  bool marked = false;
  console_->SetLineTap([&](std::string_view, aem::NuvekEntry state) {
    // Once seen, the mark stays noted: the tap may be called again after the read-back has cleared
    // it, and a plain assignment would then lose the sighting.
    if (state == aem::NuvekEntry::ReturnPath) marked = marked || FTRANwlgetcur();
  });
  // Two data lines follow "given" and one follows "head", which is where the expected counts of 2,
  // 1 and 0 come from.
  KeepFocus({"given", "10 20 100", "30 40 50", "head", "0 0 15 0.1"});
  Type("well");
  EXPECT_TRUE(marked);
  EXPECT_EQ(FTRANwlngiven(), 2);
  EXPECT_EQ(FTRANwlnhead(), 1);
  EXPECT_EQ(FTRANwlntrans(), 0);
  // The same getter that answered true inside the command answers false here, so the read-back has
  // taken place between the two.
  EXPECT_FALSE(FTRANwlgetcur());
  // Back to the main menu (the console re-enters the well module first).
  Type("retu");
  KeepFocus({"given", "0 0 10 0 5", "20 0 30 0 5"});
  Type("line");
  // The console's lines are printed with a failure, since a wrong count would most likely come
  // from a line the engine refused or read in another module.
  EXPECT_EQ(FTRANlscount(), 2) << ::testing::PrintToString(console_->Lines());
}

TEST_F(WrapperTest, WellsOfEveryKindComeBackAsSent) {
  int two = 2;
  const double zero = 0.0, k = 10.0, H = 10.0, n = 0.3;
  const int entered = 1;
  // Putting layer 2 alone brings the layer count to 2. The test needs both layers: wells stand on
  // each of them, and the multi-aquifer well spans the two.
  FTRANaqputlayer(&two, &zero, &k, &H, &n, &entered);
  ASSERT_EQ(FTRANaqnlayers(), 2);
  struct Sent {
    int layer, layers, kind;
    Z z;
    double radius, value;
    std::string label;
  };
  // Kind 1 comes back through the getter for given wells, 2 through the one for head wells and 5
  // through the one for multi-aquifer wells. The coordinates, radii and values are whole numbers
  // or binary fractions such as 0.125, which single precision holds exactly, so they can be
  // compared with plain equality.
  const Sent wells[] = {{1, 1, 1, {12.5, -4.0}, 0.25, 150.0, "[G1]"},
                        {2, 1, 1, {3.0, 4.0}, 0.5, -20.0, "[G2]"},
                        {1, 1, 2, {100.0, 50.0}, 0.125, 17.5, "[H1]"},
                        {1, 2, 5, {-8.0, 2.0}, 0.75, 60.0, "[M1]"}};
  // The loop works on a copy, so nothing a wrapper might write through its pointers reaches the
  // table the getters are checked against.
  for (Sent w : wells) {
    const auto label = Label(w.label);
    FTRANwladdwell(&w.layer, &w.layers, &w.kind, P(w.z), &w.radius, &w.value, label.data());
  }
  Z tz(7.0, 9.0);
  int layer = 2;
  double r = 0.5, q = 33.0, t0 = 2.5, sy = 0.2;
  const auto tl = Label("[T1]");
  FTRANwladdtwell(&layer, P(tz), &r, &q, &t0, &sy, tl.data());
  EXPECT_EQ(FTRANwlngiven(), 2);
  EXPECT_EQ(FTRANwlnhead(), 1);
  EXPECT_EQ(FTRANwlnmulti(), 1);
  EXPECT_EQ(FTRANwlntrans(), 1);

  // One label buffer serves all the getters in turn, so each label has to be compared before the
  // next call overwrites it.
  int codes[16], length = 0;
  for (int i = 0; i < 2; ++i) {
    // The number is both input and output, so it is set anew in each round: the second well goes
    // in as 2 and comes back as 1, being the first on layer 2.
    int got = 0, nth = i + 1;
    Z z;
    double radius = 0, value = 0;
    FTRANwlgetgiven(&got, &nth, P(z), &radius, &value, codes, &length);
    EXPECT_EQ(got, wells[i].layer);
    EXPECT_EQ(nth, 1);  // the first of its layer
    EXPECT_EQ(z, wells[i].z);
    EXPECT_EQ(radius, wells[i].radius);
    EXPECT_EQ(value, wells[i].value);
    EXPECT_EQ(Text(codes, length), wells[i].label);
  }
  {
    // Each kind of well is numbered by itself, so the head well is asked for as number 1 although
    // it was the third one sent.
    int got = 0, nth = 1;
    Z z;
    double radius = 0, value = 0;
    FTRANwlgethead(&got, &nth, P(z), &radius, &value, codes, &length);
    EXPECT_EQ(got, 1);
    EXPECT_EQ(z, wells[2].z);
    EXPECT_EQ(value, 17.5);
    EXPECT_EQ(Text(codes, length), "[H1]");
  }
  {
    int top = 0, layers = 0, nth = 1;
    Z z;
    double radius = 0, value = 0;
    // This getter returns two layer values, the top layer and how many layers the well spans,
    // where the others return the layer alone.
    FTRANwlgetmulti(&top, &layers, &nth, P(z), &radius, &value, codes, &length);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(layers, 2);
    EXPECT_EQ(z, wells[3].z);
    EXPECT_EQ(value, 60.0);
  }
  {
    int got = 0, nth = 1;
    Z z;
    double radius = 0, value = 0, start = 0, yield = 0;
    FTRANwlgettrans(&got, &nth, P(z), &radius, &value, &start, &yield, codes, &length);
    EXPECT_EQ(got, 2);
    EXPECT_EQ(z, tz);
    EXPECT_EQ(value, 33.0);
    EXPECT_EQ(start, 2.5);
    // 0.2 has no exact single-precision form; the nearest float is about 3e-9 away, so the
    // tolerance accepts either the decimal or the widened float.
    EXPECT_NEAR(yield, 0.2, 1e-7);
    EXPECT_EQ(Text(codes, length), "[T1]");
  }
  FTRANwlclear();
  // Counts are not negative, so a sum of zero means that each of the four kinds is gone.
  EXPECT_EQ(FTRANwlngiven() + FTRANwlnhead() + FTRANwlnmulti() + FTRANwlntrans(), 0);
}

// The getter's number runs over all layers and comes back as the number
// within the layer.
TEST_F(WrapperTest, AWellNumberRunsOverTheLayers) {
  int two = 2;
  const double zero = 0.0, k = 10.0, H = 10.0, n = 0.3;
  const int entered = 1;
  FTRANaqputlayer(&two, &zero, &k, &H, &n, &entered);
  // Two wells on each layer make the overall number and the number within the layer differ:
  // overall 1, 2, 3, 4 are 1, 2 on layer 1 and 1, 2 on layer 2.
  const int layers[] = {1, 1, 2, 2};
  for (int i = 0; i < 4; ++i) {
    int layer = layers[i], one = 1, kind = 1;
    Z z(10.0 * i, 0.0);
    // The discharge is the overall number, 1 to 4, so the value that comes back tells which well
    // was really fetched.
    double r = 0.5, q = i + 1.0;
    const auto label = Label("");
    FTRANwladdwell(&layer, &one, &kind, P(z), &r, &q, label.data());
  }
  // Number 3 passes over the two wells of layer 1 and lands on the first of layer 2, whose
  // discharge is 3.
  int layer = 0, nth = 3, codes[16], length = 0;
  Z z;
  double r = 0, q = 0;
  FTRANwlgetgiven(&layer, &nth, P(z), &r, &q, codes, &length);
  EXPECT_EQ(layer, 2);
  EXPECT_EQ(nth, 1);
  EXPECT_EQ(q, 3.0);
  // The length is that of the whole field, even for a blank label, which is why the other tests
  // trim labels with Text before comparing.
  EXPECT_EQ(length, 16);
}

TEST_F(WrapperTest, DoubletsComeBackAsSent) {
  const Z z1(0.0, 0.0), z2(100.0, 0.0), z3(5.0, 5.0), z4(5.0, 25.0);
  const int one = 1, order = 6, over = 4, order2 = 3, over2 = 2;
  FTRANdbaddelem(&one, P(z1), P(z2), &order, &over);
  FTRANdbaddelem(&one, P(z3), P(z4), &order2, &over2);
  // Called after the last doublet is added and before the first is read; the other test that reads
  // doublets back keeps the same order.
  FTRANdbbylayer();
  ASSERT_EQ(FTRANdbcount(), 2);
  // The second doublet is the one read, and it differs from the first in its ends, order and
  // oversampling, so a getter that ignored the number would be found out.
  const int n = 2;
  int layer = 0, o = 0, s = 0;
  Z a, b;
  FTRANdbgetelem(&n, &layer, P(a), P(b), &o, &s);
  EXPECT_EQ(layer, 1);
  EXPECT_EQ(a, z3);
  EXPECT_EQ(b, z4);
  EXPECT_EQ(o, 3);
  EXPECT_EQ(s, 2);
  FTRANdbclear();
  EXPECT_EQ(FTRANdbcount(), 0);
}

// Area elements: each kind keeps the values it uses (in single precision)
// and gives back those alone; the others stay as the caller had them.
TEST_F(WrapperTest, AreaElementsOfEveryKindComeBackAsSent) {
  const Z c1(0, 0), c2(10, 0), c3(10, 10), c4(0, 10), ctrl(5, 5);
  // porosity, thickness, resistance, resistance 2, separating head, head, head 2, strength
  struct Case {
    int kind, layer, boundary, iface;
    // Both arrays follow the order in the comment above. In "in", 9 fills the places a kind does
    // not use. In "out" those places are 0, because the receiving array starts at 0 and must be
    // left alone there: kind 1 sends seven nines and gets back only its last value.
    double in[8], out[8];
    int (*count)();
  };
  const Case cases[] = {
      {1, 1, 1, 0, {9, 9, 9, 9, 9, 9, 9, 0.0078125}, {0, 0, 0, 0, 0, 0, 0, 0.0078125}, FTRANarngiven},
      {2, 1, 2, 0, {9, 2.5, 100, 9, 9, 12.5, 9, 9}, {0, 2.5, 100, 0, 0, 12.5, 0, 0}, FTRANarnres},
      {3, 1, 1, 0, {9, 2.5, 100, 200, 11, 12.5, 13.5, 9}, {0, 2.5, 100, 200, 11, 12.5, 13.5, 0}, FTRANarnmres},
      {4, 2, 0, 1, {0.25, 9, 500, 9, 9, 9, 9, 9}, {0.25, 0, 500, 0, 0, 0, 0, 0}, FTRANarnleaky},
  };
  for (const Case& c : cases) {
    const auto label = Label("[A" + std::to_string(c.kind) + "]");
    FTRANaraddelement(&c.kind, &c.layer, &c.boundary, &c.iface, P(ctrl), P(c1), P(c2), P(c3), P(c4), &c.in[0],
                      &c.in[1], &c.in[2], &c.in[3], &c.in[4], &c.in[5], &c.in[6], &c.in[7], label.data());
    // Each kind has a count of its own, so it is 1 in each round although the elements of the
    // earlier rounds are still in the model.
    EXPECT_EQ(c.count(), 1) << c.kind;
    int layer = 0, top = -1, iface = -1, n = 1, codes[16], length = 0;
    // The control point comes first, then the four corners. Only the control point is compared
    // here; the corners are covered by the area element in
    // DecimalsKeptInSinglePrecisionComeBackAsSent.
    Z got[5];
    double v[8] = {};
    FTRANargetelement(&c.kind, &layer, &top, &iface, &n, P(got[0]), P(got[1]), P(got[2]), P(got[3]), P(got[4]), &v[0],
                      &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], codes, &length);
    EXPECT_EQ(got[0], ctrl) << c.kind;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(v[i], c.out[i]) << "kind " << c.kind << " value " << i;
    EXPECT_EQ(Text(codes, length), "[A" + std::to_string(c.kind) + "]");
    // The leaky kind is identified by its interface, sent as 1 along with layer 2; the other kinds
    // are identified by their layer, so each is checked for the one that applies.
    if (c.kind == 4) EXPECT_EQ(iface, 1);
    else EXPECT_EQ(layer, c.layer);
  }
  FTRANarclear();
  EXPECT_EQ(FTRANarngiven() + FTRANarnres() + FTRANarnmres() + FTRANarnleaky(), 0);
}

TEST(AreaControlPoint, TheCornerMeanOfAConvexQuadrilateralAndNothingForADart) {
  const Z a(0, 0), b(4, 0), c(4, 2), d(0, 2);
  // A point far from any expected result, so that both a written answer and an untouched one can
  // be recognised.
  Z out(99, 99);
  EXPECT_TRUE(FTRANarctrlpoint(P(a), P(b), P(c), P(d), P(out)));
  // The mean of the corners is ((0+4+4+0)/4, (0+0+2+2)/4) = (2, 1).
  EXPECT_EQ(out, Z(2, 1));
  // A dart whose corner mean lies outside it: the caller's point is kept.
  const Z p(0, 0), q(10, 5), r(0, 10), s(9, 5);
  out = Z(99, 99);
  EXPECT_FALSE(FTRANarctrlpoint(P(p), P(q), P(r), P(s), P(out)));
  EXPECT_EQ(out, Z(99, 99));
}

// The engine keeps a polygon given clockwise counter-clockwise (its area is
// positive), and hands it back in the order it was given, as one given
// counter-clockwise.
TEST_F(WrapperTest, PolygonsComeBackInTheOrderGiven) {
  // By the signed area formula this order gives -100 and the next one +100, so the two squares
  // differ in direction but not in size.
  const Z clockwise[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  const Z counter[4] = {{20, 0}, {30, 0}, {30, 10}, {20, 10}};
  const int four = 4, keyLength = 3;
  const int key1[3] = {'S', 'Q', '1'}, key2[3] = {'S', 'Q', '2'};
  FTRANbnaddpoly(P(clockwise[0]), &four, key1, &keyLength);
  FTRANbnaddpoly(P(counter[0]), &four, key2, &keyLength);
  // Follows the adding of the polygons and comes before the stored areas are read and before zones
  // or aquitard areas are built on polygons in the other tests.
  FTRANbnbounds();
  ASSERT_EQ(FTRANbncount(), 2);
  const Z* given[2] = {clockwise, counter};
  for (int polygon = 1; polygon <= 2; ++polygon) {
    SCOPED_TRACE(polygon);
    // Read straight from the engine's store, which counts polygons from 1. The clockwise square
    // must show 100 and not -100, which proves the stored order was turned round.
    EXPECT_EQ(nuvek::BNSTORE.AREA[polygon], 100.0);
    Z nodes[100];
    int n = 0, codes[32], length = 0;
    FTRANbngetpoly(P(nodes[0]), &n, codes, &length, &polygon);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(Text(codes, length), polygon == 1 ? "SQ1" : "SQ2");
    // The stored order was reversed for polygon 1, so equality node by node, first node included,
    // shows that the getter turns it back.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(nodes[i], given[polygon - 1][i]) << i;
    // Both points are offsets from the square's lower left corner. For polygon 2 they are (25, 5),
    // inside, and (35, 5), beyond its right side at x = 30.
    const Z inside = given[polygon - 1][0] + Z(5, 5), outside = given[polygon - 1][0] + Z(15, 5);
    // The check takes the nodes as arguments, so it runs on the ones just handed back and not on a
    // polygon number.
    EXPECT_TRUE(FTRANbnpolycheck(P(inside), &four, P(nodes[0])));
    EXPECT_FALSE(FTRANbnpolycheck(P(outside), &four, P(nodes[0])));
  }
  FTRANbnclear();
  EXPECT_EQ(FTRANbncount(), 0);
}

// Reals the engine keeps in double precision come back as it holds them,
// whatever decimals were given for the floats they would narrow to (the
// polygon node 4122450 is no 4122450.05, which narrows to the same float);
// only a float widened comes back as its shortest decimal. Reals it keeps
// in single precision come back as the decimal given.
TEST_F(WrapperTest, DoubleValuesComeBackAsTheEngineHoldsThem) {
  // These notes have to come before the polygon is read back: they are what could wrongly turn
  // 4122450 into 4122450.05. Floats of this size lie 0.25 apart, so both numbers narrow to
  // 4122450.
  nuvek::cmd::noteDecimal(4122450.05);
  nuvek::cmd::noteDecimal(4122550.05);
  const Z nodes[4] = {{4122450, 100}, {4122550, 100}, {4122550, 300}, {4122450, 300}};
  const int four = 4, keyLength = 2;
  const int key[2] = {'S', 'Q'};
  FTRANbnaddpoly(P(nodes[0]), &four, key, &keyLength);
  Z back[100];
  int n = 0, codes[32], length = 0;
  const int one = 1;
  FTRANbngetpoly(P(back[0]), &n, codes, &length, &one);
  ASSERT_EQ(n, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(back[i], nodes[i]) << i;
  // 0.3f widened is 0.30000001192092896, a value that can only be recognised as a float's, and so
  // it is given back as 0.3.
  EXPECT_EQ(aem::FromDouble(static_cast<double>(0.3f)), 0.3);
  EXPECT_EQ(aem::FromDouble(4122450.0), 4122450.0);
  // The same number as in the line before, but FromSingle takes it for a narrowed value and
  // answers with the decimal noted for that float.
  EXPECT_EQ(aem::FromSingle(4122450.0), 4122450.05);
}

TEST_F(WrapperTest, AquiferLayersItemsAndTheReferencePoint) {
  const int one = 1, entered = 1;
  const double base = -20.0, k = 12.5, H = 30.0, n = 0.25;
  FTRANaqputlayer(&one, &base, &k, &H, &n, &entered);
  double b = 0, kk = 0, hh = 0, nn = 0;
  int e = 0;
  FTRANaqgetlayer(&one, &b, &kk, &hh, &nn, &e);
  // Comparing the four reals as one vector prints them all together when one is wrong.
  EXPECT_EQ(std::vector<double>({b, kk, hh, nn}), std::vector<double>({base, k, H, n}));
  EXPECT_EQ(e, 1);

  const Z square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const int four = 4, keyLength = 1, key[1] = {'Z'};
  FTRANbnaddpoly(P(square[0]), &four, key, &keyLength);
  FTRANbnbounds();
  // The result is the zone's number, positive on success; the item below is added under that
  // number.
  const int zone = FTRANaqaddzone(&one, &one);
  ASSERT_GT(zone, 0);
  const int kind = 1;
  const double value = 3.5;
  const Z at(5, 5);
  FTRANaqadditem(&kind, &one, &zone, &value, P(at));
  ASSERT_EQ(FTRANaqnitems(), 1);
  int gotKind = 0, gotLayer = 0, gotPoly = 0;
  double gotValue = 0;
  Z gotAt;
  FTRANaqgetitem(&gotKind, &gotLayer, &gotPoly, &one, &gotValue, P(gotAt));
  EXPECT_EQ(gotKind, 1);
  EXPECT_EQ(gotLayer, 1);
  // The item was sent with its zone's number and comes back with the number of the polygon, the
  // one added above.
  EXPECT_EQ(gotPoly, 1);
  EXPECT_EQ(gotValue, 3.5);
  EXPECT_EQ(gotAt, at);
  EXPECT_EQ(FTRANaqitemlayer(&one), 1);
  EXPECT_EQ(FTRANaqitempoly(&one), 1);
  FTRANaqclear();
  EXPECT_EQ(FTRANaqnitems(), 0);

  const double head = 20.5;
  const Z ref(1000.0, 250.0);
  FTRANputrfpoint(&one, &head, P(ref), &entered);
  double gotHead = 0;
  Z gotRef;
  int set = 0;
  FTRANgetrfpoint(&one, &gotHead, P(gotRef), &set);
  EXPECT_EQ(gotHead, head);
  EXPECT_EQ(gotRef, ref);
  // A logical comes back as some non-zero number, so the test asks for "not 0" and does not fix
  // the value.
  EXPECT_NE(set, 0);
  EXPECT_TRUE(FTRANlfrfset(&one));
  const int off = 0;
  // Switches off the mark that the point is entered; after this FTRANlfrfset must answer false
  // although a point was put for the layer.
  FTRANputrfset(&one, &off);
  EXPECT_FALSE(FTRANlfrfset(&one));
}

TEST_F(WrapperTest, AquitardPointsAndTablesComeBackAsSent) {
  const Z square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const int four = 4, keyLength = 1, key[1] = {'A'};
  FTRANbnaddpoly(P(square[0]), &four, key, &keyLength);
  FTRANbnbounds();
  int layer = 1, polygon = 1;
  // The points refer to the number returned here and not to the polygon's own, so the polygon must
  // have been made an aquitard area before any point is added.
  const int apoly = FTRANataddpoly(&layer, &polygon);
  ASSERT_GT(apoly, 0);
  int ap = apoly;
  int kind = 4, boundary = 1, iface = 0, rows = 0;
  Z z(5, 5);
  double a = 1.5, v = 42.0;
  const auto label = Label("[F1]");
  // A point without a table passes null for both columns together with a row count of 0.
  FTRANataddpoint(&kind, &layer, &boundary, &iface, &ap, P(z), &a, &v, nullptr, nullptr, &rows, label.data());
  ASSERT_EQ(FTRANatnfhea(), 1);
  int tableKind = 3;
  Z tz(3, 3);
  const double x[3] = {1, 2, 3}, y[3] = {10, 20, 30};
  int three = 3;
  // The same call with two columns of three rows and kind 3. It is counted by FTRANatnmres, apart
  // from the kind 4 point above, so each of the two is number 1 of its kind.
  FTRANataddpoint(&tableKind, &layer, &boundary, &iface, &ap, P(tz), &a, &v, x, y, &three, label.data());
  ASSERT_EQ(FTRANatnmres(), 1);
  int one = 1;
  EXPECT_EQ(FTRANatmresntab(&one), 3);

  int gotLayer = 0, top = -1, n = 1, gotRows = 0, gotPoly = 0, codes[16], length = 0;
  Z gotZ;
  // The getter is not told how long the columns are, so they have room for the 100 rows that
  // FTRANatmaxtab allows.
  double gotA = 0, gotV = 0, tx[100], ty[100];
  FTRANatgetpoint(&kind, &gotLayer, &top, &n, P(gotZ), &gotA, &gotV, tx, ty, &gotRows, &gotPoly, codes, &length);
  EXPECT_EQ(gotLayer, 1);
  EXPECT_EQ(gotZ, z);
  EXPECT_EQ(gotA, 1.5);
  EXPECT_EQ(gotV, 42.0);
  EXPECT_EQ(Text(codes, length), "[F1]");
  // The number is passed by address, so it is set again before the next call instead of being
  // trusted to have kept its value.
  n = 1;
  FTRANatgetpoint(&tableKind, &gotLayer, &top, &n, P(gotZ), &gotA, &gotV, tx, ty, &gotRows, &gotPoly, codes, &length);
  ASSERT_EQ(gotRows, 3);
  EXPECT_EQ(std::vector<double>(tx, tx + 3), std::vector<double>(x, x + 3));
  EXPECT_EQ(std::vector<double>(ty, ty + 3), std::vector<double>(y, y + 3));
  FTRANatclear();
  EXPECT_EQ(FTRANatnfhea() + FTRANatnmres(), 0);
}

TEST_F(WrapperTest, DensityPointsComeBackAsSent) {
  const int one = 1, off = 0, on = 1;
  const Z p1(10, 20), p2(30, 40);
  const double rho1 = 1025.0, rho2 = 1010.0, z1 = -5.0, z2 = -7.5;
  FTRANvdaddpoint(&one, P(p1), &rho1, &z1, &off);
  FTRANvdaddpoint(&one, P(p2), &rho2, &z2, &on);
  ASSERT_EQ(FTRANvdnpoints(), 2);
  // The second point is read because it is the one sent with the flag on, and its other values
  // differ from the first point's as well.
  int n = 2, layer = 0, flag = -1;
  Z z;
  double rho = 0, elevation = 0;
  FTRANvdgetpoint(&n, &layer, P(z), &rho, &elevation, &flag);
  EXPECT_EQ(layer, 1);
  EXPECT_EQ(z, p2);
  EXPECT_NEAR(rho, rho2, 1e-9);
  EXPECT_EQ(elevation, z2);
  EXPECT_NE(flag, 0);
  FTRANvdclear();
  EXPECT_EQ(FTRANvdnpoints(), 0);
}

// A geometry string and a curvilinear string on it, sent in the engine's
// order and read back.
TEST_F(WrapperTest, GeometryAndCurvilinearStringsComeBackAsSent) {
  const int key[4] = {'R', 'I', 'V', 'R'};
  const int keyLength = 4, open = -1, tip = 0;
  // The string is opened with its key first; the elements that follow name no string and go to the
  // one just opened.
  ASSERT_TRUE(FTRANstnewstring(key, &keyLength, &open));
  Z start(0, 0), end(50, 0), anchor(25, 0);
  ASSERT_TRUE(FTRANstaddstring(&tip, P(start), P(end), P(anchor)));
  Z end2(100, 0), anchor2(75, 0);
  // The start passed is still (0, 0), yet the element read back below starts at (50, 0): a later
  // element begins where the one before it ended, whatever start is given.
  ASSERT_TRUE(FTRANstaddstring(&tip, P(start), P(end2), P(anchor2)));
  int count = 0;
  // The number of strings is given twice, as the result and through the argument, and both must
  // agree.
  EXPECT_EQ(FTRANstgetnumstr(&count), 1);
  EXPECT_EQ(count, 1);
  int codes[32], length = 0, gotOpen = 0, elements = 0;
  double tolerance = 0;
  const int one = 1;
  FTRANstgetstring(&one, codes, &length, &gotOpen, &tolerance, &elements);
  EXPECT_EQ(Text(codes, length), "RIVR");
  EXPECT_EQ(elements, 2);
  const int two = 2;
  int gotTip = -1;
  Z s, e, a;
  FTRANstgetelement(&one, &two, &gotTip, P(s), P(e), P(a));
  EXPECT_EQ(gotTip, 0);
  EXPECT_EQ(s, Z(50, 0));
  EXPECT_EQ(e, end2);

  const int type = 6, layer = 1, order = 4;  // a head string
  const double q = 0.0, over = 2.0;
  // The calls build on one another: open a string on geometry string 1, give its elements a common
  // order and oversampling, change single elements, end the string, add its boundary values and
  // then compute the control points. Apart from the first, none of them names the string.
  ASSERT_TRUE(FTRANcuaddstring(&one, &type, &layer, &q));
  ASSERT_TRUE(FTRANcuaddelements(&order, &over));
  const int zero = 0;
  // Elements are numbered from 1, so 0 is refused.
  EXPECT_FALSE(FTRANcuelemnumber(&zero, &order, &over));
  const int six = 6;
  const double three = 3.0;
  // Element 2 gets order 6 and oversampling 3 in place of the common 4 and 2; the read-back below
  // finds the new pair.
  ASSERT_TRUE(FTRANcuelemnumber(&two, &six, &three));
  ASSERT_TRUE(FTRANcuendstring());
  Z at(10, 0);
  const double r1 = 0, r2 = 0, thick = 0, poros = 0, transm = 0, disch = 0, head = 12.5, sep = 0;
  ASSERT_TRUE(FTRANcuaddelement(P(at), &r1, &r2, &thick, &poros, &transm, &disch, &head, &sep));
  ASSERT_TRUE(FTRANcuctrlpoints());
  EXPECT_EQ(FTRANcugetnumstr(&count), 1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(FTRANcugetstrgeom(&one), 1);
  int g = 0, t = 0, l = 0, nbc = 0, ncp = 0;
  double total = -1;
  FTRANcugetstring(&one, &g, &t, &l, &total, &nbc, &ncp);
  // Geometry string 1, type 6, layer 1 and one boundary point, the one added at (10, 0).
  EXPECT_EQ(std::vector<int>({g, t, l, nbc}), std::vector<int>({1, 6, 1, 1}));
  // The number of control points is the engine's own choice, so the test asks only that there are
  // some.
  EXPECT_GT(ncp, 0);
  int gotOrder = 0;
  double gotOver = 0;
  FTRANcugetelparams(&one, &two, &gotOrder, &gotOver);
  EXPECT_EQ(gotOrder, 6);
  EXPECT_EQ(gotOver, 3.0);
  Z gotAt;
  double v[8] = {};
  FTRANcugetelement(&one, &one, P(gotAt), &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]);
  EXPECT_EQ(gotAt, at);
  // The head is the seventh of the eight values in the order they were sent, hence index 6.
  EXPECT_EQ(v[6], 12.5);
  // The curvilinear string lies on the geometry string, so it is removed first.
  FTRANcureset();
  FTRANstclear();
  EXPECT_EQ(FTRANcugetnumstr(&count) + FTRANstgetnumstr(&count), 0);
}

// ---------------------------------------------------------------------------
// Reals back from single precision
// ---------------------------------------------------------------------------

// A float becomes the double of the shortest decimal that reads back to it:
// the decimal typed, whatever the float's own digits, and never another
// float.
TEST(FromSingle, AFloatBecomesTheDoubleOfItsShortestDecimal) {
  struct Case {
    float single;
    double decimal;
  };
  // The literals are what should come back, not the float's own digits. 99999900 lies halfway
  // between the floats 99999896 and 99999904 and rounds to the second, whose last bit is even;
  // being shorter, it is the answer for that float.
  const Case cases[] = {
      {-74.3f, -74.3},
      {111.8f, 111.8},
      {-449.3f, -449.3},
      {0.8f, 0.8},
      {-600.0f, -600.0},
      {0.1f, 0.1},
      {1e-7f, 1e-7},
      {123456.7f, 123456.7},
      {16777216.0f, 16777216.0},
      {99999904.0f, 99999900.0},  // the fewest digits, not every digit of the whole number
      {3.4e38f, 3.4e38},
      {FLT_MAX, 3.4028235e38},
      {FLT_MIN, 1.1754944e-38},
      {1.5e-40f, 1.5e-40},   // a denormal
      {FLT_TRUE_MIN, 1e-45},  // the smallest denormal
      {-0.0f, -0.0},
      {0.0f, 0.0},
  };
  for (const Case& c : cases) {
    const double d = aem::ShortestDouble(c.single);
    EXPECT_EQ(d, c.decimal) << c.decimal;
    // -0.0 equals 0.0 in a comparison, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(d), std::signbit(c.decimal)) << c.decimal;
    // The way back: the decimal must narrow to the float it came from, or a value would drift each
    // time it is read and sent again.
    EXPECT_EQ(static_cast<float>(d), c.single) << c.decimal;
    EXPECT_EQ(aem::FromSingle(static_cast<double>(c.single)), c.decimal) << c.decimal;
  }
  // Infinities and NaN have no decimal digits and pass through; NaN is unequal even to itself, so
  // it is tested with isnan.
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(aem::ShortestDouble(inf), static_cast<double>(inf));
  EXPECT_EQ(aem::ShortestDouble(-inf), -static_cast<double>(inf));
  EXPECT_TRUE(std::isnan(aem::ShortestDouble(std::numeric_limits<float>::quiet_NaN())));
}

// Every decimal of six significant digits survives single precision (a
// float tells them apart), so each one of a sweep across the magnitudes
// comes back as itself.
TEST(FromSingle, EveryDecimalOfSixDigitsComesBackAsItself) {
  // Counted over all exponents together: after five failures the remaining sweeps end at once,
  // which keeps a broken conversion from printing hundreds of thousands of lines.
  int failures = 0;
  for (const int exponent : {-12, -9, -6, -4, -1, 2}) {
    // digits x 10^exponent, as the one double nearest to it (10^k is exact
    // for k <= 22, and a product or quotient is rounded once).
    const double power = std::pow(10.0, std::abs(exponent));
    // 37 divides 999999 (27027 times), so the sweep meets both ends and 0 exactly, with 54055
    // values for each exponent.
    for (int digits = -999999; digits <= 999999 && failures < 5; digits += 37) {
      const double decimal = exponent < 0 ? digits / power : digits * power;
      if (aem::ShortestDouble(static_cast<float>(decimal)) != decimal) {
        ADD_FAILURE() << digits << "e" << exponent;
        ++failures;
      }
    }
  }
}

// A double that is no single value (the engine kept it in double precision,
// or it lies beyond a float's range) passes as it is.
TEST(FromSingle, AnyOtherDoubleIsKept) {
  // The double 0.30000000000000004 shows the danger: it narrows to the same float as 0.3, so a
  // conversion that merely narrowed and took the shortest decimal would change it to 0.3. The
  // value has to equal its float exactly before it is treated as one.
  const double kept[] = {-74.3, 0.1, 1.0 / 3.0, 1e300, -1e39, 4e-320, 0.30000000000000004,
                         static_cast<double>(FLT_MAX) * 2, std::numeric_limits<double>::infinity()};
  for (const double v : kept) EXPECT_EQ(aem::FromSingle(v), v) << v;
  EXPECT_TRUE(std::isnan(aem::FromSingle(std::numeric_limits<double>::quiet_NaN())));
  // Negative zero equals a float, so it does go through the conversion, and its sign has to
  // survive.
  EXPECT_TRUE(std::signbit(aem::FromSingle(-0.0)));
}

// What the getters hand back of the values the engine keeps in single
// precision is the decimals the shell sent, not their floats'
// (-74.30000305175781): each family's adder and getter, with positions and
// values that no float holds.
TEST_F(WrapperTest, DecimalsKeptInSinglePrecisionComeBackAsSent) {
  int two = 2;
  const double zero = 0.0, k = 10.0, H = 10.0, n = 0.3;
  const int entered = 1;
  // The multi-aquifer well below spans two layers, so the model is given a second one.
  FTRANaqputlayer(&two, &zero, &k, &H, &n, &entered);
  // The polygon for the aquitard points below; it contains their position (5.3, 4.7).
  const Z square[4] = {{-0.7, -0.3}, {10.1, -0.3}, {10.1, 10.9}, {-0.7, 10.9}};
  const int four = 4, keyLength = 1, key[1] = {'A'};
  FTRANbnaddpoly(P(square[0]), &four, key, &keyLength);
  FTRANbnbounds();
  const auto label = Label("[D]");
  int codes[32], length = 0;
  using Reals = std::vector<double>;
  struct Case {
    const char* family;
    Reals sent;
    // Sends the values through the family's adder and returns what its getter gives, in the order
    // of "sent", so that one comparison of vectors serves every family. The lambdas hold the
    // test's locals by reference and are run before it ends.
    std::function<Reals(const Reals&)> sendAndGet;
  };
  const Case cases[] = {
      {"reference point", {-449.3, 0.8, 30.7},
       [&](const Reals& v) {
         const int one = 1;
         const Z at(v[0], v[1]);
         FTRANputrfpoint(&one, &v[2], P(at), &entered);
         double head = 0;
         Z got;
         int set = 0;
         FTRANgetrfpoint(&one, &head, P(got), &set);
         return Reals{got.real(), got.imag(), head};
       }},
      {"given, head and multi-aquifer wells", {-74.3, 111.8, 0.2, 500.3},
       [&](const Reals& v) {
         Reals got;
         // The three kinds take the same four values. The first one's result is returned for the
         // comparison with what was sent, and the other two are compared with the first.
         for (int kind : {1, 2, 5}) {
           // Fresh variables for each kind, because the getters write into the number and the
           // layers; only kind 5 spans two layers.
           int layer = 1, layers = kind == 5 ? 2 : 1, nth = 1, top = 0;
           Z at(v[0], v[1]), z;
           double radius = v[2], value = v[3], r = 0, q = 0;
           FTRANwladdwell(&layer, &layers, &kind, P(at), &radius, &value, label.data());
           if (kind == 1) FTRANwlgetgiven(&top, &nth, P(z), &r, &q, codes, &length);
           if (kind == 2) FTRANwlgethead(&top, &nth, P(z), &r, &q, codes, &length);
           if (kind == 5) FTRANwlgetmulti(&top, &layers, &nth, P(z), &r, &q, codes, &length);
           const Reals one = {z.real(), z.imag(), r, q};
           if (got.empty()) got = one;
           else EXPECT_EQ(one, got) << "well kind " << kind;
         }
         return got;
       }},
      {"transient well", {113.2, -113.3, 0.13, 50.1, 0.7, 0.23},
       [&](const Reals& v) {
         int layer = 1, nth = 1;
         Z at(v[0], v[1]), z;
         double r = v[2], q = v[3], t0 = v[4], sy = v[5];
         FTRANwladdtwell(&layer, P(at), &r, &q, &t0, &sy, label.data());
         FTRANwlgettrans(&layer, &nth, P(z), &r, &q, &t0, &sy, codes, &length);
         return Reals{z.real(), z.imag(), r, q, t0, sy};
       }},
      {"doublet", {0.3, -0.7, 100.1, 0.9},
       [&](const Reals& v) {
         const int one = 1, order = 6, over = 4;
         const Z z1(v[0], v[1]), z2(v[2], v[3]);
         FTRANdbaddelem(&one, P(z1), P(z2), &order, &over);
         FTRANdbbylayer();
         int layer = 0, o = 0, s = 0;
         Z a, b;
         FTRANdbgetelem(&one, &layer, P(a), P(b), &o, &s);
         return Reals{a.real(), a.imag(), b.real(), b.imag()};
       }},
      {"resistance area element", {5.1, 5.3, 0.1, 0.3, 10.7, 0.3, 10.7, 10.9, 0.1, 10.9, 2.7, 100.3, 12.9},
       [&](const Reals& v) {
         const int kind = 2, layer = 1, boundary = 1, iface = 0;
         const Z ctrl(v[0], v[1]), c1(v[2], v[3]), c2(v[4], v[5]), c3(v[6], v[7]), c4(v[8], v[9]);
         const double unused = 0;
         // Thickness, resistance and head go into places 2, 3 and 6 of the eight values, the ones
         // a resistance element uses, and the rest are passed as 0.
         FTRANaraddelement(&kind, &layer, &boundary, &iface, P(ctrl), P(c1), P(c2), P(c3), P(c4), &unused, &v[10],
                           &v[11], &unused, &unused, &v[12], &unused, &unused, label.data());
         int gotLayer = 0, top = 0, gotIface = 0, nth = 1;
         Z got[5];
         double w[8] = {};
         FTRANargetelement(&kind, &gotLayer, &top, &gotIface, &nth, P(got[0]), P(got[1]), P(got[2]), P(got[3]),
                           P(got[4]), &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &w[7], codes, &length);
         Reals r;
         // Control point first, then the corners: the order in which the thirteen sent numbers
         // begin.
         for (const Z& z : got) r.insert(r.end(), {z.real(), z.imag()});
         r.insert(r.end(), {w[1], w[2], w[5]});
         return r;
       }},
      {"aquitard points with and without a table", {5.3, 4.7, 1.1, 42.7, 300.1, 25.3, 310.7, 35.9},
       [&](const Reals& v) {
         int layer = 1, polygon = 1, boundary = 1, iface = 0, rows = 0;
         int ap = FTRANataddpoly(&layer, &polygon);
         int head = 4, table = 3, tableRows = 2;
         Z at(v[0], v[1]);
         double delta = v[2], value = v[3];
         // The last four values are two rows of a table, (300.1, 25.3) and (310.7, 35.9), split
         // here into the columns the adder wants and joined again in the result.
         const double x[2] = {v[4], v[6]}, y[2] = {v[5], v[7]};
         FTRANataddpoint(&head, &layer, &boundary, &iface, &ap, P(at), &delta, &value, nullptr, nullptr, &rows,
                         label.data());
         FTRANataddpoint(&table, &layer, &boundary, &iface, &ap, P(at), &delta, &value, x, y, &tableRows,
                         label.data());
         int top = 0, nth = 1, gotPoly = 0;
         Z z, tz;
         double d = 0, h = 0, tx[100], ty[100];
         FTRANatgetpoint(&head, &layer, &top, &nth, P(z), &d, &h, tx, ty, &rows, &gotPoly, codes, &length);
         nth = 1;
         FTRANatgetpoint(&table, &layer, &top, &nth, P(tz), &d, &h, tx, ty, &rows, &gotPoly, codes, &length);
         // Both points were sent with the same position, distance and value, so the second read
         // may overwrite the first one's d and h; the positions are kept apart and compared here.
         EXPECT_EQ(tz, z);
         EXPECT_EQ(rows, 2);
         return Reals{z.real(), z.imag(), d, h, tx[0], ty[0], tx[1], ty[1]};
       }},
      {"density point", {30.1, -15.3, 1010.3, -5.7},
       [&](const Reals& v) {
         const int one = 1, off = 0;
         const Z at(v[0], v[1]);
         FTRANvdaddpoint(&one, P(at), &v[2], &v[3], &off);
         int nth = 1, layer = 0, flag = 0;
         Z z;
         double rho = 0, elevation = 0;
         FTRANvdgetpoint(&nth, &layer, P(z), &rho, &elevation, &flag);
         return Reals{z.real(), z.imag(), rho, elevation};
       }},
  };
  // Exact equality is meant: a widened float such as -74.30000305175781 in place of -74.3 must
  // fail.
  for (const Case& c : cases) EXPECT_EQ(c.sendAndGet(c.sent), c.sent) << c.family;
}

// Booleans reach the engine as 1, which it takes for true; its logicals
// come back as bools.
TEST_F(WrapperTest, BooleansAndLogicalsCrossBothWays) {
  bool on = true, off = false;
  FTRANplsetauto(&on);
  // True goes in as 1 but is read back as -1, so a caller should test these results against 0 and
  // not against 1.
  EXPECT_EQ(FTRANplgetauto(), -1);
  FTRANplsetauto(&off);
  EXPECT_EQ(FTRANplgetauto(), 0);
  FTRANiosetoverwrite(&on);
  EXPECT_EQ(FTRANiogetoverwrite(), -1);
  FTRANiosetoverwrite(&off);
  EXPECT_EQ(FTRANiogetoverwrite(), 0);
  bool notify = false;
  FTRANmnleakbndsetq(&off, &notify);
  EXPECT_FALSE(FTRANmnupperflag());
  // The flag and the number describe one choice: 2 while the upper flag is off, 1 once it is on.
  EXPECT_EQ(FTRANmnleakbound(), 2);
  FTRANmnleakbndsetq(&on, &notify);
  EXPECT_TRUE(FTRANmnupperflag());
  EXPECT_EQ(FTRANmnleakbound(), 1);
  int two = 2;
  bool ask = false;
  FTRANmnsetlayerq(&two, &ask, &notify);
  EXPECT_EQ(FTRANmnactlayer(), 2);
  // The test puts no layer itself; choosing layer 2 as the active one is enough for the model to
  // have two.
  EXPECT_EQ(FTRANaqnlayers(), 2);
}

// The stack check is false when a separating boundary has a negative
// thickness: layer 2 reaching above the base of layer 1.
TEST_F(WrapperConsoleTest, TheStackCheckFindsANegativeSeparatingBoundary) {
  const int one = 1, two = 2, entered = 1, zero = 0;
  const double k = 10.0, n = 0.3;
  const double base1 = 0.0, thick1 = 10.0;
  FTRANaqputlayer(&one, &base1, &k, &thick1, &n, &entered);
  // Layer 2 reaches from -30 up to -20 and layer 1 starts at 0, which leaves a separating boundary
  // 20 thick.
  const double base2 = -30.0, thick2 = 10.0;
  FTRANaqputlayer(&two, &base2, &k, &thick2, &n, &entered);
  EXPECT_TRUE(FTRANaqchkstack(&zero, &one));
  // Layer 2 now reaches up to 20, above layer 1's base at 0, so the boundary's thickness is 0 - 20
  // = -20.
  const double base3 = 0.0, thick3 = 20.0;
  FTRANaqputlayer(&two, &base3, &k, &thick3, &n, &entered);
  // Taken just before the check, so that LinesFrom returns only what the check prints.
  const std::size_t lines = console_->Lines().size();
  EXPECT_FALSE(FTRANaqchkstack(&zero, &one));
  const std::vector<std::string> shown = LinesFrom(lines);
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown[0].find("Negative thickness of separating boundary found between"), std::string::npos) << shown[0];
}

TEST_F(WrapperConsoleTest, LayersReadyAndTheFirstLayerMissingSomething) {
  Start();
  bool print = false;
  const std::size_t n = console_->Lines().size();
  EXPECT_FALSE(FTRANmnlayersready(&print));
  // With print off the check stays silent, so the same count n can serve below to show that the
  // check with print on does write.
  EXPECT_EQ(console_->Lines().size(), n);
  // Nothing has been entered yet, so layer 1 is the first with something missing.
  EXPECT_EQ(FTRANmnfirstuninit(), 1);
  print = true;
  EXPECT_FALSE(FTRANmnlayersready(&print));
  ASSERT_GT(console_->Lines().size(), n);
  // The lines give layer 1 its permeability, thickness and base, then the reference point; the
  // check needs the lot before it answers true.
  KeepFocus({"perm 10", "thic 10", "base 0", "retu", "refe", "1000 0 20", "retu"});
  Type("aqui");
  EXPECT_TRUE(FTRANmnlayersready(&print));
  // When nothing is missing the result is two past the last layer, a number no layer can have; a
  // caller has to compare it with the layer count and not with 0.
  EXPECT_EQ(FTRANmnfirstuninit(), FTRANaqnlayers() + 2);
}

// The contour levels cross in single precision both ways: with the flat
// grid of a new model under automatic levels, the engine writes 0 into all
// three.
TEST_F(WrapperTest, ContourLevelsComeBackFromSinglePrecision) {
  ASSERT_FALSE(FTRANgrnotset());
  // These arguments are read and written. They start away from the expected results, so the zeros
  // checked below can only have been put there by the call.
  int automatic = -1, levels = 5, status = 7, mode = 3;
  double first = 1.5, increment = 0.25, last = 7.0;
  FTRANcontour(&automatic, &levels, &first, &increment, &last, &status, &mode);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(levels, 0);
  EXPECT_EQ(std::vector<double>({first, increment, last}), std::vector<double>({0, 0, 0}));
  // Calls the engine's own routine to drop the grid, so FTRANgrnotset is seen giving both answers.
  nuvek::GRCLEAR();
  EXPECT_TRUE(FTRANgrnotset());
}

// The grid's range is single precision, widened exactly.
TEST_F(WrapperTest, TheGridRangeIsWidenedFromSinglePrecision) {
  nuvek::PLOTSTATE.gridmin = 0.1f;
  nuvek::PLOTSTATE.gridmax = 1e30f;
  double lo = 0, hi = 0;
  FTRANgrgetrange(&lo, &hi);
  // 0.1f widened is 0.10000000149011612. Unlike the model's getters, this one does not turn the
  // float back into its shortest decimal.
  EXPECT_EQ(lo, static_cast<double>(0.1f));
  EXPECT_NE(lo, 0.1);
  EXPECT_EQ(hi, static_cast<double>(1e30f));
}

TEST_F(WrapperTest, GridQuantityNames) {
  // With no quantity chosen the name is empty (not the wrapper's buffer).
  for (int* flag : {&nuvek::PLOTSTATE.khead, &nuvek::PLOTSTATE.kpot, &nuvek::PLOTSTATE.kpsi}) *flag = 0;
  for (int* flag : {&nuvek::PLOTSTATE.ksurf, &nuvek::PLOTSTATE.kbase, &nuvek::PLOTSTATE.kleak}) *flag = 0;
  for (int* flag : {&nuvek::PLOTSTATE.krres, &nuvek::PLOTSTATE.klres, &nuvek::PLOTSTATE.kfhead}) *flag = 0;
  for (int* flag : {&nuvek::PLOTSTATE.kerleak, &nuvek::PLOTSTATE.kmhead, &nuvek::PLOTSTATE.kerhead}) *flag = 0;
  for (int* flag : {&nuvek::PLOTSTATE.kdens, &nuvek::PLOTSTATE.kfwhead, &nuvek::PLOTSTATE.kqx}) *flag = 0;
  for (int* flag : {&nuvek::PLOTSTATE.kqy, &nuvek::PLOTSTATE.kqz, &nuvek::PLOTSTATE.kmres}) *flag = 0;
  nuvek::PLOTSTATE.kmfhead = 0;
  EXPECT_EQ(FTRANgrkindname(), "");
  const char* titles[19] = {"Hydraulic Head", "Potential",        "Stream Function", "Surface", "Base",
                            "Leakage",        "R-Resistance",     "L-Resistance",    "Surface Head (fistar)",
                            "Leakage Error",  "Measured Head",    "Error in Head",   "Density",
                            "Fresh Water Head", "qx",             "qy",              "qz",
                            "M-Resistance",   "M-Head"};
  for (int kind = 1; kind <= 19; ++kind) {
    // The flags are not cleared between rounds, so a kind that stayed chosen could show up under a
    // later kind's number.
    FTRANgrsetkind(&kind);
    EXPECT_EQ(FTRANgrkindname(), titles[kind - 1]) << kind;
  }
}

TEST_F(WrapperConsoleTest, TheEnginesWindowReachesTheCanvas) {
  float x1 = -10, y1 = 5, x2 = 30, y2 = 45;
  // The corners go to the engine, and the canvas must have them without a further call from the
  // test.
  FTRANplsetwindow(&x1, &y1, &x2, &y2);
  float w[4];
  FTRANplgetwindow(&w[0], &w[1], &w[2], &w[3]);
  EXPECT_EQ(std::vector<float>(w, w + 4), (std::vector<float>{-10, 5, 30, 45}));
  float c[4];
  aem::TheGraphicsWindow()->Canvas().GetWindow(c[0], c[1], c[2], c[3]);
  EXPECT_EQ(std::vector<float>(c, c + 4), (std::vector<float>{-10, 5, 30, 45}));
  // A window of zero base and negative height is refused, and the canvas
  // keeps its window.
  const std::size_t n = console_->Lines().size();
  // Both x values are 3, so the base is 0, and the height is 2 - 8 = -6: one call breaks both
  // rules and gets both messages.
  float z1 = 3, zy1 = 8, z2 = 3, zy2 = 2;
  FTRANplsetwindow(&z1, &zy1, &z2, &zy2);
  const std::vector<std::string> shown = LinesFrom(n);
  EXPECT_EQ(shown, (std::vector<std::string>{"+++ WINDOW OF ZERO BASE, PLEASE RE-ENTER+++",
                                              "+++ WINDOW OF NEGATIVE HEIGHT, PLEASE RE-ENTER+++"}));
  aem::TheGraphicsWindow()->Canvas().GetWindow(c[0], c[1], c[2], c[3]);
  EXPECT_EQ(c[2], 30.0f);
}

TEST_F(WrapperConsoleTest, BothSetUpAndInitialiseIsAFailedCheckOutsideTheEngine) {
  const std::size_t n = console_->Lines().size();
  ::testing::internal::CaptureStderr();
  // The failed check arrives as an exception, so the test program goes on instead of ending as it
  // would after a plain assert.
  EXPECT_THROW(FTRANguisetup(true, true), std::runtime_error);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("assertion `!(setup && initialize)' failed"), std::string::npos) << err;
  // The message went to stderr alone; the console's line count has not moved.
  EXPECT_EQ(console_->Lines().size(), n);
}

// There is nothing to compare: the test passes if the call returns, without a view or a model set
// up.
TEST(GuiEmpty, HasNoEffect) { FTRANguempty(); }

// ---------------------------------------------------------------------------
// Geometry and series against their closed forms
// ---------------------------------------------------------------------------

TEST(Geometry, LocalAndGlobalCoordinatesOfASegment) {
  const Z z1(1, 2), z2(5, 10);
  double result[2] = {7, 7};
  Z local;
  // The segment is mapped to -1..1, with z1 at -1 and z2 at 1. The function also returns the
  // pointer it was given for the result.
  EXPECT_EQ(FTRANlocalz(result, P(z1), P(z1), P(z2)), result);
  EXPECT_EQ(Z(result[0], result[1]), Z(-1, 0));
  FTRANlocalz(result, P(z2), P(z1), P(z2));
  EXPECT_EQ(Z(result[0], result[1]), Z(1, 0));
  const Z z(-3, 4);
  FTRANlocalz(result, P(z), P(z1), P(z2));
  local = Z(result[0], result[1]);
  // Worked out: 2z - z1 - z2 = -12 - 4i, divided by z2 - z1 = 4 + 8i, gives -1 + i.
  EXPECT_LT(std::abs(local - (2.0 * z - z1 - z2) / (z2 - z1)), 1e-15);
  // The way back: the midpoint 3 + 6i plus (-1 + i) times the half length 2 + 4i is -3 + 4i, the
  // point started from.
  FTRANglobalz(result, P(local), P(z1), P(z2));
  EXPECT_LT(std::abs(Z(result[0], result[1]) - z), 1e-13);
}

TEST(Series, HornerInverseSeriesAndDilogarithm) {
  const Z c[3] = {{1, 0}, {0, 2}, {3, -1}};
  const Z z(0.5, -0.25);
  const int three = 3;
  double r[2];
  FTRANcpolyval(r, &three, P(c[0]), P(z));
  EXPECT_LT(std::abs(Z(r[0], r[1]) - (c[0] + c[1] * z + c[2] * z * z)), 1e-14);
  const Z w(2.0, 1.0);
  FTRANcinvserd(r, &three, P(c[0]), P(w));
  // The derivative of c0/w + c1/w^2 + c2/w^3, term by term; the coefficients begin at the first
  // inverse power, not at a constant.
  const Z d = -c[0] / (w * w) - 2.0 * c[1] / (w * w * w) - 3.0 * c[2] / (w * w * w * w);
  EXPECT_LT(std::abs(Z(r[0], r[1]) - d), 1e-14);
  // Inside the unit circle Li2 is its power series, of about |z|^8 m + 10
  // terms: a few at 0.5 with m = 200, and the closed form
  // pi^2/12 - ln^2(2)/2 once m makes the terms many.
  FTRANnmdilogtab();
  const Z half(0.5, 0.0);
  // At 0.5 the factor |z|^8 is 1/256, so m = 200 adds less than one term to the ten, while m =
  // 200000 adds about 781.
  const int few = 200, many = 200000;
  const double exact = kPi * kPi / 12.0 - 0.5 * std::log(2.0) * std::log(2.0);
  FTRANdilog(r, P(half), &few);
  EXPECT_NEAR(r[0], exact, 2.0 * std::pow(0.5, 10) / 100);  // within the tail from the tenth term
  // Each term is positive at 0.5, so a sum cut short must lie below the full value.
  EXPECT_LT(r[0], exact);
  EXPECT_EQ(r[1], 0.0);
  FTRANdilog(r, P(half), &many);
  EXPECT_NEAR(r[0], exact, 1e-13);
}

// (1 + x)^p = sum C(p, k) x^k; log(1 + x) = sum (-1)^(k+1) x^k / k.
TEST(Series, PowerAndLogarithmOfASeries) {
  const double a[2] = {1.0, 1.0};
  const double p = 0.5;
  // m is the number of coefficients wanted and n the number given: six of the root of 1 + x, from
  // two.
  const int m = 6, n = 2;
  double b[6] = {};
  FTRANnmserpower(&p, &m, &n, a, b);
  double binom = 1.0;
  for (int k = 0; k < 6; ++k) {
    EXPECT_NEAR(b[k], binom, 1e-14) << k;
    // From C(p, k) to C(p, k+1); with p = 0.5 the coefficients run 1, 0.5, -0.125, 0.0625 and so
    // on.
    binom *= (p - k) / (k + 1);
  }
  // The logarithm takes one length for input and output, so 1 + x is filled up with zeros to six
  // coefficients.
  const double s[6] = {1.0, 1.0, 0, 0, 0, 0};
  double l[6] = {};
  FTRANnmserlog(&m, s, l);
  EXPECT_EQ(l[0], 0.0);
  for (int k = 1; k < 6; ++k) EXPECT_NEAR(l[k], (k % 2 == 1 ? 1.0 : -1.0) / k, 1e-14) << k;
}

TEST(Geometry, NearSegmentDirectionsAndEnds) {
  const Z z1(0, 0), z2(10, 0), z(4, 3);
  Z nearest;
  double distance = 0;
  const double tolerance = 5.0, small = 1.0;
  EXPECT_TRUE(FTRANlsnearseg(P(z), P(z1), P(z2), P(nearest), &distance, &tolerance));
  EXPECT_NEAR(distance, 3.0, 1e-12);
  EXPECT_LT(std::abs(nearest - Z(4, 0)), 1e-12);
  // The same point at distance 3, now with a tolerance of 1, is too far away.
  EXPECT_FALSE(FTRANlsnearseg(P(z), P(z1), P(z2), P(nearest), &distance, &small));
  const Z beyond(12, 1);
  // The foot of this point on the line is (12, 0), past the end at 10. It counts as not near,
  // although the end itself is only about 2.24 away and the tolerance is 5.
  EXPECT_FALSE(FTRANlsnearseg(P(beyond), P(z1), P(z2), P(nearest), &distance, &tolerance));

  EXPECT_EQ(FTRANcuarcgeom(P(z1), P(z2), P(z), P(z)), 1);  // a and b coincide
  // The octant of the direction from a to b, by its angle to the chord.
  const std::pair<Z, int> directions[] = {{{1, 0}, 5},     {{0.5, 1}, 4},   {{0, 1}, 3},      {{-1, 0.5}, 2},
                                          {{-1, -0.1}, 1}, {{-0.5, -1}, 8}, {{0, -1}, 7},     {{1, -0.5}, 6}};
  // With a at the origin, b is the direction itself. The numbers run clockwise, starting from the
  // direction opposite to the chord: (-1, -0.1) is 1, (0, 1) is 3, along the chord is 5 and (0,
  // -1) is 7. The result 1 therefore does not by itself mean that the points coincide.
  for (const auto& d : directions) EXPECT_EQ(FTRANcuarcgeom(P(z1), P(z2), P(z1), P(d.first)), d.second) << d.first;

  Z projected;
  // The reverse of the near-segment test: it succeeds for a foot beyond the chord, here (12, 0),
  // and fails for (4, 3), whose foot (4, 0) lies within it.
  EXPECT_TRUE(FTRANcuprojectend(P(beyond), P(z1), P(z2), P(projected)));
  EXPECT_LT(std::abs(projected - Z(12, 0)), 1e-12);
  EXPECT_FALSE(FTRANcuprojectend(P(z), P(z1), P(z2), P(projected)));
}

TEST(Geometry, MultiplesOfAPoint) {
  const Z a(1.5, -2.0);
  double twiceReal = 0;
  Z c[4];
  const int four = 4;
  const double unused = 0;
  // Gives a, 2a, 3a and 4a, and apart from them twice the real part of a, 2 x 1.5 = 3. The first
  // two arguments do not affect what is checked here.
  FTRANvalinseries(&unused, &unused, P(a), &twiceReal, P(c[0]), &four);
  EXPECT_EQ(twiceReal, 3.0);
  // Small multiples of 1.5 and -2 are exact in binary, so no tolerance is needed.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(c[i], (i + 1.0) * a) << i;
}

}  // namespace
