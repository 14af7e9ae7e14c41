// The services through which the shell reaches the well table: adding wells
// of every kind, reading them back by kind and number, the counts and the
// current well; and the label records of the grid module's layout file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/command/decimals.h"
#include "engine/command/fmt.h"
#include "engine/command/units.h"
#include "engine/output/draw.h"
#include "tests/elements/wells_fixture.h"

using namespace nuvek;

namespace {

using wells_test::contains;
using wells_test::layer;
using wells_test::Lines;
using wells_test::WellTest;

using WellShellTest = WellTest;

// A label as the shell sends it: 16 character codes.
std::vector<EInt> codes(const std::string& text) {
  // Shorter text is padded with blanks and text beyond 16 characters is cut off. Going through
  // unsigned char keeps codes above 127 positive where char is signed.
  std::vector<EInt> c(16, ' ');
  for (size_t i = 0; i < text.size() && i < 16; ++i) c[i] = static_cast<unsigned char>(text[i]);
  return c;
}

// The reverse of codes for the first n characters. Callers pass the length the getter returned, so
// padding blanks are part of the result.
std::string text(const EInt* c, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(c[i]));
  return s;
}

// The meaning of v follows the kind: a head for WLKHEAD, a discharge before the factor F for the
// other two. m is the number of layers a multi-aquifer well passes through, counted down from L;
// the other kinds are sent with 1.
void add(int L, int m, int kind, dcomplex z, double r, double v, const std::string& lab = "") {
  const auto c = codes(lab);
  WLADDWELL(L, m, kind, z, r, v, c.data());
}

void addT(int L, dcomplex z, double r, double q, double t0, double s, const std::string& lab = "") {
  const auto c = codes(lab);
  WLADDTWELL(L, z, r, q, t0, s, c.data());
}

// The number runs through the layers from the top, and within a layer in the order of adding. The
// well at x = 2 is added second but is number 3, because both wells of layer 1 come before it.
TEST_F(WellShellTest, GivenWellsAreFoundByTheirNumberOverAllLayers) {
  layer(2, 10.0, 10.0, -10.0, 20.0);
  add(1, 1, WLKGIVEN, {1, 0}, 0.3, 10.0);
  add(2, 1, WLKGIVEN, {2, 0}, 0.3, 20.0);
  add(1, 1, WLKGIVEN, {3, 0}, 0.3, 30.0);
  add(2, 1, WLKGIVEN, {4, 0}, 0.4, 40.0, "[g_4]");
  add(2, 1, WLKGIVEN, {5, 0}, 0.3, 50.0);
  ASSERT_EQ(WLNGIVEN(), 5);
  struct Case {
    int n, layer, within;
    double x, q;
  };
  // Each row gives the number asked for, then the layer, the number within that layer, x and Q
  // expected back.
  const Case cases[] = {{1, 1, 1, 1, 10}, {2, 1, 2, 3, 30}, {3, 2, 1, 2, 20}, {4, 2, 2, 4, 40}, {5, 2, 3, 5, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    // n goes in as the number over all layers and comes back as the number within the layer, so it
    // is set afresh for each case. L starts at a value no layer has, which shows that the getter
    // writes it.
    int L = -9, n = c.n, len = 0;
    dcomplex z;
    double r = 0, q = 0;
    EInt lab[16];
    WLGETGIVEN(L, n, z, r, q, lab, len);
    EXPECT_EQ(L, c.layer);
    EXPECT_EQ(n, c.within);
    EXPECT_EQ(z, dcomplex(c.x, 0.0));
    EXPECT_DOUBLE_EQ(q, c.q);
    EXPECT_EQ(len, 16);
    // An underscore in the label sent is held as a blank, so "[g_4]" comes back as "[g 4]", padded
    // to 16.
    EXPECT_EQ(text(lab, 16), c.n == 4 ? "[g 4]           " : std::string(16, ' '));
  }
}

TEST_F(WellShellTest, AGetterGivenANumberBeyondItsKindAnswersNoWell) {
  add(1, 1, WLKGIVEN, {1, 0}, 0.3, 10.0);
  // One given well exists, so 2 is the first number past the end; 0 and -1 lie below the range.
  for (int bad : {0, -1, 2, 1000000}) {
    SCOPED_TRACE(bad);
    // The outputs start at values other than zero, so the zeros checked below must come from the
    // getter and not from the initialisation.
    int L = 5, n = bad, len = 0;
    dcomplex z(9, 9);
    double r = 9, q = 9;
    EInt lab[16];
    WLGETGIVEN(L, n, z, r, q, lab, len);
    EXPECT_EQ(L, 0);
    EXPECT_EQ(z, dcomplex(0, 0));
    EXPECT_EQ(q, 0.0);
    EXPECT_EQ(text(lab, len), std::string(16, ' '));
    // The table holds no head, transient or multi-aquifer wells, so any number is beyond these
    // kinds.
    int m = 3;
    double t0 = 1, s = 1;
    WLGETHEAD(L, n, z, r, q, lab, len);
    EXPECT_EQ(L, 0);
    WLGETTRANS(L, n, z, r, q, t0, s, lab, len);
    EXPECT_EQ(L, 0);
    EXPECT_EQ(t0, 0.0);
    WLGETMULTI(L, m, n, z, r, q, lab, len);
    EXPECT_EQ(L, 0);
    EXPECT_EQ(m, 0);
  }
}

TEST_F(WellShellTest, HeadTransientAndMultiAquiferWellsComeBackAsSent) {
  // The multi-aquifer well below starts in layer 2 and passes through three layers, so layers up
  // to 4 must exist before it is added.
  for (int L = 2; L <= 4; ++L) layer(L, 10.0, 10.0, -10.0 * L, 20.0);
  // The factor is applied when a well is stored, so it has to be set before the wells are added.
  WLTABLE.FACTOR = 2.0f;
  add(2, 1, WLKHEAD, {5, 6}, 0.5, 12.5, "[h]");
  addT(3, {7, 8}, 0.25, 10.0, 3.0, 0.15, "[t]");
  add(2, 3, WLKMULTI, {9, 10}, 0.2, 300.0, "[m_3]");
  // One slot for the head well, one for the transient well and three for the sections of the
  // multi-aquifer well.
  ASSERT_EQ(WLTABLE.N, 5);
  // The transient discharge is stored times F and read back divided by it.
  EXPECT_EQ(WLTABLE.Q[1], 20.0f);
  // The total stands at the slot of the top section, slot 3, which is index 2: 300 times F = 2
  // gives 600.
  EXPECT_EQ(WLTABLE.QTOT[2], 600.0f);
  // The multi-aquifer well takes slots 3, 4, 5 in layers 2, 3, 4.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(WLTABLE.LAYER[2 + k], 2 + k);
    // TOP holds a slot number counted from 1, so all three sections name slot 3 although the array
    // index of the first is 2.
    EXPECT_EQ(WLTABLE.TOP[2 + k], 3);
  }

  int L, n, len, m;
  dcomplex z;
  double r, v, t0, s;
  EInt lab[16];
  // The getters change n, so it is set to 1 again before each call.
  n = 1;
  WLGETHEAD(L, n, z, r, v, lab, len);
  EXPECT_EQ(L, 2);
  EXPECT_EQ(z, dcomplex(5, 6));
  EXPECT_DOUBLE_EQ(r, 0.5);
  EXPECT_DOUBLE_EQ(v, 12.5);
  EXPECT_EQ(text(lab, len), "[h]             ");
  n = 1;
  WLGETTRANS(L, n, z, r, v, t0, s, lab, len);
  EXPECT_EQ(L, 3);
  EXPECT_DOUBLE_EQ(v, 10.0);
  EXPECT_DOUBLE_EQ(r, 0.25);
  EXPECT_DOUBLE_EQ(t0, 3.0);
  EXPECT_DOUBLE_EQ(s, 0.15);
  // The stored coefficient is S / (4 T) with T = k H = 10 * 10 = 100, hence the division by 400.
  EXPECT_DOUBLE_EQ(WLTABLE.STORCOEF[1], 0.15 / 400.0);
  EXPECT_EQ(text(lab, len), "[t]             ");
  n = 1;
  WLGETMULTI(L, m, n, z, r, v, lab, len);
  EXPECT_EQ(L, 2);
  EXPECT_EQ(m, 3);
  EXPECT_DOUBLE_EQ(v, 300.0);
  // 0.2 has no exact binary form, so the radius is compared in single precision; 0.5 and 0.25
  // above are exact and can be compared as doubles.
  EXPECT_FLOAT_EQ(static_cast<float>(r), 0.2f);
  EXPECT_EQ(text(lab, len), "[m 3]           ");
  // Counted once, not per section.
  EXPECT_EQ(WLNMULTI(), 1);
  EXPECT_EQ(WLNHEAD(), 1);
  EXPECT_EQ(WLNTRANS(), 1);
  EXPECT_EQ(WLNGIVEN(), 0);
  EXPECT_EQ(WLGETCUR(), -1);
}

TEST_F(WellShellTest, ALabelTextWithoutABracketGivesABlankLabel) {
  add(1, 1, WLKGIVEN, {0, 0}, 0.3, 1.0, "name");
  // The label starts at the bracket: the x before it is dropped.
  add(1, 1, WLKGIVEN, {1, 0}, 0.3, 1.0, "x[a_b]");
  EXPECT_EQ(label(1), std::string(16, ' '));
  EXPECT_EQ(label(2), "[a b]           ");
}

TEST_F(WellShellTest, TheAddRoadChecksTheLayersOfAMultiAquiferWell) {
  layer(2, 10.0, 10.0, -10.0, 20.0);
  // Taking the lines empties the console record, so that the checks below see only what the adds
  // write.
  console_shell::takeLines();
  // Layers 2, 3 and 4 would be needed but only two exist; the message names the deepest one, 4.
  add(2, 3, WLKMULTI, {0, 0}, 0.3, 100.0);
  Lines out = console_shell::takeLines();
  EXPECT_TRUE(contains(out, "+++ATTEMPT TO ACCESS LAYER " + fmt::iw(4, 4) + " MAXIMUM NUMBER IS " + fmt::iw(2, 4) +
                                " ENTRY VOID+++"));
  // Far beyond the table: refused before any list of layer 7 is touched.
  add(1, 12, WLKMULTI, {0, 0}, 0.3, 100.0);
  add(1, 0, WLKMULTI, {0, 0}, 0.3, 100.0);
  EXPECT_EQ(WLTABLE.N, 0);
  EXPECT_EQ(WLNMULTI(), 0);
  // Layers 1 and 2 both exist, so this well is accepted and takes one slot for each.
  add(1, 2, WLKMULTI, {0, 0}, 0.3, 100.0);
  EXPECT_EQ(WLTABLE.N, 2);
}

TEST_F(WellShellTest, TheAddRoadRefusesBadRadiiKindsAndAZeroConductivity) {
  console_shell::takeLines();
  add(1, 1, WLKGIVEN, {0, 0}, 0.0, 1.0);
  add(1, 1, WLKHEAD, {0, 0}, -1.0, 1.0);
  add(1, 1, 3, {0, 0}, 0.3, 1.0);
  addT(1, {0, 0}, 0.0, 1.0, 0.0, 0.1);
  // A radius that vanishes in single precision is no radius either.
  add(1, 1, WLKGIVEN, {0, 0}, 1e-60, 1.0);
  Lines out = console_shell::takeLines();
  // The four are the radii 0, -1, 0 of the transient well, and 1e-60. The unknown kind 3 is
  // refused too, as the empty table shows, but without this message.
  EXPECT_EQ(wells_test::count(out, "+++WELL RADIUS MUST BE POSITIVE; WELL NOT ADDED+++"), 4);
  EXPECT_EQ(WLTABLE.N, 0);
  // K is written directly here, so the cached layer values must be cleared before the next add. A
  // transient well needs a positive conductivity because its coefficient S / (4 k H) divides by
  // it.
  AQLAYERS.K[0] = 0.0;
  aq::resetCaches();
  addT(1, {0, 0}, 0.3, 1.0, 0.0, 0.1);
  out = console_shell::takeLines();
  EXPECT_TRUE(contains(out, "+++HYDRAULIC CONDUCTIVITY AT THE WELL IS NOT POSITIVE; WELL NOT ADDED+++"));
  EXPECT_EQ(WLTABLE.N, 0);
}

// A strength times the factor F, a head or a starting time beyond single
// precision is refused by the add road, as the shell's setters ask it, and
// nothing is stored; what lies within it is stored times F.
TEST_F(WellShellTest, TheAddRoadRefusesValuesBeyondSinglePrecisionWithTheFactor) {
  // Single precision ends near 3.403e38. With F = 10 a discharge of 3.5e37 becomes 3.5e38 and is
  // refused, while 3.4e37 becomes 3.4e38 and fits. A head is not multiplied, so 3e38 is accepted.
  WLTABLE.FACTOR = 10.0f;
  const std::string beyond = "+++DISCHARGE OR HEAD BEYOND THE RANGE OF NUMBERS; WELL NOT ADDED+++";
  const struct {
    const char* what;
    std::function<void()> add;
    bool refused;
  } cases[] = {
      {"a given well", [] { add(1, 1, WLKGIVEN, {0, 0}, 0.3, 3.5e37); }, true},
      {"a given well, negative", [] { add(1, 1, WLKGIVEN, {0, 0}, 0.3, -3.5e37); }, true},
      {"a multi-aquifer well", [] { add(1, 1, WLKMULTI, {0, 0}, 0.3, 1e38); }, true},
      {"a transient well", [] { addT(1, {0, 0}, 0.3, 1e38, 0.0, 0.1); }, true},
      {"a transient well's starting time", [] { addT(1, {0, 0}, 0.3, 1.0, 1e39, 0.1); }, true},
      {"a head well", [] { add(1, 1, WLKHEAD, {0, 0}, 0.3, 1e39); }, true},
      {"a head well within", [] { add(1, 1, WLKHEAD, {0, 0}, 0.3, 3e38); }, false},
      {"a given well within", [] { add(1, 1, WLKGIVEN, {0, 0}, 0.3, 3.4e37); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    console_shell::takeLines();
    // Accepted wells stay in the table from case to case, so the count is compared with the one
    // just before the add.
    const int before = WLTABLE.N;
    c.add();
    const Lines out = console_shell::takeLines();
    EXPECT_EQ(contains(out, beyond), c.refused);
    EXPECT_EQ(WLTABLE.N, before + (c.refused ? 0 : 1));
  }
  // This reads the last case of the list, the given well of 3.4e37, so that case has to stay last.
  EXPECT_EQ(WLTABLE.Q[WLTABLE.N - 1], 3.4e38f);
}

// Adding to layer 3 of a one-layer aquifer creates the layers up to it. Numbers outside 1..6 are
// moved to the nearest end: 9 becomes 6 and -2 becomes 1.
TEST_F(WellShellTest, TheAddRoadClampsTheLayerAndAddsLayers) {
  ASSERT_EQ(AQNLAYERS(), 1);
  console_shell::takeLines();
  add(3, 1, WLKGIVEN, {0, 0}, 0.3, 1.0);
  EXPECT_EQ(WLTABLE.LAYER[0], 3);
  EXPECT_EQ(AQNLAYERS(), 3);
  add(9, 1, WLKGIVEN, {0, 0}, 0.3, 1.0);
  EXPECT_EQ(WLTABLE.LAYER[1], 6);
  add(-2, 1, WLKGIVEN, {0, 0}, 0.3, 1.0);
  EXPECT_EQ(WLTABLE.LAYER[2], 1);
  const Lines out = console_shell::takeLines();
  EXPECT_TRUE(contains(out, "+++LAYER NUMBER MUST BE GREATER THAN 1; IT IS SET TO 1 NOW+++"));
  EXPECT_TRUE(contains(out, "+++LAYER NUMBER MUST BE LESS THAN  7"));
}

TEST_F(WellShellTest, AFullTableRefusesTheShellsWellToo) {
  for (int i = 0; i < WLMAXWELLS(); ++i) add(1, 1, WLKGIVEN, {double(i), 0}, 0.3, 1.0);
  ASSERT_EQ(WLTABLE.N, 1500);
  console_shell::takeLines();
  addT(1, {0, 0}, 0.3, 1.0, 0.0, 0.1);
  add(1, 1, WLKHEAD, {0, 0}, 0.3, 1.0);
  const Lines out = console_shell::takeLines();
  EXPECT_EQ(wells_test::count(out, "+++MAXIMUM NUMBER OF WELLS ( 1500 ) EXCEEDED+++"), 2);
  EXPECT_EQ(WLTABLE.N, 1500);
  // A refused well must leave the counts of its kind unchanged as well as N.
  EXPECT_EQ(WLNTRANS() + WLNHEAD(), 0);
}

// The setter takes 12 although the table is empty; adding a well sets the current well back to -1.
TEST_F(WellShellTest, CurrentWell) {
  int v = 12;
  WLSETCUR(v);
  EXPECT_EQ(WLGETCUR(), 12);
  add(1, 1, WLKGIVEN, {0, 0}, 0.3, 1.0);
  EXPECT_EQ(WLGETCUR(), -1);
}

// ---------------------------------------------------------------------------
// Label records and drawing
// ---------------------------------------------------------------------------

Lines readFile(const std::string& name) {
  // A file that cannot be opened gives no lines, the same result as an empty one.
  std::ifstream in(name);
  Lines lines;
  std::string l;
  while (std::getline(in, l)) lines.push_back(l);
  return lines;
}

// The records come grouped by kind: given, head, multi-aquifer, transient. The wells are added in
// a different order to show that the order of adding does not decide it.
TEST_F(WellShellTest, LabelRecordsOfALayerInDrawingOrder) {
  layer(2, 10.0, 10.0, -10.0, 20.0);
  addT(1, {-1, -2}, 0.3, 1.0, 0.0, 0.1);
  add(1, 1, WLKHEAD, {125, 0.5}, 0.3, 1.0);
  add(1, 1, WLKGIVEN, {1, 2}, 0.3, 1.0);
  add(1, 2, WLKMULTI, {-3e5, 4e-3}, 0.3, 1.0);
  add(2, 1, WLKGIVEN, {7, 7}, 0.3, 1.0);
  // A position record is x and y, each 13 characters wide with 5 decimals in exponent form.
  const auto pos = [](double x, double y) { return fmt::pew(x, 13, 5) + fmt::pew(y, 13, 5); };
  int unit = 45;
  // Layer 3 has no wells, so its file must stay empty, without even the headings.
  for (int L : {1, 2, 3}) {
    SCOPED_TRACE(L);
    const std::string name = "labels" + std::to_string(L);
    ASSERT_EQ(lu::openUnit(unit, name, LuStatus::UNKNOWN, LuForm::FORMATTED), 0);
    int l = L;
    WLLABELS(l, unit);
    // The unit is closed before the file is read back, so that the records are on disk and the
    // same unit number can be opened for the next layer.
    lu::closeUnit(unit, false);
    const Lines got = readFile(name);
    if (L == 1) {
      const Lines want = {"\"disch.spec.well\" \"\" 1",    pos(1, 2),      "\"head  spec.well\" \"\" 1",
                          pos(125, 0.5),                    "\"multi-aquifer well\" \"\" 1", pos(-3e5, 4e-3),
                          "\"transient well\" \"\" 1",     pos(-1, -2)};
      EXPECT_EQ(got, want);
      EXPECT_EQ(pos(125, 0.5), "  1.25000E+02  5.00000E-01");
    } else if (L == 2) {
      // The second section of the multi-aquifer well has its own records.
      const Lines want = {"\"disch.spec.well\" \"\" 1", pos(7, 7), "\"multi-aquifer well\" \"\" 1", pos(-3e5, 4e-3)};
      EXPECT_EQ(got, want);
    } else {
      EXPECT_TRUE(got.empty());
    }
  }
  // With the draw flag off nothing is written.
  WLTABLE.DRAW = LFALSE;
  ASSERT_EQ(lu::openUnit(unit, "labels_off", LuStatus::UNKNOWN, LuForm::FORMATTED), 0);
  int l = 1;
  WLLABELS(l, unit);
  lu::closeUnit(unit, false);
  EXPECT_TRUE(readFile("labels_off").empty());
}

// ---------------------------------------------------------------------------
// The discharge factor on the shell's road
// ---------------------------------------------------------------------------

// Decimals of eight digits over many magnitudes, of either sign: the texts
// a user types and a model file writes.
std::vector<std::string> decimals(int n) {
  std::vector<std::string> texts;
  // The fixed seed gives the same texts on every run. Unsigned arithmetic wraps by definition, so
  // the overflow in the multiplication is harmless.
  unsigned state = 12345u;
  for (int i = 0; i < n; ++i) {
    state = state * 1103515245u + 12345u;
    // The mantissa runs from 10000000 to 99999999 and the exponent from -12 to 4, so magnitudes
    // lie between 1e-5 and about 1e12, far inside single precision even times the largest factor,
    // 10.
    const long mantissa = 10000000 + static_cast<long>((state >> 4) % 90000000);
    const int exponent = static_cast<int>((state >> 8) % 17) - 12;
    texts.push_back((i % 3 == 0 ? "-" : "") + std::to_string(mantissa) + "e" + std::to_string(exponent));
  }
  return texts;
}

// The text goes to the FACT command and the value straight into the table, so both must name the
// same float. 0.1 is the one that binary cannot hold exactly.
const struct {
  const char* text;
  float value;
} kFactors[] = {{"10", 10.0f}, {"3", 3.0f}, {"2.5", 2.5f}, {"0.1", 0.1f}, {"7", 7.0f}, {"1", 1.0f}};

// A well the shell adds holds the discharge that the line of its model file
// gives the WELL command under the same factor: the value is taken in single
// precision, as the command reads it, and times F in single precision.
TEST_F(WellShellTest, AWellTheShellAddsHoldsWhatItsModelFileLineGives) {
  const std::vector<std::string> texts = decimals(400);
  for (const auto& f : kFactors) {
    SCOPED_TRACE(std::string("factor ") + f.text);
    // Each factor adds 400 wells; without a reset the six rounds would overrun the 1500 slots.
    WLRESET();
    Lines lines = {std::string("FACT ") + f.text, "GIVE"};
    // The lines leave the optional radius out; it does not matter, since only the discharges are
    // compared.
    for (const std::string& t : texts) lines.push_back("0 0 " + t);
    well(lines);
    ASSERT_EQ(WLTABLE.N, static_cast<int>(texts.size()));
    // The discharges are copied out because the wells added next go into the same slots. The
    // comparison also needs the factor set by FACT to outlast WLCLEAR.
    std::vector<float> read(WLTABLE.Q, WLTABLE.Q + WLTABLE.N);
    WLCLEAR();
    int differ = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      add(1, 1, WLKGIVEN, {0, 0}, 0.3, std::strtod(texts[i].c_str(), nullptr));
      // The comparison is exact: one differing bit counts as a difference.
      if (WLTABLE.Q[i] != read[i]) ++differ;
    }
    EXPECT_EQ(differ, 0) << "of " << texts.size();
  }
}

// While the factor stays, a well read back is the value the shell sent (the
// float of the decimal given), and sent again it holds the same discharge,
// for every kind that F multiplies.
TEST_F(WellShellTest, AWellReadBackUnderTheSameFactorIsTheValueSent) {
  const std::vector<std::string> texts = decimals(300);
  // Each kind brings a way to add a well, a way to read the last one back, and the array where its
  // discharge is held. Head wells are left out because F does not multiply them.
  const struct {
    const char* kind;
    std::function<void(double)> add;
    std::function<double()> get;
    const float* held;
  } kinds[] = {
      {"given", [](double v) { add(1, 1, WLKGIVEN, {0, 0}, 0.3, v); },
       [] {
         // The count serves as the number of the last well, which is the only one in the table
         // when this runs.
         int L = 0, n = WLNGIVEN(), len = 0;
         dcomplex z;
         double r = 0, q = 0;
         EInt lab[16];
         WLGETGIVEN(L, n, z, r, q, lab, len);
         return q;
       },
       WLTABLE.Q},
      {"transient", [](double v) { addT(1, {0, 0}, 0.3, v, 0.0, 0.1); },
       [] {
         int L = 0, n = WLNTRANS(), len = 0;
         dcomplex z;
         double r = 0, q = 0, t0 = 0, s = 0;
         EInt lab[16];
         WLGETTRANS(L, n, z, r, q, t0, s, lab, len);
         return q;
       },
       WLTABLE.Q},
      {"multi-aquifer", [](double v) { add(1, 1, WLKMULTI, {0, 0}, 0.3, v); },
       [] {
         int L = 0, m = 0, n = WLNMULTI(), len = 0;
         dcomplex z;
         double r = 0, q = 0;
         EInt lab[16];
         WLGETMULTI(L, m, n, z, r, q, lab, len);
         return q;
       },
       WLTABLE.QTOT},
  };
  for (const auto& k : kinds) {
    for (const auto& f : kFactors) {
      SCOPED_TRACE(std::string(k.kind) + ", factor " + f.text);
      int changed = 0, moved = 0;
      for (const std::string& t : texts) {
        // An empty table puts the next well in slot 1, which is where held[0] looks.
        WLCLEAR();
        WLTABLE.FACTOR = f.value;
        const double v = std::strtod(t.c_str(), nullptr);
        // As the shell's wrapper notes the decimal it sends.
        cmd::noteDecimal(v);
        k.add(v);
        // Copied before the table is cleared and filled again, since k.held points into the live
        // table.
        const float held = k.held[0];
        const double back = k.get();
        // Both sides are narrowed first, because the table keeps single precision and the double
        // sent may have more digits than a float.
        if (static_cast<float>(back) != static_cast<float>(v)) ++changed;
        WLCLEAR();
        k.add(back);
        if (k.held[0] != held) ++moved;
      }
      EXPECT_EQ(changed, 0) << "values read back other than sent, of " << texts.size();
      EXPECT_EQ(moved, 0) << "discharges moved by sending them again, of " << texts.size();
    }
  }
}

TEST_F(WellShellTest, DrawingALayerOutsideTheTableDoesNothing) {
  add(1, 1, WLKGIVEN, {0, 0}, 0.3, 1.0);
  console_shell::State& shell = console_shell::state();
  // Drawing is recorded only for the test to look at; the record is emptied after PLBEGIN so that
  // nothing from the start of the plot counts as a well.
  shell.recordDrawing = true;
  PLBEGIN();
  shell.drawing.clear();
  // 0 and 7 are the nearest numbers outside the layers 1..6.
  for (int L : {0, 7, -3}) {
    WLDRAW(L);
    EXPECT_TRUE(shell.drawing.empty()) << "layer " << L;
  }
  // The well's own layer is drawn: the record sees a drawing.
  int one = 1;
  // This also shows that recording works, so the empty records above mean that nothing was drawn.
  WLDRAW(one);
  EXPECT_FALSE(shell.drawing.empty());
}

}  // namespace
