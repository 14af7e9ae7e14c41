// Results of an out-of-date solution: while the strengths in the tables are
// not a solution of the model as it stands (no solve since it changed, or
// the last solve failed), every command that prints or writes results says
// so, once, with the warning line below. The values themselves stay: a user
// may want them, but never as a solution.
//
// A command's results are the field values it evaluates and the solution
// files it writes; the menu frame, at the start of every pass, warns when
// the line before produced any while the solution was out of date.
#pragma once

#include <string>

#include "engine/command/bridge.h"

namespace nuvek {

struct ResultsState {
  int OUTOFDATE = LFALSE;  // logical: the strengths are not a solution of the model as it stands
  int SEEN = 0;           // the field evaluations counted at the start of the last pass
  int WRITTEN = LFALSE;   // logical: a solution file was written since then
  int SHOWN = LFALSE;     // logical: values computed from the strengths were shown since then
  int WARNED = LFALSE;    // logical: the running command has given its warning
};
extern ResultsState RESULTSSTATE;

namespace nv {

// The warning line.
extern const char* const kOutOfDateWarning;

// The model changed, or a solve failed: the strengths are no longer its
// solution. A solve pass that succeeded makes them one again.
void solutionOutOfDate();
void solutionUpToDate();
bool isSolutionOutOfDate();
// A solution file was written.
void resultsWritten();
// Values computed from the strengths were shown without a field evaluation
// that the counter sees (discharges, flows across a line).
void resultsShown();
// What a solve evaluated is no result of the command: counted as seen.
void resultsSeen();
// At the start of a menu pass: the warning, when the line before produced
// results of an out-of-date solution and its command has not warned yet.
// The main menu's pass starts a new command.
void warnIfOutOfDate(bool mainMenu);
// A question of a check loop has been answered: each answer is a command of
// its own, so it gets the warning now, and the next answer gets its own.
void answerGiven();

}  // namespace nv
}  // namespace nuvek
