// The bounding polygon.
#include "gui/model/BoundingPolygon.h"

#include <cmath>

#include "gui/GraphicsWindow.h"
#include "gui/ftran/FortranRoutines.h"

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
  std::fprintf(file, "  input %s\n", m_name);
  for (int i = 0; i < m_numNodes; ++i) {
    const Point2d z = NodePosition(i);
    Point2d second;
    SecondPoint(z, false, second);
    std::fprintf(file, "  %.15le %.15le\n", z.real(), z.imag());
    std::fprintf(file, "  %.15le %.15le\n", second.real(), second.imag());
  }
  std::fputs("  return\n", file);
}

void BoundingPolygon_c::DrawSelectionState() {
  GraphicsWindow* w = TheGraphicsWindow();
  if (w != nullptr) w->PutPen(IsHighlighted() != 0 ? 5 : (IsSelected() ? 12 : 1));
  Draw();
}

}  // namespace aem
