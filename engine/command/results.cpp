// Results of an out-of-date solution.
#include "engine/command/results.h"

#include "engine/command/console.h"
#include "engine/command/lineio.h"
#include "engine/command/modelstate.h"

namespace nuvek {

// Collects marks of produced results between menu passes; warnIfOutOfDate turns them into at most
// one warning per command, then clears them for the next pass.
NV_CONSTINIT ResultsState RESULTSSTATE;

namespace nv {

const char* const kOutOfDateWarning = "WARNING:  THE SOLUTION IS OUT OF DATE; THESE RESULTS USE THE LAST STRENGTHS";

void solutionOutOfDate() { RESULTSSTATE.OUTOFDATE = LTRUE; }

void solutionUpToDate() { RESULTSSTATE.OUTOFDATE = LFALSE; }

bool isSolutionOutOfDate() { return isTrue(RESULTSSTATE.OUTOFDATE); }

void resultsWritten() { RESULTSSTATE.WRITTEN = LTRUE; }

void resultsShown() { RESULTSSTATE.SHOWN = LTRUE; }

void resultsSeen() { RESULTSSTATE.SEEN = MODELSTATE.EVALCOUNT; }

void warnIfOutOfDate(bool mainMenu) {
  ResultsState& r = RESULTSSTATE;
  // Any change of the counter counts: SEEN 40 against EVALCOUNT 45 means fields were evaluated
  // since the last pass.
  const bool produced = r.SEEN != MODELSTATE.EVALCOUNT || isTrue(r.WRITTEN) || isTrue(r.SHOWN);
  if (produced && isSolutionOutOfDate() && !isTrue(r.WARNED)) {
    // With the results when they go to a file, and on the console.
    if (!isTrue(IOOUTISCON())) io::message(STREAM_MESSAGES, kOutOfDateWarning);
    io::message(STREAM_OUTPUT, kOutOfDateWarning);
    r.WARNED = LTRUE;
  }
  // Rebased even when no warning was due, so results from a valid solution are not blamed after a
  // later model change.
  r.SEEN = MODELSTATE.EVALCOUNT;
  r.WRITTEN = LFALSE;
  r.SHOWN = LFALSE;
  // Cleared last, so a warning given in this very pass does not silence the next command.
  if (mainMenu) r.WARNED = LFALSE;
}

void answerGiven() { warnIfOutOfDate(true); }

}  // namespace nv
}  // namespace nuvek
