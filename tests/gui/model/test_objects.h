// Small concrete model objects for the tests of the shared bases: a
// geometry, a polygon (a ring of nodes) and a point element on a polygon
// with a type name and side of the test's choice.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gui/PolygonArray.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/AEMObject.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/CUPoints.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/ModelKey.h"
#include "gui/model/Polygons.h"
#include "gui/model/Varels.h"

namespace model_test {

class TestGeometry : public aem::Geometry_c {
 public:
  void Write(std::FILE*) override {}
  void Draw() override {}
  const char* TypeName() const override { return "string"; }
  int TypeCode() const override { return 27; }
  const char* FamilyName() const override { return "string"; }
  int Kind() const override { return 6; }
  const char* ClassName() const override { return "CurviString_c"; }
  void Rehome() override {}
  void RemoveFromContainer() override {}
  aem::ContainerNode_c* Container() const override { return nullptr; }
  bool IsInside(const aem::PolygonBase_c*) const override { return false; }
  bool Touches(const aem::PolygonBase_c*) const override { return false; }
  bool IsOnLayer(int, int) const override { return true; }
  void DrawNodes() override {}
  void ClearNodes() override {}
};

class TestPolygon : public aem::PolygonBase_c {
 public:
  TestPolygon(const std::vector<aem::Point2d>& nodes, const std::string& key = "P")
      : PolygonBase_c(nodes.data(), static_cast<int>(nodes.size()), key) {}
  void Write(std::FILE*) override {}
  void Draw() override {}
  const char* TypeName() const override { return "polygon"; }
  int TypeCode() const override { return 32; }
  const char* FamilyName() const override { return "polygon"; }
  int Kind() const override { return 2; }
  const char* ClassName() const override { return "Polygon_c"; }
  void DrawNodes() override {}
  void ClearNodes() override {}
};

class TestPoly : public aem::PolyElement_c {
 public:
  TestPoly(const char* type, int top) : m_type(type), m_top(top) {}
  void Write(std::FILE*) override {}
  void Draw() override {}
  const char* TypeName() const override { return m_type; }
  int TypeCode() const override { return 19; }
  const char* FamilyName() const override { return "AT"; }
  int Kind() const override { return 5; }
  const char* ClassName() const override { return "AT_c"; }
  void ToNUVEK() override {}
  const char* Keyword() const override { return ""; }
  void PutPolygon(aem::PolygonBase_c* polygon, const aem::ModelKey&) override { m_polygon = polygon; }
  int AddZoneToNUVEK(int, int, int, int) override { return 0; }
  int IsTop() const override { return m_top; }

 private:
  const char* m_type;
  int m_top;
};

// A square polygon appended to the container's list, and entered into the
// engine's polygon store too when asked (as the polygon family sends it).
inline aem::PolygonBase_c* AddSquare(aem::ArrayContainer_c& container, double x, double y, double size,
                                     const std::string& key, bool engine = true) {
  std::vector<aem::Point2d> nodes = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
  aem::Polygon_c* p = aem::AddPolygon(container, nodes.data(), 4, key);
  if (engine) {
    const int n = 4, length = static_cast<int>(key.size());
    std::vector<int> codes(key.begin(), key.end());
    FTRANbnaddpoly(reinterpret_cast<const double*>(nodes.data()), &n, codes.data(), &length);
  }
  return p;
}

// A new element of a varel kind in the next slot of its list, counted, on
// the top of layer 1 of the polygon, at the point.
template <class Z>
Z* PlaceVarel(aem::ArrayContainer_c& container, aem::VarelKindLists<Z>& lists,
              bool (*allocate)(aem::ArrayContainer_c&, int, int), aem::PolygonBase_c* polygon, aem::Point2d at) {
  const int n = lists.all.Count();
  if (!allocate(container, n, n)) return nullptr;
  lists.all.PutCount(n + 1);
  Z* e = lists.all[n];
  e->PutLayer(1);
  e->PutBoundary(1);
  e->PutPolygon(polygon, aem::ModelKey());
  EXPECT_FALSE(e->PutPosition(at));
  return e;
}

// A new string of one straight element from `from` to `to`, with a data
// point of the type (with its defaults) at `at` on layer 1.
inline aem::CU_c* AddStringWithDataPoint(aem::ArrayContainer_c& container, int type, aem::Point2d from,
                                         aem::Point2d to, aem::Point2d at) {
  auto* e = new aem::CurviElement_c(from, (from + to) / 2.0, to);
  aem::CurviStrings(container).NewCurviStringWith(e);
  aem::CU_c* p = aem::CU_c::Create(type);
  p->PutLayer(1);
  if (p->PutElement(e, at)) {
    delete p;
    return nullptr;
  }
  return p;
}

}  // namespace model_test
