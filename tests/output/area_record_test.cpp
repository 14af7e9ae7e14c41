// The area-element record of the solution file: a solved model with every
// kind of element and superblock boxes read back with the same tables, the
// same near lists and the same heads, the limit of its count and a damaged
// list refused.
#include <cstring>

#include "engine/areas/aquitards.h"
#include "engine/areas/areas.h"
#include "engine/command/units.h"
#include "tests/output/solution_fixture.h"

using namespace nuvek;

namespace solution_test {

namespace {

using nuvek_test::operator+;

// Two layers, a given well, one element of each kind with labels and boxes
// over the whole model; solved in box mode.
Lines areaModel() {
  return {"AQUI", "GLOB", "PERM 10", "THIC 10", "BASE 10", "LAYE 2", "PERM 5", "THIC 10", "BASE 0", "RETU",
          "REFE", "LAYE 1", "0 1000 20", "LAYE 2", "0 1000 20", "RETU",
          "WELL", "LAYE 2", "GIVE", "30 20 50 0.2 [w]", "RETU",
          "AREL", "LAYE 1", "SBFA 3", "GIVE", "-300 -300 -200 -300 -200 -200 -300 -200 0.001 [given]",
          "RESI", "-50 -300 50 -300 50 -200 -50 -200 100 24 [resist]",
          "MRES", "200 0 300 0 300 100 200 100 100 50 21 24 23 [multi]",
          "LEAK", "-100 -100 100 -100 100 100 -100 100 500 0.2 [leaky]",
          "DRAW RESI ALL ON", "RETU", "RETU",
          "SUPE", "BWIN -400 -400 400 400", "XBOX 4", "TERM 20", "ON", "RETU",
          "ITER 0.0001 10"};
}

// Heads of both layers at points inside, between and beyond the elements.
std::vector<double> areaHeads() {
  std::vector<double> v;
  for (int layer = 1; layer <= 2; ++layer)
    for (const dcomplex z : {dcomplex(0, 0), dcomplex(-250, -250), dcomplex(0, -250), dcomplex(250, 50),
                             dcomplex(100.5, 3), dcomplex(390, -390), dcomplex(900, 700)})
      v.push_back(FEHEADD(layer, z));
  return v;
}

template <class A>
bool sameBytes(const A& a, const A& b, std::size_t n = sizeof(A)) {
  return std::memcmp(&a, &b, n) == 0;
}

TEST_F(SolutionTest, AreaElementsReadBackWithTheirStrengthsNearListsAndHeads) {
  const Lines made = run(areaModel() + Lines{"SAVE", "S", "first"});
  ASSERT_EQ(ARTABLE.NAREL, 4) << testing::PrintToString(made);
  ASSERT_EQ(AQNLAYERS(), 2);
  for (int i = 1; i < 4; ++i) ASSERT_NE(ARTABLE.ARSIGMA[i], 0.0f) << i;
  int listed = 0;
  for (int b = 0; b < ARBOXSLOTS; ++b) listed += ARBOXES.NEARALL[b];
  ASSERT_GT(listed, 0);
  const ArTable saved = ARTABLE;
  const ArBoxes boxes = ARBOXES;
  const std::vector<double> before = areaHeads();

  run({"RESE", "YES"});
  ASSERT_EQ(ARTABLE.NAREL, 0);
  const Lines out = run({"READ", "S", "first", "SAVE", "S", "second"});
  EXPECT_EQ(count(out, "SOLUTION FILE HAS BEEN READ"), 1) << testing::PrintToString(out);
  EXPECT_EQ(bytes("first"), bytes("second"));

  const ArTable& t = ARTABLE;
  const std::size_t n = 4;
  EXPECT_TRUE(sameBytes(t.NAR, saved.NAR));
  EXPECT_TRUE(sameBytes(t.NARL, saved.NARL));
  EXPECT_TRUE(sameBytes(t.ARPTR, saved.ARPTR));
  EXPECT_TRUE(sameBytes(t.ARPTRL, saved.ARPTRL));
  EXPECT_TRUE(sameBytes(t.ARZCORNER, saved.ARZCORNER, n * sizeof t.ARZCORNER[0]));
  EXPECT_TRUE(sameBytes(t.ARSIGMA, saved.ARSIGMA, n * sizeof(float)));
  EXPECT_TRUE(sameBytes(t.ARRES1, saved.ARRES1, n * sizeof(float)));
  EXPECT_TRUE(sameBytes(t.ARRES2, saved.ARRES2, n * sizeof(float)));
  EXPECT_TRUE(sameBytes(t.ARSEPHEAD, saved.ARSEPHEAD, n * sizeof(float)));
  EXPECT_TRUE(sameBytes(t.ARHEAD, saved.ARHEAD, n * sizeof t.ARHEAD[0]));
  EXPECT_TRUE(sameBytes(t.ARTHICK, saved.ARTHICK, n * sizeof(float)));
  EXPECT_TRUE(sameBytes(t.ARPORO, saved.ARPORO, n * sizeof(float)));
  EXPECT_TRUE(sameBytes(t.ARLABEL, saved.ARLABEL, n * sizeof t.ARLABEL[0]));
  EXPECT_TRUE(sameBytes(t.ARLAYER, saved.ARLAYER, n * sizeof(int)));
  EXPECT_TRUE(sameBytes(t.ARKIND, saved.ARKIND, n * sizeof(int)));
  EXPECT_TRUE(sameBytes(t.ARBOUND, saved.ARBOUND, n * sizeof(int)));
  EXPECT_TRUE(sameBytes(t.ARCONVEXF, saved.ARCONVEXF, n * sizeof(int)));
  EXPECT_TRUE(sameBytes(t.ARSIDE, saved.ARSIDE, n * sizeof t.ARSIDE[0]));
  // The geometry computed again from the corners.
  EXPECT_TRUE(sameBytes(t.ARZCTRL, saved.ARZCTRL, n * sizeof t.ARZCTRL[0]));
  EXPECT_TRUE(sameBytes(t.ARFAR, saved.ARFAR, n * sizeof t.ARFAR[0]));
  EXPECT_TRUE(sameBytes(t.ARSCALE, saved.ARSCALE, n * sizeof(float)));
  EXPECT_EQ(t.RARTOL, saved.RARTOL);
  EXPECT_EQ(t.RARFAR, saved.RARFAR);
  EXPECT_EQ(t.ARSBHALF, saved.ARSBHALF);
  EXPECT_EQ(t.ARSBTERMS, saved.ARSBTERMS);
  EXPECT_EQ(t.ARITERFLAG, saved.ARITERFLAG);
  EXPECT_TRUE(sameBytes(t.ARDRAWSW, saved.ARDRAWSW));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(t.ARLABEL[3]), 7), "[leaky]");

  const ArBoxes& b = ARBOXES;
  EXPECT_TRUE(sameBytes(b.COEF, boxes.COEF, n * sizeof b.COEF[0]));
  EXPECT_TRUE(sameBytes(b.SER, boxes.SER, n * sizeof b.SER[0]));
  EXPECT_TRUE(sameBytes(b.DMIN, boxes.DMIN, n * sizeof(float)));
  EXPECT_TRUE(sameBytes(b.RMAX, boxes.RMAX, n * sizeof(float)));
  EXPECT_TRUE(sameBytes(b.NEARALL, boxes.NEARALL));
  EXPECT_TRUE(sameBytes(b.NEARCNT, boxes.NEARCNT));
  for (int s = 0; s < ARBOXSLOTS - 1; ++s) {
    const std::size_t c = static_cast<std::size_t>(boxes.NEARALL[s]);
    if (s == SBWINSLOT() - 1) {
      EXPECT_TRUE(sameBytes(b.NEARW, boxes.NEARW, c * sizeof(int)));
      EXPECT_TRUE(sameBytes(b.PARTSW, boxes.PARTSW, c * sizeof b.PARTSW[0]));
      EXPECT_TRUE(sameBytes(b.LOCW, boxes.LOCW, c * sizeof(int)));
      continue;
    }
    EXPECT_TRUE(sameBytes(b.NEAR[s], boxes.NEAR[s], c * sizeof(int))) << s;
    EXPECT_TRUE(sameBytes(b.NPARTS[s], boxes.NPARTS[s], c * sizeof(int))) << s;
    EXPECT_TRUE(sameBytes(b.LOC[s], boxes.LOC[s], c * sizeof(int))) << s;
    EXPECT_TRUE(sameBytes(b.LOC2[s], boxes.LOC2[s], c * sizeof(int))) << s;
    for (std::size_t k = 0; k < c; ++k)
      EXPECT_TRUE(sameBytes(b.PARTS[s][k], boxes.PARTS[s][k], static_cast<std::size_t>(boxes.NPARTS[s][k]) * 4))
          << s << " " << k;
  }

  const std::vector<double> after = areaHeads();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(std::memcmp(&after[i], &before[i], 8), 0) << i;
}

// A file whose count names 3001 elements stops the record with its two
// lines; a list entry naming no element is refused as an invalid record;
// either way the model in memory stays as it was.
TEST_F(SolutionTest, AreaElementCountsAndListsBeyondTheTableAreRefused) {
  run(areaModel() + Lines{"SAVE", "S", "good"});
  // The area record's count follows the records before it.
  std::size_t offset = 0;
  {
    EXPECT_EQ(lu::openUnit(78, std::string("m.tmp"), LuStatus::UNKNOWN, LuForm::UNFORMATTED), 0);
    int dir = RSWRITE, unit = 78, status = 0;
    RSBUFBEGIN(dir, unit, status);
    for (auto r : {RSAQUIFERIO, RSAQUITARDIO, RSPOLYGONIO, RSSUPERBLOCKIO, RSREFERENCEIO, RSGIVENIO, RSWELLIO,
                   RSLINESINKIO})
      r(dir, unit, status);
    offset = 32 + 2 * static_cast<std::size_t>(BUFFERBLOCK.position);
    RSBUFEND(dir, unit, status);
    lu::closeUnit(78, true);
    ASSERT_EQ(status, 0);
  }
  const ArTable saved = ARTABLE;
  const std::vector<double> before = areaHeads();
  // After the count: 2 layers x 2 sides x 3 kind counts, one leaky count,
  // then the first given list (the top of layer 1) with its one entry.
  patch("good", "many", offset, ARMAXEL + 1);
  patch("good", "bent", offset + 4 * (1 + 12 + 1), 5);
  const Lines many = run({"READ", "S", "many", "R"});
  EXPECT_EQ(count(many, "+++NUMBER OF AREA-ELEMENTS READ FROM RESTART FILE IS 3001"), 1)
      << testing::PrintToString(many);
  EXPECT_EQ(count(many, "AND EXCEEDS MAXIMUM ALLOWABLE NUMBER (3000); I/O ABORTED+++"), 1);
  EXPECT_EQ(count(many, "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"), 1);
  EXPECT_EQ(ARTABLE.NAREL, 4);
  const Lines bent = run({"READ", "S", "bent", "R"});
  EXPECT_EQ(count(bent, "+++INVALID AREA-ELEMENT RECORD IN SOLUTION FILE; I/O ABORTED+++"), 1)
      << testing::PrintToString(bent);
  EXPECT_EQ(ARTABLE.NAREL, 4);
  EXPECT_TRUE(sameBytes(ARTABLE.ARPTR, saved.ARPTR));
  const std::vector<double> after = areaHeads();
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(std::memcmp(&after[i], &before[i], 8), 0) << i;
}

// A number of side terms beyond the slots a side has is used as 12, also
// when a file brings it: the boxes built with it and the heads read back.
TEST_F(SolutionTest, SideTermsBeyondTheSlotsAreUsedAsTwelveWhenRead) {
  run(areaModel());
  ARTABLE.ARSBTERMS = 40;
  run({"SUPE", "SOLV", "RETU", "SAVE", "S", "many"});
  const std::vector<double> before = areaHeads();
  run({"RESE", "YES", "READ", "S", "many"});
  EXPECT_EQ(ARTABLE.ARSBTERMS, 40);
  const std::vector<double> after = areaHeads();
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(std::memcmp(&after[i], &before[i], 8), 0) << i;
}

}  // namespace
}  // namespace solution_test
