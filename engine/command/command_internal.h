// State kept between calls by the routines of engine/command: the progress
// display, the element of the shell's last area-element query, and the
// bridge's conversion buffers. Listed in the engine's registry; not for other
// modules.
#pragma once

#include "engine/command/shell.h"

namespace cmd {

// The progress display.
struct Progress {
  int ticks = 0;                         // ticks since the last start
  int dots = 0;                          // dots on the current row
  char field[4] = {' ', ' ', ' ', ' '};  // the count, right-justified
  int chars = 0;                         // characters put since the last end of row
};
extern Progress progress;

// The element found by the last ARGETELEMENT; 0 none.
struct Queries {
  int lastElement = 0;
};
extern Queries queries;

// The bridge's conversion buffers (scratch: each call fills what it reads).
struct BridgeCodes {
  EInt line[80] = {};
  EInt box[1000] = {};
};
extern BridgeCodes bridgeCodes;

}  // namespace cmd
