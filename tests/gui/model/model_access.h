// The tests' own reach into the model library's raw steps, which its roads
// keep from tools and dialogs: a test sets up a string, a key or a
// polygon's element as it wants it (also a state the roads would refuse,
// to see what the roads make of it), and tests a raw step of the geometry
// on its own. Only tests include this.
#pragma once

#include <string>

#include "gui/model/AEMObject.h"
#include "gui/model/CUPoints.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/ModelKey.h"

namespace aem {

class ModelTestAccess {
 public:
  // ---- Keys ----
  static void PutName(Geometry_c& g, const std::string& key) { g.PutName(key); }
  static void PutEngineName(Geometry_c& g, const int* codes, int length) { g.PutEngineName(codes, length); }

  // ---- Elements ----
  static void SetGeometry(CurviElement_c& e, const Point2d& z1, const Point2d& a, const Point2d& z2) {
    e.SetGeometry(z1, a, z2);
  }
  static void PutAnchor(CurviElement_c& e, const Point2d& p) { e.PutAnchor(p); }
  static void MoveStartTo(CurviElement_c& e, Point2d& p, double t) { e.MoveStartTo(p, t); }
  static void MoveEndTo(CurviElement_c& e, Point2d& p, double t) { e.MoveEndTo(p, t); }
  static void MoveEndAlong(CurviElement_c& e, const Point2d& P, const Point2d& S, const Point2d& O, double t) {
    e.MoveEndAlong(P, S, O, t);
  }
  static void Reverse(CurviElement_c& e) { e.Reverse(); }
  static void RepositionBCPoints(CurviElement_c& e) { e.RepositionBCPoints(); }
  // The point onto the element at its place there, unasked.
  static void AddBCPoint(CurviElement_c& e, CU_c* point) { e.AddBCPoint(point); }

  // ---- Strings ----
  static void Append(CurviString_c& s, CurviElement_c* e) { s.Append(e); }
  static void Insert(CurviString_c& s, CurviElement_c* e, int index) { s.Insert(e, index); }
  static void PutClosed(CurviString_c& s, int closed) { s.PutElements(s.Elements(), closed); }
  static bool AttachElement(CurviString_c& s, CurviElement_c* e, double t) { return s.AttachElement(e, t); }
  static void ReadStringData(CurviString_c& s, int k, int b) { s.ReadStringData(k, b); }
};

}  // namespace aem

namespace model_test {

// A data point of the type at `at` on the layer, put onto the element
// unasked (where the roads would refuse it too).
inline aem::CU_c* PlacePointUnasked(aem::CurviElement_c* e, int type, aem::Point2d at, int layer = 1) {
  aem::CU_c* p = aem::CU_c::Create(type);
  p->PutLayer(layer);
  static_cast<void>(p->PutLocation(at));
  aem::ModelTestAccess::AddBCPoint(*e, p);
  return p;
}

}  // namespace model_test
