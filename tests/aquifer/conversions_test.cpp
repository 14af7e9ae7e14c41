// Head and discharge potential, confined and unconfined, both ways, in single
// and double precision; transmissivity; saturated thickness and its cache.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/command/modelstate.h"

#include "tests/aquifer/aquifer_fixture.h"

using namespace nuvek;

namespace {

using aquifer_test::AquiferTest;
using aquifer_test::Lines;

using ConversionTest = AquiferTest;

// The potential of a head, written out here: unconfined below the top,
// confined above it.
double potentialOf(double h, double k, double H, double b) {
  const double d = h - b;
  if (d <= 0) return 0;
  if (d <= H) return k * d * d / 2;
  return k * H * d - k * H * H / 2;
}

struct Pair {
  double head, phi;
};

// k = 2, H = 10, base 0.
const Pair kPairs[] = {
    {5, 25}, {15, 200}, {10, 100}, {1, 1}, {30, 500}, {0, 0},
};

TEST_F(ConversionTest, FormulasConvertBothWaysInDoubleAndSingle) {
  for (const Pair& p : kPairs) {
    SCOPED_TRACE(p.head);
    EXPECT_DOUBLE_EQ(AQPOTFORMULA(p.head, 2, 10, 0), p.phi);
    EXPECT_DOUBLE_EQ(AQHEADFORMULA(p.phi, 2, 10, 0), p.head);
    EXPECT_FLOAT_EQ(AQPOTFORMULAS(float(p.head), 2, 0, 10), float(p.phi));
    EXPECT_FLOAT_EQ(AQHEADFORMULAS(float(p.phi), 2, 0, 10), float(p.head));
  }
  // Heads at or below the base give no potential; no potential gives the base.
  EXPECT_EQ(AQPOTFORMULA(-3, 2, 10, 0), 0.0);
  EXPECT_EQ(AQHEADFORMULA(-7, 2, 10, 4), 4.0);
  EXPECT_EQ(AQHEADFORMULAS(0, 2, 4, 10), 4.0f);
}

TEST_F(ConversionTest, LayerConversionsUseTheLayerAndTheZoneAtThePoint) {
  AQPUTLAYER(1, 0.0, 2.0, 10.0, 0.3, -1);
  // A zone of layer 1 with k = 4, H = 5, base 3.
  zone(1, 100, 100, 200, 200, 4, 5, 3, 0.3);
  for (const Pair& p : kPairs) {
    SCOPED_TRACE(p.head);
    const dcomplex z(7, -3);
    const scomplex zs(7, -3);
    EXPECT_DOUBLE_EQ(AQPOTFROMHEADD(1, p.head, z), p.phi);
    EXPECT_DOUBLE_EQ(AQHEADFROMPOTD(1, p.phi, z), p.head);
    EXPECT_FLOAT_EQ(AQPOTFROMHEAD(1, float(p.head), zs), float(p.phi));
    EXPECT_FLOAT_EQ(AQHEADFROMPOT(1, float(p.phi), zs), float(p.head));
    const dcomplex in(150, 150);
    EXPECT_DOUBLE_EQ(AQPOTFROMHEADD(1, p.head, in), potentialOf(p.head, 4, 5, 3));
    EXPECT_NEAR(AQHEADFROMPOTD(1, potentialOf(p.head, 4, 5, 3), in), std::max(p.head, 3.0), 1e-12);
  }
}

TEST_F(ConversionTest, ConversionsJoinContinuouslyAtTheTopAndInvertEachOther) {
  struct Props {
    double k, H, b;
  };
  const Props props[] = {{2, 10, 0}, {0.001, 35, -120}, {150, 0.5, 12.25}, {1e-6, 200, 1000}};
  for (const Props& q : props) {
    SCOPED_TRACE(q.k);
    const double top = q.b + q.H;
    const double phic = q.k * q.H * q.H / 2;
    EXPECT_NEAR(AQPOTFORMULA(top, q.k, q.H, q.b), phic, 1e-12 * phic);
    const double e = 1e-7 * q.H;
    EXPECT_NEAR(AQPOTFORMULA(top - e, q.k, q.H, q.b), AQPOTFORMULA(top + e, q.k, q.H, q.b), 3 * q.k * q.H * e);
    EXPECT_NEAR(AQHEADFORMULA(phic, q.k, q.H, q.b), top, 1e-12 * std::abs(top) + 1e-12);
    EXPECT_NEAR(AQHEADFORMULA(phic * (1 - 1e-9), q.k, q.H, q.b), AQHEADFORMULA(phic * (1 + 1e-9), q.k, q.H, q.b),
                1e-6 * q.H);
    for (double f : {0.01, 0.3, 0.999, 1.0, 1.001, 2.0, 17.0}) {
      const double h = q.b + f * q.H;
      EXPECT_NEAR(AQHEADFORMULA(AQPOTFORMULA(h, q.k, q.H, q.b), q.k, q.H, q.b), h, 1e-9 * (std::abs(h) + q.H));
      const float hs = float(h);
      const float back = AQHEADFORMULAS(AQPOTFORMULAS(hs, float(q.k), float(q.b), float(q.H)), float(q.k),
                                        float(q.b), float(q.H));
      EXPECT_NEAR(back, hs, 1e-5 * (std::abs(hs) + q.H));
    }
  }
}

TEST_F(ConversionTest, TransmissivityFollowsTheSaturatedThickness) {
  struct Case {
    double h, T;
  };
  const Case cases[] = {{-1, 0}, {0, 0}, {4, 8}, {10, 20}, {25, 20}};
  AQPUTLAYER(1, 0.0, 2.0, 10.0, 0.3, -1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    EXPECT_EQ(AQTRANSFORM(c.h, 2, 10, 0), c.T);
    EXPECT_EQ(AQTRANSFORMS(float(c.h), 2, 0, 10), float(c.T));
    EXPECT_EQ(AQTRANSMISD(1, c.h, {3, 3}), c.T);
    EXPECT_EQ(AQTRANSMIS(1, float(c.h), {3, 3}), float(c.T));
  }
}

TEST_F(ConversionTest, ZeroThicknessEndsTheProgramOnlyForAPositivePotential) {
  EXPECT_EQ(AQHEADFORMULA(0.0, 2.0, 0.0, 3.0), 3.0);
  EXPECT_EQ(AQHEADFORMULA(-1.0, 0.0, 10.0, 3.0), 3.0);
  EXPECT_EXIT(AQHEADFORMULA(1.0, 2.0, 0.0, 3.0), ::testing::ExitedWithCode(1), "thickness is zero");
  EXPECT_EXIT(AQHEADFORMULA(1.0, 0.0, 10.0, 3.0), ::testing::ExitedWithCode(1), "hydraulic conductivity is zero");
}

TEST_F(ConversionTest, SaturatedThicknessFromThePotentialAtThePoint) {
  AQPUTLAYER(1, 2.0, 2.0, 10.0, 0.3, -1);
  struct Case {
    float constant;  // the potential everywhere
    float thick;
  };
  // Base 2, top 12: Phi 25 gives head 7 (unconfined), Phi 200 head 17
  // (confined, thickness H), no potential a dry layer.
  const Case cases[] = {{25, 5}, {200, 10}, {0, 0.01f}, {-50, 0.01f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.constant);
    // The solver stores a constant and then forgets the cached answers.
    RFTABLE.CONST[0] = c.constant;
    aq::resetCaches();
    const scomplex z(4, 4);
    EXPECT_FLOAT_EQ(AQSATTHICK(1, z), c.thick);
    EXPECT_FLOAT_EQ(AQSATTOP(1, z), 2.0f + c.thick);
  }
}

TEST_F(ConversionTest, SaturatedThicknessIsAskedAgainAfterTheModelChanges) {
  AQPUTLAYER(1, 0.0, 2.0, 10.0, 0.3, -1);
  const scomplex z(4, 4);
  RFTABLE.CONST[0] = 25;
  aq::resetCaches();
  ASSERT_FLOAT_EQ(AQSATTHICK(1, z), 5);
  ASSERT_FLOAT_EQ(AQSATTOP(1, z), 5);
  // A reference point entered anew clears the constant: the layer is dry.
  PutRfPoint(1, 10.0, {0, 0}, -1);
  EXPECT_FLOAT_EQ(AQSATTHICK(1, z), 0.01f);
  EXPECT_FLOAT_EQ(AQSATTOP(1, z), 0.01f);
  // A uniform flow entered with the GIVEN command: Phi = -Q0 x = 36 at x = 4
  // gives head 6.
  type({"UNIF -9", "RETU"});
  GIVEN();
  EXPECT_FLOAT_EQ(AQSATTHICK(1, z), 6);
  EXPECT_FLOAT_EQ(AQSATTOP(1, z), 6);
  // A new base for the layer.
  AQPUTLAYER(1, 1.0, 2.0, 10.0, 0.3, -1);
  EXPECT_FLOAT_EQ(AQSATTHICK(1, z), 6);  // head 7
  EXPECT_FLOAT_EQ(AQSATTOP(1, z), 7);
  // The answer is kept while nothing is said of a change ...
  RFTABLE.CONST[0] = 28;
  EXPECT_FLOAT_EQ(AQSATTHICK(1, z), 6);
  // ... but not across a new model time, at which transient elements differ:
  // Phi = 64 gives head 9.
  MODELSTATE.TIME += 1.0;
  EXPECT_FLOAT_EQ(AQSATTHICK(1, z), 8);
  EXPECT_FLOAT_EQ(AQSATTOP(1, z), 9);
}

}  // namespace
