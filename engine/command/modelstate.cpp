// The model state.
#include "engine/command/modelstate.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/parse.h"
#include "engine/command/start.h"

namespace nuvek {

// Keeps the single MODELSTATE instance and the functions that read and change it. A change of
// active layer or leakage boundary is passed to the shell through GULAYERCHANGED only when the
// value differs, and the Q forms let the caller suppress that call. The time functions share TIME
// and SAVEDTIME, which has room for one earlier time.
NV_CONSTINIT ModelState MODELSTATE;

int MNUSAFLAG() { return MODELSTATE.USA; }
int MNACTLAYER() { return MODELSTATE.LAYER; }
int MNUPPERFLAG() { return MODELSTATE.UPPER; }
// Boundaries are numbered so that the lower one of layer 3 is 4, the same number as the upper one
// of layer 4.
int MNLEAKBOUND() { return nv::isTrue(MODELSTATE.UPPER) ? MODELSTATE.LAYER : MODELSTATE.LAYER + 1; }

void MNSETLAYER(int& layer) {
  int ask = LTRUE;
  int notify = LTRUE;
  MNSETLAYERQ(layer, ask, notify);
}

void MNSETLAYERQ(int& layer, int& ask, int& notify) {
  int n = layer;
  if (n == MODELSTATE.LAYER) return;
  // Every module indexes its per-layer tables with the active layer, so a
  // number below 1 is refused and the active layer kept.
  if (n < 1) {
    io::message(STREAM_ERROR,
                "+++LAYER NUMBER MUST BE 1 OR MORE; ACTIVE LAYER REMAINS " + fmt::iw(MODELSTATE.LAYER, 2) + "+++");
    return;
  }
  if (n > AQNLAYERS()) {
    bool add = true;
    if (nv::isTrue(ask)) {
      io::message(STREAM_MESSAGES,
                  "YOU ARE ATTEMPTING TO ADD A NEW LAYER (NUMBER " + fmt::iw(n, 2) + ") TO THE MODEL...");
      // PRYESNO reads the answer into CMDLINE, so the words of the command that led here are gone
      // afterwards.
      add = nv::isTrue(PRYESNO());
      if (add) {
        io::messageSet(1,
                       "LAYER CHANGED TO " + fmt::iw(n, 2) + "; PLEASE SPECIFY PROPERTIES FOR THIS NEW LAYER IN THE");
        io::messageSet(2, "AQUIFER AND REFERENCE MODULES");
        IOLINE(STREAM_MESSAGES, 2);
      } else {
        io::message(STREAM_MESSAGES,
                "LAYER CHANGE CANCELLED, ACTIVE AQUIFER RESTORED TO LAYER " + fmt::iw(MODELSTATE.LAYER, 2));
        // Makes the comparison at the end find no change, so a refusal neither alters the state
        // nor calls the shell.
        n = MODELSTATE.LAYER;
      }
    }
    if (add) {
      // The number that AQCHKLAYER returns, not the one requested, becomes the active layer.
      n = AQCHKLAYER(n);
      int report = LFALSE;
      int lower = LFALSE;
      AQCHKSTACK(report, lower);
    }
  }
  if (n != MODELSTATE.LAYER) {
    MODELSTATE.LAYER = n;
    if (nv::isTrue(notify)) GULAYERCHANGED();
  }
}

void MNLEAKBNDSET(int& upper) {
  int notify = LTRUE;
  MNLEAKBNDSETQ(upper, notify);
}

void MNLEAKBNDSETQ(int& upper, int& notify) {
  // A set illegal flag means that the command was not read properly, so upper is not applied.
  if (nv::isTrue(PARSESTATE.ILLEGAL)) return;
  const bool up = nv::isTrue(upper);
  const char* which = up ? "UPPER" : "LOWER";
  if (up != nv::isTrue(MODELSTATE.UPPER)) {
    MODELSTATE.UPPER = LOGICAL(up);
    io::message(STREAM_MESSAGES, std::string(which) + " BOUNDARY OF AQUIFER SET FOR LEAKAGE COMPUTATION");
    if (nv::isTrue(notify)) GULAYERCHANGED();
  } else {
    io::message(STREAM_MESSAGES, std::string(which) + " BOUNDARY OF AQUIFER ALREADY SET FOR LEAKAGE COMPUTATION");
  }
}

void cmd::workAtModelStartQuietly() {
  ModelState& m = MODELSTATE;
  if (m.LAYER == 1 && nv::isTrue(m.UPPER)) return;
  m.LAYER = 1;
  m.UPPER = LTRUE;
  GULAYERCHANGED();
}

// Saves one level only: from time 5, setting 10 and then 20 leaves 10 in SAVEDTIME, and MNRESTTIME
// goes back to 10, not 5. A caller that nests its settings has to keep the returned time itself.
double MNSETTIME(double& t) {
  const double old = MODELSTATE.TIME;
  MODELSTATE.SAVEDTIME = MODELSTATE.TIME;
  MODELSTATE.TIME = t;
  return old;
}

void MNRESTTIME() { MODELSTATE.TIME = MODELSTATE.SAVEDTIME; }

double MNSETTIMES(float& t) {
  double d = t;
  return MNSETTIME(d);
}

double MNSWAPTIMES(float& t) { return MNSETTIMES(t); }

double MNGETTIME() { return MODELSTATE.TIME; }
float MNGETTIMES() { return static_cast<float>(MODELSTATE.TIME); }
float MNGETTIME2S() { return static_cast<float>(MODELSTATE.TIME2); }

// Adds TSTEP to whatever TIME is now; step is recorded but does not enter the sum, and SAVEDTIME
// is left alone.
double MNNEXTSTEP(int& step) {
  MODELSTATE.ISTEP = step;
  MODELSTATE.TRANSIENT = LTRUE;
  MODELSTATE.TIME = MODELSTATE.TIME + MODELSTATE.TSTEP;
  return MODELSTATE.TIME;
}

int MNISTRANSIENT() { return MODELSTATE.TRANSIENT; }
double MNGETTSTEP() { return MODELSTATE.TSTEP; }
void MNSETTSTEP(double& length) { MODELSTATE.TSTEP = length; }
int MNGETNSTEPS() { return MODELSTATE.NSTEPS; }
float MNTIMESCALE() { return 1.0f; }
void MNSETNSTEPS(int& n) { MODELSTATE.NSTEPS = n; }
int MNGETISTEP() { return MODELSTATE.ISTEP; }
void MNSETISTEP(int& step) { MODELSTATE.ISTEP = step; }

void MNSETTIMEFILE(int& length, const char* text) {
  MODELSTATE.TIMEFILEDFLT = LFALSE;
  const int n = std::clamp(length, 0, 256);
  // With length 0 the old characters stay in the buffer, and TIMEFILELEN alone marks the name as
  // empty.
  if (n > 0) {
    std::memset(MODELSTATE.TIMEFILE, ' ', sizeof MODELSTATE.TIMEFILE);
    std::memcpy(MODELSTATE.TIMEFILE, text, n);
  }
  MODELSTATE.TIMEFILELEN = n;
}

void MNGETTIMEFILE(int& length, char* text) {
  length = MODELSTATE.TIMEFILELEN;
  if (nv::isTrue(MODELSTATE.TIMEFILEDFLT)) {
    static const char dflt[] = "dflttmfn";
    // The default name has 8 characters, so a larger length must not drive the copy.
    const int n = std::clamp(MODELSTATE.TIMEFILELEN, 0, 8);
    std::memcpy(MODELSTATE.TIMEFILE, dflt, n);
  }
  // Copies the full width whatever the length; no terminating zero is added.
  std::memcpy(text, MODELSTATE.TIMEFILE, 256);
}

int MNEVALCOUNT() { return MODELSTATE.EVALCOUNT; }
float MNRVAL(float& x) { return x; }

}  // namespace nuvek
