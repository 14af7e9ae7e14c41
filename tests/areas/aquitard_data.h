// Multi-resistance and multi-head aquitard data put straight into the
// aquitard tables: one point of each kind on a polygon of the polygon store,
// at the top of layer 1, as multi-resistance elements need them.
#pragma once

#include <complex>
#include <utility>
#include <vector>

#include "engine/areas/aquitards.h"

namespace aquitard_test {

// Resistance c and head H at the top of layer 1 over store polygon `store`,
// then the aquitard arrays built.
inline void putMultiResistanceData(int store, double c, double H) {
  using namespace nuvek;
  int one = 1;
  const int a = ATADDPOLY(one, store);
  std::vector<EInt> codes(16, ' ');
  const std::vector<double> resistance = {c}, head = {H}, at = {0.0};
  for (const auto& [kind, values] : {std::pair{ATKMRES, &resistance}, std::pair{ATKMFHE, &head}}) {
    int layer = 1, boundary = 1, iface = 1, rows = 1, kindValue = kind, poly = a;
    double delta = 0.0, value = 0.0;
    std::complex<double> z(10, 10);
    ATADDPOINT(kindValue, layer, boundary, iface, poly, z, delta, value, values->data(), at.data(), rows,
               codes.data());
  }
  int start = 1;
  GUATARRAYS(start);
}

}  // namespace aquitard_test
