// The bounding polygon.
#include "gui/model/BoundingPolygon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Misc.h"
#include "gui/model/ModelFile.h"
#include "gui/model/Polygons.h"

namespace aem {

BoundingPolygon_c::BoundingPolygon_c(const Point2d* nodes, int count, const int* nameCodes, int nameLength)
    : PolygonBase_c(nodes, count, "") {
  PutEngineName(nameCodes, nameLength);
}

bool BoundingPolygon_c::SecondPoint(const Point2d& z, bool mapped, Point2d& second) {
  if (z == Point2d(0.0, 0.0) || !std::isfinite(z.real()) || !std::isfinite(z.imag())) return false;
  if (mapped) {
    FTRANnmdilogtab();
    const int terms = 200;
    FTRANdilog(Doubles(second), Doubles(z), &terms);
    return true;
  }
  const double L = std::log(std::abs(z)), t = std::atan2(z.imag(), z.real());
  second = Point2d(L * L - t * t, 2.0 * L * t);
  return true;
}

void BoundingPolygon_c::Write(std::FILE* file) {
  std::fputs("polygon\n", file);
  std::fprintf(file, "  input %s\n", Name());
  for (int i = 0; i < m_numNodes; ++i) {
    const Point2d z = NodePosition(i);
    Point2d second;
    SecondPoint(z, false, second);
    WriteNumberLine(file, "  ", {{"%.15le", z.real()}, {"%.15le", z.imag()}});
    std::fprintf(file, "  %.15le %.15le\n", second.real(), second.imag());
  }
  std::fputs("  return\n", file);
}

// The model file keeps 16 digits of each value: a second point read back
// agrees with the one computed from its node read back to far better than
// this, while the nodes of an ordinary polygon never do.
bool BoundingPolygon_c::HoldsNodePairs(const PolygonBase_c& polygon) {
  const int n = polygon.GetNumNodes();
  if (n < 6 || n % 2 != 0) return false;
  for (int i = 0; i < n; i += 2) {
    Point2d second;
    if (!SecondPoint(polygon.NodePosition(i), false, second)) return false;
    if (std::abs(polygon.NodePosition(i + 1) - second) > 1e-9 * (1.0 + std::abs(second))) return false;
  }
  return true;
}

void BoundingPolygon_c::DrawSelectionState() {
  GraphicsWindow* w = TheGraphicsWindow();
  if (w != nullptr) w->PutPen(IsHighlighted() != 0 ? 5 : (IsSelected() ? 12 : 1));
  Draw();
}

// ---------------------------------------------------------------------------
// The part
// ---------------------------------------------------------------------------

namespace {

// A polygon of pairs read back from the engine becomes the bounding
// polygon and leaves the polygon list (and the engine's numbering of the
// polygons read, so that no element finds it). The polygons, and the
// families that number them, are then sent again, so that the engine's
// store numbers the polygons as the shell does.
void ReadBackBoundingPolygon(ArrayContainer_c& c) {
  if (!FTRANbngetcurrent()) return;
  for (int i = 0; i < NumPolygons(c); ++i) {
    Polygon_c* polygon = PolygonAt(c, i);
    if (polygon->IsAREL() || polygon->NumElements() > 0 || !BoundingPolygon_c::HoldsNodePairs(*polygon)) continue;
    std::vector<double> points;
    for (int k = 0; k < polygon->GetNumNodes(); ++k) {
      points.push_back(polygon->NodePosition(k).real());
      points.push_back(polygon->NodePosition(k).imag());
    }
    const std::vector<int> codes(polygon->EngineName(), polygon->EngineName() + polygon->NameLength());
    c.PutBoundingPolygon(points.data(), polygon->GetNumNodes(), codes.data(), polygon->NameLength(), 0);
    std::vector<Polygon_c*>& numbers = Polygons(c).m_engineNumbers;
    std::replace(numbers.begin(), numbers.end(), polygon, static_cast<Polygon_c*>(nullptr));
    RemovePolygon(c, polygon);
    c.SendAgainAfterReadBack(kPolygonKind);
    return;
  }
}

bool Highlighted(const ArrayContainer_c& c) {
  return c.GetBoundingPolygon() != nullptr && c.GetBoundingPolygon()->IsHighlighted() != 0;
}

void DeleteHighlightedBoundingPolygon(ArrayContainer_c& c) {
  if (Highlighted(c)) c.DeleteBoundingPolygon();
}

bool HighlightBoundingPolygonAt(ArrayContainer_c& c, const Point2d& point, double tolerance) {
  BoundingPolygon_c* p = c.GetBoundingPolygon();
  if (p == nullptr || !p->IsNearSide(point, tolerance)) return false;
  p->ToggleHighlight();
  ModelDrawingChanged();
  return true;
}

void WriteBoundingPolygon(ArrayContainer_c& c, std::FILE* file, int, bool highlightedOnly) {
  BoundingPolygon_c* p = c.GetBoundingPolygon();
  if (p != nullptr && (!highlightedOnly || p->IsHighlighted() != 0)) p->Write(file);
}

}  // namespace

const ShellPart& BoundingPolygonPart() {
  static const ShellPart part = [] {
    ShellPart p{};
    p.part = Part::BoundingPolygon;
    p.name = "bounding polygon";
    p.kind = 0;
    p.readBack = ReadBackBoundingPolygon;
    p.draw = [](ArrayContainer_c& c) {
      if (BoundingPolygon_c* b = c.GetBoundingPolygon()) b->DrawSelectionState();
    };
    p.drawHighlighted = [](ArrayContainer_c& c) {
      if (Highlighted(c)) c.GetBoundingPolygon()->Draw();
    };
    p.unselect = [](ArrayContainer_c& c) {
      if (!Highlighted(c)) return;
      c.GetBoundingPolygon()->ToggleHighlight();
      ModelDrawingChanged();
    };
    p.deleteHighlighted = DeleteHighlightedBoundingPolygon;
    p.highlightAt = HighlightBoundingPolygonAt;
    p.count = [](const ArrayContainer_c& c) { return c.HasBoundingPolygon() ? 1 : 0; };
    p.at = [](const ArrayContainer_c& c, int i) -> AEMObject_c* { return i == 0 ? c.GetBoundingPolygon() : nullptr; };
    p.indexOf = [](const ArrayContainer_c& c, const AEMObject_c* o) {
      return o != nullptr && o == c.GetBoundingPolygon() ? 0 : -1;
    };
    p.writeBlocks = WriteBoundingPolygon;
    return p;
  }();
  return part;
}

}  // namespace aem
