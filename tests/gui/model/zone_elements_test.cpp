// Zone aquifers and aquitard points on their polygons: each element stands
// in its polygon's element list while it is on the polygon, moves with a new
// polygon, leaves the list when it is deleted, and goes with its polygon
// when the polygon is removed (by the container, by "Delete Selected" or by
// the read-back that builds the polygons again), so that drawing, sending and writing the
// model afterwards touch no element that has gone.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gui/ftran/FortranRoutines.h"
#include "gui/model/Aquifers.h"
#include "gui/model/Aquitards.h"
#include "gui/model/ModelFile.h"
#include "gui/model/ModelKey.h"
#include "gui/model/Polygons.h"
#include "tests/gui/model/model_fixture.h"

namespace {

using model_test::ModelTest;

class ZoneElementsTest : public ModelTest {
 public:
  // The ways the polygon P goes: the container's removal (the P tool's
  // and the key dialog's) and the user's "Delete Selected".
  void RemoveByTheContainer() { aem::RemovePolygon(Container(), Named("P")); }
  void DeleteSelected() {
    Named("P")->ToggleHighlight();
    Container().PrepareDeleteSelected();
    Container().DeleteSelected();
  }

 protected:
  // Two layers, squares P and Q, on each a zone aquifer, a resistance and a
  // head point on the top of layer 1 and a leaky point under it: typed, then
  // read back into the container.
  void TypedModel() {
    run({"AQUI", "LAYE 2", "PERM 5", "THIC 10", "BASE 0", "LAYE 1", "PERM 10", "THIC 10", "BASE 20", "RETU",
         "POLY", "INPU P", "0 0", "100 0", "100 100", "0 100", "INPU Q", "200 0", "300 0", "300 100", "200 100",
         "RETU", "AQUI", "LAYE 1", "POLY P", "PERM 50 50 20", "POLY Q", "PERM 250 50 30", "RETU", "ATAR", "LAYE 1",
         "TOP", "POLY P", "RRES", "50 50 1000", "FHEA", "40 40 35", "POLY Q", "RRES", "250 50 2000", "RETU", "ATAR",
         "LAYE 1", "LKUP OFF", "POLY P", "LRES", "60 60 600", "POLY Q", "LRES", "260 60 700", "RETU"});
    Container().FromNUVEK();
  }
  aem::Polygon_c* Named(const char* key) {
    for (int i = 0; i < aem::NumPolygons(Container()); ++i)
      if (std::string(aem::PolygonAt(Container(), i)->Name()) == key) return aem::PolygonAt(Container(), i);
    return nullptr;
  }
  aem::AquitardStore& Aquitards() { return aem::Aquitards(Container()); }
  // Every zone aquifer and aquitard point, in the family's order.
  std::vector<aem::PolyElement_c*> Elements() {
    std::vector<aem::PolyElement_c*> all;
    auto& zones = aem::PolyAquifers(Container());
    for (int i = 0; i < zones.Count(); ++i) all.push_back(zones[i]);
    auto add = [&](const auto& list) {
      for (int i = 0; i < list.Count(); ++i) all.push_back(list[i]);
    };
    add(Aquitards().res.all);
    add(Aquitards().head.all);
    add(Aquitards().leaky.all);
    return all;
  }
};

// A typed model's elements are read back onto their polygons and stand in
// their element lists; a second read-back rebuilds the polygons with their
// elements, and none is left on a polygon that has gone.
TEST_F(ZoneElementsTest, ReadBackElementsStandInTheirPolygonsLists) {
  TypedModel();
  for (int round = 0; round < 2; ++round) {
    aem::Polygon_c* p = Named("P");
    aem::Polygon_c* q = Named("Q");
    ASSERT_NE(p, nullptr);
    ASSERT_NE(q, nullptr);
    const std::vector<aem::PolyElement_c*> all = Elements();
    ASSERT_EQ(all.size(), 7u);
    for (const aem::PolyElement_c* e : all) {
      ASSERT_TRUE(e->Polygon() == p || e->Polygon() == q) << e->TypeName();
      EXPECT_TRUE(e->Polygon()->HasElement(e)) << e->TypeName();
    }
    EXPECT_EQ(p->NumElements(), 4);
    EXPECT_EQ(q->NumElements(), 3);
    int on = -1;
    FTRANbnsetcurrent(&on);
    FTRANatsetcur(&on);
    FTRANaqsetcurrent(&on);
    Container().FromNUVEK();
  }
}

// An element given another polygon leaves the first one's list; a deleted
// element leaves its polygon's list.
TEST_F(ZoneElementsTest, AnElementMovesBetweenListsAndLeavesWhenDeleted) {
  TypedModel();
  aem::Polygon_c* p = Named("P");
  aem::Polygon_c* q = Named("Q");
  aem::PolyAquifer_c* zone = aem::PolyAquifers(Container())[0];
  ASSERT_EQ(zone->Polygon(), p);
  zone->PutPolygon(q, aem::ModelKey());
  EXPECT_FALSE(p->HasElement(zone));
  EXPECT_TRUE(q->HasElement(zone));
  EXPECT_EQ(p->NumElements(), 3);
  EXPECT_EQ(q->NumElements(), 4);
  aem::DeletePolyAquifer(Container(), zone);
  EXPECT_EQ(q->NumElements(), 3);
  aem::ATRes_c* r = Aquitards().res.all[0];
  ASSERT_EQ(r->Polygon(), p);
  aem::RemoveATRes(Container(), r);
  delete r;
  EXPECT_EQ(p->NumElements(), 2);
}

// However the polygon P goes, its zone aquifer and aquitard points go with
// it, Q's stay; the model then draws, reaches the engine and is written
// without them (under AddressSanitizer: nothing touches freed memory).
struct Removal {
  const char* name;
  void (ZoneElementsTest::*remove)();
};

const Removal kRemovals[] = {
    {"RemovedByTheContainer", &ZoneElementsTest::RemoveByTheContainer},
    {"DeleteSelected", &ZoneElementsTest::DeleteSelected},
};

class PolygonRemovalTest : public ZoneElementsTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(PolygonRemovalTest, RemovingAPolygonRemovesItsElements) {
  TypedModel();
  (this->*GetParam().remove)();
  ASSERT_EQ(Named("P"), nullptr);
  aem::Polygon_c* q = Named("Q");
  ASSERT_NE(q, nullptr);
  const std::vector<aem::PolyElement_c*> left = Elements();
  ASSERT_EQ(left.size(), 3u);
  for (const aem::PolyElement_c* e : left) EXPECT_EQ(e->Polygon(), q) << e->TypeName();
  EXPECT_EQ(q->NumElements(), 3);

  Container().BuildLayerLists();
  Container().Draw();
  Container().DrawHighlighted();
  for (int kind : {2, 5, 8}) values_.SetChanged(kind);
  Container().ToNUVEK();
  EXPECT_EQ(FTRANbncount(), 1);
  EXPECT_EQ(FTRANaqnitems(), 1);
  EXPECT_EQ(FTRANatnrres(), 1);
  EXPECT_EQ(FTRANatnfhea(), 0);
  EXPECT_EQ(FTRANatnlres(), 1);

  const std::string path =
      (std::filesystem::temp_directory_path() / (std::string("zone_elements_") + GetParam().name + ".dat")).string();
  aem::WriteModelFile(Container(), path, false);
  std::FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char line[512];
  int polygonLines = 0;
  while (std::fgets(line, sizeof line, f) != nullptr) {
    EXPECT_NE(std::string(line), "  polygon P\n");
    polygonLines += std::string(line) == "  polygon Q\n" ? 1 : 0;
  }
  std::fclose(f);
  std::filesystem::remove(path);
  EXPECT_EQ(polygonLines, 3);  // the zone aquifer's, the resistance and the leaky blocks
}

INSTANTIATE_TEST_SUITE_P(Ways, PolygonRemovalTest, ::testing::ValuesIn(kRemovals),
                         [](const ::testing::TestParamInfo<Removal>& param) { return std::string(param.param.name); });

}  // namespace
