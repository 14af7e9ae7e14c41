// The varel value store: slots come into use with their default, pairs of
// lists are chosen by side, the two-level series create only the series that
// are touched, and the computing accessors make every term they read valid.
#include <gtest/gtest.h>

#include <complex>

#include "gui/store/ZYStorage.h"
#include "gui/store/zy_access.h"

using aem::ZYStorage_c;

namespace {

// Runs the test on a fresh store and puts the program's store back after.
class ZyStore : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = aem::g_zyStorage;
    aem::g_zyStorage = &fresh_;
  }
  void TearDown() override { aem::g_zyStorage = saved_; }
  ZYStorage_c fresh_{10};
  ZYStorage_c* saved_ = nullptr;
};

TEST_F(ZyStore, ReadingGrowsByTheIncrement) {
  EXPECT_EQ(zyGetStrength(7), 0.0);
  EXPECT_EQ(fresh_.m_strength.Used(), 8);
  EXPECT_EQ(fresh_.m_strength.Capacity(), 10);
  EXPECT_EQ(zyGetStrength(10), 0.0);
  EXPECT_EQ(fresh_.m_strength.Capacity(), 20);
  // Other lists are untouched.
  EXPECT_EQ(fresh_.m_coefficient.Used(), 0);
  EXPECT_EQ(zyGetContCentroid(5), zycomplex(0.0, 0.0));
}

TEST_F(ZyStore, PairsOfListsBySide) {
  EXPECT_EQ(zySetHead(4, 2, 12.5), 1);
  EXPECT_EQ(fresh_.m_head2.At(4), 12.5);
  EXPECT_EQ(zySetHead(4, 3, 13.5), 1);  // any side but 1 is the second list
  EXPECT_EQ(fresh_.m_head2.At(4), 13.5);
  EXPECT_EQ(zyGetHead(4, 1), 0.0);
  EXPECT_EQ(zySetResistance(2, 1, 40.0), 1);
  EXPECT_EQ(zyGetResistance(2, 1), 40.0);
  EXPECT_EQ(zyGetResistance(2, 2), 0.0);
  EXPECT_EQ(zySetPoint(3, zycomplex(1.0, -2.0)), 1);
  EXPECT_EQ(zyGetPoint(3), zycomplex(1.0, -2.0));
}

TEST_F(ZyStore, SeriesAreCreatedOnlyWhenTouched) {
  EXPECT_EQ(zyGetPairSeries2(5, 12), zycomplex(0.0, 0.0));
  ASSERT_NE(fresh_.m_pairSeries2.At(12).get(), nullptr);
  EXPECT_EQ(fresh_.m_pairSeries2.At(12).get()->Used(), 6);
  for (int pair = 0; pair < 12; ++pair) EXPECT_EQ(fresh_.m_pairSeries2.At(pair).get(), nullptr) << pair;
  // Growing the outer array keeps the series already made.
  EXPECT_EQ(zySetPairSeries2(2, 12, zycomplex(3.0, 4.0)), 1);
  EXPECT_EQ(zySetPairSeries2(1, 40, zycomplex(1.0, 0.0)), 1);
  EXPECT_EQ(zyGetPairSeries2(2, 12), zycomplex(3.0, 4.0));
}

TEST_F(ZyStore, ComputingAccessorsReadUnwrittenTermsAsZero) {
  const zycomplex z(0.5, 0.25);
  zySetPairSeries3(1, 4, zycomplex(1.0, 0.0));
  zySetPairSeries3(2, 4, zycomplex(0.0, 2.0));
  // 1 + 2i z; terms 3 to 8 were never written.
  EXPECT_EQ(zyPairSeries3Value(8, 1, 4, z), zycomplex(1.0, 0.0) + zycomplex(0.0, 2.0) * z);
  // Reading never grows the store: threads read it side by side.
  EXPECT_EQ(fresh_.m_pairSeries3.At(4).get()->Used(), 3);
  EXPECT_EQ(fresh_.m_pairSeries3.Used(), 5);
  // An element never written reads as zero and is not made.
  EXPECT_EQ(zyPairSeries3Value(4, 1, 9, z), zycomplex(0.0, 0.0));
  EXPECT_EQ(fresh_.m_pairSeries3.Used(), 5);
  // From term 2 on: 2i alone.
  EXPECT_EQ(zyPairSeries3Value(3, 2, 4, z), zycomplex(0.0, 2.0));
  // The series in 1/z: d/dz (a1/z) = -a1/z^2.
  zySetPairSeries1(1, 2, zycomplex(2.0, 0.0));
  const zycomplex d = zyPairSeries1Derivative(5, 1, 2, z);
  EXPECT_NEAR(std::abs(d - (-2.0 / (z * z))), 0.0, 1e-14);
}

TEST_F(ZyStore, FillSideSeriesMakesBothSeriesValid) {
  zycomplex scratch[60];
  zySetSideSeries1(1, 3, zycomplex(1.0, 0.0));
  zyFillSideSeries(1, 3, 50, 3, zycomplex(1.0, 0.0), zycomplex(0.0, 0.0), zycomplex(-1.0, 0.0),
                   zycomplex(1.0, 0.0), 1.0, scratch);
  EXPECT_GE(fresh_.m_sideSeries1.At(3).get()->Used(), 4);
  EXPECT_GE(fresh_.m_sideSeries2.At(3).get()->Used(), 51);
}

}  // namespace
