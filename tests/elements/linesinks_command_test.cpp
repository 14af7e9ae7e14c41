// The LINE-SINK command in-process: the four kinds in the one-line and the
// multi-line forms, labels, keyword lines that leave element entry, FCHA,
// LAYE, SBFA, RESET, the table limit, and refused values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/command/modelstate.h"
#include "tests/elements/linesinks_fixture.h"

using namespace nuvek;

namespace {

using ls_test::contains;
using ls_test::count;
using ls_test::kCommand;
using ls_test::kindBanner;
using ls_test::kParams;
using ls_test::Lines;
using ls_test::LsTest;
using ls_test::mainBanner;
using ls_test::scomplex;

struct Stored {
  int kind;
  scomplex z1, z2;
  float sigma, c1, c2, hsep, hstar, width;
};

void expectStored(int n, const Stored& s) {
  SCOPED_TRACE(n);
  const int i = n - 1;
  EXPECT_EQ(LSTABLE.Z1[i], s.z1);
  EXPECT_EQ(LSTABLE.Z2[i], s.z2);
  EXPECT_EQ(LSTABLE.ZC[i], (s.z1 + s.z2) * 0.5f);
  EXPECT_FLOAT_EQ(LSTABLE.LENGTH[i], std::abs(s.z2 - s.z1));
  EXPECT_EQ(LSTABLE.SIGMA[i], s.sigma);
  EXPECT_EQ(LSTABLE.C1[i], s.c1);
  EXPECT_EQ(LSTABLE.C2[i], s.c2);
  EXPECT_EQ(LSTABLE.HSEP[i], s.hsep);
  EXPECT_EQ(LSTABLE.HSTAR[i], s.hstar);
  EXPECT_EQ(LSTABLE.WIDTH[i], s.width);
}

const Stored kGiven = {1, {0, 0}, {100, 0}, 0.5f, 0, 0, 0, 0, 0};
const Stored kHead = {2, {0, 10}, {100, 10}, 0, 0, 0, 0, 18, 0};
const Stored kResi = {3, {0, 20}, {100, 20}, 0, 5, 0, 0, 18, 2};
const Stored kMres = {4, {0, 30}, {100, 30}, 0, 5, 10, 17, 18, 2};

TEST_F(LsTest, AllKindsInTheOneLineForm) {
  const Lines out = lsCommand({"GIVE", "0 0 100 0 0.5 [river_a]", "HEAD", "0 10 100 10 18", "RESI",
                               "0 20 100 20 5 18 2 [r]", "MRES", "0 30 100 30 5 10 17 18 2 [m]"});
  ASSERT_EQ(LSCOUNT(), 4);
  expectStored(1, kGiven);
  expectStored(2, kHead);
  expectStored(3, kResi);
  expectStored(4, kMres);
  EXPECT_EQ(label(1), "[river a]       ");
  EXPECT_EQ(label(2), std::string(16, ' '));
  EXPECT_EQ(label(3), "[r]             ");
  for (int kind = 1; kind <= 4; ++kind) {
    EXPECT_EQ(LSTABLE.NLIST[kind - 1][0], 1);
    EXPECT_EQ(LSTABLE.LIST[kind - 1][0][0], kind);
    EXPECT_EQ(count(out, kindBanner(1, kind)[0]), 2);  // before the element and before the keyword line
  }
  EXPECT_EQ(LSNEQN(), 3);
  EXPECT_FALSE(contains(out, kParams));
}

TEST_F(LsTest, AllKindsInTheMultiLineForm) {
  lsCommand({"GIVE", "0 0", "100 0", "0.5 [g]", "HEAD", "0 10", "100 10", "18", "RESI", "0 20", "100 20", "5 18",
             "2 [r]", "MRES", "0 30", "100 30", "5 10", "17 18", "2 [m]"});
  ASSERT_EQ(LSCOUNT(), 4);
  expectStored(1, kGiven);
  expectStored(2, kHead);
  expectStored(3, kResi);
  expectStored(4, kMres);
  EXPECT_EQ(label(1), "[g]             ");
  EXPECT_EQ(label(4), "[m]             ");
}

TEST_F(LsTest, MissingOrNonNumericValuesStoreNothing) {
  const Lines cases[] = {
      {"RESI", "0 20 100 20"},           // a third word: the one-line form, values missing
      {"GIVE", "0 0 100 0 x"},           // not a number
      {"HEAD", "0 0 100"},               // one-line form, y2 missing
      {"MRES", "0 0 100 0 5 10 17 18"},  // the width missing
      {"RESI", "0 20", "100 20", "5"},   // multi-line: h* missing
      {"GIVE", "0 0", "junk 0"},         // multi-line: X2 not a number, stops there
  };
  for (const Lines& c : cases) {
    SCOPED_TRACE(c.back());
    const Lines out = lsCommand(c);
    EXPECT_EQ(LSCOUNT(), 0);
    EXPECT_EQ(count(out, kParams), 1);
  }
}

TEST_F(LsTest, LengthWidthAndResistancesThatWouldDivideByZeroAreRefused) {
  const Lines cases[] = {
      {"GIVE", "10 10 10 10 0.5"},             // no length
      {"HEAD", "5 5 5 5 18"},                  // no length
      {"RESI", "0 0 100 0 0 18 2"},            // c1 = 0
      {"RESI", "0 0 100 0 5 18 0"},            // w = 0
      {"RESI", "0 0 100 0 5 18 -1"},           // w < 0
      {"MRES", "0 0 100 0 -5 10 17 18 2"},     // c1 < 0
      {"MRES", "0 0 100 0 5 0 17 18 2"},       // c2 = 0
  };
  for (const Lines& c : cases) {
    SCOPED_TRACE(c.back());
    const Lines out = lsCommand(c);
    EXPECT_EQ(LSCOUNT(), 0);
    EXPECT_EQ(count(out, kParams), 1);
  }
}

TEST_F(LsTest, KeywordLinesLeaveElementEntry) {
  // "head" switches kinds; "retu" leaves the command from element entry; a
  // blank line is ignored there.
  console_shell::takeLines();
  for (const auto& l : {"GIVE", "0 0 100 0 1", "", "head", "0 10 100 10 18", "retu"}) console_shell::typeLine(l);
  LINESINK();
  const Lines out = console_shell::takeLines();
  EXPECT_EQ(LSCOUNT(), 2);
  EXPECT_EQ(LSTABLE.NLIST[0][0], 1);
  EXPECT_EQ(LSTABLE.NLIST[1][0], 1);
  EXPECT_EQ(out.back(), "retu");
  // The main banner appears once, at entry.
  EXPECT_EQ(count(out, mainBanner(1)[0]), 1);
}

TEST_F(LsTest, FchaChangesAHeadLineSinkOfTheCurrentLayer) {
  lsCommand({"HEAD", "0 10 100 10 18 [h]", "0 40 100 40 19"});
  Lines out = lsCommand({"FCHA 0", "FCHA 3", "FCHA", "FCHA x"});
  EXPECT_EQ(count(out, "+++HEAD SPECIFIED LINE-SINK NUMBER OUT OF RANGE+++"), 2);
  EXPECT_EQ(count(out, kParams), 2);
  out = lsCommand({"FCHA 2", "10 50 90 50 21"});
  expectStored(2, {2, {10, 50}, {90, 50}, 0, 0, 0, 0, 21, 0});
  EXPECT_EQ(LSTABLE.NLIST[1][0], 2);
  // A missing value and a segment of no length change nothing.
  out = lsCommand({"FCHA 1", "0 0 100", "FCHA 1", "5 5 5 5 18"});
  EXPECT_EQ(count(out, kParams), 2);
  expectStored(1, {2, {0, 10}, {100, 10}, 0, 0, 0, 0, 18, 0});
  EXPECT_EQ(label(1), "[h]             ");
  // A keyword line after FCHA is a command.
  out = lsCommand({"FCHA 1", "GIVE", "0 0 100 0 1"});
  EXPECT_EQ(LSCOUNT(), 3);
}

TEST_F(LsTest, LayerSbfaAndReset) {
  solver_test::layer(2, 10.0, 10.0, -20.0, 20.0, {1000.0, 0.0});
  Lines out = lsCommand({"LAYE 2", "GIVE", "0 0 100 0 1"});
  EXPECT_EQ(LSTABLE.LAYER[0], 2);
  EXPECT_EQ(LSTABLE.NLIST[0][1], 1);
  EXPECT_TRUE(contains(out, mainBanner(2)[0]));
  EXPECT_EQ(MNACTLAYER(), 2);
  out = lsCommand({"LAYE", "SBFA", "SBFA x"});
  EXPECT_EQ(count(out, kParams), 3);
  // Bad values leave the start value; a reset sets 1.5.
  EXPECT_EQ(LSTABLE.SBHALF, 1.0f);
  lsCommand({"SBFA 4"});
  EXPECT_EQ(LSTABLE.SBHALF, 2.0f);
  out = lsCommand({"RESE", "N"});
  EXPECT_EQ(LSCOUNT(), 1);
  out = lsCommand({"RESE", "Y"});
  EXPECT_EQ(LSCOUNT(), 0);
  EXPECT_EQ(LSTABLE.SBHALF, 1.5f);
  EXPECT_EQ(LSTABLE.NLIST[0][1], 0);
  out = lsCommand({"FOO"});
  EXPECT_EQ(count(out, kCommand), 1);
}

TEST_F(LsTest, TheTableHolds1500LineSinks) {
  for (int n = 0; n < LSMAX; ++n) add(1, LSKGIVEN, std::to_string(n) + " 0 " + std::to_string(n) + " 10 1");
  ASSERT_EQ(LSCOUNT(), LSMAX);
  const Lines out = lsCommand({"GIVE", "0 20 10 20 1", "0 30 10 30 1"});
  EXPECT_EQ(count(out, "+++MAXIMUM NUMBER OF LINE-SINKS, 1500 EXCEEDED+++"), 2);
  EXPECT_EQ(LSCOUNT(), LSMAX);
}

}  // namespace
