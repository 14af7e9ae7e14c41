// Geometry-string tables: building strings and elements, the curve
// parameters of curved elements against their closed forms, and the
// refusals that keep bad geometry out of the tables.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <memory>
#include <string>

#include "engine/command/bridge.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/curvilinear/strings.h"

using namespace nuvek;

namespace {

using cd = std::complex<double>;

class StringTables : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::make_unique<StTables>(STTABLES);
    settings_ = STSETTINGS;
    STTABLES.NUMSTR = 0;
    STSETTINGS = StSettings();
    STGETTOL();
  }
  void TearDown() override {
    STTABLES = *saved_;
    STSETTINGS = settings_;
  }
  static int begin(const std::string& key, int open = LTRUE) {
    int codes[64];
    for (size_t i = 0; i < key.size(); ++i) codes[i] = key[i];
    return STBEGINSTRING(codes, static_cast<int>(key.size()), open);
  }
  static int add(bool tip, cd start, cd end, cd anchor = {}) {
    return STADDELEMENT(tip ? LTRUE : LFALSE, start, end, anchor);
  }
  std::unique_ptr<StTables> saved_;
  StSettings settings_{};
};

// The point of a curved element at reference coordinate zeta (ζ = Z + G(Z²−1)),
// taken on the branch through the chord's neighbourhood.
cd curvePoint(cd g, double zeta) {
  const cd root = std::sqrt((1.0 / g) * (1.0 / g + 4.0 * zeta) + 4.0);
  cd Z = -1.0 / (2.0 * g) + 0.5 * root;
  if (std::abs(Z) > 1.5) Z = -1.0 / (2.0 * g) - 0.5 * root;
  return Z;
}

TEST_F(StringTables, CurvedElementParametersMatchClosedForms) {
  struct Case {
    cd z1, z2, anchor;
  };
  const Case cases[] = {
      {{0, 0}, {2, 0}, {1, 0.5}},     // G = 0.25i, DYMIMA = 2 - sqrt 3
      {{0, 0}, {2, 0}, {1, -0.5}},    // below the chord: negative bulge
      {{1, 1}, {5, 3}, {2.5, 2.8}},   // oblique chord, off-centre anchor
      {{0, 0}, {0, 4}, {-1.5, 1.0}},  // vertical chord
      {{0, 0}, {2, 0}, {1, 1.0}},     // semicircle: |G| = 1/2, DYMIMA = 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.anchor);
    STTABLES.NUMSTR = 0;
    ASSERT_EQ(begin("C"), LTRUE);
    ASSERT_EQ(add(false, c.z1, c.z2, c.anchor), LTRUE);
    const cd Za = (2.0 * c.anchor - c.z1 - c.z2) / (c.z2 - c.z1);
    const cd g = STGETELBIGG(1);
    EXPECT_NEAR(std::abs(g - (-0.5 * std::conj(Za))), 0.0, 1e-12);
    const double m = 1.0 / (2.0 * std::abs(g));
    const double dymima = (g.imag() / std::abs(g)) * (m - std::sqrt(m * m - 1.0));
    EXPECT_NEAR(STGETELDYMIMA(1), dymima, 1e-12);
    EXPECT_EQ(STGETELSTRAIGHT(1), LFALSE);
    EXPECT_EQ(STGETELTIP(1), LFALSE);
    // The tangents at both nodes meet at the anchor: near each end the curve
    // runs along the line to the anchor.
    for (double end : {-1.0, 1.0}) {
      const cd Zn(end, 0.0);
      const double h = 1e-6 * -end;
      const cd dir = (curvePoint(g, end + h) - Zn);
      const cd toAnchor = Za - Zn;
      EXPECT_NEAR(std::arg(dir / toAnchor), 0.0, 1e-4);
    }
    // Its largest distance from the chord is DYMIMA half-chords, at ζ = 0
    // for a symmetric element.
    if (c.anchor == cd(1, 0.5)) {
      EXPECT_NEAR(STGETELDYMIMA(1), 2.0 - std::sqrt(3.0), 1e-12);
      EXPECT_NEAR(std::abs(g - cd(0, 0.25)), 0.0, 1e-15);
      EXPECT_NEAR(curvePoint(g, 0.0).imag(), 2.0 - std::sqrt(3.0), 1e-12);
    }
    if (c.anchor == cd(1, -0.5)) {
      EXPECT_LT(STGETELDYMIMA(1), 0.0);
    }
  }
}

TEST_F(StringTables, AnchorNearTheChordMakesAStraightElementAtItsFoot) {
  ASSERT_EQ(begin("S"), LTRUE);
  cd start(0, 0), anchor(5, 0.005);
  ASSERT_EQ(STADDELEMENT(LFALSE, start, cd(10, 0), anchor), LTRUE);
  EXPECT_EQ(STGETELSTRAIGHT(1), LTRUE);
  EXPECT_EQ(anchor, cd(5, 0));
  EXPECT_EQ(STGETANCHOR(1), cd(5, 0));
  EXPECT_EQ(STGETNUMENDNODE(1), 2);
  EXPECT_EQ(STGETNUMEL(1), 1);
  EXPECT_EQ(STGETFIRSTEL(1), 1);
  EXPECT_EQ(STGETELBIGG(1), cd(0, 0));
  EXPECT_EQ(STGETELDYMIMA(1), 0.0);
  // Just beyond 10 STOL chord lengths the element is curved.
  cd s2(0, 0), a2(5, 0.0101);
  ASSERT_EQ(begin("T"), LTRUE);
  ASSERT_EQ(STADDELEMENT(LFALSE, s2, cd(10, 0), a2), LTRUE);
  EXPECT_EQ(STGETELSTRAIGHT(STGETFIRSTEL(2)), LFALSE);
}

TEST_F(StringTables, ElementsJoinTipsAndSlotsFollowOn) {
  ASSERT_EQ(begin("A1"), LTRUE);
  const int tag = 777;
  STTABLES.DYMIMA[1] = tag;
  ASSERT_EQ(add(true, {0, 0}, {10, 0}), LTRUE);
  EXPECT_EQ(STGETELTIP(1), LTRUE);
  EXPECT_EQ(STGETELSTRAIGHT(1), LTRUE);
  EXPECT_EQ(STGETANCHOR(1), cd(5, 0));
  EXPECT_EQ(STGETELDYMIMA(1), tag);  // a tip leaves its curve slots alone
  cd start(99, 99), anchor(15, 3);
  ASSERT_EQ(STADDELEMENT(LFALSE, start, cd(20, 0), anchor), LTRUE);
  EXPECT_EQ(start, cd(10, 0));  // the given start is replaced by the last node
  EXPECT_EQ(STGETNODE(2), cd(10, 0));
  ASSERT_EQ(add(true, {}, {30, 0}), LTRUE);
  EXPECT_EQ(STGETNUMEL(1), 3);
  EXPECT_EQ(STGETNUMENDNODE(1), 4);
  ASSERT_EQ(begin("B"), LTRUE);
  EXPECT_EQ(STGETFIRSTEL(2), 5);
  EXPECT_EQ(STGETNUMEL(2), 0);
}

TEST_F(StringTables, KeysMatchOverAll32CharactersWithCase) {
  ASSERT_EQ(begin("abc"), LTRUE);
  ASSERT_EQ(begin("ABC"), LTRUE);
  char key[ST_KEYLEN];
  std::memset(key, ' ', ST_KEYLEN);
  std::memcpy(key, "ABC", 3);
  int found = LFALSE, n = 0;
  STFINDKEY(found, n, key);
  EXPECT_EQ(found, LTRUE);
  EXPECT_EQ(n, 2);
  std::memcpy(key, "ABD", 3);
  STFINDKEY(found, n, key);
  EXPECT_EQ(found, LFALSE);
  // A key of 32 characters has no blank: its length is 32.
  const std::string full(ST_KEYLEN, 'K');
  ASSERT_EQ(begin(full), LTRUE);
  int codes[ST_KEYLEN], length = -5, open = 0, elements = -1;
  double tol = 0.0;
  EXPECT_EQ(STSTRINGINFO(3, codes, length, open, tol, elements), 0);
  EXPECT_EQ(length, ST_KEYLEN);
  EXPECT_EQ(codes[31], 'K');
  EXPECT_EQ(STSTRINGINFO(1, codes, length, open, tol, elements), 0);
  EXPECT_EQ(length, 3);
  EXPECT_EQ(open, LTRUE);
}

TEST_F(StringTables, BadGeometryAndFullTablesAreRefusedStoringNothing) {
  struct Case {
    const char* what;
    cd start, end, anchor;
    bool tip;
  };
  const Case cases[] = {
      {"zero-length chord", {3, 3}, {3, 3}, {4, 4}, false},
      {"zero-length tip", {3, 3}, {3, 3}, {}, true},
      {"anchor outside the circle on the chord", {0, 0}, {2, 0}, {1, 1.5}, false},
      {"anchor beyond the end of the chord", {0, 0}, {2, 0}, {3, 0.5}, false},
  };
  cd s(0, 0), a(0, 0);
  EXPECT_EQ(STADDELEMENT(LFALSE, s, cd(1, 0), a), LFALSE) << "no string begun";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    STTABLES.NUMSTR = 0;
    ASSERT_EQ(begin("R"), LTRUE);
    const StTables before = STTABLES;
    cd start = c.start, anchor = c.anchor;
    EXPECT_EQ(STADDELEMENT(c.tip ? LTRUE : LFALSE, start, c.end, anchor), LFALSE);
    EXPECT_EQ(std::memcmp(&before, &STTABLES, sizeof before), 0);
    EXPECT_EQ(start, c.start);
  }
  // The 251st string and the 2501st slot.
  STTABLES.NUMSTR = 0;
  for (int i = 0; i < ST_MAXSTRINGS; ++i) ASSERT_EQ(begin("K" + std::to_string(i)), LTRUE);
  EXPECT_EQ(begin("ONEMORE"), LFALSE);
  EXPECT_EQ(STGETNUMSTR(), ST_MAXSTRINGS);
  STTABLES.NUMSTR = 0;
  ASSERT_EQ(begin("LONG"), LTRUE);
  for (int k = 0; k < ST_MAXSLOTS - 1; ++k) ASSERT_EQ(add(true, {double(k), 0}, {double(k + 1), 0}), LTRUE);
  EXPECT_EQ(add(true, {}, {1e4, 0}), LFALSE);
  EXPECT_EQ(STGETNUMENDNODE(1), ST_MAXSLOTS);
}

TEST_F(StringTables, ResetTurnsTheToleranceNegativeButItsMagnitudeStillCounts) {
  STRESET();
  EXPECT_EQ(STSETTINGS.STOL, -0.0001);
  EXPECT_EQ(STGETNUMSTR(), 0);
  EXPECT_EQ(STISSTRAIGHT(cd(0, 0), cd(5, 0.005), cd(10, 0)), LTRUE);
  EXPECT_EQ(STISSTRAIGHT(cd(0, 0), cd(5, 0), cd(10, 0)), LTRUE);
  EXPECT_EQ(STISSTRAIGHT(cd(0, 0), cd(5, 0.5), cd(10, 0)), LFALSE);
  EXPECT_DOUBLE_EQ(STGETTOL(), 0.0001);
  EXPECT_EQ(STSETTINGS.STOL, 0.0001);
}

}  // namespace
