// The iteration: solution passes until every family whose conditions depend
// on the solution reports convergence, or until a maximum number of passes;
// after a converged step of a transient run the solution is saved to a file
// of its own.
#include <cstring>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/command/bridge.h"
#include "engine/command/files.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/modelstate.h"
#include "engine/command/sequence.h"
#include "engine/command/parse.h"
#include "engine/elements/doublets.h"
#include "engine/areas/aquitards.h"
#include "engine/areas/areas.h"
#include "engine/output/records.h"
#include "engine/solver/families.h"
#include "engine/solver/solver_internal.h"

namespace nuvek {

NV_CONSTINIT sv::IterState sv::iter;

namespace {

// Without a maximum, the iteration stops when this many passes in a row no
// longer reduce the error, and in any case after kPassCap passes: an
// accuracy that single precision cannot reach would never be met.
constexpr int kStalePasses = 10;
constexpr int kPassCap = 1000;

bool stillTheAnswer() { return sv::iter.answered && std::memcmp(sv::iter.answer, CMDLINE, CMDLEN) == 0; }

// Reads the accuracy and the optional maximum of passes from word 2 of the
// command line, or from an answer to the prompt. False when nothing is to be
// solved (illegal parameters, reported; or the program is ending).
bool readParameters() {
  pr::clearFlags();
  int word = 2;
  if (!pr::wordExists(2) || stillTheAnswer()) {
    for (;;) {
      if (nv::isTrue(GUEXITING())) return false;
      io::messageSet(1, "ITERATION ACCURACY: TYPE 0 FOR DEFAULT OF .05");
      io::messageSet(2, "[OPTIONAL: MAXIMUM NUMBER OF ITERATIONS]");
      IOLINE(STREAM_MESSAGES, 2);
      IOLINE(STREAM_INPUT, 1);
      PRTOKEN();
      // A program that is closing, or the answer STOP, abandons the command.
      if (pr::leaving()) return false;
      if (pr::wordExists(1)) break;
    }
    std::memcpy(sv::iter.answer, CMDLINE, CMDLEN);
    sv::iter.answered = true;
    word = 1;
  }
  pr::clearFlags();
  PRGETD(sv::iter.accuracy, word);
  bool bad = nv::isTrue(PARSESTATE.MISSING) || nv::isTrue(PARSESTATE.ILLEGAL);
  if (!bad && pr::wordExists(word + 1)) {
    const int maximum = PRGETINT(word + 1);
    bad = nv::isTrue(PARSESTATE.MISSING) || nv::isTrue(PARSESTATE.ILLEGAL);
    if (!bad) SVSTATE.ITERMAX = maximum;
  }
  if (bad) {
    io::message(STREAM_ERROR, "+++MISSING OR ILLEGAL PARAMETERS IN ITERATE+++");
    pr::clearFlags();
    return false;
  }
  return true;
}

// Whether an iteration without a maximum must stop after this pass
// (reported). The error of a pass is that of the families that reported one.
bool noProgress(int passes) {
  if (passes >= kPassCap) {
    io::message(STREAM_MESSAGES,
                "+++ITERATION STOPPED AFTER " + fmt::iw(kPassCap, 4) + " PASSES; DESIRED ACCURACY NOT REACHED+++");
    return true;
  }
  const double e = sv::iter.passError;
  if (e < 0.0) return false;
  if (sv::iter.bestError < 0.0 || e < sv::iter.bestError) {
    sv::iter.bestError = e;
    sv::iter.stalePasses = 0;
    return false;
  }
  if (++sv::iter.stalePasses < kStalePasses) return false;
  io::message(STREAM_MESSAGES, "+++ITERATION STOPPED: NO FURTHER PROGRESS TOWARDS THE DESIRED ACCURACY+++");
  return true;
}

// The six convergence tests, every one on every pass.
bool converged() {
  sv::iter.passError = -1.0;
  bool all = true;
  for (SvFamily f : sv::kConvergenceOrder) {
    int ok = LTRUE;
    sv::kFamilies[f].conv(ok, SVSTATE.ITERACC);
    all = nv::isTrue(ok) && all;
  }
  return all;
}

// The step field of a transient file name: 3 characters, blanks as "_";
// a step beyond 999 is written with all its digits.
std::string stepField(int step) {
  std::string f = step > 999 ? std::to_string(step) : fmt::iw(step, 3);
  for (char& c : f)
    if (c == ' ') c = '_';
  return f;
}

void saveFailed() { io::message(STREAM_ERROR, "+++ERROR ENCOUNTERED IN SAVING TRANSIENT SOLUTIONS+++"); }

// Writes the whole model and the window record to the time step's file.
void saveTransient() {
  int length = 0;
  char base[256];
  MNGETTIMEFILE(length, base);
  if (length < 0) length = 0;
  if (length > 240) length = 240;
  const std::string name = std::string(base, length) + "." + stepField(MNGETISTEP());
  int ignored = 0, status = 0;
  int unit = IOGETTMPLU(ignored, status);
  if (status != 0) {
    saveFailed();
    return;
  }
  std::memset(STRBUF, ' ', STRBUFLEN);
  std::memcpy(STRBUF, name.data(), name.size());
  PARSESTATE.STRLEN = static_cast<int>(name.size());
  int type = FILE_UNFORMATTED, prefix = 3;
  CRFILEUP(unit, type, status, prefix);
  int keep = 1, st = 0;
  if (status != 0) {
    saveFailed();
    IOFREETMPLU(unit, keep, st);
    return;
  }
  MNPRESOLVE();
  int direction = 41;
  RSBUFBEGIN(direction, unit, status);
  if (status == 0) {
    int flag = 0;
    RSHEADGUARD(direction, unit, status, flag);
    if (status == 101 || status == 102) {
      RSBUFEND(direction, unit, st);
      IOFREETMPLU(unit, keep, st);
      return;
    }
    if (status == 0) RSMODELIO(direction, unit, status);
    if (status == 0) RSWINDOWIO(direction, unit, status);
  }
  if (status != 0) saveFailed();
  RSBUFEND(direction, unit, st);
  if (st != 0 && status == 0) saveFailed();
  IOFREETMPLU(unit, keep, st);
}

}  // namespace

void ITERATE(WorkArrays& w, int& fromStart) {
  SvState& s = SVSTATE;
  s.ITERSTART = s.ITERCOUNT;
  if (nv::isTrue(fromStart)) {
    s.ITERMAX = 3;
  } else {
    if (!readParameters()) return;
    s.ITERACC = sv::iter.accuracy > 0.0 ? sv::iter.accuracy : 0.05;
  }

  const SvWork sw = svWork(w);
  int abort = LFALSE;
  sv::iter.bestError = -1.0;
  sv::iter.stalePasses = 0;
  for (;;) {
    if (s.ITERNR == 0) {
      s.ITERSTART = 0;
      s.ITERCOUNT = 0;
    }
    s.ITERCOUNT += 1;
    svAnnounce("ITERATION " + fmt::iw(s.ITERCOUNT, 4));
    const int nlayers = AQNLAYERS();
    if (s.ITERNR == -1) {
      // A first pass: the doublets set themselves up.
      SvTables t = svTables(sw, sw.maxEq < SVMAXEQ ? sw.maxEq : SVMAXEQ);
      int n = 0;
      const int one = 1;
      DBEQCTRL(one, nlayers, n, t);
      int dummy = LTRUE;
      DBEQCONV(dummy, s.ITERACC);
    }
    SOLUT(sw, abort);
    if (nv::isTrue(s.SOLFAIL)) return;
    if (nv::isTrue(abort)) {
      io::messageSet(1, "+++ERROR OCCURRED IN ATTEMPTING TO OBTAIN A SOLUTION");
      io::messageSet(2, "PROCESS ABORTED.+++");
      IOLINE(STREAM_ERROR, 2);
      s.ITERNR = 0;
      abort = LFALSE;
      return;
    }
    s.ITERNR = s.ITERNR == -1 ? 1 : s.ITERNR + 1;
    for (int layer = 1; layer <= nlayers; ++layer) {
      for (int boundary = 1; boundary <= 2; ++boundary) {
        int count = 0, status = 0;
        ATSOLVMRES(layer, boundary, sw.maxEq, sw.grid, sw.known, sw.eqrow, sw.work1, sw.pivot, count, status);
        count = 0;
        ATSOLVMFHE(layer, boundary, sw.maxEq, sw.grid, sw.known, sw.eqrow, sw.work1, sw.pivot, count, status);
      }
    }
    const bool done = converged();
    bool stop = done;
    if (s.ITERCOUNT - s.ITERSTART == s.ITERMAX && !done) {
      io::message(STREAM_MESSAGES, "+++MAXIMUM ITERATIONS REACHED BEFORE CONVERGING TO DESIRED ACCURACY+++");
      stop = true;
    } else if (s.ITERMAX <= 0 && !done) {
      // No maximum (none given, or 0): stop when the passes make no progress.
      stop = noProgress(s.ITERCOUNT - s.ITERSTART);
    }
    if (!stop) continue;
    ar::reportDrainedDry();
    if (!done) return;
    break;
  }
  if (nv::isTrue(MNISTRANSIENT())) saveTransient();
}

void svIterError(const double& error) {
  if (error > sv::iter.passError) sv::iter.passError = error;
}

}  // namespace nuvek
