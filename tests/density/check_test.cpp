// CHECK VDEN through the main menu: the summary with switched-off points,
// the range trimmed to the layer, the control listing of measured against
// fitted density, POTH and HTPO back and forth, SDIS, SJUM against the
// closed form of uniform flow, LAYE clamped to the layers in use, and a
// point in no layer refused.
#include <gtest/gtest.h>

#include "engine/aquifer/aquifer.h"
#include "engine/command/modelstate.h"
#include "engine/command/results.h"
#include "tests/density/main_fixture.h"

using namespace nuvek;

namespace {

using namespace density_test;

Lines banner(int layer) {
  return {"\\\\\\  Module=CHECK; Layer=" + fmt::iw(layer, 4) + "   Level=2    Routine=VARDENS CHECK     ///",
          "<SUMMARY><LAYER>(NR)<RANGE>(DATAPT1,DATAPT2)<CONTROL><RETURN>",
          "<HELP><HTPO>(X,Y,Z,HEAD)<POTH>(X,Y,Z,POTENTIAL)"};
}

// The lines a command wrote: after its echo, up to the next banner.
Lines answer(const Lines& out, const std::string& command) {
  auto at = std::find(out.begin(), out.end(), command);
  EXPECT_NE(at, out.end()) << command;
  if (at == out.end()) return {};
  ++at;
  auto end = std::find(at, out.end(), banner(1)[1]);
  if (end != out.end()) --end;  // the banner's first line
  return Lines(at, end);
}

// Two layers; seven points in layer 1 (two of them switched off after the
// fit), uniform flow along x in layer 1, solved.
class CheckTest : public MainLoopTest {
 protected:
  void SetUp() override {
    MainLoopTest::SetUp();
    run({"AQUI", "PERM 10", "THIC 10", "BASE 0", "LAYE 2", "RETU", "LAYE 1", "REFE", "-1000 0 20", "RETU", "GIVE",
         "UNIF 2 0", "RETU", "VDEN", "LAYE 1", "HSCA 1", "DELT 2", "INPU", "0 0 2 1000", "8 3 3 1002.5", "-4 6 7 1010",
         "3 -5 8 1025", "1 1 1 1003", "5 5 5 1020", "9 -2 4 1004", "RETU", "SOLV"});
    VDDATA.OFF[1] = LTRUE;
    VDDATA.OFF[5] = LTRUE;
    int one = 1;
    MNSETLAYER(one);
  }
};

TEST_F(CheckTest, SummaryCountsActivePointsAndFreePlaces) {
  const Lines out = run({"CHEC", "VDEN", "SUMM", "RETU", "RETU"});
  const Lines want = {"TOTAL   NUMBER OF DATA POINTS                :      5",
                      "MAXIMUM NUMBER OF DATA POINTS                :    998",
                      "LAYER NUMBER                             :      1",
                      "SCALE FACTOR OF HORIZONTAL COORDINATES   :      1.00000E+00",
                      "DELTA                                    :      2.00000E+00",
                      "NUMBER OF DATA POINTS                    :      5",
                      "LAYER NUMBER                             :      2",
                      "SCALE FACTOR OF HORIZONTAL COORDINATES   :      1.00000E+00",
                      "DELTA                                    :      1.00000E+00",
                      "NUMBER OF DATA POINTS                    :      0"};
  EXPECT_EQ(answer(out, "SUMM"), want);
}

TEST_F(CheckTest, ControlListsFittedNextToMeasuredInTheTrimmedRange) {
  const Lines out = run({"CHEC", "VDEN", "CONT", "RANG 5 9", "CONT", "RANG 0 3", "CONT", "RETU", "RETU"});
  // Without a range: every point that is not switched off. The fit saw all
  // seven points, so the switched-off ones leave the fitted values at the
  // others unchanged only where the fit interpolates them: the listing
  // shows the fitted density as it now is.
  const Lines all = answer(out, "CONT");
  ASSERT_EQ(all.size(), 7u);
  EXPECT_EQ(all[0], "VARDENS-CONTROL:");
  EXPECT_EQ(all[1], "     X            Y            Z           DENSITY  MEASURED DENS.");
  const int shown[] = {0, 2, 3, 4, 6};
  for (int i = 0; i < 5; ++i) {
    const int p = shown[i];
    EXPECT_EQ(all[2 + i], fmt::pdw(VDDATA.X[p], 13, 5) + fmt::pdw(VDDATA.Y[p], 13, 5) + fmt::pdw(VDDATA.Z[p], 13, 5) +
                              fmt::pdw(VDDENSITY(1, VDDATA.X[p], VDDATA.Y[p], VDDATA.Z[p]), 13, 5) +
                              fmt::pdw(VDDATA.RHO[p], 13, 5));
  }
  EXPECT_EQ(answer(out, "RANG 5 9"),
            Lines{"+++END ADDRESS (=   9 OUT OF RANGE; THERE ARE    7 MEASUREMENTS+++"});
  auto second = std::find(out.begin(), out.end(), "RANG 5 9");
  const Lines ranged = answer(Lines(second, out.end()), "CONT");
  ASSERT_EQ(ranged.size(), 4u);  // positions 5 and 7; 6 is switched off
  EXPECT_EQ(ranged[2].substr(0, 13), fmt::pdw(1.0, 13, 5));
  EXPECT_EQ(ranged[3].substr(0, 13), fmt::pdw(9.0, 13, 5));
  // A range from 0 is trimmed to the list: positions 1 to 3, the second
  // switched off.
  auto third = std::find(out.begin(), out.end(), "RANG 0 3");
  const Lines low = answer(Lines(third, out.end()), "CONT");
  EXPECT_EQ(low.size(), 4u);
}

TEST_F(CheckTest, RangeBeyondTheLayerIsTrimmedOrCleared) {
  const Lines out = run({"CHEC", "VDEN", "LAYE 2", "RANG 5 9", "CONT", "RETU", "RETU"});
  EXPECT_EQ(answer(out, "RANG 5 9"),
            Lines{"+++STARTING ADDRESS (=   5) OUT OF RANGE; THERE ARE    0 MEASUREMENTS+++"});
  EXPECT_FALSE(nv::isTrue(VDCHECKSTATE.rangeSet));
  auto at = std::find(out.begin(), out.end(), "CONT");
  ASSERT_NE(at, out.end());
  EXPECT_EQ(*(at + 1), "+++THERE ARE NO MEASUREMENTS IN LAYER    2 +++");
}

TEST_F(CheckTest, PothThenHtpoGivesThePotentialBack) {
  Lines out = run({"CHEC", "VDEN", "POTH 1 2 3.5 450", "RETU", "RETU"});
  const Lines poth = answer(out, "POTH 1 2 3.5 450");
  ASSERT_EQ(poth.size(), 2u);
  EXPECT_EQ(poth[0], "LAYER, X,Y,Z        :    1  " + fmt::pdw(1, 13, 5) + fmt::pdw(2, 13, 5) + fmt::pdw(3.5, 13, 5));
  const double head = VDPOTTOHEAD(1, 1, 2, 3.5, 450.0, 10, 10, 0);
  EXPECT_EQ(poth[1], "HEAD    , POTENTIAL :       " + fmt::pdw(head, 13, 5) + fmt::pdw(450.0, 13, 5));
  // The printed head typed back.
  const std::string printed = poth[1].substr(28, 13);
  out = run({"CHEC", "VDEN", "HTPO 1 2 3.5 " + printed, "RETU", "RETU"});
  const Lines htpo = answer(out, "HTPO 1 2 3.5 " + printed);
  ASSERT_EQ(htpo.size(), 2u);
  EXPECT_EQ(htpo[1].substr(41, 13), fmt::pdw(450.0, 13, 5));
}

TEST_F(CheckTest, SpecificDischargeAndStreamlineJump) {
  Lines out = run({"CHEC", "VDEN", "SDIS 2 1 4", "SJUM 0 0 4 180 10 0 10 5 2 22", "RETU", "RETU"});
  double qx = 0, qy = 0, qz = 0;
  VDQXYZ(1, 2, 1, 4, qx, qy, qz);
  // The fixture's solve is cancelled (layer 2 has no reference point): the
  // discharge comes from strengths that are no solution, and says so.
  EXPECT_EQ(answer(out, "SDIS 2 1 4"),
            (Lines{"LAYER, X ,Y ,Z      :    1  " + fmt::pdw(2, 13, 5) + fmt::pdw(1, 13, 5) + fmt::pdw(4, 13, 5),
                   "       QX,QY,QZ     :     " + fmt::pdw(qx, 13, 5) + fmt::pdw(qy, 13, 5) + fmt::pdw(qz, 13, 5),
                   nv::kOutOfDateWarning}));
  // Without density data, in uniform flow normal to the boundary, the
  // streamline keeps its fraction of the thickness: 2 + 20 * 4/10.
  VDDATA.ACTIVE[0] = LFALSE;
  out = run({"CHEC", "VDEN", "SJUM 0 0 4 180 10 0 10 5 2 22", "RETU", "RETU"});
  EXPECT_EQ(answer(out, "SJUM 0 0 4 180 10 0 10 5 2 22"),
            (Lines{"X,Y,ZIN,ZOUT           :   0.00000E+00  0.00000E+00  4.00000E+00  1.00000E+01",
                   "KAPPAIN ,BASEIN ,TOPIN :   1.00000E+01  0.00000E+00  1.00000E+01",
                   "KAPPAOUT,BASEOUT,TOPOUT:   5.00000E+00  2.00000E+00  2.20000E+01"}));
}

TEST_F(CheckTest, LayerIsClampedToTheLayersInUseAndAPointInNoLayerRefused) {
  const Lines out = run({"CHEC", "VDEN", "LAYE 9", "SDIS 1 1 500", "RETU", "RETU"});
  EXPECT_EQ(answer(out, "LAYE 9"), (Lines{"+++LAYER NUMBER MUST BE LESS THAN  3", ": IT IS SET TO  2 NOW+++"}));
  EXPECT_EQ(AQNLAYERS(), 2);
  EXPECT_EQ(MNACTLAYER(), 2);
  auto at = std::find(out.begin(), out.end(), "SDIS 1 1 500");
  ASSERT_NE(at, out.end());
  EXPECT_EQ(*(at + 1), "+++ILLEGAL OR MISSING PARAMETERS IN VARDENS-CHECK+++");
}

}  // namespace
