// Fixture of the aquitard tests: a fresh one-layer aquifer, an empty polygon
// store and aquitard table in every test, and helpers that put polygons and
// points into the tables the way the shell does.
#pragma once

#include <gtest/gtest.h>

#include <complex>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/aquifer/polygon.h"
#include "engine/areas/aquitards.h"
#include "engine/command/entry.h"
#include "engine/command/fmt.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "tests/support/model_fixture.h"
#include "tests/support/polygons.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace aquitard_test {

using nuvek_test::Lines;

class AquitardTest : public nuvek_test::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
  }

  // Stores a polygon with the given nodes and key; its store number.
  static int polygon(const std::vector<dcomplex>& nodes, const std::string& key) {
    return nuvek_test::putPolygon(nodes, key);
  }
  // An axis-parallel rectangle as a polygon of the store.
  static int rectangle(double x1, double y1, double x2, double y2, const std::string& key) {
    return polygon({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, key);
  }
  // Opens an aquitard polygon on a store polygon; its aquitard number.
  static int open(int storeNumber, int layer = 1) { return ATADDPOLY(layer, storeNumber); }

  // Adds a point of a value kind (RRES, LRES, FHEA) to aquitard polygon a.
  static void point(int kind, int layer, int bound, int a, dcomplex z, double value, const std::string& label = "") {
    std::vector<EInt> codes(16, ' ');
    for (std::size_t i = 0; i < label.size() && i < 16; ++i) codes[i] = label[i];
    double delta = 0.0;
    int rows = 0, boundary = bound, iface = bound;
    ATADDPOINT(kind, layer, boundary, iface, a, z, delta, value, nullptr, nullptr, rows, codes.data());
  }
  // Adds a table point (MRES, MFHE) with its rows.
  static void tablePoint(int kind, int layer, int bound, int a, dcomplex z, const std::vector<double>& values,
                         const std::vector<double>& heads) {
    std::vector<EInt> codes(16, ' ');
    double delta = 0.0, value = 0.0;
    int rows = static_cast<int>(values.size()), boundary = bound, iface = bound;
    ATADDPOINT(kind, layer, boundary, iface, a, z, delta, value, values.data(), heads.data(), rows, codes.data());
  }
  // Fits every list from point `start` on, on the engine's work arrays.
  static void fit(int start = 1) { GUATARRAYS(start); }
};

}  // namespace aquitard_test
