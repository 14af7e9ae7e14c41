// The solver's own state between calls: the parameters ITERATE read last,
// the dense solver's inverse permutation, the strength rows of the
// multi-aquifer wells, and the line-sinks' scratch of a row. Listed in the engine's registry; not for other modules.
#pragma once

#include "engine/command/parse.h"
#include "engine/command/start.h"
#include "engine/elements/linesinks.h"
#include "engine/solver/families.h"

namespace nuvek {

namespace sv {

struct IterState {
  double accuracy = 0.0;  // the accuracy typed last
  // The answer line ITERATE read at its own prompt. While the command line
  // still holds it (the passes of a transient run follow one another
  // without a new command), its words are not the parameters of the next
  // call, which asks again.
  char answer[CMDLEN] = {};
  bool answered = false;
  // Progress of an iteration without a maximum of passes: the largest error
  // the unconverged families reported in the current pass (negative: none
  // reported), the smallest of these so far, and the passes since it last
  // became smaller.
  double passError = -1.0;
  double bestError = -1.0;
  int stalePasses = 0;
};
extern IterState iter;

// The dense solver's inverse permutation; the work arrays of the engine
// entry have no third integer vector of the unknowns' length.
struct Permutation {
  int pinv[SVMAXEQ + 1] = {};
};
extern Permutation permutation;

// The strength rows that phase 1 appended last: the k-th of them belongs to
// the k-th multi-aquifer well in the order of the unknowns.
struct WellRows {
  int firstQ = 0;
  int lastQ = -1;
};
extern WellRows wellRows;

// The unit potentials of the solved line-sinks of a layer at the points of
// the row being assembled (first and second point), written before they
// are read within the row (scratch).
struct LineSinkRow {
  double first[LSMAX + 8] = {};
  double second[LSMAX + 8] = {};
};
extern LineSinkRow lineSinkRow;

}  // namespace sv

}  // namespace nuvek
