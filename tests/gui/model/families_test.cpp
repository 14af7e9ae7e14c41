// The type table and the family sequence's orders: every object answers
// the identities the model file and the dialogs rely on, every part with
// an operation stands once in that operation's order, and the orders are
// the ones the map, the deletion, the edit tool and the model file follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gui/PolygonArray.h"
#include "gui/model/Aquifers.h"
#include "gui/model/Aquitards.h"
#include "gui/model/BoundingPolygon.h"
#include "gui/model/CUPoints.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/Densities.h"
#include "gui/model/Doublets.h"
#include "gui/model/Families.h"
#include "gui/model/ModelFile.h"
#include "gui/model/TypeTable.h"
#include "gui/model/VarelElement.h"
#include "gui/model/Warels.h"
#include "gui/model/Wells.h"
#include "tests/gui/model/model_fixture.h"

namespace families_test {

using aem::BlockScope;
using aem::BlockStep;
using aem::Part;
using aem::ShellPart;
using aem::Type;
using model_test::ModelTest;

// ---------------------------------------------------------------------------
// The identities of every type
// ---------------------------------------------------------------------------

struct Identity {
  std::function<aem::AEMObject_c*()> make;
  int code;
  const char* typeName;
  const char* familyName;
  const char* className;
  const char* keyword;  // null: the object has no model-file keyword
  int kind;
  int engineType;
};

const aem::Point2d kSquare[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const int kNameCodes[] = {'B'};

template <class T>
std::function<aem::AEMObject_c*()> Make() {
  return [] { return new T; };
}

std::function<aem::AEMObject_c*()> MakeCU(int type) {
  return [type] { return aem::CU_c::Create(type); };
}

const char* KeywordOf(const aem::AEMObject_c& object) {
  if (const auto* point = dynamic_cast<const aem::Point_c*>(&object)) return point->Keyword();
  if (const auto* cu = dynamic_cast<const aem::CU_c*>(&object)) return cu->Keyword();
  return nullptr;
}

using FamiliesTest = ModelTest;

TEST_F(FamiliesTest, EveryObjectAnswersTheIdentitiesOfItsType) {
  const Identity rows[] = {
      {MakeCU(1), 1, "Leaky CU", "CU", "CU_c", "leaky", 6, 0},
      {MakeCU(2), 2, "imperm CU", "CU", "CU_c", "imperm", 6, 0},
      {MakeCU(3), 3, "crack CU", "CU", "CU_c", "crack Head", 6, 0},
      {MakeCU(4), 4, "drain CU", "CU", "CU_c", "drain Head", 6, 0},
      {MakeCU(5), 5, "qdrain CU", "CU", "CU_c", "qdrain Head", 6, 0},
      {MakeCU(6), 6, "Head CU", "CU", "CU_c", "Head", 6, 0},
      {MakeCU(7), 7, "given CU", "CU", "CU_c", "given", 6, 0},
      {MakeCU(8), 8, "ldis CU", "CU", "CU_c", "ldis", 6, 0},
      {MakeCU(9), 9, "res CU", "CU", "CU_c", "res", 6, 0},
      {MakeCU(10), 10, "mres CU", "CU", "CU_c", "mres", 6, 0},
      {Make<aem::GivenWell_c>(), 11, "Given Well", "Well", "Well_c", "given", 3, 0},
      {Make<aem::HeadWell_c>(), 12, "Head Well", "Well", "Well_c", "head", 3, 0},
      {Make<aem::ZYRes_c>(), 13, "Resistance VA", "ZY", "ZY_c", "resistance", 4, 2},
      {Make<aem::ZYLeaky_c>(), 14, "Leaky VA", "ZY", "ZY_c", "leaky", 4, 4},
      {Make<aem::ZYGiven_c>(), 15, "Given VA", "ZY", "ZY_c", "given", 4, 1},
      {Make<aem::ZYMRes_c>(), 17, "M-Resistance VA", "ZY", "ZY_c", "mres", 4, 3},
      {Make<aem::ZYPhreaticStorage_c>(), 18, "Phreatic VA", "ZY", "ZY_c", "pstore", 4, 0},
      {Make<aem::ATRes_c>(), 19, "Resistance AT", "AT", "AT_c", "rresistivity", 5, 0},
      {Make<aem::ATLeaky_c>(), 20, "Leaky AT", "AT", "AT_c", "lresistivity", 5, 0},
      {Make<aem::ATHead_c>(), 21, "Head AT", "AT", "AT_c", "fhead", 5, 0},
      {Make<aem::ATMRes_c>(), 22, "Multi-Resistance AT", "AT", "AT_c", "mresistivity", 5, 0},
      {Make<aem::ATMHead_c>(), 23, "Multi-Head AT", "AT", "AT_c", "mfhead", 5, 0},
      {Make<aem::Doublet_c>(), 24, "doublet", "doublet", "Doublet_c", nullptr, 7, 0},
      {Make<aem::InfAquifer_c>(), 25, "Global AQ", "Global AQ", "InfAquifer_c", "aquifer", 8, 0},
      {Make<aem::PolyAquifer_c>(), 26, "AQ Inhomogeneity", "AQ Inhomogeneity", "PolyAquifer_c", "", 8, 0},
      {Make<aem::CurviString_c>(), 27, "string", "string", "CurviString_c", nullptr, 6, 0},
      {[] { return new aem::CurviElement_c({0.0, 0.0}); }, 28, "curel", "curel", "CurviElement_c", nullptr, 6, 0},
      {Make<aem::MWell_c>(), 29, "Multi Aquifer Well", "Well", "Well_c", "multi", 3, 0},
      {Make<aem::Density_c>(), 30, "Density", "Density", "Density_c", "vdens", 9, 0},
      {Make<aem::Warel_c>(), 31, "Well Area-Element", "Well Area-Element", "Warel_c", "warel", 10, 0},
      {[] { return new aem::Polygon_c(kSquare, 4, "P"); }, 32, "polygon", "polygon", "Polygon_c", nullptr, 2, 0},
      {[] { return new aem::BoundingPolygon_c(kSquare, 4, kNameCodes, 1); }, 33, "BoundingPolygon",
       "BoundingPolygon", "BoundingPolygon_c", nullptr, 1, 0},
      {Make<aem::TheissWell_c>(), 37, "Theiss Well", "Well", "Well_c", "Theiss", 3, 0},
  };
  for (const Identity& row : rows) {
    std::unique_ptr<aem::AEMObject_c> object(row.make());
    ASSERT_NE(object, nullptr) << row.typeName;
    SCOPED_TRACE(row.typeName);
    EXPECT_EQ(object->TypeCode(), row.code);
    EXPECT_STREQ(object->TypeName(), row.typeName);
    EXPECT_STREQ(object->FamilyName(), row.familyName);
    EXPECT_STREQ(object->ClassName(), row.className);
    EXPECT_STREQ(KeywordOf(*object), row.keyword);
    EXPECT_EQ(object->Kind(), row.kind);
    EXPECT_EQ(object->EngineType(), row.engineType);
  }
}

// The constant given element is a given element whose polygon makes it
// constant; its row carries its own names and zone kind.
TEST(TypeTableTest, TheConstantGivenElementHasARowOfItsOwn) {
  const aem::TypeRow& row = aem::TypeOf(Type::GivenConstVarel);
  EXPECT_EQ(aem::Code(row.type), 16);
  EXPECT_STREQ(row.typeName, "Given Const VA");
  EXPECT_STREQ(row.keyword, "given const");
  EXPECT_EQ(row.engineType, -1);
  EXPECT_EQ(row.part, Part::Varels);
}

// Every code finds its own row, a code between or beyond the rows none.
TEST(TypeTableTest, ACodeFindsItsRowOrNothing) {
  std::vector<int> codes;
  for (const aem::TypeRow* row = aem::TypeRowsBegin(); row != aem::TypeRowsEnd(); ++row)
    codes.push_back(aem::Code(row->type));
  ASSERT_FALSE(codes.empty());
  for (int code = -1; code <= codes.back() + 2; ++code) {
    const aem::TypeRow* row = aem::FindType(code);
    const bool listed = std::find(codes.begin(), codes.end(), code) != codes.end();
    ASSERT_EQ(row != nullptr, listed) << code;
    if (listed) {
      EXPECT_EQ(aem::Code(row->type), code);
    }
  }
  EXPECT_EQ(aem::FindType(1000), nullptr);
}

// Every type belongs to a part whose objects carry the type's kind, or to a
// part that sends nothing of its own (the bounding polygon, the aquifer
// inhomogeneities, the phreatic records).
TEST(TypeTableTest, EveryTypeBelongsToAPartOfItsKind) {
  for (const aem::TypeRow* row = aem::TypeRowsBegin(); row != aem::TypeRowsEnd(); ++row) {
    SCOPED_TRACE(aem::Code(row->type));
    ASSERT_NE(row->part, Part::Count);
    const int partKind = aem::PartOf(row->part).kind;
    if (partKind != 0 && row->type != Type::PhreaticRecord) {
      EXPECT_EQ(row->kind, partKind);
    }
  }
}

// A kind's row raises the kind itself first, each raised kind once, and
// zeroes the marks it asks; the kind every sending part answers has a row
// (without one its flag would never count as a change of the model).
TEST(TypeTableTest, EveryKindRowRaisesItselfFirstAndZeroesWhatItAsks) {
  std::vector<int> rowKinds;
  for (const aem::KindRow& row : aem::KindRows()) {
    SCOPED_TRACE(row.kind);
    rowKinds.push_back(row.kind);
    std::vector<int> raised;
    for (const int* k = aem::KindRaises(row.kind); *k != 0; ++k) raised.push_back(*k);
    if (!raised.empty()) {
      EXPECT_EQ(raised.front(), row.kind);
    }
    for (int k : raised) {
      EXPECT_EQ(std::count(raised.begin(), raised.end(), k), 1) << k;
      EXPECT_TRUE(k > 0 && k < aem::kKindCount) << k;
    }
    EXPECT_EQ(row.marks[0] != nullptr, row.zeroMarks != nullptr);
  }
  EXPECT_EQ(std::set<int>(rowKinds.begin(), rowKinds.end()).size(), rowKinds.size());
  for (const ShellPart* p : aem::ShellParts()) {
    if (p->kind == 0) continue;
    SCOPED_TRACE(p->name);
    EXPECT_TRUE(aem::IsFamilyKind(p->kind));
    EXPECT_EQ(aem::KindRaises(p->kind)[0], p->kind);
  }
}

// A count line counts through its own counter, or the objects of a part
// that numbers them, of types that belong to that part.
TEST(TypeTableTest, EveryCountLineCountsTypesOfItsPart) {
  ASSERT_GT(aem::CountLineRows().size(), 0u);
  for (const aem::CountLine& line : aem::CountLineRows()) {
    SCOPED_TRACE(line.format);
    ASSERT_NE(line.types, nullptr);
    if (line.counter != nullptr) continue;
    ASSERT_NE(line.part, Part::Count);
    EXPECT_NE(aem::PartOf(line.part).count, nullptr);
    for (const Type* type = line.types; aem::Code(*type) != 0; ++type) {
      EXPECT_EQ(aem::TypeOf(*type).part, line.part) << aem::Code(*type);
    }
  }
}

// ---------------------------------------------------------------------------
// The orders
// ---------------------------------------------------------------------------

std::vector<Part> AllParts() {
  std::vector<Part> parts;
  for (int p = 0; p < aem::kNumParts; ++p) parts.push_back(static_cast<Part>(p));
  return parts;
}

std::vector<Part> TransferOrder() {
  std::vector<Part> parts;
  for (const ShellPart* p : aem::ShellParts()) parts.push_back(p->part);
  return parts;
}

struct OperationOrder {
  const char* operation;
  std::function<bool(const ShellPart&)> has;
  std::function<std::vector<Part>()> order;
  // The order visits every part (the transfers answer every raised flag,
  // also of a part that sends nothing).
  bool everyPart = false;
};

template <class Op>
std::function<bool(const ShellPart&)> Has(Op ShellPart::*operation) {
  return [operation](const ShellPart& p) { return p.*operation != nullptr; };
}

const OperationOrder kOperationOrders[] = {
    {"send", Has(&ShellPart::send), TransferOrder, true},
    {"readBack", Has(&ShellPart::readBack), TransferOrder, true},
    {"draw", Has(&ShellPart::draw), aem::DrawOrder},
    {"drawHighlighted", Has(&ShellPart::drawHighlighted), aem::HighlightOrder},
    {"unselect", Has(&ShellPart::unselect), aem::UnselectOrder},
    {"deleteHighlighted", Has(&ShellPart::deleteHighlighted), aem::DeleteOrder},
    {"pick", Has(&ShellPart::pick), aem::PickOrder},
};

TEST(FamilyOrderTest, EveryPartWithAnOperationStandsOnceInItsOrder) {
  for (const OperationOrder& op : kOperationOrders) {
    SCOPED_TRACE(op.operation);
    const std::vector<Part> order = op.order();
    for (Part part : AllParts()) {
      const auto n = std::count(order.begin(), order.end(), part);
      if (op.has(aem::PartOf(part))) {
        EXPECT_EQ(n, 1) << aem::PartOf(part).name;
      } else if (!op.everyPart) {
        EXPECT_EQ(n, 0) << aem::PartOf(part).name;
      }
    }
  }
}

// The tools of a family find its objects by part and index: a part counts
// its objects, finds one by index and an index by object, or none of the
// three.
TEST(FamilyOrderTest, EveryPartThatCountsFindsByIndexBothWays) {
  for (const ShellPart* p : aem::ShellParts()) {
    SCOPED_TRACE(p->name);
    EXPECT_EQ(p->at != nullptr, p->count != nullptr);
    EXPECT_EQ(p->indexOf != nullptr, p->count != nullptr);
    EXPECT_EQ(&aem::PartOf(p->part), p);
  }
}

int StepsOf(const std::vector<BlockStep>& steps, Part part, std::initializer_list<BlockScope> scopes) {
  int n = 0;
  for (const BlockStep& s : steps)
    if (s.part == part && std::find(scopes.begin(), scopes.end(), s.scope) != scopes.end()) ++n;
  return n;
}

// A part that writes blocks stands once in the model file's order, the
// second run of a part once more; a model without layers writes the parts
// written once.
TEST(FamilyOrderTest, EveryPartWithBlocksStandsOnceInTheModelFilesOrder) {
  const auto& layered = aem::ModelFileBlocks(true);
  const auto& flat = aem::ModelFileBlocks(false);
  for (Part part : AllParts()) {
    const ShellPart& p = aem::PartOf(part);
    SCOPED_TRACE(p.name);
    EXPECT_EQ(StepsOf(layered, part, {BlockScope::Once, BlockScope::EachLayer}), p.writeBlocks != nullptr ? 1 : 0);
    EXPECT_EQ(StepsOf(layered, part, {BlockScope::EachLayerMore}), p.writeMoreBlocks != nullptr ? 1 : 0);
    EXPECT_EQ(StepsOf(flat, part, {BlockScope::EachLayer, BlockScope::EachLayerMore}), 0);
    if (StepsOf(layered, part, {BlockScope::Once}) == 1) {
      EXPECT_EQ(StepsOf(flat, part, {BlockScope::Once}), 1);
    }
  }
}

TEST(FamilyOrderTest, TheOrdersAreThoseOfTheTransfersTheMapTheToolsAndTheFile) {
  using P = Part;
  // The transfers follow the parts' enumeration.
  EXPECT_EQ(TransferOrder(), AllParts());
  EXPECT_EQ(AllParts(), (std::vector<Part>{P::Polygons, P::BoundingPolygon, P::Wells, P::Aquitards, P::Warels,
                                           P::Varels, P::Strings, P::InfAquifers, P::PolyAquifers, P::Doublets,
                                           P::Densities}));
  const std::vector<Part> highlighted = {P::Polygons, P::BoundingPolygon, P::Wells,    P::Warels,
                                         P::Varels,   P::Aquitards,       P::Strings,  P::Doublets,
                                         P::PolyAquifers, P::Densities};
  std::vector<Part> drawn = highlighted;
  drawn.insert(drawn.begin(), P::InfAquifers);
  EXPECT_EQ(aem::DrawOrder(), drawn);
  EXPECT_EQ(aem::HighlightOrder(), highlighted);
  EXPECT_EQ(aem::UnselectOrder(), highlighted);
  EXPECT_EQ(aem::DeleteOrder(), (std::vector<Part>{P::Wells, P::Warels, P::Varels, P::Aquitards, P::PolyAquifers,
                                                   P::Doublets, P::Polygons, P::BoundingPolygon, P::Strings,
                                                   P::Densities}));
  EXPECT_EQ(aem::PickOrder(), (std::vector<Part>{P::Wells, P::Varels, P::Aquitards, P::Strings, P::InfAquifers,
                                                 P::PolyAquifers, P::Densities, P::Doublets, P::Polygons,
                                                 P::Warels}));
}

std::vector<std::string> Named(const std::vector<BlockStep>& steps) {
  std::vector<std::string> names;
  for (const BlockStep& s : steps) {
    const char* scope = s.scope == BlockScope::Once            ? "once"
                        : s.scope == BlockScope::EachLayer     ? "each layer"
                        : s.scope == BlockScope::EachLayerMore ? "each layer, more"
                        : s.scope == BlockScope::LineSinks     ? "line-sinks"
                                                               : "preamble";
    names.push_back(s.part == Part::Count ? std::string(scope)
                                          : std::string(aem::PartOf(s.part).name) + ": " + scope);
  }
  return names;
}

TEST(FamilyOrderTest, TheModelFilesBlocksStandInTheFilesOrder) {
  EXPECT_EQ(Named(aem::ModelFileBlocks(true)),
            (std::vector<std::string>{"bounding polygon: once", "preamble", "global aquifers: each layer",
                                      "polygons: once", "aquifer inhomogeneities: each layer", "wells: each layer",
                                      "aquitard points: each layer", "variable-strength elements: each layer",
                                      "variable-strength elements: each layer, more", "line-sinks", "curvilinear strings: once",
                                      "curvilinear strings: each layer, more", "doublets: each layer",
                                      "density points: each layer", "well-area elements: each layer"}));
  EXPECT_EQ(Named(aem::ModelFileBlocks(false)),
            (std::vector<std::string>{"bounding polygon: once", "polygons: once", "line-sinks",
                                      "curvilinear strings: once"}));
}

}  // namespace families_test
