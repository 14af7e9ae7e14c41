// Polygons put into the engine's polygon store as the shell puts them.
#pragma once

#include <complex>
#include <string>
#include <vector>

#include "engine/aquifer/polygon.h"
#include "engine/command/common.h"

using namespace nuvek;

namespace nuvek_test {

// Stores a polygon with the given nodes and key; the number of polygons
// afterwards (the new polygon's number when it was taken).
inline int putPolygon(const std::vector<std::complex<double>>& nodes, const std::string& key) {
  std::vector<EInt> codes(key.begin(), key.end());
  const int count = static_cast<int>(nodes.size());
  const int keylen = static_cast<int>(codes.size());
  BNPUTPOLY(nodes.data(), count, codes.data(), keylen);
  return BNNPOLY();
}

// An axis-parallel rectangle as a polygon of the store.
inline int putRectangle(double x1, double y1, double x2, double y2, const std::string& key) {
  return putPolygon({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, key);
}

}  // namespace nuvek_test
