// The VAREL command: banners, settings and their refusals, polygons, the
// point levels of every kind with their messages and limits, and RETU's
// set-up after a change.
#include <cmath>

#include "engine/solver/state.h"
#include "tests/varel/banners.h"
#include "tests/varel/varel_fixture.h"

using namespace nuvek;

namespace varel_test {
namespace {

constexpr const char* kIllegal = "+++ILLEGAL COMMAND IN VAREL+++";
constexpr const char* kMissing = "+++ILLEGAL OR MISSING PARAMETERS IN VAREL+++";

class VarelCommand : public VarelTest {
 protected:
  void SetUp() override {
    VarelTest::SetUp();
    rectangle(-100.0, -100.0, 100.0, 100.0, "SQ");
    rectangle(200.0, -50.0, 300.0, 50.0, "RB");
  }
};

TEST_F(VarelCommand, BannersOfBothModes) {
  Lines out = varel({"COMM"});
  EXPECT_EQ(count(out, approximateBanner(1)[0]), 2);
  EXPECT_TRUE(holds(out, approximateBanner(1)));
  out = varel({"EXAC", "COMM"});
  EXPECT_TRUE(holds(out, exactBanner(1)));
  EXPECT_EQ(VARELSET.APPR, LFALSE);
  out = varel({"APPR"});
  EXPECT_TRUE(holds(out, approximateBanner(1)));
}

// HELP shows the module's help file, which gives the sign of a strength.
TEST(VarelTranscript, HelpShowsTheModulesHelpFile) {
  const auto t = nuvek_test::runConsole({"VARE", "HELP", "RETU"});
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines help = nuvek_test::helpLines("ZyVaIn.hlp");
  ASSERT_GT(help.size(), 5u);
  EXPECT_TRUE(holds(t.out, help));
}

TEST_F(VarelCommand, PolygonsByKeyAndByTheMenu) {
  Lines out = varel({"POLY SQ"});
  ASSERT_EQ(VATABLE.ncont, 1);
  EXPECT_EQ(VAGETBNPTRCONT(1), 1);
  EXPECT_EQ(VAGETCONTLAY(1), 1);
  cd centre;
  VAGETCONTCEN(centre, 1);
  EXPECT_EQ(centre, cd(0.0, 0.0));
  out = varel({"POLY NOPE"});
  EXPECT_TRUE(contains(out, "+++POLYGON WITH KEY NOPE NOT FOUND+++"));
  EXPECT_EQ(VATABLE.ncont, 1);
  // Without a key the polygon menu enters a new polygon.
  out = varel({"POLY", "INPU TRI", "0 0", "10 0", "0 10", "RETU"});
  EXPECT_EQ(VATABLE.ncont, 2);
  EXPECT_EQ(VAGETBNPTRCONT(2), BNNPOLY());
  EXPECT_EQ(BNNSIDES(BNNPOLY()), 3);
  // A polygon of 100 sides is the largest taken.
  std::vector<cd> nodes;
  for (int k = 0; k < 100; ++k) nodes.push_back(std::polar(50.0, 2.0 * M_PI * k / 100.0));
  putPolygon(nodes, "HUNDRED");
  varel({"POLY HUNDRED"});
  EXPECT_EQ(VATABLE.ncont, 3);
}

TEST_F(VarelCommand, ThreeHundredPolygonsAtMost) {
  VATABLE.ncont = VAMAXCONT - 1;
  varel({"POLY SQ"});
  EXPECT_EQ(VATABLE.ncont, VAMAXCONT);
  const Lines out = varel({"POLY SQ"});
  EXPECT_TRUE(contains(out, "+++MAXIMUM NUMBER OF CONTOURS  300 EXCEEDED+++"));
  EXPECT_EQ(VATABLE.ncont, VAMAXCONT);
}

TEST_F(VarelCommand, KindKeywordsNeedAPolygon) {
  for (const char* kind : {"GIVE", "GIVE CONS", "RESI", "MRES", "LEAK", "STOR"}) {
    const Lines out = varel({kind});
    EXPECT_TRUE(contains(out, kNoPolygon)) << kind;
  }
  // With a key on each line no polygon is needed first.
  const Lines out = varel({"GIVE POLY", "SQ 0 0 1", "SQ 10 10 2"});
  EXPECT_FALSE(contains(out, kNoPolygon));
  EXPECT_EQ(VATABLE.ngiven, 2);
  EXPECT_EQ(VATABLE.ncont, 1);
}

// The window clears the varels before it sends them again: polygons come
// back, but none is the polygon of the last POLY. A kind keyword without a
// key is then refused aloud, and the point typed after it is no varel;
// after POLY the same point is taken.
TEST_F(VarelCommand, AfterTheTablesAreSentAgainKindKeywordsNeedAPolygon) {
  for (const char* kind : {"GIVE", "RESI"}) {
    SCOPED_TRACE(kind);
    VARESET();
    varel({"POLY SQ", "RESI", "-50 -50 200 24", "50 -50 200 24"});
    // The window's model sends its polygon again.
    VACLEAR();
    ASSERT_EQ(VAADDCONT(1, VAGETBNPTRCONT(1), 1, VAKRESIST), 1);
    const std::string point = std::string("0 80 ") + (std::string(kind) == "GIVE" ? "0.001" : "200 24");
    const Lines out = varel({kind, point});
    EXPECT_EQ(count(out, kNoPolygon), 1) << testing::PrintToString(out);
    EXPECT_EQ(count(out, kIllegal), 1);
    EXPECT_FALSE(contains(out, "THIS ENTRY HAS BEEN IGNORED+++"));
    EXPECT_EQ(VATABLE.nvarel, 0);
    varel({"POLY SQ", kind, point, "0 -80 " + point.substr(5)});
    EXPECT_EQ(VATABLE.nvarel, 2);
  }
}

TEST_F(VarelCommand, KeyedLinesStartANewPolygonWhenTheKeyChanges) {
  // Each line begins with its polygon's key; keys QA, QB, QA make three
  // polygons, the third on the first's polygon again.
  rectangle(0.0, 0.0, 10.0, 10.0, "QA");
  rectangle(20.0, 0.0, 30.0, 10.0, "QB");
  const Lines out =
      varel({"RESI POLY", "QA 2 2 100 5", "QA 8 8 100 5", "QB 25 5 100 5", "QA 5 5 100 5", "QC 1 1 100 5"});
  EXPECT_EQ(VATABLE.ncont, 3);
  EXPECT_EQ(VATABLE.nvarel, 4);
  EXPECT_EQ(VAGETBNPTRCONT(1), VAGETBNPTRCONT(3));
  EXPECT_EQ(VAGETCONT(2), 1);
  EXPECT_EQ(VAGETCONT(3), 2);
  EXPECT_EQ(VAGETCONT(4), 3);
  EXPECT_TRUE(contains(out, "+++POLYGON WITH KEY QC NOT FOUND+++"));
  // A keyword still ends the point level.
  EXPECT_FALSE(contains(out, kIllegal));
}

TEST_F(VarelCommand, LeakyPointsGoToTheirInterface) {
  int two = 2;
  AQCHKLAYER(two);
  varel({"POLY SQ", "LEAK", "0 0 500 0.2", "10 10 0.25"});
  EXPECT_EQ(VATABLE.nptrl[0], 1);  // the second line has no aquitard data
  EXPECT_EQ(VAGETRES(1, 1), 500.0);
  EXPECT_EQ(VAGETPORO(1), 0.2);
  EXPECT_EQ(VATABLE.contBound[0], 1);
  EXPECT_EQ(VATABLE.contKind[0], VAKLEAKY);
}

TEST_F(VarelCommand, PointBannersOfTheKinds) {
  struct Case {
    const char* keyword;
    Lines banner;
  };
  const Case cases[] = {
      {"GIVE",
       {"\\\\\\Module=VAREL ELEMENT;top Layer= 1 Level=1 Routine: VAREL GIVEN       ///",
        "(X,Y,DISCHARGE/UNIT AREA)[[LABEL]]<COMMAND>"}},
      {"GIVE CONS POLY",
       {"\\\\\\Module=VAREL ELEMENT;top Layer= 1 Level=1 Routine: VAREL GIVEN       ///",
        "(/KEY,X,Y,DISCHARGE/UNIT AREA)[[LABEL]]<COMMAND>"}},
      {"RESI",
       {"\\\\\\Module=VAREL ELEMENT;top Layer= 1 Level=1 Routine: VAREL RESISTANCE  ///",
        "(X,Y)[RESISTIVITY,HEAD][THICKNESS][[LABEL]]<EXTRA><COMMAND>"}},
      {"MRES POLY",
       {"\\\\\\Module=VAREL ELEMENT;top Layer= 1 Level=1 Routine:VAREL MULTI-RESIST.///",
        "(/KEY X,Y,RES1,RES2,SEP HEAD,HEAD1,HEAD2)[THICK][[LABEL]]<EXTRA><COMMAND>"}},
      {"LEAK",
       {"\\\\\\Module=VAREL ELEMENT;bot Layer= 1 Level=1 Routine: AREL LEAKY         ///",
        "(X,Y)[RESISTIVITY,POROSITY/POROSITY][[LABEL]]<EXTRA><COMMAND>"}},
      {"STOR",
       {"\\\\\\Module=VAREL ELEMENT;top Layer= 1 Level=1 Routine: VAREL STORAGE     ///",
        "(X,Y)[[LABEL]]<EXTRA><COMMAND>"}},
  };
  for (const Case& c : cases) {
    const Lines out = varel({"POLY SQ", c.keyword});
    EXPECT_TRUE(holds(out, c.banner)) << c.keyword;
  }
  EXPECT_TRUE(contains(varel({"GIVE XYZ"}), kIllegal));
}

TEST_F(VarelCommand, GivenPointsAndTheirRefusals) {
  const Lines out = varel({"POLY SQ", "GIVE", "0 0 1.5 [P1]", "50 50 2", "-50 20 abc", "500 500 1", "0 0 3"});
  EXPECT_EQ(VATABLE.nvarel, 2);
  EXPECT_EQ(VATABLE.ngiven, 2);
  EXPECT_EQ(VAGETNPTRS(1, 1), 2);
  EXPECT_EQ(VAGETGSTR(1), 1.5);
  EXPECT_EQ(VAGETGSTR(2), 2.0);
  EXPECT_EQ(VATABLE.contKind[0], VAKGIVEN);
  EXPECT_TRUE(contains(out, kMissing));
  EXPECT_TRUE(holds(out, {"+++CONTROL POINT OF VAREL ELEMENT OUTSIDE BOUNDARY", "   LAST ENTRY VOID+++"}));
  EXPECT_TRUE(contains(out, "+++CONTROL POINT COINCIDES WITH AN EARLIER POINT; LAST ENTRY VOID +++"));
  char label[17] = {};
  PRUNPACKLABEL(label, VATABLE.label[0]);
  EXPECT_EQ(std::string(label, 4), "[P1]");
  EXPECT_EQ(SVSTATE.COINCDUE, LTRUE);
}

TEST_F(VarelCommand, PointsOnTheLineOfASideAreRefused) {
  // An L-shaped polygon: (50, 25) lies on the line through the side from
  // (100, 50) to (50, 50)? No: on the line y = 50 extended, at x = 25.
  putPolygon({{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}}, "ELL");
  const Lines out = varel({"POLY ELL", "GIVE", "25 50 1", "25 25 1", "75 25 2"});
  EXPECT_TRUE(holds(out, {"+++CONTROL POINT OF VAREL ELEMENT OUTSIDE BOUNDARY", "   LAST ENTRY VOID+++"}));
  EXPECT_EQ(VATABLE.ngiven, 2);
}

TEST_F(VarelCommand, AGivenEntryOfOnePointIsRemoved) {
  const Lines out = varel({"POLY SQ", "GIVE", "0 0 1"});
  EXPECT_TRUE(holds(out, {"+++ELEMENTS OF GIVEN STRENGTH MUST HAVE MORE THAN 1 CONTROL POINT",
                          "THIS ENTRY HAS BEEN IGNORED+++"}));
  EXPECT_EQ(VATABLE.nvarel, 0);
  EXPECT_EQ(VATABLE.ngiven, 0);
  EXPECT_EQ(VAGETNPTRS(1, 1), 0);
  // GIVE followed at once by a command: the message, and no table changes.
  const Lines again = varel({"GIVE"});
  EXPECT_TRUE(contains(again, "+++ELEMENTS OF GIVEN STRENGTH MUST HAVE MORE THAN 1 CONTROL POINT"));
  EXPECT_EQ(VATABLE.nvarel, 0);
}

TEST_F(VarelCommand, ConstantStrengthElements) {
  varel({"POLY SQ", "GIVE CONS", "0 0 0.002 [C]"});
  EXPECT_EQ(VATABLE.nconst, 1);
  EXPECT_EQ(VATABLE.nvarel, 0);
  EXPECT_EQ(VAGETCSTR(1), 0.002);
  EXPECT_EQ(VAGETCONTC(1), 1);
  EXPECT_EQ(VAGETADCONSTCONT(1), 1);
  EXPECT_EQ(VATABLE.nptrsc[0][0], 1);
  // The 301st is refused.
  VATABLE.nconst = VAMAXCONST;
  const Lines out = varel({"GIVE CONS", "10 0 0.001"});
  EXPECT_TRUE(contains(out, "+++NUMBER OF ELEMENTS EXCEEDS MAX. (   300); LAST ENTRY VOID +++"));
  EXPECT_EQ(VATABLE.nconst, VAMAXCONST);
}

TEST_F(VarelCommand, SettingsAndTheirLimits) {
  Lines out = varel({"FTER 60"});
  EXPECT_TRUE(contains(out, "+++THE MAXIMUM NUMBER OF TERMS IN THE FAR FIELD IS     50+++"));
  EXPECT_EQ(VARELSET.FTER, 50);
  out = varel({"FCTE 60"});
  EXPECT_TRUE(holds(out, {"+++THE MAXIMUM NUMBER OF TERMS IN THE FAR-FIELD EXPANSION OF    THE CONSTANT",
                          "   COMPONENT IS     50"}));
  EXPECT_EQ(VARELSET.FCTE, 50);
  struct Case {
    const char* line;
    int fter, fcte, apte;
  };
  // Values the coefficient blocks cannot hold are refused; the value stays.
  const Case refused[] = {{"FTER 0", 50, 50, 10}, {"FCTE 2", 50, 50, 10}, {"APTE 2", 50, 50, 10},
                          {"APTE 12", 50, 50, 10}, {"APTE", 50, 50, 10}};
  for (const Case& c : refused) {
    out = varel({c.line});
    EXPECT_TRUE(contains(out, kMissing)) << c.line;
    EXPECT_EQ(VARELSET.FTER, c.fter) << c.line;
    EXPECT_EQ(VARELSET.FCTE, c.fcte) << c.line;
    EXPECT_EQ(VARELSET.APTE, c.apte) << c.line;
  }
  varel({"APTE 3", "FTER 20", "FCTE 10", "RZYT 0.5", "FAR 2", "CFAR 3", "ZMFA 1.4", "ROOT 2 4", "FZMT 30", "TERM 99"});
  EXPECT_EQ(VARELSET.APTE, 2);
  EXPECT_EQ(VARELSET.FTER, 20);
  EXPECT_EQ(VARELSET.FCTE, 10);
  EXPECT_EQ(VARELSET.RZYT, 0.5);
  EXPECT_EQ(VARELSET.FAR, 2.0);
  EXPECT_EQ(VARELSET.CFAR, 3.0);
  EXPECT_EQ(VARELSET.ZMFA, 1.4);
  EXPECT_EQ(VARELSET.ROOT1, 2.0);
  EXPECT_EQ(VARELSET.ROOT2, 4.0);
  EXPECT_EQ(VARELSET.FZMT, 30);
  EXPECT_EQ(VARELSET.TERM, 99);
  out = varel({"NODE"});
  EXPECT_TRUE(contains(out, "TOLERANCE FOR NODES AS FRACTION OF LENGTH OF SIDE " + fmt::ew(1.0e-5, 13, 5)));
  varel({"NODE 1e-6"});
  EXPECT_EQ(VARELSET.NODE, 1e-6);
  EXPECT_TRUE(contains(varel({"XYZW"}), kIllegal));
}

TEST_F(VarelCommand, ResetRestoresTheSettings) {
  varel({"FTER 20", "RZYT 0.5", "EXAC", "BOTT", "LKUP ON"});
  VARESET();
  EXPECT_EQ(VARELSET.RZYT, 0.001);
  EXPECT_EQ(VARELSET.FAR, 1.2);
  EXPECT_EQ(VARELSET.NODE, 1.0e-5);
  EXPECT_EQ(VARELSET.FTER, 50);
  EXPECT_EQ(VARELSET.FZMT, 50);
  EXPECT_EQ(VARELSET.ZMFA, 1.2);
  EXPECT_EQ(VARELSET.FCTE, 15);
  EXPECT_EQ(VARELSET.CFAR, 2.0);
  EXPECT_EQ(VARELSET.APTE, 10);
  EXPECT_EQ(VARELSET.APPR, LTRUE);
  EXPECT_EQ(VARELSET.TOP, LTRUE);
  EXPECT_EQ(VARELSET.LKUP, LFALSE);
  EXPECT_EQ(VAGETLAYER(), -1);
  // The start values differ from these.
  const VaSettings start;
  EXPECT_EQ(start.RZYT, 0.00001);
  EXPECT_EQ(start.FTER, 40);
}

TEST_F(VarelCommand, DrawSwitches) {
  Lines out = varel({"DRAW"});
  EXPECT_TRUE(contains(out, "DRAWING OF VAREL ELEMENTS DISABLED"));
  out = varel({"DRAW STOR BOTT ON"});
  EXPECT_TRUE(contains(out, "+++STORAGE VARELS ARE ALWAYS ON TOP+++"));
  EXPECT_EQ(VAMODULE.draw[8], LFALSE);
  out = varel({"DRAW STOR ALL ON"});
  EXPECT_TRUE(contains(out, "+++STORAGE VARELS ARE ALWAYS ON TOP+++"));
  EXPECT_TRUE(contains(out, "DRAWING OF STORAGE ELEMENTS ENABLED"));
  out = varel({"DRAW RESI BOTT ON"});
  EXPECT_TRUE(holds(out, {"DRAWING OF RESISTANCE ELEMENTS ON LOWER BOUNDARY ENABLED",
                          "DRAWING OF STORAGE ELEMENTS ENABLED"}));
  out = varel({"DRAW OFF"});
  EXPECT_TRUE(contains(out, "DRAWING OF VAREL ELEMENTS DISABLED"));
  EXPECT_TRUE(contains(varel({"DRAW NONE"}), kIllegal));
}

TEST_F(VarelCommand, LeakyAtTheUpperBoundary) {
  Lines out = varel({"LKUP"});
  EXPECT_TRUE(contains(out, "LEAKY ELEMENTS WILL BE ENTERED AT THE LOWER BOUNDARY OF THE AQUIFER"));
  out = varel({"LKUP ON"});
  EXPECT_TRUE(contains(out, "LEAKY ELEMENTS WILL BE ENTERED AT THE UPPER BOUNDARY OF THE AQUIFER"));
  EXPECT_EQ(VARELSET.LKUP, LTRUE);
  out = varel({"LKUP X"});
  EXPECT_EQ(VARELSET.LKUP, LFALSE);
}

TEST_F(VarelCommand, ResistancePointsTakeTheirValues) {
  varel({"POLY SQ", "RESI", "0 0 200 24", "50 0 300 25 2.5", "EXTR ON", "-50 0 100 20"});
  ASSERT_EQ(VATABLE.nvarel, 3);
  EXPECT_EQ(VATABLE.nunkn, 3);
  EXPECT_EQ(VAGETRES(1, 1), 200.0);
  EXPECT_EQ(VAGETHEAD(1, 1), 24.0);
  EXPECT_EQ(VAGETTHICK(2), 2.5);
  EXPECT_EQ(VARELSET.THICK[0], 2.5);  // a thickness carries over
  EXPECT_EQ(VAGETTHICK(3), 2.5);
  EXPECT_EQ(VAISEXTRA(1), LFALSE);
  EXPECT_EQ(VAISEXTRA(3), LTRUE);
  // Without values the aquitard data are needed.
  const Lines out = varel({"RESI", "10 10"});
  EXPECT_TRUE(holds(out, {"+++YOU MUST ENTER RESISTIVITIES FIRST FOR THIS ELEMENT; PLEASE",
                          "   ENTER THE MODULE AQUITARD FOR THAT PURPOSE+++"}));
  EXPECT_EQ(VATABLE.nvarel, 3);
}

TEST_F(VarelCommand, StoragePointsReadTheirTimeSteps) {
  Lines out = varel({"POLY SQ", "STOR", "0 0"});
  EXPECT_TRUE(contains(out, "+++THE NUMBER OF TIMESTEPS NEEDS TO BE ENTERED FROM THE MAIN MENU FIRST+++"));
  EXPECT_EQ(VATABLE.nstor, 0);
  MODELSTATE.NSTEPS = 3;
  out = varel({"STOR", "0 0", "0.1 0.001", "0.1 0.002", "0.2 0.003", "0.2 0.004"});
  for (int t = 0; t <= 3; ++t)
    EXPECT_TRUE(contains(out, "TIME STEP NR " + fmt::iw(t, 6) + " SPECIFIC YIELD,EXTRACTION RATE"));
  ASSERT_EQ(VATABLE.nstor, 1);
  EXPECT_EQ(VATABLE.nstorl[0], 1);
  EXPECT_EQ(VATABLE.srate[0][3], 0.004);
  EXPECT_EQ(VATABLE.syield[0][2], 0.2);
  // A short line after step 1 discards the point.
  out = varel({"STOR", "10 10", "0.1 0.001", "0.1 0.002", "0.2"});
  EXPECT_TRUE(
      holds(out, {"+++INSUFFICIENT DATA ENTERED FOR STORAGE ELEMENT AT",
                  " " + fmt::ew(10.0, 13, 5) + fmt::ew(10.0, 13, 5) + "; ENTRIES FOR      2 TIMESTEPS ARE MISSING",
                  "ELEMENT DISCARDED+++"}));
  EXPECT_EQ(VATABLE.nstor, 1);
  EXPECT_EQ(VATABLE.nvarel, 1);
  // More than 75 steps cannot be kept.
  MODELSTATE.NSTEPS = 76;
  out = varel({"STOR", "20 20"});
  EXPECT_TRUE(contains(out, "+++NUMBER OF ELEMENTS EXCEEDS MAX. (    75); LAST ENTRY VOID +++"));
  EXPECT_EQ(VATABLE.nstor, 1);
}

TEST_F(VarelCommand, VarelAndPairLimits) {
  varel({"POLY SQ"});
  VATABLE.nvarel = VAMAXVAREL;
  Lines out = varel({"RESI", "0 0 200 24"});
  EXPECT_TRUE(contains(out, "+++NUMBER OF ELEMENTS EXCEEDS MAX. (  2000); LAST ENTRY VOID +++"));
  EXPECT_EQ(VATABLE.nvarel, VAMAXVAREL);
  VATABLE.nvarel = 0;
  // The running count of pairs: 44998 + 4 sides passes the limit; the
  // count is kept, so a later point of a smaller polygon is still taken.
  VAMODULE.psCounted = LTRUE;
  VAMODULE.psCount = VAMAXPS - 2;
  out = varel({"RESI", "0 0 200 24"});
  EXPECT_TRUE(holds(out, {"+++THE MAXIMUM VALUE OF THE SUM OF THE PRODUCTS FOR EACH POLYGON  OF THE",
                          "NUMBER OF CONTROL POINTS AND THE NUMBER OF SIDES, WHICH IS    45002",
                          "IS EXCEEDED. THE LAST ENTRY IS VOID+++"}));
  EXPECT_EQ(VATABLE.nvarel, 0);
  EXPECT_EQ(VAMODULE.psCount, VAMAXPS - 2);
  putPolygon({{0, 0}, {10, 0}, {0, 10}}, "T3");
  out = varel({"POLY T3"});
  VAMODULE.psCount = VAMAXPS - 3;
  out = varel({"RESI", "2 2 200 24"});
  EXPECT_EQ(VATABLE.nvarel, 1);
}

TEST_F(VarelCommand, ReturnRunsTheSetUpOnlyAfterAChange) {
  varel({});
  EXPECT_EQ(VATABLE.nsides[0], 0);
  varel({"POLY SQ", "GIVE", "0 0 1", "50 50 2"});
  EXPECT_EQ(VATABLE.nsides[0], 4);
  EXPECT_EQ(VATABLE.npts[0], 2);
  VATABLE.nsides[0] = 0;
  varel({});
  EXPECT_EQ(VATABLE.nsides[0], 0);
  varel({"FTER 60"});
  EXPECT_EQ(VATABLE.nsides[0], 4);
  VATABLE.nsides[0] = 0;
  varel({"APPR"});
  EXPECT_EQ(VATABLE.nsides[0], 4);
}

TEST(VarelGuards, ValuesAbove32767EndTheProgram) {
  int k = 1, v = 32767;
  VASETADDELCONT(k, v);
  EXPECT_EQ(VAGETADDELCONT(k), 32767);
  EXPECT_EXIT(VASETADDELCONT(k, 32768), ::testing::ExitedWithCode(1),
              "\\+\\+\\+Maximum size for variable \"jzyaddelcont\" exceeded\\+\\+\\+");
}

// Varel points and constant-strength elements never share a varel polygon
// (the set-up gives a constant element's polygon no point-side pairs, so a
// varel point beside it would have no coefficients): each takes a varel
// polygon of its own on the same polygon, either way round. Several constant
// elements may share a polygon.
TEST_F(VarelCommand, VarelPointsAndConstantElementsTakeTheirOwnPolygons) {
  varel({"POLY SQ", "GIVE CONS", "0 0 0.002", "10 10 0.001", "GIVE", "0 0 1", "20 20 2"});
  EXPECT_EQ(VATABLE.nconst, 2);
  EXPECT_EQ(VATABLE.ngiven, 2);
  ASSERT_EQ(VATABLE.ncont, 2);
  EXPECT_EQ(VAGETCONTC(1), 1);
  EXPECT_EQ(VAGETCONTC(2), 1);
  EXPECT_EQ(VAGETCONT(1), 2);
  EXPECT_EQ(VAGETCONT(2), 2);
  EXPECT_EQ(VAGETBNPTRCONT(2), VAGETBNPTRCONT(1));
  // RETU ran the set-up and the coefficients of the model as it stands (the
  // sanitizer build reads past the pair store if a point shares a constant
  // element's polygon).
  varel({"GIVE CONS", "-10 -10 0.004"});
  EXPECT_EQ(VATABLE.nconst, 3);
  ASSERT_EQ(VATABLE.ncont, 3);
  EXPECT_EQ(VAGETCONTC(3), 3);
  EXPECT_EQ(VAGETADCONSTCONT(2), 0);
  EXPECT_TRUE(std::isfinite(phi(cd(50, 50))));
}

}  // namespace
}  // namespace varel_test
