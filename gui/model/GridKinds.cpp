// The rows of the grid kinds.
#include "gui/model/GridKinds.h"

#include <iterator>

namespace aem {

namespace {

// Translates between the grid dialog's index and the engine's kind number by searching one table
// in either direction. The rows stand in display order, which is not index order, so the lookups
// compare the stored numbers and never use an index as a row position. A new quantity needs an
// index and a code that no other row has, since the first match wins.
constexpr GridKind kKinds[] = {
    {"General", "Hydraulic Head (fi)", 0, GridCode::Head, false},
    {"General", "Potential (Phi)", 1, GridCode::Potential, false},
    {"General", "Stream Function (Psi)", 2, GridCode::StreamFunction, false},
    {"General", "Phreatic Surface", 3, GridCode::Surface, false},
    {"General", "Base Elevation", 4, GridCode::Base, false},
    {"Leakage", "Leakage", 5, GridCode::Leakage, true},
    {"Leakage", "Error in Leakage", 9, GridCode::LeakageError, true},
    {"Leakage", "Resistance between Layers (L-Resistance)", 7, GridCode::LResistance, true},
    {"Leakage", "Specified Head at Surface (fistar)", 8, GridCode::SurfaceHead, true},
    {"Leakage", "Resistance to Surface Leakage (R-Resistance)", 6, GridCode::RResistance, true},
    {"Measured Head", "Measured Hydraulic Head", 10, GridCode::MeasuredHead, false},
    {"Measured Head", "Error In Hydraulic Head", 11, GridCode::HeadError, false},
    {"M-Res", "Multi-Resistance", 17, GridCode::MResistance, true},
    {"M-Res", "Multi-Head", 18, GridCode::MHead, true},
    {"VD", "Water Density", 15, GridCode::Density, false},
    {"VD", "Freshwater Head", 16, GridCode::FreshWaterHead, false},
    {"VD", "Specific discharge in x-direction (qx)", 12, GridCode::Qx, false},
    {"VD", "Specific discharge in y-direction (qy)", 13, GridCode::Qy, false},
    {"VD", "Specific discharge in z-direction (qz)", 14, GridCode::Qz, false},
};

const GridKind* KindOfIndex(int index) {
  // Index 9, for example, is found in the seventh row.
  for (const GridKind& kind : kKinds)
    if (kind.index == index) return &kind;
  return nullptr;
}

}  // namespace

TableRows<GridKind> GridKinds() { return {std::begin(kKinds), std::end(kKinds)}; }

int GridKindCode(int index) {
  const GridKind* kind = KindOfIndex(index);
  // The code is not simply index + 1: index 9 gives 10, but index 15 (Water Density) gives 13. The
  // engine's kinds start at 1, which leaves 0 free for "no kind".
  return kind != nullptr ? static_cast<int>(kind->code) : 0;
}

int GridKindIndex(int code) {
  for (const GridKind& kind : kKinds)
    if (static_cast<int>(kind.code) == code) return kind.index;
  // 0 cannot mean "none" here, because it is the index of Hydraulic Head.
  return -1;
}

bool GridKindBySide(int index) {
  const GridKind* kind = KindOfIndex(index);
  return kind != nullptr && kind->bySide;
}

}  // namespace aem
