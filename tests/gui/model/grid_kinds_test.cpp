// The grid kinds' table: every dialog choice and every engine kind maps
// both ways, the choices sit in the dialog's tabs, and each choice hands the
// engine the quantity its label names.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/output/grid.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/GridKinds.h"
#include "tests/gui/model/model_fixture.h"

namespace grid_kinds_test {

using aem::GridKind;

TEST(GridKindTable, EveryIndexAndEveryEngineKindOnceBothWays) {
  ASSERT_EQ(aem::GridKinds().size(), static_cast<std::size_t>(nuvek::GRNKINDS));
  std::set<int> indices, codes;
  for (const GridKind& kind : aem::GridKinds()) {
    indices.insert(kind.index);
    codes.insert(static_cast<int>(kind.code));
  }
  EXPECT_EQ(indices.size(), aem::GridKinds().size());
  EXPECT_EQ(codes.size(), aem::GridKinds().size());
  // The dialog's indices are 0 .. n-1 and the engine's kinds 1 .. n.
  for (int index = 0; index < nuvek::GRNKINDS; ++index) {
    const int code = aem::GridKindCode(index);
    EXPECT_GE(code, 1) << index;
    EXPECT_LE(code, nuvek::GRNKINDS) << index;
    EXPECT_EQ(aem::GridKindIndex(code), index) << index;
  }
  for (int code = 1; code <= nuvek::GRNKINDS; ++code)
    EXPECT_EQ(aem::GridKindCode(aem::GridKindIndex(code)), code) << code;
}

TEST(GridKindTable, NumbersOfNoKindMapToNone) {
  for (const int index : {-1, nuvek::GRNKINDS, 100}) {
    EXPECT_EQ(aem::GridKindCode(index), 0) << index;
    EXPECT_FALSE(aem::GridKindBySide(index)) << index;
  }
  for (const int code : {0, -3, nuvek::GRNKINDS + 1}) EXPECT_EQ(aem::GridKindIndex(code), -1) << code;
}

TEST(GridKindTable, TheTabsHoldTheirChoicesTogetherInTheDialogsOrder) {
  const std::string tabs[] = {"General", "Leakage", "Measured Head", "M-Res", "VD"};
  const std::size_t counts[] = {5, 5, 2, 2, 5};
  std::size_t row = 0;
  for (std::size_t t = 0; t < std::size(tabs); ++t)
    for (std::size_t i = 0; i < counts[t]; ++i, ++row)
      EXPECT_EQ(aem::GridKinds().begin()[row].tab, tabs[t]) << aem::GridKinds().begin()[row].label;
  EXPECT_EQ(row, aem::GridKinds().size());
}

class GridKindEngineTest : public model_test::ModelTest {};

// Each choice selects, in the engine, the quantity its label names (the
// engine's own title of it), and exactly the quantities the engine takes at
// the leakage boundary are taken by boundary.
TEST_F(GridKindEngineTest, EachChoiceSelectsTheEnginesQuantityOfItsLabel) {
  struct Expected {
    const char* title;
    bool bySide;
  };
  const std::map<std::string, Expected> byLabel = {
      {"Hydraulic Head (fi)", {"Hydraulic Head", false}},
      {"Potential (Phi)", {"Potential", false}},
      {"Stream Function (Psi)", {"Stream Function", false}},
      {"Phreatic Surface", {"Surface", false}},
      {"Base Elevation", {"Base", false}},
      {"Leakage", {"Leakage", true}},
      {"Error in Leakage", {"Leakage Error", true}},
      {"Resistance between Layers (L-Resistance)", {"L-Resistance", true}},
      {"Specified Head at Surface (fistar)", {"Surface Head (fistar)", true}},
      {"Resistance to Surface Leakage (R-Resistance)", {"R-Resistance", true}},
      {"Measured Hydraulic Head", {"Measured Head", false}},
      {"Error In Hydraulic Head", {"Error in Head", false}},
      {"Multi-Resistance", {"M-Resistance", true}},
      {"Multi-Head", {"M-Head", true}},
      {"Water Density", {"Density", false}},
      {"Freshwater Head", {"Fresh Water Head", false}},
      {"Specific discharge in x-direction (qx)", {"qx", false}},
      {"Specific discharge in y-direction (qy)", {"qy", false}},
      {"Specific discharge in z-direction (qz)", {"qz", false}},
  };
  for (const GridKind& kind : aem::GridKinds()) {
    const auto expected = byLabel.find(kind.label);
    ASSERT_NE(expected, byLabel.end()) << kind.label;
    int code = aem::GridKindCode(kind.index);
    FTRANgrsetkind(&code);
    EXPECT_EQ(FTRANgrkindname(), expected->second.title) << kind.label;
    EXPECT_EQ(aem::GridKindBySide(kind.index), expected->second.bySide) << kind.label;
  }
}

}  // namespace grid_kinds_test
