// The fixture of the output module's tests: a fresh console shell that
// records drawing, and the module's tables restored after every test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/aquifer/field.h"
#include "engine/command/bridge.h"
#include "engine/command/lutable.h"
#include "engine/command/modelstate.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "engine/output/map.h"
#include "engine/output/records.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace output_test {

using nuvek_test::Lines;

// Copies of the module's tables, taken before a test and put back after it.
struct Saved {
  PlotState plot = PLOTSTATE;
  WindowStore windows = PLWINDOWS;
  PlotMode mode = PLOTMODE;
  DeviceSetup setup = DVSETUP;
  PenState pens = PLPENS;
  DeviceState dev = DEVSTATE;
  FpStream fp = FPSTREAM;
  int bufInProgress = BUFFERBLOCK.inProgress;
  int bufPosition = BUFFERBLOCK.position;
  GridTable grid = GRIDTABLE;
  ContourState ct = CTSTATE;
  MapStore map = MAPSTORE;
  GridElevSet elev = GRIDELEVSET;
  void restore() const {
    PLOTSTATE = plot;
    PLWINDOWS = windows;
    PLOTMODE = mode;
    DVSETUP = setup;
    PLPENS = pens;
    DEVSTATE = dev;
    FPSTREAM = fp;
    BUFFERBLOCK.inProgress = bufInProgress;
    BUFFERBLOCK.position = bufPosition;
    GRIDTABLE = grid;
    CTSTATE = ct;
    MAPSTORE = map;
    GRIDELEVSET = elev;
  }
};

class OutputTest : public nuvek_test::EngineTest {
 protected:
  void SetUp() override {
    nuvek_test::EngineTest::SetUp();
    saved_ = std::make_unique<Saved>();
    console_shell::state().recordDrawing = true;
  }
  void TearDown() override {
    saved_->restore();
    nuvek_test::EngineTest::TearDown();
  }
  // Drawing calls recorded since the last call.
  Lines drawing() {
    Lines d;
    d.swap(console_shell::state().drawing);
    return d;
  }
  std::vector<unsigned char> bytes(const std::string& name) const {
    std::ifstream in(dir_.path() + "/" + name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
  }
  // The grid work array of the largest grid.
  static float* gridArray() {
    static std::vector<float> g(static_cast<std::size_t>(1769) * 1769);
    return g.data();
  }

 private:
  std::unique_ptr<Saved> saved_;
};

// The 4-byte words of a file of framed records, frames removed; false when
// a frame does not hold `recordBytes`.
inline bool recordWords(const std::vector<unsigned char>& b, int recordBytes, std::vector<std::int32_t>& words,
                        int& records) {
  words.clear();
  records = 0;
  std::size_t p = 0;
  while (p < b.size()) {
    std::int32_t head = 0, tail = 0;
    if (p + 8 + static_cast<std::size_t>(recordBytes) > b.size()) return false;
    std::memcpy(&head, &b[p], 4);
    std::memcpy(&tail, &b[p + 4 + recordBytes], 4);
    if (head != recordBytes || tail != recordBytes) return false;
    for (int k = 0; k < recordBytes / 4; ++k) {
      std::int32_t w = 0;
      std::memcpy(&w, &b[p + 4 + 4 * k], 4);
      words.push_back(w);
    }
    p += 8 + static_cast<std::size_t>(recordBytes);
    ++records;
  }
  return true;
}

inline std::int32_t floatWord(float f) {
  std::int32_t w = 0;
  std::memcpy(&w, &f, 4);
  return w;
}

}  // namespace output_test
