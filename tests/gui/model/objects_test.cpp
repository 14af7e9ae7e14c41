// The model objects' shared behaviour: labels, names, positions, sides and
// the update marking; and the layer values with their changed flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/PolygonArray.h"
#include "gui/model/Wells.h"
#include "tests/gui/model/model_access.h"
#include "tests/gui/model/model_fixture.h"
#include "tests/gui/model/test_objects.h"

namespace {

using model_test::ModelTest;
using model_test::WrapperLog;
using model_test::TestGeometry;
using model_test::TestPoly;

// Gives one int per character, as the engine passes text, padded with blanks up to n. Longer text
// is not cut, so n = 0 means no padding: Codes("W1", 4) gives 'W', '1' and two blanks, Codes("W1",
// 0) just the two letters.
std::vector<int> Codes(const std::string& text, int n = 16) {
  std::vector<int> codes(text.begin(), text.end());
  while (static_cast<int>(codes.size()) < n) codes.push_back(' ');
  return codes;
}

// Copies a fixed 16 codes, whatever the label's length, so the result compares directly with Codes
// at its default n.
std::vector<int> EngineLabel(const aem::Element_c& e) { return std::vector<int>(e.EngineLabel(), e.EngineLabel() + 16); }

// ---------------------------------------------------------------------------
// Labels
// ---------------------------------------------------------------------------

TEST_F(ModelTest, LabelsKeepFourteenCharactersBetweenBrackets) {
  struct Case {
    const char* text;
    const char* bracketed;
    const char* label;
  };
  const Case cases[] = {
      {"ABCDEFGHIJKLMNOPQRST", "[ABCDEFGHIJKLMN]", "ABCDEFGHIJKLMN"},
      {"W1", "[W1]", "W1"},
      {"", "", ""},  // the label it already has
      {"exactly 14 chr", "[exactly 14 chr]", "exactly 14 chr"},
      // The engine's reader takes "_" for a blank.
      {"gauge_2", "[gauge 2]", "gauge 2"},
  };
  for (const Case& c : cases) {
    // A new well for each row: the row with the empty text expects no label at all, which holds
    // only while no earlier row has left one.
    aem::GivenWell_c well;
    // Lowered first, so that a flag of 1 further down can only come from PutLabel.
    well.PutUpdate(0);
    EXPECT_FALSE(well.PutLabel(c.text));
    EXPECT_STREQ(well.BracketedLabel(), c.bracketed) << c.text;
    EXPECT_EQ(well.Label(), c.label) << c.text;
    // The brackets count among the 16 codes: 14 characters and 2 brackets fill them exactly, while
    // "[W1]" takes 4 and leaves 12 blanks.
    EXPECT_EQ(EngineLabel(well), Codes(c.bracketed)) << c.text;
    EXPECT_EQ(well.UpdateFlag(), std::string(c.text).empty() ? 0 : 1) << c.text;
  }
  // The 16 codes of a 20-character text hold no blank.
  aem::GivenWell_c well;
  EXPECT_FALSE(well.PutLabel("ABCDEFGHIJKLMNOPQRST"));
  for (int code : EngineLabel(well)) EXPECT_NE(code, ' ');
}

TEST_F(ModelTest, ALabelThatIsAlreadyThereLeavesTheUpdateFlag) {
  aem::GivenWell_c well;
  EXPECT_EQ(well.Label(), "");
  EXPECT_FALSE(well.PutLabel("W1"));
  // The first label raised the flag. Without this reset the repeated "W1" could not be seen to
  // leave it alone.
  well.PutUpdate(0);
  EXPECT_FALSE(well.PutLabel("W1"));
  EXPECT_EQ(well.UpdateFlag(), 0);
  EXPECT_FALSE(well.PutLabel("W2"));
  EXPECT_EQ(well.UpdateFlag(), 1);
  // A label changes no changed flag: the edit registers it when complete.
  EXPECT_FALSE(values_.HasChanges());
}

TEST_F(ModelTest, LabelNumbersStopAtEightNines) {
  // PutLabelNumber is handed the row and not the int, hence an array of one for each number. Nine
  // nines end in the same label as eight.
  const int numbers[][1] = {{42}, {99999999}, {999999999}, {0}};
  const char* labels[] = {"[#42]", "[#99999999]", "[#99999999]", "[#0]"};
  for (int i = 0; i < 4; ++i) {
    aem::GivenWell_c well;
    well.PutLabelNumber(numbers[i]);
    EXPECT_STREQ(well.BracketedLabel(), labels[i]) << numbers[i][0];
  }
}

TEST_F(ModelTest, EngineLabelsAsTheyAreReadBack) {
  // Each row starts from the label "[W1]", so `label` shows whether the codes replaced it or left
  // it. The flag does not always follow the label: seventeen codes keep "[W1]" and still raise it,
  // while a count of zero changes neither.
  struct Case {
    const char* name;
    std::vector<int> codes;
    const char* label;  // after the call
    int update;
    bool error;  // the allocation message on standard output
  };
  const Case cases[] = {
      {"bracketed", Codes("[ab]"), "[ab]", 1, false},
      {"no brackets", Codes("abc", 3), "", 1, false},
      {"nothing", {}, "[W1]", 0, false},
      {"same up to the bracket", Codes("[W1]xyz"), "[W1]", 0, false},
      {"seventeen codes", Codes("[abcdefghijklmno]", 17), "[W1]", 1, true},
      // The engine's empty label: its reader writes the "]" after each
      // character it takes, none after none.
      {"the empty label", Codes("["), "[]", 1, false},
      {"no label", Codes(""), "", 1, false},
      {"a blank in it", Codes("[a b]"), "[a b]", 1, false},
  };
  for (const Case& c : cases) {
    aem::GivenWell_c well;
    EXPECT_FALSE(well.PutLabel("W1"));
    well.PutUpdate(0);
    // Only this one call is captured, so the comparison below also proves that the accepted rows
    // print nothing.
    const std::vector<std::string> out =
        Stdout([&] { well.PutEngineLabel(c.codes.data(), static_cast<int>(c.codes.size())); });
    EXPECT_STREQ(well.BracketedLabel(), c.label) << c.name;
    EXPECT_EQ(well.UpdateFlag(), c.update) << c.name;
    EXPECT_EQ(out, c.error ? std::vector<std::string>{"error allocating label occured"} : std::vector<std::string>{})
        << c.name;
  }
}

// A label the engine's reader would not give back is refused: "[" or "]"
// in it; any other text is taken. In the model file a blank of a label is
// "_", which the reader takes for a blank.
TEST_F(ModelTest, LabelsTheEnginesReaderCannotGiveBackAreRefused) {
  for (const char* text : {"[", "]", "a[b", "W1]"}) EXPECT_TRUE(aem::Element_c::LabelRefusal(text)) << text;
  for (const char* text : {"", "W1", "gauge 2", "_", "exactly 14 chr"})
    EXPECT_FALSE(aem::Element_c::LabelRefusal(text)) << text;
  aem::GivenWell_c well;
  EXPECT_EQ(well.FileLabel(), "");
  EXPECT_FALSE(well.PutLabel("gauge 2 north"));
  // The text has 13 characters and so stays whole. Only the form for the file carries underscores;
  // LabelTail puts a blank before it, which parts the label from the numbers in front of it on a
  // line.
  EXPECT_EQ(well.FileLabel(), "[gauge_2_north]");
  EXPECT_EQ(well.LabelTail(), " [gauge_2_north]");
}

// ---------------------------------------------------------------------------
// Names of geometries
// ---------------------------------------------------------------------------

TEST_F(ModelTest, NamesAreUpperCaseAndArelIsNoUpdate) {
  // The name is stored in upper case and cut to its first 32 characters. "arel" is stored like any
  // other name but leaves the flag down; "AREL2" raises it, so the whole name decides and not its
  // beginning.
  struct Case {
    const char* text;
    const char* name;
    int update;
  };
  const Case cases[] = {{"arel", "AREL", 0},
                        {"zone1", "ZONE1", 1},
                        {"AREL2", "AREL2", 1},
                        {"a-name-of-forty-characters-is-cut-to-32", "A-NAME-OF-FORTY-CHARACTERS-IS-CU", 1}};
  for (const Case& c : cases) {
    TestGeometry g;
    g.PutUpdate(0);
    aem::ModelTestAccess::PutName(g, c.text);
    EXPECT_STREQ(g.Name(), c.name) << c.text;
    EXPECT_EQ(g.NameLength(), static_cast<int>(std::string(c.name).size())) << c.text;
    // The engine's codes are compared over the name's own length, without padding, unlike the 16
    // blank-filled codes of a label.
    EXPECT_EQ(std::vector<int>(g.EngineName(), g.EngineName() + g.NameLength()), Codes(c.name, 0)) << c.text;
    EXPECT_EQ(g.UpdateFlag(), c.update) << c.text;
  }
  // The same name again changes nothing.
  TestGeometry g;
  aem::ModelTestAccess::PutName(g, "zone1");
  g.PutUpdate(0);
  // Differs from the stored name only in case. The flag stays down because the comparison takes
  // the name as it would be stored, "ZONE1".
  aem::ModelTestAccess::PutName(g, "Zone1");
  EXPECT_EQ(g.UpdateFlag(), 0);
}

TEST_F(ModelTest, EngineNamesAreUpperCasedAndCutAtThirtyTwo) {
  TestGeometry g;
  g.PutUpdate(0);
  const std::vector<int> codes = Codes("pond", 4);
  aem::ModelTestAccess::PutEngineName(g, codes.data(), 4);
  EXPECT_STREQ(g.Name(), "POND");
  EXPECT_EQ(g.UpdateFlag(), 1);
  // From here the flag must stay 0 through three calls: the same name in capitals, a count of
  // zero, which keeps "POND", and "arel", which does change the name. The check after "arel"
  // covers them all.
  g.PutUpdate(0);
  const std::vector<int> upper = Codes("POND", 4);
  aem::ModelTestAccess::PutEngineName(g, upper.data(), 4);
  EXPECT_EQ(g.UpdateFlag(), 0);
  aem::ModelTestAccess::PutEngineName(g, upper.data(), 0);
  EXPECT_STREQ(g.Name(), "POND");
  const std::vector<int> arel = Codes("arel", 4);
  aem::ModelTestAccess::PutEngineName(g, arel.data(), 4);
  EXPECT_STREQ(g.Name(), "AREL");
  EXPECT_EQ(g.UpdateFlag(), 0);
  const std::vector<int> longName = Codes(std::string(40, 'x'), 40);
  aem::ModelTestAccess::PutEngineName(g, longName.data(), 40);
  EXPECT_EQ(g.NameLength(), 32);
  EXPECT_EQ(std::string(g.Name()), std::string(32, 'X'));
}

// ---------------------------------------------------------------------------
// Positions, sides, update marking
// ---------------------------------------------------------------------------

TEST_F(ModelTest, APositionThatIsAlreadyThereIsNoMove) {
  aem::HeadWell_c well;
  EXPECT_FALSE(well.PutPosition({3.0, 4.0}));
  well.PutUpdate(0);
  // Read and not assumed: the first placement may have set it, and the point is that placing the
  // well there again does not alter it.
  const int moved = well.IsMoved();
  EXPECT_FALSE(well.PutPosition({3.0, 4.0}));
  EXPECT_EQ(well.UpdateFlag(), 0);
  EXPECT_EQ(well.IsMoved(), moved);
  EXPECT_FALSE(well.PutPosition({3.0, 4.5}));
  EXPECT_EQ(well.UpdateFlag(), 1);
  EXPECT_EQ(well.IsMoved(), 1);
  EXPECT_EQ(well.Position(), aem::Point2d(3.0, 4.5));
  // Moving a well raises only its own flag. The flags in the layer values wait for RegisterUpdate.
  EXPECT_FALSE(values_.HasChanges());
  // The well is at y = 4.5, so 5.5 is exactly 1.0 away and still near: the distance given is
  // included. At 5.5001 it is passed.
  EXPECT_TRUE(well.IsNear({3.0, 5.5}, 1.0));
  EXPECT_FALSE(well.IsNear({3.0, 5.5001}, 1.0));
}

// The top of a layer is the boundary of the layer's own number and the bottom the next one, so
// layer 2 gives 2 and 3. The type only chooses the wording: top or bottom for the resistance
// types, lkup on or off for the leaky ones.
TEST_F(ModelTest, BoundariesAndTheirKeywordsBySide) {
  struct Case {
    const char* type;
    int top;
    int boundary;  // on layer 2
    const char* keyword;
  };
  const Case cases[] = {{"Resistance AT", 1, 2, "top"},      {"Resistance AT", 0, 3, "bottom"},
                        {"Leaky AT", 1, 2, "lkup on"},       {"Leaky AT", 0, 3, "lkup off"},
                        {"Leaky VA", 1, 2, "lkup on"},       {"Resistance VA", 1, 2, "top"},
                        {"Resistance VA", 0, 3, "bottom"}};
  for (const Case& c : cases) {
    TestPoly e(c.type, c.top);
    e.PutLayer(2);
    EXPECT_EQ(e.Boundary(), c.boundary) << c.type << c.top;
    EXPECT_STREQ(e.BoundaryKeyword(c.top), c.keyword) << c.type << c.top;
  }
}

TEST_F(ModelTest, MarkingRaisesTheKindsFlagUnlessTheEngineRuns) {
  aem::GivenWell_c well;
  well.PutUpdate(0);
  // With the well's own flag down, registering passes nothing on. Once it is up, the same call
  // raises kind 3 and its dependant 10.
  well.RegisterUpdate();
  EXPECT_FALSE(values_.HasChanges());
  well.PutUpdate(1);
  well.RegisterUpdate();
  EXPECT_TRUE(values_.Changed(3));
  EXPECT_TRUE(values_.Changed(10));
  // Both are lowered so that HasChanges at the end answers for MarkForUpdate alone.
  values_.ClearChanged(3);
  values_.ClearChanged(10);
  view_.inside = true;
  well.MarkForUpdate();
  EXPECT_EQ(well.UpdateFlag(), 1);
  EXPECT_FALSE(values_.HasChanges());
}

TEST_F(ModelTest, AnElementTakesTheCurrentLayer) {
  // Inside "aqui" the command "laye 3" sets the number of layers; after "retu" the command "laye
  // 2" picks the current one, which a new well takes over.
  run({"aqui", "laye 3", "retu", "laye 2"});
  ASSERT_EQ(values_.Layer(), 2);
  aem::GivenWell_c well;
  EXPECT_EQ(well.Layer(), 2);
  EXPECT_TRUE(well.IsOnLayer(2, 0));
  EXPECT_FALSE(well.IsOnLayer(3, 1));
}

// ---------------------------------------------------------------------------
// Layer values
// ---------------------------------------------------------------------------

TEST_F(ModelTest, ChangedFlagsRaiseTheirDependants) {
  // `raised` lists every flag that is up after SetChanged(kind), the kind itself included. Kinds
  // 0, 1, 11, 12 and 13 raise none, and HasChanges then stays false.
  struct Case {
    int kind;
    std::vector<int> raised;
  };
  const Case cases[] = {{0, {}},        {1, {}},        {2, {2, 4, 5, 7, 8, 10}}, {3, {3, 10}}, {4, {4}},
                        {5, {4, 5, 10}}, {6, {6}},      {7, {7}},                 {8, {7, 8}},  {9, {9}},
                        {10, {10}},      {11, {}},      {12, {}},                 {13, {}}};
  for (const Case& c : cases) {
    // A separate object for each row, since flags stay up until cleared and would mix with the
    // next row's.
    aem::Values_c v;
    v.SetChanged(c.kind);
    std::vector<int> raised;
    for (int k = 0; k < 14; ++k)
      if (v.Changed(k)) raised.push_back(k);
    EXPECT_EQ(raised, c.raised) << c.kind;
    EXPECT_EQ(v.HasChanges(), !c.raised.empty()) << c.kind;
  }
  aem::Values_c v;
  v.SetChanged(2);
  // Clearing lowers one flag and leaves its dependants up, so the other five that kind 2 raised
  // must each be cleared before HasChanges turns false.
  v.ClearChanged(2);
  EXPECT_FALSE(v.Changed(2));
  EXPECT_TRUE(v.Changed(4));
  EXPECT_TRUE(v.Changed(10));
  // Kinds outside 2..10, 12 and 13 are not cleared, nor read by HasChanges.
  v.ClearChanged(11);
  for (int k : {4, 5, 7, 8, 10}) v.ClearChanged(k);
  EXPECT_FALSE(v.HasChanges());
}

TEST_F(ModelTest, LayersSidesAndBeds) {
  run({"aqui", "laye 4", "retu"});
  // The layer goes first: PutBoundary accepts only the two boundaries of the current layer, here 3
  // and 4. Changing the layer prompts once.
  values_.PutILayer(3);
  EXPECT_EQ(view_.prompts, 1);
  values_.PutBoundary(3);
  EXPECT_EQ(values_.Layer(), 3);
  EXPECT_EQ(values_.TopBoundary(), 1);
  EXPECT_STREQ(values_.BoundaryName(), "top");
  EXPECT_EQ(values_.Boundary(), 3);
  // The bed above a layer has the number one less than the layer, the bed below it the layer's
  // own: for layer 3 that is 2 at the top and 3 at the bottom. LTop goes the other way, from bed
  // and layer to side.
  EXPECT_EQ(values_.SBed(), 2);
  EXPECT_EQ(values_.m_sbed, 2);
  EXPECT_EQ(aem::Values_c::LTop(2, 3), 1);
  EXPECT_EQ(aem::Values_c::LTop(3, 3), 0);
  values_.PutBoundary(4);
  EXPECT_EQ(values_.TopBoundary(), 0);
  EXPECT_STREQ(values_.BoundaryName(), "bottom");
  EXPECT_EQ(values_.Boundary(), 4);
  EXPECT_EQ(values_.SBed(), 3);
  EXPECT_EQ(aem::Values_c::SBed(1, 3), 2);
  EXPECT_EQ(aem::Values_c::SBed(0, 3), 3);
  EXPECT_EQ(values_.INumOfLayers(), 4);
  EXPECT_EQ(values_.IMaxNumOfLayers(), 6);
}

TEST_F(ModelTest, TheCurrentLayerOrSideAgainCallsNothing) {
  run({"aqui", "laye 2", "retu", "laye 2"});
  // Emptied after the setup, so that the log holds only what the calls below cause.
  WrapperLog().clear();
  values_.PutILayer(2);
  values_.PutBoundary(2);
  EXPECT_TRUE(WrapperLog().empty());
  EXPECT_EQ(view_.prompts, 0);
  // From the top of layer 2 to its bottom: a real change of side makes exactly one engine call,
  // with 0 for "not the top".
  values_.PutBoundary(3);
  EXPECT_EQ(WrapperLog(), std::vector<std::string>{"mnleakbndsetq 0"});
}

// A failed check throws here because the fixture's view turns it into an exception. Layers count
// from 1, and 7 is beyond the maximum of 6; bed 5 borders layer 3 on neither side, as its beds are
// 2 and 3.
TEST_F(ModelTest, LayerValuesOutsideTheirContractAreFailedChecks) {
  run({"aqui", "laye 2", "retu", "laye 1"});
  EXPECT_THROW(aem::Values_c::SBed(1, 0), std::runtime_error);
  EXPECT_THROW(aem::Values_c::SBed(1, 7), std::runtime_error);
  EXPECT_THROW(aem::Values_c::LTop(5, 3), std::runtime_error);
  EXPECT_THROW(values_.PutBoundary(0), std::runtime_error);
  // With two layers boundary 3 does exist, as the bottom of layer 2, but the current layer decides
  // what is accepted.
  EXPECT_THROW(values_.PutBoundary(3), std::runtime_error);  // layer 1: boundaries 1 and 2
}

}  // namespace
