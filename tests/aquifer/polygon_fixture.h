// Fixture of the polygon-store tests: an empty store with the load-time
// settings in every test, helpers to store polygons, and independent
// geometry (shoelace area, even-odd inside test) to check the store against.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/shell.h"
#include "tests/support/polygons.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace polygon_test {

constexpr double PI = 3.14159265358979323846;

using Poly = std::vector<dcomplex>;
using nuvek_test::Lines;

inline void freshStore() {
  BNRESET();
  BNSTORE.TNOD = 1.0e-7;
  BNSTORE.TSID = 0.0;
  BNSTORE.DRAWON = LFALSE;
  BNSTORE.SELECTED = 0;
  BNSIDERESET(0);
  BNMARKCLEAR();
  BNISECTRESET();
}

class PolygonTest : public nuvek_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    freshStore();
  }

  // Stores the polygon through the shell's road; returns the number of
  // polygons afterwards.
  static int put(const Poly& nodes, const std::string& key = "P") { return nuvek_test::putPolygon(nodes, key); }

  static Poly nodesOf(int n) {
    Poly p;
    for (int i = 1; i <= BNNSIDES(n); ++i) {
      dcomplex z;
      BNVERTEX(z, i, n);
      p.push_back(z);
    }
    return p;
  }

  static std::string keyOf(int n) {
    char key[BN_KEYLEN];
    int len = 0;
    BNGETKEY(BN_KEYLEN, len, key, n);
    return std::string(key, len);
  }
};

// Signed area by the shoelace formula.
inline double shoelace(const Poly& p) {
  double a = 0.0;
  for (size_t i = 0; i < p.size(); ++i) {
    const dcomplex& u = p[i];
    const dcomplex& v = p[(i + 1) % p.size()];
    a += u.real() * v.imag() - v.real() * u.imag();
  }
  return a / 2.0;
}

// Even-odd rule by a horizontal ray (points off the boundary only).
inline bool evenOdd(const Poly& p, const dcomplex& z) {
  bool inside = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    const double yi = p[i].imag(), yj = p[j].imag();
    if ((yi > z.imag()) != (yj > z.imag())) {
      const double x = p[j].real() + (z.imag() - yj) * (p[i].real() - p[j].real()) / (yi - yj);
      if (z.real() < x) inside = !inside;
    }
  }
  return inside;
}

// Distance from z to the boundary of p.
inline double boundaryDistance(const Poly& p, const dcomplex& z) {
  double best = -1.0;
  for (size_t i = 0; i < p.size(); ++i) {
    const dcomplex a = p[i];
    const dcomplex b = p[(i + 1) % p.size()];
    const dcomplex d = b - a;
    double t = ((z - a) * std::conj(d)).real() / std::norm(d);
    t = std::max(0.0, std::min(1.0, t));
    const double dist = std::abs(a + t * d - z);
    if (best < 0.0 || dist < best) best = dist;
  }
  return best;
}

inline Poly reversed(Poly p) {
  std::reverse(p.begin() + 1, p.end());
  return p;
}

using nuvek_test::contains;

}  // namespace polygon_test
