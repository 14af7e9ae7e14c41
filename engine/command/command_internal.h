// State kept between calls by the routines of engine/command: the progress
// display, the element of the shell's last area-element query; and their
// scratch: the bridge's conversion buffers and the storage of the engine
// entry's work arrays. Listed in the engine's registry; not for other modules.
#pragma once

#include <complex>

#include "engine/command/entry.h"
#include "engine/command/shell.h"
#include "engine/command/start.h"

namespace nuvek {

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

// The storage of the engine entry's work arrays (entry.h): WKGRID and WKVEC
// are raw storage seen as doubles or as reals, a user of the array taking one
// view at a time; then WKBIG and the solver's arrays, the equation table (one
// entry per control point) and the vectors of the unknowns.
struct EntryArrays {
  alignas(double) unsigned char wkgrid[WKGRID_SIZE * sizeof(double)] = {};
  alignas(double) unsigned char wkvec[WKVEC_LEN * sizeof(double)] = {};
  double wkbig[UNKNOWN_LEN * WKBIG_DIM2] = {};
  std::complex<double> pts1[MAXCTRLPOINTS] = {}, pts2[MAXCTRLPOINTS] = {};
  int lay1[MAXCTRLPOINTS] = {}, lay2[MAXCTRLPOINTS] = {}, tags[MAXCTRLPOINTS] = {}, kinds[MAXCTRLPOINTS] = {};
  int rowFlags[MAXCTRLPOINTS] = {}, colFlags[MAXCTRLPOINTS] = {};
  double fac1[MAXCTRLPOINTS] = {}, leak1[MAXCTRLPOINTS] = {}, fac2[MAXCTRLPOINTS] = {}, leak2[MAXCTRLPOINTS] = {};
  double row1[UNKNOWN_LEN] = {}, row2[UNKNOWN_LEN] = {};
  int pivot[UNKNOWN_LEN] = {}, blockRows[UNKNOWN_LEN] = {}, blockUnknowns[UNKNOWN_LEN] = {};
};
extern EntryArrays entryArrays;

}  // namespace cmd

}  // namespace nuvek
