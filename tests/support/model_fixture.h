// Base of the fixtures of the model's modules: the engine as EngineTest
// leaves it, with the aquifer reset (no polygons, no layer properties, no
// reference point, no given flow), layer 1 active at time 0, and nothing
// left on the console; and the layers a fixture's model starts from.
#pragma once

#include "tests/support/transcript.h"

namespace nuvek_test {

class ModelTest : public EngineTest {
 protected:
  void SetUp() override;
  // Layer L (the model's number of layers raised to it when it is new):
  // its conductivity k, thickness H, base and porosity, given.
  static void addLayer(int L, double k, double H, double base, double porosity = 0.3);
};

}  // namespace nuvek_test
