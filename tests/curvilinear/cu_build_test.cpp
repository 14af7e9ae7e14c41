// Building curvilinear strings by the shell's road and by the dialogue:
// elements, links and strength flags, unknown counts, control points with
// their interpolated values, given strengths, the refusals that keep bad
// input out of the tables, zeroing and the module reset.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <vector>

#include "engine/command/fmt.h"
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
using cu_test::tipTo;

using CuBuild = CuTest;

int straightRiver() { return geometry("RIV", {0, 0}, {straightTo({10, 0}), straightTo({20, 0})}); }

// The head string of the example: DOF 2, factor 2, heads 10 and 12 at arc
// lengths 2 and 18; built by the dialogue or the shell's road alike.
TEST_F(CuBuild, HeadStringHasItsUnknownsControlPointsAndHeads) {
  for (bool dialogue : {true, false}) {
    SCOPED_TRACE(dialogue ? "dialogue" : "shell road");
    CURESET();
    STCLEAR();
    const int g = straightRiver();
    if (dialogue) {
      sd({"DOF 2", "OVER 2", "STRI RIV", "HEAD", "BOUNDARY", "2 0 10 1", "18 0 12 1", "RETURN"});
    } else {
      ASSERT_TRUE(shellRoad(g, 6, 2, 2.0, {headAt({2, 0}, 10), headAt({18, 0}, 12)}));
    }
    ASSERT_EQ(CUGETNUMSTR(), 1);
    EXPECT_EQ(CUNUMUNKNOWN(), 9);
    EXPECT_EQ(CUELNUMUNKNOWN(1, 1), 4);
    EXPECT_EQ(CUELNUMUNKNOWN(1, 2), 5);
    ASSERT_EQ(CUGETSTRNUMCP(1), 18);
    std::vector<double> expected;
    for (int i = 0; i < 8; ++i) expected.push_back(0.625 + 1.25 * i);
    for (int i = 0; i < 10; ++i) expected.push_back(10.5 + i);
    for (int c = 1; c <= 18; ++c) {
      const double tau = expected[static_cast<size_t>(c - 1)];
      EXPECT_NEAR(CUGETCPARCLEN(c), tau, 1e-9) << c;
      EXPECT_NEAR(std::abs(CUGETCPPOINT(c) - cd(tau, 0)), 0.0, 1e-9) << c;
      EXPECT_EQ(CUGETCPELEMENT(c), c <= 8 ? 1 : 2);
      EXPECT_NEAR(CUGETCPHEAD(c), std::min(12.0, std::max(10.0, 10.0 + (tau - 2.0) / 8.0)), 1e-12) << c;
      EXPECT_DOUBLE_EQ(CUGETCPTHICK(c), 1.0);
    }
    EXPECT_EQ(CUGETSTRKIND(1, 1), LFALSE);
    EXPECT_EQ(CUGETSTRKIND(1, 2), LTRUE);
    EXPECT_EQ(CUGETSTRUNKFLAG(1), LTRUE);
    EXPECT_EQ(CUGETIQELT(1), 1);
  }
}

TEST_F(CuBuild, StrengthFlagsAndLinksOfOpenAndClosedStrings) {
  // A closed square of four segments: 4 elements, 5 nodes.
  const int sq = geometry("SQ", {0, 0}, {straightTo({4, 0}), straightTo({4, 4}), straightTo({0, 4}), straightTo({0, 0})},
                          false);
  ASSERT_TRUE(shellRoad(sq, 1, 0, 1.0, {{{2, 0}, {5, 0, 1, 0.3, 0, 0, 0, 0}}}));
  EXPECT_EQ(CUGETSTRNUMEL(1), 4);
  EXPECT_EQ(CUGETSTRNUMNODE(1), 5);
  EXPECT_EQ(CUGETELPREV(1), 4);
  EXPECT_EQ(CUGETELNEXT(5), 1);
  EXPECT_EQ(CUGETSTRGFLAG(1, 5), LFALSE);
  EXPECT_EQ(CUGETSTRGFLAG(2, 5), LFALSE);
  EXPECT_EQ(CUGETSTRGFLAG(1, 1), LTRUE);  // leaky: the first node's value is free
  EXPECT_EQ(CUGETSTRGFLAG(2, 1), LTRUE);
  EXPECT_EQ(CUNUMUNKNOWN(), 8);  // the closing node counts once

  struct Case {
    int type;
    bool tips;
    int first[2], inner[2], last[2];
  };
  const Case cases[] = {
      {1, false, {0, -1}, {-1, -1}, {0, -1}},  // leaky
      {8, true, {0, 0}, {-1, -1}, {0, 0}},     // left discharge with tips: no slope at the tips
      {9, true, {0, -1}, {-1, -1}, {0, -1}},   // resistance with tips keeps the slopes
      {10, true, {0, -1}, {-1, -1}, {0, -1}},  // and so does multi-resistance
      {6, true, {0, -1}, {-1, -1}, {0, -1}},   // head with tips keeps the slopes
      {7, false, {0, 0}, {0, 0}, {0, 0}},      // given: no unknowns
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const int g = c.tips ? geometry("T", {0, 0}, {tipTo({1, 0}), straightTo({2, 0}), tipTo({3, 0})})
                         : geometry("O", {0, 0}, {straightTo({1, 0}), straightTo({2, 0}), straightTo({3, 0})});
    ASSERT_EQ(LFCUSETSTR(g, c.type, 1, 0.0), LTRUE);
    LFCUBUILDELEMENTS(1, 1.0);
    ASSERT_EQ(LFCUSETSTRENGTHFLAGS(), LTRUE);
    const int s = CUGETNUMSTR(), f = CUGETSTRFIRSTEL(s);
    for (int imu = 1; imu <= 2; ++imu) {
      EXPECT_EQ(CUGETSTRGFLAG(imu, f), c.first[imu - 1]);
      EXPECT_EQ(CUGETSTRGFLAG(imu, f + 1), c.inner[imu - 1]);
      EXPECT_EQ(CUGETSTRGFLAG(imu, f + 3), c.last[imu - 1]);
    }
    EXPECT_EQ(CUGETSTRKIND(s, 1), LOGICAL(c.type <= 2));
    EXPECT_EQ(CUGETIQELT(s), c.tips ? f + 1 : f);
  }
}

TEST_F(CuBuild, ControlPointCountsFollowUnknownsTimesFactor) {
  struct Case {
    int order;
    double factor;
    int expected;  // on the second element: 2 node flags + order
  };
  const Case cases[] = {{3, 2.0, 10}, {3, 1.2, 6}, {12, 20.0, 100}};
  for (const Case& c : cases) {
    const int g = geometry("C", {0, 0}, {straightTo({10, 0}), straightTo({20, 0}), straightTo({30, 0})});
    ASSERT_EQ(LFCUSETSTR(g, 2, 1, 0.0), LTRUE);  // impermeable: no string unknown
    LFCUBUILDELEMENTS(c.order, c.factor);
    ASSERT_EQ(LFCUSETSTRENGTHFLAGS(), LTRUE);
    cd z(15, 0);
    ASSERT_EQ(LFCUADDBC(z, 0, 0, 1, 0, 0, 0, 0, 0), LTRUE);
    ASSERT_EQ(LFCUGENERATECON(), LTRUE);
    const int s = CUGETNUMSTR();
    int onSecond = 0;
    for (int cp = CUGETSTRFIRSTCP(s); cp < CUGETSTRFIRSTCP(s) + CUGETSTRNUMCP(s); ++cp)
      onSecond += CUGETCPELEMENT(cp) == CUGETSTRFIRSTEL(s) + 1 ? 1 : 0;
    EXPECT_EQ(onSecond, c.expected) << c.order << " " << c.factor;
  }
  // Order 0 and no free strength at the start node: no control point. A
  // given string's first element of an open string has none at its start.
  const int g = geometry("Z", {0, 0}, {straightTo({10, 0})});
  ASSERT_EQ(LFCUSETSTR(g, 4, 1, 0.0), LTRUE);
  LFCUBUILDELEMENTS(0, 1.0);
  ASSERT_EQ(LFCUSETSTRENGTHFLAGS(), LTRUE);
  EXPECT_EQ(CUELNUMUNKNOWN(CUGETNUMSTR(), 1), 3);  // slope at both ends + the drain's one
  EXPECT_EQ(CUSTRNUMUNKNOWNDR(CUGETNUMSTR()), CUSTRNUMUNKNOWN(CUGETNUMSTR()) + 1);
  // A resistance string with tips at both ends: its own unknown has its rows
  // on the element after the first tip, so both tips get the same points
  // (tip slope, inner node's two, order 1: 4, times 2).
  const int t = geometry("R", {0, 0}, {tipTo({10, 0}), straightTo({20, 0}), tipTo({30, 0})});
  ASSERT_EQ(LFCUSETSTR(t, 9, 1, 0.0), LTRUE);
  LFCUBUILDELEMENTS(1, 2.0);
  ASSERT_EQ(LFCUSETSTRENGTHFLAGS(), LTRUE);
  cd z(15, 0);
  ASSERT_EQ(LFCUADDBC(z, 2, 0, 4, 0, 0, 0, 30, 0), LTRUE);
  ASSERT_EQ(LFCUGENERATECON(), LTRUE);
  const int s = CUGETNUMSTR(), f = CUGETSTRFIRSTEL(s);
  int onTip[2] = {0, 0};
  for (int cp = CUGETSTRFIRSTCP(s); cp < CUGETSTRFIRSTCP(s) + CUGETSTRNUMCP(s); ++cp) {
    if (CUGETCPELEMENT(cp) == f) ++onTip[0];
    if (CUGETCPELEMENT(cp) == f + 2) ++onTip[1];
  }
  EXPECT_EQ(onTip[0], 8);
  EXPECT_EQ(onTip[1], 8);
}

TEST_F(CuBuild, InterpolationOnOpenAndClosedStrings) {
  // One data point: its values everywhere.
  const int g = straightRiver();
  ASSERT_TRUE(shellRoad(g, 6, 1, 1.0, {headAt({5, 0}, 7)}));
  for (int c = 1; c <= CUGETSTRNUMCP(1); ++c) EXPECT_DOUBLE_EQ(CUGETCPHEAD(c), 7.0);
  // A closed square of side 4 (perimeter 16), heads 1 at arc 2 and 3 at
  // arc 10: beyond arc 10 the head runs back to 1 across the closing node.
  const int sq = geometry("SQ", {0, 0}, {straightTo({4, 0}), straightTo({4, 4}), straightTo({0, 4}), straightTo({0, 0})},
                          false);
  ASSERT_TRUE(shellRoad(sq, 6, 1, 1.0, {headAt({2, 0}, 1), headAt({2, 4}, 3)}));
  const int s = CUGETNUMSTR();
  for (int c = CUGETSTRFIRSTCP(s); c < CUGETSTRFIRSTCP(s) + CUGETSTRNUMCP(s); ++c) {
    const double tau = CUGETCPARCLEN(c);
    double expected = 0.0;
    if (tau >= 2.0 && tau <= 10.0) expected = 1.0 + (tau - 2.0) / 4.0;
    if (tau > 10.0) expected = 3.0 - (tau - 10.0) / 4.0;
    if (tau < 2.0) expected = 3.0 - (tau + 6.0) / 4.0;
    EXPECT_NEAR(CUGETCPHEAD(c), expected, 1e-12) << tau;
  }
}

TEST_F(CuBuild, GivenStringStrengthsMatchTheGivenDischarge) {
  struct Case {
    std::vector<cu_test::Piece> pieces;
    double total;
  };
  const Case cases[] = {{{straightTo({10, 0})}, 20.0}, {{straightTo({10, 0}), straightTo({20, 0})}, 40.0},
                        {{straightTo({10, 0}), straightTo({15, 0}), straightTo({30, 0})}, 60.0}};
  const double q = 2.0;
  for (const Case& c : cases) {
    const int g = geometry("GV", {0, 0}, c.pieces);
    ASSERT_TRUE(shellRoad(g, 7, 3, 2.0, {givenAt({3, 0}, q)}));
    const int s = CUGETNUMSTR(), f = CUGETSTRFIRSTEL(s), m = CUGETSTRNUMEL(s);
    SCOPED_TRACE(m);
    EXPECT_NEAR(CUGETSTRQTOT(s), c.total, 1e-9);
    const double length = c.total / q;
    double along = 0.0;
    for (int j = f; j <= f + m; ++j) {
      EXPECT_NEAR(CUGETNODESTRG(2, j), -q, 1e-9) << j;
      const bool end = j == f || j == f + m;
      EXPECT_NEAR(CUGETNODESTRG(1, j), end ? 0.0 : q * (length - along), 1e-9) << j;
      if (j < f + m) along += CUGETELARCLEN(j);
    }
    // Nodes and middles only, no coefficients, order 0 and factor 1.
    EXPECT_EQ(CUGETSTRNUMCP(s), 2 * m - 1);
    EXPECT_EQ(CUSTRNUMUNKNOWN(s), 0);
    for (int e = f; e < f + m; ++e) {
      EXPECT_EQ(CUGETELORDER(e), 0);
      EXPECT_EQ(CUGETELOVERSPEC(e), 1.0);
    }
  }
}

TEST_F(CuBuild, ClosedGivenStringCarriesItsDischargeRoundTheRing) {
  const int sq = geometry("SQ", {0, 0}, {straightTo({4, 0}), straightTo({4, 4}), straightTo({0, 4}), straightTo({0, 0})},
                          false);
  ASSERT_TRUE(shellRoad(sq, 7, 0, 1.0, {givenAt({1, 0}, 1.0)}));
  EXPECT_NEAR(CUGETSTRQTOT(1), 16.0, 1e-9);
  const double sigma[5] = {0, 12, 8, 4, 0};
  for (int j = 1; j <= 5; ++j) {
    EXPECT_NEAR(CUGETNODESTRG(1, j), sigma[j - 1], 1e-9) << j;
    EXPECT_NEAR(CUGETNODESTRG(2, j), -1.0, 1e-9) << j;
  }
  EXPECT_EQ(CUGETSTRNUMCP(1), 8);  // a node and a middle on every element
}

// Pool entries that a dropped string used are taken by the next one: its
// element totals start at zero whatever the earlier string left there.
TEST_F(CuBuild, TotalsOfReusedPoolEntriesStartAtZero) {
  const int g = straightRiver();
  ASSERT_EQ(LFCUSETSTR(g, 6, 1, 0.0), LTRUE);
  LFCUBUILDELEMENTS(2, 1.0);
  ASSERT_EQ(LFCUSETSTRENGTHFLAGS(), LTRUE);
  for (int j = 1; j <= CUGETNUMREAL(); ++j) LFCUSETREAL(j, 7.0);
  for (int j = 1; j <= CUGETNUMCMPLX(); ++j) LFCUSETCMPLX(j, cd(7, 7));
  CUDROPLASTSTR();
  ASSERT_TRUE(shellRoad(g, 6, 2, 1.0, {headAt({5, 0}, 1)}));
  for (int e = 1; e <= 2; ++e) {
    for (int j = 0; j < CUGETNFTOTCNT(e); ++j) EXPECT_EQ(CUGETREAL(CUGETNFTOTPTR(e) + j), 0.0);
    for (int j = 0; j < CUGETFCTOTCNT(e); ++j) EXPECT_EQ(CUGETCMPLX(CUGETFCTOTPTR(e) + j), cd(0, 0));
    for (int j = 0; j < CUGETFETOTCNT(e); ++j) EXPECT_EQ(CUGETCMPLX(CUGETFETOTPTR(e) + j), cd(0, 0));
  }
}

TEST_F(CuBuild, DataPointsArePlacedSnappedAndKeptInOrder) {
  const int g = geometry("P", {0, 0}, {straightTo({10, 0}), curvedTo({20, 0}, {15, 2})});
  ASSERT_EQ(LFCUSETSTR(g, 6, 1, 0.0), LTRUE);
  LFCUBUILDELEMENTS(0, 1.0);
  ASSERT_EQ(LFCUSETSTRENGTHFLAGS(), LTRUE);
  int e = 0;
  double arc = 0;
  cd z(-3, 1);  // before the start: the first node, arc 0
  CULOCATEPOINT(1, z, e, arc);
  EXPECT_EQ(z, cd(0, 0));
  EXPECT_EQ(arc, 0.0);
  z = cd(10.005, 0.001);  // near the inner node: onto it, on the element starting there
  CULOCATEPOINT(1, z, e, arc);
  EXPECT_EQ(z, cd(10, 0));
  EXPECT_EQ(e, 2);
  EXPECT_NEAR(arc, 10.0, 1e-12);
  z = cd(20, 0.0005);  // the last node stays on the last element
  CULOCATEPOINT(1, z, e, arc);
  EXPECT_EQ(e, 2);
  EXPECT_NEAR(arc, 10.0 + CUGETELARCLEN(2), 1e-12);
  // The curved element's arc exceeds its chord.
  EXPECT_GT(CUGETELARCLEN(2), 10.0);
  // A point not beyond the one before is dropped with its message.
  console_shell::takeLines();
  cd a(5, 0), b(5, 0.5), c(4, 0);
  EXPECT_EQ(LFCUADDBC(a, 0, 0, 1, 0, 0, 0, 3, 0), LTRUE);
  EXPECT_EQ(LFCUADDBC(b, 0, 0, 1, 0, 0, 0, 3, 0), LTRUE);
  EXPECT_EQ(LFCUADDBC(c, 0, 0, 1, 0, 0, 0, 3, 0), LTRUE);
  EXPECT_EQ(CUGETSTRNUMBC(1), 1);
  const Lines ignored = {"+++CURVILINEAR ELEMENT BOUNDARY CONDITION,    2, IS IGNORED;",
                         "   THIS BOUNDARY CONDITION IS CLOSER TO THE START' OF THE STRING",
                         "   THAN A PREVIOUS BOUNDARY CONDITION FOR THIS STRING+++"};
  Lines twice = ignored;
  twice.insert(twice.end(), ignored.begin(), ignored.end());
  EXPECT_EQ(console_shell::takeLines(), twice);
}

// What a user or a file can give is refused with a message before anything
// is stored: values the conditions divide by, full tables, and a string
// with a sink part that has no ordinary element to carry its discharge.
// A geometry string that no curvilinear string can lie on is refused where
// the string is begun, by the dialogue and the shell's road alike, before
// anything is stored: a tip element that ends no open string, and an anchor
// outside the circle on its chord (which the string tables refuse, but a
// restart file can hold). An anchor on that circle is taken.
TEST_F(CuBuild, GeometryWithAnInnerTipOrAnAnchorOutsideTheCircleIsRefused) {
  struct Case {
    const char* what;
    std::function<int()> build;
    std::string refusal;  // "" when the string is taken
  };
  const Case cases[] = {
      {"inner tip",
       [] { return geometry("A", {0, 0}, {straightTo({10, 0}), tipTo({20, 0}), straightTo({30, 0})}); },
       "+++ELEMENT    2 IS A TIP BUT NOT AN END OF AN OPEN STRING; STRING IGNORED+++"},
      {"tip of a closed string",
       [] { return geometry("B", {0, 0}, {tipTo({10, 0}), curvedTo({0, 0}, {5, 2})}, false); },
       "+++ELEMENT    1 IS A TIP BUT NOT AN END OF AN OPEN STRING; STRING IGNORED+++"},
      {"anchor outside the circle",
       [] {
         const int g = geometry("C", {0, 0}, {straightTo({10, 0}), curvedTo({20, 0}, {15, 2})});
         const int e = STGETFIRSTEL(g) + 1;
         STSETANCHOR(e, {15, 5.5});
         return g;
       },
       "+++ELEMENT    2: ANCHOR OUTSIDE THE CIRCLE ON ITS CHORD; STRING IGNORED+++"},
      {"anchor on the circle", [] { return geometry("D", {0, -5}, {curvedTo({50, 0}, {0, 0})}); }, ""},
      {"tips at both ends",
       [] { return geometry("E", {0, 0}, {tipTo({10, 0}), straightTo({20, 0}), tipTo({30, 0})}); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CURESET();
    STCLEAR();
    const int g = c.build();
    console_shell::takeLines();
    EXPECT_EQ(LFCUSETSTR(g, 2, 1, 0.0), c.refusal.empty() ? LTRUE : LFALSE);
    EXPECT_EQ(console_shell::takeLines(), c.refusal.empty() ? Lines{} : Lines{c.refusal});
    EXPECT_EQ(CUGETNUMSTR(), c.refusal.empty() ? 1 : 0);
    if (c.refusal.empty()) {
      LFCUBUILDELEMENTS(2, 1.0);
      for (int e = 1; e <= CUGETSTRNUMEL(1); ++e) EXPECT_LE(std::abs(CUGETELBIGG(e)), 0.5 + 1e-9) << e;
    }
  }
}

// The rule the SD command and the shell's data points share names the
// first value of the record that the type refuses (1 resistance, 2 second
// resistance, 3 thickness, 5 transmissivity): not positive, or not a
// number. Types that divide by none take any value.
TEST(CuValues, TheFirstValueTheTypeRefusesIsNamed) {
  const double nan = std::nan("");
  const struct {
    int type;
    double r1, r2, thick, transm;
    int refused;
  } cases[] = {
      {1, 0, 0, 0, 0, 1},      {1, 5, -1, 0, 0, 0},     {1, nan, 0, 1, 0, 1},   {3, 0, 0, 0, -1, 5},
      {3, 0, 0, 0, 1e-300, 0}, {9, -5, 0, 0, 0, 1},     {9, 5, 0, 0, 0, 3},     {9, 5, 0, 1, 0, 0},
      {10, 5, 0, 1, 0, 2},     {10, 0, 0, 0, 0, 1},     {10, 5, 5, -1, 0, 3},   {10, 5, 5, 1, 0, 0},
      {6, -1, -1, -1, -1, 0},  {2, 0, 0, 0, 0, 0},      {7, 0, 0, nan, 0, 0},   {4, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << ": " << c.r1 << " " << c.r2 << " " << c.thick << " "
                                      << c.transm);
    EXPECT_EQ(cu::refusedValue(c.type, c.r1, c.r2, c.thick, c.transm), c.refused);
  }
}

TEST_F(CuBuild, RefusalsStoreNothing) {
  const int g = straightRiver();
  struct Bad {
    int type;
    double v[8];
  };
  const Bad bad[] = {
      {1, {0, 0, 1, 0.3, 0, 0, 0, 0}},    // leaky, resistance 0
      {3, {0, 0, 1, 0.3, -1, 0, 0, 0}},   // crack, transmissivity < 0
      {9, {5, 0, 0, 0, 0, 0, 10, 0}},     // resistance, width 0
      {9, {-5, 0, 1, 0, 0, 0, 10, 0}},    // resistance, resistance < 0
      {10, {5, 0, 1, 0, 0, 0, 10, 9}},    // multi-resistance, resistance 2 = 0
      {10, {5, 5, -1, 0, 0, 0, 10, 9}},   // multi-resistance, width < 0
  };
  const std::string refused = "+++ILLEGAL OR MISSING BOUNDARY CONDITIONS IN CURVILINEAR ELEMENT+++";
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.type);
    ASSERT_EQ(LFCUSETSTR(g, b.type, 1, 0.0), LTRUE);
    LFCUBUILDELEMENTS(1, 1.0);
    ASSERT_EQ(LFCUSETSTRENGTHFLAGS(), LTRUE);
    console_shell::takeLines();
    cd z(5, 0);
    EXPECT_EQ(LFCUADDBC(z, b.v[0], b.v[1], b.v[2], b.v[3], b.v[4], b.v[5], b.v[6], b.v[7]), LFALSE);
    EXPECT_EQ(console_shell::takeLines(), Lines{refused});
    EXPECT_EQ(CUGETSTRNUMBC(CUGETNUMSTR()), 0);
    CUDROPLASTSTR();
  }
  EXPECT_EQ(CUGETNUMSTR(), 0);
  EXPECT_EQ(CUGETNUMREAL(), 0);
  EXPECT_EQ(CUGETNUMCMPLX(), 0);

  // A sink string on a lone tip element has no element for its discharge.
  const int lone = geometry("L", {0, 0}, {tipTo({5, 0})});
  ASSERT_EQ(LFCUSETSTR(lone, 6, 1, 0.0), LTRUE);
  LFCUBUILDELEMENTS(2, 1.0);
  console_shell::takeLines();
  EXPECT_EQ(LFCUSETSTRENGTHFLAGS(), LFALSE);
  EXPECT_EQ(console_shell::takeLines(), Lines{"INPUT OF THIS CURVILINEAR ELEMENT IS ABORTED"});
  EXPECT_EQ(CUGETNUMREAL(), 0);
  CUDROPLASTSTR();

  // Full tables: strings, nodes, data points, control points.
  const std::string abort = " REACHED; STRING ABORTED+++";
  CUTABLES.NUMSTR = CU_MAXSTRINGS;
  console_shell::takeLines();
  EXPECT_EQ(LFCUSETSTR(g, 6, 1, 0.0), LFALSE);
  EXPECT_EQ(CUGETNUMSTR(), CU_MAXSTRINGS);
  CUTABLES.NUMSTR = 1;
  CUTABLES.FIRSTEL[1] = CU_MAXNODES - 3;
  CUTABLES.NUMNODE[1] = 2;
  EXPECT_EQ(LFCUSETSTR(g, 6, 1, 0.0), LFALSE);  // needs nodes 2499..2501
  CUTABLES.NUMNODE[1] = 1;
  ASSERT_EQ(LFCUSETSTR(g, 6, 1, 0.0), LTRUE);  // nodes 2498..2500
  LFCUBUILDELEMENTS(0, 1.0);
  ASSERT_EQ(LFCUSETSTRENGTHFLAGS(), LTRUE);
  CUTABLES.FIRSTBC[2] = CU_MAXBC;
  cd z(5, 0);
  EXPECT_EQ(LFCUADDBC(z, 0, 0, 1, 0, 0, 0, 3, 0), LTRUE);  // data point 5000
  EXPECT_EQ(LFCUADDBC(z, 0, 0, 1, 0, 0, 0, 3, 0), LFALSE);
  CUTABLES.FIRSTCP[2] = CU_MAXCP - 2;
  EXPECT_EQ(LFCUGENERATECON(), LFALSE);
  EXPECT_EQ(CUGETSTRNUMCP(2), 0);
  EXPECT_EQ(console_shell::takeLines(),
            (Lines{"+++MAXIMUM OF CURVILINEAR STRINGS" + abort, "+++MAXIMUM OF CURVILINEAR NODES" + abort,
                   "+++MAXIMUM OF CURVILINEAR DATA POINTS" + abort,
                   "+++MAXIMUM OF CURVILINEAR CONTROL POINTS" + abort}));
}

TEST_F(CuBuild, ZeroingClearingResetAndTheChangeMarkers) {
  const int g = straightRiver();
  ASSERT_TRUE(shellRoad(g, 6, 2, 1.0, {headAt({5, 0}, 7)}));
  ASSERT_TRUE(shellRoad(g, 7, 0, 1.0, {givenAt({5, 0}, 1)}));
  const double givenStrength = CUGETNODESTRG(1, CUGETSTRFIRSTEL(2) + 1);
  EXPECT_NE(givenStrength, 0.0);
  for (int j = 1; j <= 3; ++j) LFCUSETNODESTRG(1, j, 5.0);
  LFCUSETELCOEF(1, 1, 3.0);
  LFCUSETSTRQTOT(1, 9.0);
  CUZERO();
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(CUGETNODESTRG(1, j), 0.0);
  EXPECT_EQ(CUGETELCOEF(1, 1), 0.0);
  EXPECT_EQ(CUGETSTRQTOT(1), 0.0);
  EXPECT_EQ(CUGETNODESTRG(1, CUGETSTRFIRSTEL(2) + 1), givenStrength);  // given strings keep theirs
  // Totals are cleared over their counts.
  LFCUSETREAL(CUGETNFTOTPTR(1), 4.0);
  LFCUSETCMPLX(CUGETFETOTPTR(2 - 1) + 29, cd(1, 1));
  CUCLEARTOTALS(1);
  EXPECT_EQ(CUGETREAL(CUGETNFTOTPTR(1)), 0.0);
  EXPECT_EQ(CUGETCMPLX(CUGETFETOTPTR(1) + 29), cd(0, 0));
  // The markers answer the string counts; the reset empties the module and
  // keeps the menu's settings.
  int v = 0;
  EXPECT_EQ(CUSETLAYER(v), 2);
  EXPECT_EQ(CUSETSTRLINK(v), 1);
  CUSETTINGS.DOF = 5;
  CURESET();
  EXPECT_EQ(CUGETNUMSTR(), 0);
  EXPECT_EQ(CUNUMUNKNOWN(), 0);
  EXPECT_EQ(CUGETLAYER(), -1);
  EXPECT_EQ(CUGETNUMREAL(), 0);
  EXPECT_EQ(CUGETNUMSTRTYPE(1, 6), 0);
  EXPECT_EQ(CUSETTINGS.DOF, 5);
}

TEST_F(CuBuild, ReadBackAndReplacedNames) {
  const int g = straightRiver();
  ASSERT_TRUE(shellRoad(g, 9, 3, 1.5, {{{4, 1}, {50, 0, 2, 0, 0, 0, 11, 0}}}));
  int count = 0, geom = 0, type = 0, layer = 0, nbc = 0, ncp = 0, order = 0;
  double q = 0, factor = 0;
  CUSENDNUMSTR(count);
  EXPECT_EQ(count, 1);
  CUSENDSTR(1, geom, type, layer, q, nbc, ncp);
  EXPECT_EQ(geom, g);
  EXPECT_EQ(type, 9);
  EXPECT_EQ(layer, 1);
  EXPECT_EQ(nbc, 1);
  EXPECT_EQ(ncp, CUGETSTRNUMCP(1));
  CUSENDELEMENT(1, 2, order, factor);
  EXPECT_EQ(order, 3);
  EXPECT_EQ(factor, 1.5);
  cd z;
  double v[9] = {};
  CUSENDBC(1, 1, z, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  EXPECT_EQ(z, cd(4, 0));
  EXPECT_EQ(v[0], 50.0);
  EXPECT_EQ(v[6], 11.0);
  // An element number outside the string is refused with its message.
  console_shell::takeLines();
  EXPECT_EQ(LFCUSETELEMENT(0, 1, 1.0), LFALSE);
  EXPECT_EQ(LFCUSETELEMENT(3, 1, 1.0), LFALSE);
  EXPECT_EQ(LFCUSETELEMENT(1, -1, 0.5), LTRUE);
  EXPECT_EQ(CUGETELORDER(1), -1);
  EXPECT_EQ(LFCUSETSTRING(), LFALSE);
  CUSENDGEOM();
  const std::string range = "ELEMENT NUMBER OUT OF RANGE; INPUT OF THE CURVILINEAR ELEMENT IS ABORTED";
  EXPECT_EQ(console_shell::takeLines(), (Lines{range, range, "LFCUSETSTRING HAS BEEN REPLACED BY LFCUSETSTR",
                                               "CUSENDGEOM HAS BEEN REPLACED BY CUSENDELEMENT"}));
}

TEST_F(CuBuild, ResistanceCoefficientsScaleByTheWidth) {
  const int g = straightRiver();
  ASSERT_TRUE(shellRoad(g, 9, 1, 2.0, {{{5, 0}, {50, 0, 4, 0, 0, 0, 11, 0}}}));
  const int c = 2;
  const cd z = CUGETCPPOINT(c);
  const int e = CUGETCPELEMENT(c);
  EXPECT_NEAR(CURESCOEF1(z, e, e, 1, c), -CUSTRGDERIV(z, e, e, 1) / 4.0, 1e-15);
  EXPECT_EQ(CURESCOEF2(z, e, e + 5, 2, c), 0.0);
  EXPECT_NEAR(CURESCOEF2(z, e, e, 2, c), -CUSTRGDERIV(z, e, e, 1) / 4.0, 1e-15);
  EXPECT_EQ(CURESCOEF3(z, e, e + 1, 1, c), 0.0);
  // The order-1 function (1 - zeta^2)^2 on a straight element of length 10:
  // its arc derivative is (2/L) d/dzeta.
  const double zeta = (2.0 * z.real() - 0.0 - 10.0) / 10.0;
  const double d = (2.0 / 10.0) * (-4.0 * zeta * (1.0 - zeta * zeta));
  EXPECT_NEAR(CURESCOEF3(z, e, e, 1, c), -d / 4.0, 1e-12);
  // With strengths set, the known term sums strength times coefficient.
  LFCUSETNODESTRG(2, 1, 0.5);
  LFCUSETELCOEF(1, 1, 2.0);
  LFCUSETSTRQTOT(1, 0.0);
  const double expected = 0.5 * CURESCOEF1(z, e, 1, 2, c) + 2.0 * CURESCOEF3(z, e, e, 1, c);
  EXPECT_NEAR(CURESKNOWN(z, e, 1, c), expected, 1e-12);
}

}  // namespace
