// The model state: active layer, leakage boundary, time settings and the
// readiness of the layers.
#include <algorithm>
#include <cstring>

#include "engine/command/bridge.h"
#include "engine/command/modelstate.h"
#include "engine/command/sequence.h"
#include "engine/command/parse.h"
#include "tests/command/menu_lines.h"

using namespace nuvek;

namespace {

using namespace menu_test;

// Drives the model-state routines directly and checks three effects: the values in MODELSTATE and
// AQLAYERS, the console lines, and the LAYERCHANGED notices among the recorded shell calls. The
// answers to a question are typed ahead, before the call that asks it. Reading output() also
// empties it, so each comparison covers the lines since the last one, while the notices add up
// over a whole test.
class ModelStateTest : public MenuTest {
 protected:
  int layerNotices() {
    return static_cast<int>(std::count(calls().begin(), calls().end(), "LAYERCHANGED"));
  }
};

TEST_F(ModelStateTest, TheActiveLayerAgainIsNoChange) {
  int one = 1;
  MNSETLAYER(one);
  EXPECT_TRUE(output().empty());
  EXPECT_EQ(layerNotices(), 0);
}

TEST_F(ModelStateTest, ANewLayerRefusedKeepsTheOldOne) {
  type({"N"});
  int three = 3;
  MNSETLAYER(three);
  EXPECT_EQ(MODELSTATE.LAYER, 1);
  EXPECT_EQ(AQNLAYERS(), 1);
  EXPECT_EQ(layerNotices(), 0);
  // The typed N is echoed between the question and its result, so the answer belongs to the
  // expected lines as well.
  EXPECT_EQ(output(), (Lines{"YOU ARE ATTEMPTING TO ADD A NEW LAYER (NUMBER  3) TO THE MODEL...",
                             "ARE YOU SURE? PLEASE ANSWER YES OR NO", "N", "NO ACTION TAKEN",
                             "LAYER CHANGE CANCELLED, ACTIVE AQUIFER RESTORED TO LAYER  1"}));
}

TEST_F(ModelStateTest, ANewLayerAcceptedIsAddedAndTheShellTold) {
  type({"yes"});
  int three = 3;
  MNSETLAYER(three);
  EXPECT_EQ(MODELSTATE.LAYER, 3);
  EXPECT_EQ(AQNLAYERS(), 3);
  EXPECT_EQ(layerNotices(), 1);
  // Layer 3 gives boundary 3 here; layer 1 with its lower boundary selected gives 2 in the leakage
  // test below.
  EXPECT_EQ(MNLEAKBOUND(), 3);
}

TEST_F(ModelStateTest, LayersBelowOneAreRefusedAndNeverBecomeActive) {
  for (int n : {0, -1, -5, -2147483647}) {
    SCOPED_TRACE(n);
    int layer = n;
    MNSETLAYER(layer);
    EXPECT_EQ(MODELSTATE.LAYER, 1);
    EXPECT_EQ(output(), (Lines{"+++LAYER NUMBER MUST BE 1 OR MORE; ACTIVE LAYER REMAINS  1+++"}));
    // The second entry point must refuse the number too, even with the question switched off and
    // the notice switched on.
    int ask = LFALSE, notify = LTRUE;
    MNSETLAYERQ(layer, ask, notify);
    EXPECT_EQ(MODELSTATE.LAYER, 1);
    // Drops what the second call printed, so that the next number is compared with its own lines.
    output();
  }
  EXPECT_EQ(layerNotices(), 0);
}

TEST_F(ModelStateTest, TheShellAddsLayersWithoutQuestionAndWithoutNotice) {
  int four = 4, ask = LFALSE, notify = LFALSE;
  MNSETLAYERQ(four, ask, notify);
  EXPECT_EQ(MODELSTATE.LAYER, 4);
  EXPECT_EQ(AQNLAYERS(), 4);
  EXPECT_TRUE(output().empty());
  EXPECT_EQ(layerNotices(), 0);
  // Layer 2 exists by now, so this is a plain change of layer; with notify on it is reported to
  // the shell.
  int two = 2;
  notify = LTRUE;
  MNSETLAYERQ(two, ask, notify);
  EXPECT_EQ(layerNotices(), 1);
}

TEST_F(ModelStateTest, LeakageBoundarySetTwiceSaysAlready) {
  int lower = LFALSE;
  MNLEAKBNDSET(lower);
  MNLEAKBNDSET(lower);
  EXPECT_EQ(output(), (Lines{"LOWER BOUNDARY OF AQUIFER SET FOR LEAKAGE COMPUTATION",
                             "LOWER BOUNDARY OF AQUIFER ALREADY SET FOR LEAKAGE COMPUTATION"}));
  EXPECT_EQ(MNLEAKBOUND(), 2);
  // Two calls leave one notice: setting the same boundary again does not count as a change.
  EXPECT_EQ(layerNotices(), 1);
  // After a parameter error the value is ignored.
  PARSESTATE.ILLEGAL = LTRUE;
  int upper = LTRUE;
  MNLEAKBNDSET(upper);
  // The calls above left UPPER false, so a value that slipped through would show here as LTRUE.
  EXPECT_EQ(MODELSTATE.UPPER, LFALSE);
  EXPECT_TRUE(output().empty());
}

TEST_F(ModelStateTest, TimeSetSavedAndRestored) {
  double t = 2.0;
  // MNSETTIME returns the time it replaces: 0 at the start, then 2 when 5 is set. MNRESTTIME goes
  // back to that 2.
  EXPECT_EQ(MNSETTIME(t), 0.0);
  t = 5.0;
  EXPECT_EQ(MNSETTIME(t), 2.0);
  MNRESTTIME();
  EXPECT_EQ(MNGETTIME(), 2.0);
  float s = 0.1f;
  MNSETTIMES(s);
  EXPECT_EQ(MNGETTIME(), static_cast<double>(0.1f));  // widened, not rounded to 0.1
  EXPECT_EQ(MNGETTIMES(), 0.1f);
  EXPECT_EQ(MNGETTIME2S(), 1.0f);
}

TEST_F(ModelStateTest, StepsAdvanceTheTimeAndMakeTheRunTransient) {
  double dt = 0.5;
  MNSETTSTEP(dt);
  // A step length alone does not make the run transient. The three steps below do, and 3 times 0.5
  // brings the time from 0 to 1.5.
  EXPECT_EQ(MNISTRANSIENT(), LFALSE);
  for (int step = 1; step <= 3; ++step) MNNEXTSTEP(step);
  EXPECT_DOUBLE_EQ(MNGETTIME(), 1.5);
  EXPECT_EQ(MNGETISTEP(), 3);
  EXPECT_EQ(MNISTRANSIENT(), LTRUE);
}

TEST_F(ModelStateTest, TimeFileNameDefaultsUntilSet) {
  char name[256];
  int len = -1;
  MNGETTIMEFILE(len, name);
  EXPECT_EQ(len, 8);
  EXPECT_EQ(std::string(name, 12), "dflttmfn    ");
  // The length decides, not the end of the literal: 5 characters of it are kept.
  int n = 5;
  MNSETTIMEFILE(n, "run.t and more");
  MNGETTIMEFILE(len, name);
  EXPECT_EQ(len, 5);
  // The rest of the buffer must be blanked; otherwise the tail of the default name would leave
  // "run.tmfn" here.
  EXPECT_EQ(std::string(name, 8), "run.t   ");
  // Length 0 is accepted as an empty name and does not bring the default back.
  n = 0;
  MNSETTIMEFILE(n, "ignored");
  MNGETTIMEFILE(len, name);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(MODELSTATE.TIMEFILEDFLT, LFALSE);
}

TEST_F(ModelStateTest, TheFirstUnreadyLayerIsReported) {
  // Builds three layers by writing the table itself. INIT counts from 0, PutRfSet takes the layer
  // number from 1.
  AQLAYERS.NLAYERS = 3;
  for (int layer = 1; layer <= 3; ++layer) AQLAYERS.INIT[layer - 1] = LTRUE;
  PutRfSet(1, LTRUE);  // layers 2 and 3 have no reference point
  int report = LTRUE;
  EXPECT_EQ(MNLAYERSREADY(report), LFALSE);
  EXPECT_EQ(output(), (Lines{"+++LAYER  2 HAS NOT BEEN INITIALIZED: SOLUTION ATTEMPT CANCELLED+++",
                             "+++ENTER REFERENCE POINT AND/OR GLOBAL AQUIFER PROPERTIES FOR LAYER  2+++"}));
  EXPECT_EQ(MNFIRSTUNREADY(), 2);
  // Without the report the answer stays the same, but nothing is printed.
  report = LFALSE;
  EXPECT_EQ(MNLAYERSREADY(report), LFALSE);
  EXPECT_TRUE(output().empty());
  PutRfSet(2, LTRUE);
  PutRfSet(3, LTRUE);
  EXPECT_EQ(MNLAYERSREADY(report), LTRUE);
  EXPECT_EQ(MNFIRSTUNREADY(), 5);  // all ready: the number of layers + 2
}

TEST_F(ModelStateTest, ResetAllBringsLayerAndBoundaryBackButKeepsTheTime) {
  type({"y"});
  int three = 3;
  MNSETLAYER(three);
  int lower = LFALSE;
  MNLEAKBNDSET(lower);
  double t = 7.0;
  MNSETTIME(t);
  // Empties the lines of the setup, so that the reset is compared with its own single line.
  output();
  MNRESETALL();
  EXPECT_EQ(MODELSTATE.LAYER, 1);
  EXPECT_EQ(MODELSTATE.UPPER, LTRUE);
  EXPECT_EQ(AQNLAYERS(), 1);
  EXPECT_EQ(MNGETTIME(), 7.0);
  EXPECT_EQ(output(), (Lines{"UPPER BOUNDARY OF AQUIFER SET FOR LEAKAGE COMPUTATION"}));
}

TEST_F(ModelStateTest, CountsOfTheElementsThatTracingTests) {
  EXPECT_EQ(MNNWELLS(), 0);
  EXPECT_EQ(MNNLINEELEM(), 0);
  EXPECT_EQ(MNNTRACEELEM(), 0);
  float x = 2.5f;
  EXPECT_EQ(MNRVAL(x), 2.5f);
}

}  // namespace
