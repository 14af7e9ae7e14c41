// Long work for the window tests: a start-up file whose model makes a head
// grid of 1701 x 1701 nodes take seconds, and what the engine's log (the
// lines it reads, as it reads them, and its messages) tells of that work.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/transcript.h"

namespace window_test {

// A run of the program that does long work is stopped as hung only after
// this many seconds: two grids of the sanitizer build, on a machine busy
// with other work, take minutes.
constexpr int kLongWorkHangSeconds = 600;

// The grid typed at the main menu.
inline const char* const kLongGrid = "GRID 1700";
// Once a grid is done the engine warns that its heads come from a solution
// out of date.
inline const char* const kGridDone = "WARNING:  THE SOLUTION IS OUT OF DATE; THESE RESULTS USE THE LAST STRENGTHS";

// The start-up file: the engine's log, then a layer and 1500 wells of given
// discharge on a lattice (no solve: the grid's heads come with the warning
// above), the engine's window, and the grid module's window and quantity.
inline std::string LongWorkStartUp() {
  std::string s = "switch\nlog on\nreturn\n";
  s += "AQUI\nPERM 10\nTHIC 20\nBASE 0\nRETU\nREFE\n20000 0 30\nRETU\nWELL\n";
  char line[80];
  for (int i = 0; i < 1500; ++i) {
    std::snprintf(line, sizeof line, "GIVE\n%.3f %.3f 0.1 0.1\n", -480.0 + 960.0 * (i % 50 + 0.5) / 50,
                  -480.0 + 960.0 * (i / 50 + 0.5) / 30);
    s += line;
  }
  return s + "RETU\nWIND -500 -500 500 500\nGRID\nWIND -500 -500 500 500\nHEAD\nRETU\n";
}

// The grids done after the first line of the log that reads `line`.
inline int GridsDoneAfter(const std::vector<std::string>& log, const std::string& line) {
  const auto from = std::find(log.begin(), log.end(), line);
  if (from == log.end()) return 0;
  return static_cast<int>(std::count(from, log.end(), kGridDone));
}

}  // namespace window_test
