// Grid and section callbacks answer what the direct routines answer in the
// active layer; the grid elevation and its rules; a separating boundary as
// active layer.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/command/modelstate.h"
#include "tests/aquifer/aquifer_fixture.h"

using namespace nuvek;

namespace field_grid_test {

using aquifer_test::AquiferTest;

// Checks callbacks that take just a point against routines that are handed the layer and boundary
// as arguments. The callbacks read both from MODELSTATE, so a test sets LAYER, and UPPER where
// leakage matters, before it calls them. model() writes a two-layer aquifer straight into the
// shared tables, and the expected numbers come from it. Further tests cover the evaluation
// counter, layer numbers that name no layer, and the stored grid elevation, which is held between
// base and top of the aquifer at the point.
class GridCallbackTest : public AquiferTest {
 protected:
  // Two layers with different flows, rain and a pond in layer 1, and a zone
  // of layer 2 with its own base and thickness.
  void model() {
    AQPUTLAYER(1, 0.0, 2.0, 10.0, 0.3, -1);
    AQPUTLAYER(2, -20.0, 5.0, 8.0, 0.2, -1);
    const int z = zone(2, 0, 0, 50, 50, 5.0, 4.0, -18.0, 0.2);
    AQADDPOINT(AQKBASE, 2, z, -18.0, {25, 25});
    AQADDPOINT(AQKTHICK, 2, z, 4.0, {25, 25});
    GVDATA.UNIFQ0[0] = 1.5f;
    GVDATA.UNIFQ0[1] = -0.5f;
    GVDATA.RAINN = 0.001f;
    GVDATA.NPONDS = 1;
    GVDATA.PONDC[0] = {10.0f, 10.0f};
    GVDATA.PONDR[0] = 3.0f;
    GVDATA.PONDN[0] = 0.02f;
    RFTABLE.CONST[0] = 120.0f;
    RFTABLE.CONST[1] = 60.0f;
    aq::resetCaches();
  }
};

// (10, 11) lies 1 from the pond's centre, inside its radius of 3, and (25, 25) lies in the zone of
// layer 2, so the list reaches both special areas as well as plain ground.
const scomplex kPoints[] = {{0, 0}, {10, 11}, {25, 25}, {-40, 70}, {80, -10}};

TEST_F(GridCallbackTest, GridCallbacksAnswerTheDirectValuesOfTheActiveLayer) {
  model();
  for (int upper : {-1, 0}) {
    MODELSTATE.UPPER = upper;
    for (int layer : {1, 2}) {
      MODELSTATE.LAYER = layer;
      // UPPER other than 0 selects the boundary above the layer, which bears the layer's own
      // number; 0 selects the one below, numbered one higher. For layer 2 that is boundary 2 or 3.
      const int bound = upper ? layer : layer + 1;
      for (scomplex z : kPoints) {
        SCOPED_TRACE(std::to_string(layer) + " " + std::to_string(z.real()) + " " + std::to_string(upper));
        scomplex p = z;
        int l = layer;
        const dcomplex zd(z.real(), z.imag());
        EXPECT_EQ(FEHEADCB(p), FEHEAD(l, p));
        EXPECT_EQ(FEPHICB(p), FEOMEGA(l, p).real());
        EXPECT_EQ(FEPSICB(p), FEOMEGA(l, p).imag());
        EXPECT_EQ(FESURFCB(p), FEHEADTOP(l, p));
        EXPECT_EQ(FEBOTTCB(p), AQBASE(l, p));
        EXPECT_EQ(FEBASECB(p), AQBASE(l, p));
        EXPECT_EQ(FELEAKCB(p), FELEAK(l, bound, p, 0.0f));
        EXPECT_EQ(FERRESCB(p), FEATRESGIVS(l, bound, p, 0.0f));
        EXPECT_EQ(FELRESCB(p), FEATRESISTS(l, bound, p, 0.0f));
        EXPECT_EQ(FEFHEADCB(p), FEATGIVHEADS(l, bound, p, 0.0f));
        EXPECT_EQ(FEMHEADCB(p), 0.0f);
        // The error callbacks answer in single precision what a double routine computes, so the
        // double is rounded before the exact comparison.
        EXPECT_EQ(FEHEADERRCB(p), float(FEHEADD(l, zd)));
        EXPECT_EQ(FELEAKERRCB(p), float(FELEAKBOUND(l, bound, zd, 0.0)));
        EXPECT_EQ(FEMRESCB(p), 0.0f);
        EXPECT_EQ(FEMFHEADCB(p), 0.0f);
        // No density data: the fresh-water head is the head, the density
        // the reference density.
        EXPECT_FLOAT_EQ(FEFWHEADCB(p), FEHEAD(l, p));
        EXPECT_EQ(FEDENSCB(p), 1000.0f);
      }
    }
  }
  // The leakage of the top of layer 1 through the callback is rain and pond.
  MODELSTATE.LAYER = 1;
  MODELSTATE.UPPER = -1;
  scomplex inPond(10, 11);
  // Extraction counts positive and rain negative: 0.02 - 0.001 = 0.019. With UPPER at 0 the
  // callback turns to boundary 2, which gets neither.
  EXPECT_FLOAT_EQ(FELEAKCB(inPond), 0.019f);
  MODELSTATE.UPPER = 0;
  EXPECT_EQ(FELEAKCB(inPond), 0.0f);
}

TEST_F(GridCallbackTest, SectionCallbacksTakeTheirLayerAndTheGridsTheActiveOne) {
  model();
  MODELSTATE.LAYER = 1;
  scomplex z(25, 25);
  // The two calls are identical; the change of LAYER between them is what must change the answer.
  // Uniform flow alone sets them apart: 120 - 1.5 * 25 = 82.5 in layer 1 and 60 + 0.5 * 25 = 72.5
  // in layer 2.
  const float first = FEPHICB(z);
  MODELSTATE.LAYER = 2;
  const float second = FEPHICB(z);
  int one = 1, two = 2;
  EXPECT_EQ(first, FEOMEGA(one, z).real());
  EXPECT_EQ(second, FEOMEGA(two, z).real());
  EXPECT_NE(first, second);
  // The section's base callbacks read the zone of layer 2.
  EXPECT_EQ(AQBASECB(two, z), -18.0f);
  // The zone's top is its base plus its thickness, -18 + 4 = -14, not the -12 of the layer table.
  EXPECT_EQ(FEHEADTOP(two, z), std::min(FEHEAD(two, z), -14.0f));
}

TEST_F(GridCallbackTest, EachPotentialCallbackCountsOneEvaluation) {
  model();
  MODELSTATE.LAYER = 1;
  scomplex z(1, 2);
  for (auto cb : {FEHEADCB, FEPHICB, FEPSICB, FESURFCB}) {
    // The counter runs on through the program, so the test takes differences. A head or surface
    // callback that evaluated the potential twice would show 2 here.
    const int before = MNEVALCOUNT();
    cb(z);
    EXPECT_EQ(MNEVALCOUNT() - before, 1);
  }
  const int before = MNEVALCOUNT();
  FEBOTTCB(z);
  FELEAKCB(z);
  EXPECT_EQ(MNEVALCOUNT(), before);
}

TEST_F(GridCallbackTest, ASeparatingBoundaryAsActiveLayerAnswersZeroEverywhere) {
  model();
  // 0 and negative numbers stand for boundaries, while 3 and 99 lie beyond the two layers of the
  // model.
  for (int layer : {0, -1, -5, 3, 99}) {
    SCOPED_TRACE(layer);
    MODELSTATE.LAYER = layer;
    for (bool upper : {true, false}) {
      MODELSTATE.UPPER = upper ? -1 : 0;
      // Inside the pond, a callback that fell back to layer 1 would answer something other than 0,
      // for example a leakage of 0.019.
      scomplex z(10, 11);
      for (auto cb : {FEHEADCB, FEPHICB, FEPSICB, FESURFCB, FEBOTTCB, FELEAKCB, FERRESCB, FELRESCB, FEFHEADCB,
                      FEFWHEADCB, FEDENSCB, FEQXCB, FEQYCB, FEQZCB, FEMHEADCB, FEHEADERRCB, FELEAKERRCB, FEMRESCB,
                      FEMFHEADCB, FEBASECB}) {
        EXPECT_EQ(cb(z), 0.0f);
      }
    }
    // Left without a value on purpose: FEGETGRIDELEV must write 0 to it even when the active layer
    // is not a layer.
    float e;
    int top, base;
    EXPECT_EQ(FEGETGRIDELEV(e, top, base), 0);
    EXPECT_EQ(e, 0.0f);
  }
  // The section callbacks with numbers that name no layer.
  for (int layer : {0, -2, 7}) {
    scomplex z(1, 1);
    EXPECT_EQ(FEHEAD(layer, z), 0.0f);
    EXPECT_EQ(FEOMEGA(layer, z), scomplex(0, 0));
    EXPECT_EQ(FEPSI(layer, z), 0.0f);
    EXPECT_EQ(FEHEADTOP(layer, z), 0.0f);
    EXPECT_EQ(AQBASE(layer, z), 0.0f);
    EXPECT_EQ(AQBASECB(layer, z), 0.0f);
  }
}

TEST_F(GridCallbackTest, GridElevationUnsetAnswersTheLayerTop) {
  model();
  MODELSTATE.LAYER = 2;
  // The start values differ from the expected ones, so each of the three outputs has to be written
  // by the call.
  float e = 1;
  int top = 0, base = -1;
  EXPECT_EQ(FEGETGRIDELEV(e, top, base), 0);
  EXPECT_EQ(e, -12.0f);  // layer table: base -20 + thickness 8
  EXPECT_EQ(top, -1);
  EXPECT_EQ(base, 0);
  // Rule A: the aquifer top at the point, zones included.
  EXPECT_EQ(FEGRIDELEV(2, {25, 25}), -14.0f);
  EXPECT_EQ(FEGRIDELEV(2, {100, 25}), -12.0f);
  int set = -1;
  EXPECT_EQ(FEGRIDELEVALL(set, top, base), 0.0f);
  EXPECT_EQ(set, 0);
}

TEST_F(GridCallbackTest, GridElevationIsKeptInsideTheAquiferAtThePoint) {
  model();
  // atTop and atBase are flags, -1 for on, that take the place of the number in elev.
  struct Case {
    float elev;
    int atTop, atBase;
    float inZone, outside;  // layer 2: zone from -18 to -14, elsewhere -20 to -12
  };
  // -13 is above the zone's top and is lowered to -14 there, but stays as it is outside; -19 is
  // likewise raised to the zone's base. In the last row 0 by itself would end at the top, so the
  // answers -18 and -20 show that the base flag outranks the number.
  const Case cases[] = {
      {-16, 0, 0, -16, -16}, {-13, 0, 0, -14, -13}, {-19, 0, 0, -18, -19}, {5, 0, 0, -14, -12},
      {-50, 0, 0, -18, -20}, {0, -1, 0, -14, -12},  {0, 0, -1, -18, -20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elev);
    FESETGRIDELEV(c.elev, c.atTop, c.atBase);
    EXPECT_EQ(FEGRIDELEV(2, {25, 25}), c.inZone);
    EXPECT_EQ(FEGRIDELEV(2, {100, 25}), c.outside);
    float e;
    int top, base;
    MODELSTATE.LAYER = 2;
    EXPECT_EQ(FEGETGRIDELEV(e, top, base), -1);
    // The stored number comes back as it was set; the limits of the aquifer apply in FEGRIDELEV
    // alone. The return value -1 tells that an elevation is set.
    EXPECT_EQ(e, c.elev);
    EXPECT_EQ(top, c.atTop);
    EXPECT_EQ(base, c.atBase);
    int set;
    EXPECT_EQ(FEGRIDELEVALL(set, top, base), c.elev);
    EXPECT_EQ(set, -1);
  }
}

TEST_F(GridCallbackTest, ZeroAnswers) {
  EXPECT_EQ(FEZERO(3, {1, 2}), 0.0);
  EXPECT_EQ(FEZEROS(-1, {1, 2}), 0.0f);
}

}  // namespace field_grid_test
