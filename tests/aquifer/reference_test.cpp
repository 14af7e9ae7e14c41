// The reference table and the REFERENCE command.
#include <gtest/gtest.h>

#include <string>

#include "engine/command/modelstate.h"
#include "tests/aquifer/aquifer_fixture.h"

using namespace nuvek;

namespace reference_test {

using aquifer_test::AquiferTest;
using aquifer_test::contains;
using aquifer_test::Lines;

using ReferenceTest = AquiferTest;

// Runs the REFERENCE command on typed lines and checks both the echoed dialogue and the table of
// reference points, which keeps one point per layer. type() supplies the input, REFERENCE() works
// through it until RETU or a word it leaves to the main menu, and written() returns the output. An
// accepted point moves the active layer on by one, up to layer 6, so tests that need a certain
// layer set MODELSTATE.LAYER first.
std::string banner(const std::string& layer) {
  return "\\\\\\  Module=REFERENCE;      Layer=  " + layer + "  Level=1    Routine=INPUT        ///";
}
const char* const kPrompt = "(XREF,YREF,HEADREF)<HELP><LAYER>(I)";

TEST_F(ReferenceTest, PointsAreEnteredLayerAfterLayer) {
  int two = 2;
  AQCHKLAYER(two);
  type({"0 0 10", "100 0 8", "RETU"});
  int back = 0;
  REFERENCE(back);
  EXPECT_EQ(back, 0);
  const Lines expected = {banner("   1"), kPrompt, "0 0 10", banner("   2"), kPrompt, "100 0 8",
                          banner("   3"), kPrompt, "RETU"};
  EXPECT_EQ(written(), expected);
  EXPECT_EQ(console_shell::state().entryPath, "reference#");
  double head;
  dcomplex z;
  int set;
  GetRfPoint(1, head, z, set);
  EXPECT_EQ(head, 10.0);
  EXPECT_EQ(z, dcomplex(0, 0));
  // In this table -1 marks a layer as set and 0 as not set.
  EXPECT_EQ(set, -1);
  GetRfPoint(2, head, z, set);
  EXPECT_EQ(head, 8.0);
  EXPECT_EQ(z, dcomplex(100, 0));
  EXPECT_EQ(set, -1);
  EXPECT_FALSE(nv::isTrue(LfRfSet(3)));
  EXPECT_EQ(AQNLAYERS(), 2);  // the banner's layer 3 is not added yet
  EXPECT_EQ(GetRfLayer(), -1);

  // A further point adds layer 3.
  type({"5 5 7", "RETU"});
  MODELSTATE.LAYER = 3;
  REFERENCE(back);
  EXPECT_EQ(AQNLAYERS(), 3);
  EXPECT_TRUE(nv::isTrue(LfRfSet(3)));
  EXPECT_EQ(GetRfCount(), 3);
}

TEST_F(ReferenceTest, PointsAreKeptInSinglePrecisionAndReplaceEarlierOnes) {
  RFTABLE.CONST[0] = 42.0f;  // as if solved
  type({"0.1 -0.2 12.3", "RETU"});
  int back = 0;
  REFERENCE(back);
  // The first point moved the active layer on to 2; going back to 1 makes the next line replace
  // that point.
  MODELSTATE.LAYER = 1;
  type({"1e5 2e5 0.7", "RETU"});
  REFERENCE(back);
  double head;
  dcomplex z;
  int set;
  GetRfPoint(1, head, z, set);
  // 0.7 has no exact binary form, so the value read back equals double(0.7f) and not the double
  // 0.7.
  EXPECT_EQ(head, double(0.7f));
  EXPECT_EQ(z, dcomplex(1e5, 2e5));
  EXPECT_EQ(GetRfHeadS(1), 0.7f);
  EXPECT_EQ(GetRfHead(1), double(0.7f));
  scomplex c(9, 9);
  GetRfConst(c, 1, {3, 4});
  EXPECT_EQ(c, scomplex(0, 0));  // a new point clears the solved constant

  // Head and point are stored even with flag 0; PutRfSet below then switches the flag on
  // separately.
  PutRfPoint(2, 0.1, {0.3, 0.7}, 0);
  GetRfPoint(2, head, z, set);
  EXPECT_EQ(head, double(0.1f));
  EXPECT_EQ(z, dcomplex(double(0.3f), double(0.7f)));
  EXPECT_EQ(set, 0);
  PutRfSet(2, -1);
  EXPECT_TRUE(nv::isTrue(LfRfSet(2)));
  PutRfLayer(4);
  EXPECT_EQ(GetRfLayer(), 4);
}

TEST_F(ReferenceTest, LayerSixStaysTheModulesLayer) {
  int six = 6;
  AQCHKLAYER(six);
  MODELSTATE.LAYER = 6;
  type({"1 1 1", "2 2 2", "RETU"});
  int back = 0;
  REFERENCE(back);
  const Lines out = written();
  // An entry writes a banner, the prompt and the echoed line, so the banners stand at 0, 3 and 6.
  EXPECT_EQ(out[3], banner("   6"));
  EXPECT_EQ(out[6], banner("   6"));
  double head;
  dcomplex z;
  int set;
  GetRfPoint(6, head, z, set);
  EXPECT_EQ(head, 2.0);
  GetRfPoint(5, head, z, set);
  EXPECT_EQ(set, 0);
}

TEST_F(ReferenceTest, BadLinesStoreNothingAndSayWhy) {
  type({"1 2", "1 2 x", "", "* comment", "RETU"});
  int back = 0;
  REFERENCE(back);
  const Lines out = written();
  // A rejected, blank or comment line leaves the active layer at 1, as the repeated banner shows,
  // and only the first two lines bring a message. The empty line is echoed as a single blank.
  const Lines expected = {banner("   1"), kPrompt, "1 2",   "+++ILLEGAL OR MISSING PARAMETERS IN REFERENCE+++",
                          banner("   1"), kPrompt, "1 2 x", "+++ILLEGAL COMMAND IN REFERENCE+++",
                          banner("   1"), kPrompt, " ",     banner("   1"),
                          kPrompt,        "* comment",      banner("   1"), kPrompt,
                          "RETU"};
  EXPECT_EQ(out, expected);
  for (int layer = 1; layer <= 6; ++layer) EXPECT_FALSE(nv::isTrue(LfRfSet(layer)));
}

TEST_F(ReferenceTest, AWordOfAnotherMenuGoesBackToTheMainMenu) {
  type({"HELP"});
  int back = 0;
  REFERENCE(back);
  EXPECT_EQ(back, -1);
  EXPECT_FALSE(nv::isTrue(PARSESTATE.ILLEGAL));
  // The line is left tokenized for the main menu.
  int key = 0;
  PRKEYWORD("AQUI HELP $", 1, key);
  // HELP is the second word in the list, which gives 2.
  EXPECT_EQ(key, 2);
}

TEST_F(ReferenceTest, LayerCommandChecksTheNumberAndMovesTheActiveLayer) {
  type({"LAYE 3", "1 2 3", "LAYE 9", "LAYE", "RETU"});
  int back = 0;
  REFERENCE(back);
  EXPECT_EQ(back, 0);
  // The point for layer 3 moves the active layer to 4. LAYE 9 is then answered with a message and
  // makes layer 6 active, and the LAYE without a number does not change that.
  EXPECT_EQ(MNACTLAYER(), 6);
  EXPECT_EQ(AQNLAYERS(), 6);
  EXPECT_TRUE(nv::isTrue(LfRfSet(3)));
  const Lines out = written();
  EXPECT_TRUE(contains(out, banner("   3")));
  EXPECT_TRUE(contains(out, banner("   4")));
  EXPECT_TRUE(contains(out, "+++LAYER NUMBER MUST BE LESS THAN  7"));
  EXPECT_TRUE(contains(out, "+++ILLEGAL OR MISSING PARAMETERS IN REFERENCE+++"));
}

TEST_F(ReferenceTest, ASeparatingBoundaryAsActiveLayerIsCheckedBeforeAPointIsStored) {
  MODELSTATE.LAYER = -1;
  type({"3 4 5", "RETU"});
  int back = 0;
  REFERENCE(back);
  EXPECT_TRUE(contains(written(), "+++LAYER NUMBER MUST BE GREATER THAN 1; IT IS SET TO 1 NOW+++"));
  double head;
  dcomplex z;
  int set;
  GetRfPoint(1, head, z, set);
  EXPECT_EQ(head, 5.0);
  EXPECT_EQ(set, -1);
}

TEST_F(ReferenceTest, ResetAndUnsolvedConstants) {
  PutRfPoint(1, 3.0, {1, 1}, -1);
  RFTABLE.CONST[0] = 7.0f;
  PutRfLayer(2);
  scomplex c;
  GetRfConst(c, 1, {0, 0});
  // CONST[0] belongs to layer 1 and comes back as the real part, with a zero imaginary part.
  EXPECT_EQ(c, scomplex(7, 0));
  GetRfConst(c, 2, {0, 0});
  EXPECT_EQ(c, scomplex(0, 0));
  ResetRf();
  GetRfConst(c, 1, {0, 0});
  EXPECT_EQ(c, scomplex(0, 0));
  EXPECT_FALSE(nv::isTrue(LfRfSet(1)));
  EXPECT_EQ(GetRfHead(1), 0.0);
  EXPECT_EQ(GetRfLayer(), -1);
}

TEST_F(ReferenceTest, SetFlagOfALayerBeyondTheTableEndsTheProgram) {
  // EXPECT_EXIT runs the call in a child process, so the test program itself survives the exit.
  // The table has six layers, and 7 is the first number beyond it.
  EXPECT_EXIT(LfRfSet(7), ::testing::ExitedWithCode(1), "iLayer.gt.nRfMxL in LfRfSet");
  EXPECT_EXIT(PutRfSet(7, -1), ::testing::ExitedWithCode(1), "iLayer.gt.nRfMxL in PutRfSet");
}

}  // namespace reference_test
