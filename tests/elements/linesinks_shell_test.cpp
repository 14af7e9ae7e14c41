// The line-sinks out of the engine: the model-file section and its round
// trip through the LINE-SINK command, the tracer's line-element table, the
// label records of the layout file, and the segment pick.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/command/units.h"
#include "engine/elements/linesinks.h"
#include "tests/elements/linesinks_fixture.h"

using namespace nuvek;

namespace {

using ls_test::dcomplex;
using ls_test::Lines;
using ls_test::LsTest;
using ls_test::operator+;

const Lines kAquifer = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "LAYE 2", "PERM 10", "THIC 10", "BASE -20",
                        "RETU", "LAYE 1", "REFE", "1000 0 20", "1000 0 20", "RETU"};

std::string e(double v) { return fmt::pew(v, 13, 5); }

Lines modelSection() {
  console_shell::state().modelLines.clear();
  LSWRITEMODEL();
  return console_shell::state().modelLines;
}

TEST_F(LsTest, ModelSectionAndItsRoundTrip) {
  EXPECT_TRUE(modelSection().empty());
  run(kAquifer + Lines{"LINE", "GIVE", "0 0 100 0 0.5 [river_a]", "LAYE 2", "HEAD", "-10.5 20 30 40.25 18",
                       "RESI", "1 2 3 4 5 18 2 [r]", "MRES", "5 6 7 8 5 10 17 18.5 2.5", "LAYE 1", "GIVE",
                       "1e4 -2e3 1.5e4 -2.5e3 -1.25", "RETU"});
  ASSERT_EQ(LSCOUNT(), 5);
  // The shell's model-file writer receives the lines without their
  // trailing blanks (the 16-character labels are blank-filled).
  const Lines expected = {"linesink",
                          "  layer  1",
                          "  given",
                          " " + e(0) + e(0),
                          " " + e(100) + e(0),
                          " " + e(0.5) + " [river_a]",
                          "  given",
                          " " + e(1e4) + e(-2e3),
                          " " + e(1.5e4) + e(-2.5e3),
                          " " + e(-1.25) + "",
                          "  layer  2",
                          "  head",
                          " " + e(-10.5) + e(20),
                          " " + e(30) + e(40.25),
                          " " + e(18) + "",
                          "  layer  2",
                          "  resistance",
                          " " + e(1) + e(2),
                          " " + e(3) + e(4),
                          " " + e(5) + e(18),
                          " " + e(2) + " [r]",
                          "  layer  2",
                          "  mresistance",
                          " " + e(5) + e(6),
                          " " + e(7) + e(8),
                          " " + e(5) + e(10),
                          " " + e(17) + e(18.5),
                          " " + e(2.5) + "",
                          "  return"};
  const Lines section = modelSection();
  EXPECT_EQ(section, expected);

  // Typed back into an empty table, the section rebuilds it.
  const LsTable before = LSTABLE;
  LSRESET();
  run(section);
  ASSERT_EQ(LSCOUNT(), 5);
  for (int kind = 0; kind < LSNKIND; ++kind)
    for (int layer = 0; layer < 2; ++layer) {
      ASSERT_EQ(LSTABLE.NLIST[kind][layer], before.NLIST[kind][layer]);
      for (int i = 0; i < before.NLIST[kind][layer]; ++i) {
        const int a = before.LIST[kind][layer][i] - 1, b = LSTABLE.LIST[kind][layer][i] - 1;
        SCOPED_TRACE(a);
        EXPECT_EQ(LSTABLE.Z1[b], before.Z1[a]);
        EXPECT_EQ(LSTABLE.Z2[b], before.Z2[a]);
        EXPECT_EQ(LSTABLE.LAYER[b], before.LAYER[a]);
        EXPECT_EQ(LSTABLE.C1[b], before.C1[a]);
        EXPECT_EQ(LSTABLE.C2[b], before.C2[a]);
        EXPECT_EQ(LSTABLE.HSEP[b], before.HSEP[a]);
        EXPECT_EQ(LSTABLE.HSTAR[b], before.HSTAR[a]);
        EXPECT_EQ(LSTABLE.WIDTH[b], before.WIDTH[a]);
        if (kind == 0) {
          EXPECT_EQ(LSTABLE.SIGMA[b], before.SIGMA[a]);
        }
        EXPECT_EQ(std::string(LSTABLE.LABEL[b], 16), std::string(before.LABEL[a], 16));
      }
    }
  EXPECT_EQ(modelSection(), section);
}

// Places and values whose floats six digits would not give back (a river
// in UTM coordinates) are written with the nine digits of a float, and the
// section typed back rebuilds the table as it was.
TEST_F(LsTest, TheModelSectionKeepsEveryDigitOfTheFloats) {
  run(kAquifer + Lines{"LINE", "GIVE", "4123456.7 5123456.3 4123500.1 5123400.9 1.2345678 [r]", "RESI",
                       "4123400.25 5123456.3 4123456.7 5123500.5 0.123456789 18.123456 2.5", "RETU"});
  ASSERT_EQ(LSCOUNT(), 2);
  const Lines section = modelSection();
  // The decimals typed, whose floats also have the shorter decimals
  // 4123456.8 and 5123456.5, in the fewest digits that give them back where
  // 1PE13.5 would not: eight for these two.
  EXPECT_EQ(section[3], " " + fmt::pew(4123456.7, 15, 7) + fmt::pew(5123456.3, 15, 7));
  const LsTable before = LSTABLE;
  LSRESET();
  run(section);
  ASSERT_EQ(LSCOUNT(), 2);
  for (int j = 0; j < 2; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(LSTABLE.Z1[j], before.Z1[j]);
    EXPECT_EQ(LSTABLE.Z2[j], before.Z2[j]);
    EXPECT_EQ(LSTABLE.SIGMA[j], before.SIGMA[j]);
    EXPECT_EQ(LSTABLE.C1[j], before.C1[j]);
    EXPECT_EQ(LSTABLE.HSTAR[j], before.HSTAR[j]);
    EXPECT_EQ(LSTABLE.WIDTH[j], before.WIDTH[j]);
  }
  EXPECT_EQ(modelSection(), section);
}

// Labels come back from the section as they went: the empty one (which the
// reader keeps as "[" alone) written "[]", a blank as "_", none not at all;
// the section typed back writes itself again.
TEST_F(LsTest, TheModelSectionKeepsLabelsEmptyOnesToo) {
  run(kAquifer + Lines{"LINE", "GIVE", "0 0 100 0 0.5 []", "GIVE", "0 50 100 50 0.5 [a_b]", "GIVE",
                       "0 100 100 100 0.5", "RETU"});
  ASSERT_EQ(LSCOUNT(), 3);
  const Lines section = modelSection();
  const auto ends = [&section](const std::string& end) {
    return std::count_if(section.begin(), section.end(), [&end](const std::string& line) {
      return line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0;
    });
  };
  EXPECT_EQ(ends(e(0.5) + " []"), 1);
  EXPECT_EQ(ends(e(0.5) + " [a_b]"), 1);
  EXPECT_EQ(ends(e(0.5)), 1);
  const LsTable before = LSTABLE;
  LSRESET();
  run(section);
  ASSERT_EQ(LSCOUNT(), 3);
  for (int j = 0; j < 3; ++j)
    EXPECT_EQ(std::string(LSTABLE.LABEL[j], 16), std::string(before.LABEL[j], 16)) << j;
  EXPECT_EQ(modelSection(), section);
}

TEST_F(LsTest, TracerTableOfLineElements) {
  int nline = 0;
  float x1[8], y1[8], x2[8], y2[8], top[8], length[8], angle[8], width[8], porosity[8];
  int kind[8], layer[8];
  LSTRFILL(nline, x1, y1, x2, y2, top, kind, layer, length, angle, width, porosity);
  EXPECT_EQ(nline, 0);
  run(kAquifer + Lines{"LINE", "LAYE 2", "RESI", "0 0 0 10 5 18 3", "LAYE 1", "HEAD", "0 0 30 40 18", "GIVE",
                       "10 10 0 10 1", "RETU"});
  nline = 2;  // entries already in use stay
  LSTRFILL(nline, x1, y1, x2, y2, top, kind, layer, length, angle, width, porosity);
  ASSERT_EQ(nline, 5);
  // Layer 1 first (given, then head), then layer 2.
  EXPECT_EQ(x1[2], 10.0f);
  EXPECT_EQ(x2[2], 0.0f);
  EXPECT_FLOAT_EQ(angle[2], static_cast<float>(ls_test::PI));
  EXPECT_EQ(width[2], 0.0f);
  EXPECT_FLOAT_EQ(length[3], 50.0f);
  EXPECT_FLOAT_EQ(angle[3], std::atan2(40.0f, 30.0f));
  EXPECT_EQ(top[3], 10.0f);
  EXPECT_EQ(layer[4], 2);
  EXPECT_EQ(top[4], -10.0f);
  EXPECT_EQ(width[4], 3.0f);
  for (int i = 2; i < 5; ++i) {
    EXPECT_EQ(kind[i], 1);
    EXPECT_EQ(porosity[i], 0.0f);
  }
}

TEST_F(LsTest, LabelRecordsOfALayer) {
  run(kAquifer + Lines{"LINE", "HEAD", "0 0 100 0 18", "GIVE", "1 2 3 4 0.5", "MRES", "5 6 7 8 5 10 17 18 2",
                       "LAYE 2", "RESI", "0 0 0 10 5 18 3", "RETU"});
  const int unit = 30;
  ASSERT_EQ(lu::openUnit(unit, std::string("labels.txt"), LuStatus::NEW, LuForm::FORMATTED), 0);
  int layer = 1, u = unit;
  LSLABELS(layer, u);
  lu::closeUnit(unit, false);
  std::ifstream in(dir_.path() + "/labels.txt");
  Lines records;
  for (std::string l; std::getline(in, l);) records.push_back(l);
  const Lines expected = {"\"lin-sink given\" \"\" -2",         e(1) + e(2),   e(3) + e(4),
                          "\"line-sink head\" \"\" -2",         e(0) + e(0),   e(100) + e(0),
                          "\"line-sink multi-resis\"  \"\" -2", e(5) + e(6),   e(7) + e(8)};
  EXPECT_EQ(records, expected);
}

TEST(LineSinkPick, PointToSegment) {
  struct Case {
    dcomplex z, a, b;
    double tol;
    bool hit;
    dcomplex nearest;
    double distance;
  };
  const Case cases[] = {
      {{50, 3}, {0, 0}, {100, 0}, 5, true, {50, 0}, 3},
      {{50, -3}, {0, 0}, {100, 0}, 2, false, {0, 0}, 3},
      {{101, 0}, {0, 0}, {100, 0}, 5, false, {0, 0}, -1},  // beyond the end, though within tolerance of it
      {{10, 10}, {0, 0}, {20, 20}, 1, true, {10, 10}, 0},
      {{3, 4}, {0, 0}, {0, 0}, 6, true, {0, 0}, 5},           // a segment of no length: its point
      {{3, 4}, {0, 0}, {0, 0}, 5, false, {0, 0}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    dcomplex nearest(-7, -7);
    double distance = -1;
    const int hit = LSNEARSEG(c.z, c.a, c.b, nearest, distance, c.tol);
    EXPECT_EQ(nv::isTrue(hit), c.hit);
    EXPECT_NEAR(distance, c.distance, 1e-12);
    if (c.hit) {
      EXPECT_NEAR(std::abs(nearest - c.nearest), 0.0, 1e-12);
    } else {
      EXPECT_EQ(nearest, dcomplex(-7, -7));
    }
  }
}

}  // namespace
