// Fixture of the solution-file tests: the main menu run in-process over
// typed lines, a model with one of every kind of the aquifer and the wells,
// files read and patched as bytes, and copies of the model's tables to
// compare bit for bit.
#pragma once

#include <gtest/gtest.h>

#include <complex>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/entry.h"
#include "engine/command/modelstate.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/superblocks.h"
#include "engine/elements/wells.h"
#include "engine/curvilinear/strings.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "engine/output/records.h"
#include "console/console_shell.h"
#include "tests/support/main_loop.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace solution_test {

using nuvek_test::Lines;

// Script lines one after the other.
inline Lines concat(Lines a, const Lines& b, const Lines& c = {}) {
  a.insert(a.end(), b.begin(), b.end());
  a.insert(a.end(), c.begin(), c.end());
  return a;
}

// The lines of a model of two layers with a zone, data points, measured
// heads, reference points, uniform flow, rain, ponds, wells of every kind
// with labels, the clock settings and a window; solved.
inline Lines modelScript() {
  return {"AQUI",        "PERM 5",       "THIC 12",      "POLY",          "INPU SQ",      "-40 -40",
          "40 -40",      "40 40",        "-40 40",       "RETU",          "PERM 0 0 9",   "PORO 1 1 0.25",
          "MHEA",        "2 2 9",        "5 -3 8.5",     "GLOB",          "LAYE 2",       "PERM 3",
          "RETU",        "REFE",         "300 0 20",     "LAYE 2",        "300 0 21",     "RETU",
          "GIVE",        "UNIF 0.5 30",  "RAIN 0.001 0 0 100 50 10",      "POND",         "50 50 10 0.01",
          "-60 20 5 0.02", "RETU",       "WELL",         "LAYE 1",       "GIVE",          "10 10 100 0.3 [g1]",
          "HEAD",        "-20 5 18 0.3 [h1]",            "MULT 2",        "60 -50 80 0.2 [m1]",
          "TWEL",        "-70 -60",      "50 0.2 1",     "RETU",          "TIME 5",       "NSTE 3",
          "TSTE 2",      "WIND -150 -120 150 130",       "SOLV"};
}

// Points where heads and discharges are compared.
inline std::vector<dcomplex> probePoints() {
  return {{0.0, 0.0}, {25.0, -13.0}, {-90.0, 70.0}, {55.0, 52.0}, {140.0, -100.0}};
}

// Heads and discharges of both layers at the probe points.
inline std::vector<double> fieldValues() {
  std::vector<double> v;
  for (int layer = 1; layer <= 2; ++layer) {
    for (const dcomplex& z : probePoints()) {
      v.push_back(FEHEADD(layer, z));
      dcomplex w;
      FEDISCHD(w, layer, z);
      v.push_back(w.real());
      v.push_back(w.imag());
    }
  }
  return v;
}

// Byte copies of the tables a solution file carries, with the grid header.
struct ModelBytes {
  std::vector<unsigned char> bytes;
  template <class T>
  void add(const T& t) {
    const auto* p = reinterpret_cast<const unsigned char*>(&t);
    bytes.insert(bytes.end(), p, p + sizeof(T));
  }
  static ModelBytes now() {
    ModelBytes m;
    m.add(AQLAYERS);
    m.add(AQZONES);
    m.add(AQPOINTS);
    m.add(MHEADS);
    m.add(RFTABLE);
    m.add(GVDATA);
    m.add(BNSTORE);
    m.add(BNSIDES);
    m.add(WLTABLE);
    m.add(LSTABLE);
    m.add(SBTABLE);
    m.add(STTABLES);
    m.add(MODELSTATE);
    m.add(PLOTSTATE);
    m.add(GRIDTABLE);
    return m;
  }
  bool operator==(const ModelBytes& o) const { return bytes == o.bytes; }
};

class SolutionTest : public nuvek_test::MainLoopTest {
 protected:
  // The stream bytes that the records up to (not including) `stop` take,
  // after the 32 bytes of the time header, for the model in memory.
  static std::size_t bytesBefore(void (*stop)(int&, int&, int&));
};

using nuvek_test::count;

}  // namespace solution_test
