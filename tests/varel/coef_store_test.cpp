// The approximate mode's store of pair coefficients: arrays sized by the
// model's point-side pairs and the term counts, blocks written and fetched
// per pair, and the end of the program when there is no memory for them.
#include <cstddef>
#include <vector>

#include "tests/varel/varel_fixture.h"

using namespace nuvek;

namespace varel_test {
namespace {

class VarelCoefStore : public VarelTest {
 protected:
  void SetUp() override {
    VarelTest::SetUp();
    rectangle(-100.0, -100.0, 100.0, 100.0, "SQ");
    putPolygon({{200.0, -50.0}, {300.0, -50.0}, {250.0, 50.0}}, "TRI");
  }
};

std::vector<int> lengths() {
  const VaPairCoef& P = VARELPAIRCOEF;
  return {P.PANLEN, P.PBNLEN, P.PFFLEN};
}

// Three points on the square and two on the triangle make 3 x 4 + 2 x 3 =
// 18 point-side pairs; each set-up sizes the arrays anew for the terms of
// the moment.
TEST_F(VarelCoefStore, ArraysFollowThePairsAndTheTerms) {
  varel({"POLY SQ", "GIVE", "0 0 0.001", "50 50 0.002", "-50 20 0.003", "POLY TRI", "RESI", "250 -20 200 24",
         "260 0 200 24"});
  ASSERT_TRUE(nv::isTrue(VARELPAIRCOEF.allocated));
  EXPECT_EQ(lengths(), (std::vector<int>{11 * 18, 10 * 18, 50 * 18}));
  varel({"APTE 5", "FTER 30"});
  EXPECT_EQ(lengths(), (std::vector<int>{5 * 18, 4 * 18, 30 * 18}));
  // Two points on a polygon of their own on the square: 26 pairs.
  varel({"GIVE POLY", "SQ 10 -60 0.004", "SQ -70 -70 0.001"});
  EXPECT_EQ(lengths(), (std::vector<int>{5 * 26, 4 * 26, 30 * 26}));
  EXPECT_EQ(VACOEFHEAP.liveLen[0], 5 * 26);
  EXPECT_EQ(VARELPAIRCOEF.PAN, VACOEFHEAP.live[0]);
}

// A block of real parts is written, one of imaginary parts added, at the
// pair's place; the fetch copies every side's blocks of one point, and a
// point of a polygon of fewer sides leaves the buffers' later blocks alone.
TEST_F(VarelCoefStore, BlocksAreWrittenAndFetchedPerPair) {
  varel({"POLY SQ", "GIVE", "0 0 0.001", "50 50 0.002", "POLY TRI", "GIVE", "250 -20 0.001", "260 0 0.002"});
  const VaPairCoef& P = VARELPAIRCOEF;
  const int m = VARELSET.APTE, f = VARELSET.FTER;
  // Pair of point 2 and side 3 of the square: the 7th.
  ASSERT_EQ(VAPSINDEX(2, 3, 1), 7);
  const double re[3] = {1.5, -2.5, 3.5}, im[3] = {0.25, 0.5, 0.75};
  VACOEFSTORE(1, 2, 3, 1, re, 3, 1);
  EXPECT_EQ(P.PANLEN, (m + 1) * 6 + 3);
  VACOEFSTORE(1, 2, 3, 1, im, 3, 0);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(P.PAN[(m + 1) * 6 + r], cd(re[r], im[r])) << r;
  VACOEFSTORE(4, 2, 3, 1, re, 3, 1);
  EXPECT_EQ(P.PANLEN, (m + 1) * 6 + 3);
  // The square's point 2: four blocks of each kind.
  VACOEFGET(2, 1);
  for (int j = 1; j <= 4; ++j) {
    const int p = VAPSINDEX(2, j, 1);
    for (int r = 0; r <= m; ++r) EXPECT_EQ(VACURCOEF.CURAN[(j - 1) * (m + 1) + r], P.PAN[(m + 1) * (p - 1) + r]);
    for (int r = 0; r < m; ++r) EXPECT_EQ(VACURCOEF.CURBN[(j - 1) * m + r], P.PBN[m * (p - 1) + r]);
    for (int r = 0; r < f; ++r) EXPECT_EQ(VACURCOEF.CURFF[(j - 1) * f + r], P.PFF[f * (p - 1) + r]);
  }
  EXPECT_EQ(VACURCOEF.CURAN[2 * (m + 1)], cd(re[0], im[0]));
  const cd fourth = VACURCOEF.CURFF[3 * f + 1];
  // The triangle's point 1: three blocks; the fourth stays.
  VACOEFGET(1, 2);
  const int p = VAPSINDEX(1, 3, 2);
  EXPECT_EQ(VACURCOEF.CURFF[2 * f + 1], P.PFF[f * (p - 1) + 1]);
  EXPECT_EQ(VACURCOEF.CURFF[3 * f + 1], fourth);
}

void* noMemory(std::size_t, std::size_t) { return nullptr; }

// Without memory for the arrays the set-up cannot go on: the store's two
// lines, then the program ends with the set-up's message.
TEST_F(VarelCoefStore, NoMemoryForTheArraysEndsTheProgram) {
  EXPECT_EXIT(
      {
        VACOEFHEAP.allocate = noMemory;
        varel({"POLY SQ", "GIVE", "0 0 0.001", "50 50 0.002"});
      },
      ::testing::ExitedWithCode(1), "\\+\\+\\+insufficient memory to store all requested varels\\+\\+\\+");
}

}  // namespace
}  // namespace varel_test
