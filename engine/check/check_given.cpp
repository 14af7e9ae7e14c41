// The reference check (the computed head at each layer's reference point
// against its given head, and the constants the solution found) and the
// given-flow check (uniform flow, rain and ponds).
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/check/check.h"
#include "engine/check/check_internal.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/parse.h"

namespace {

CkState& C = CKSTATE;

const menu::Frame kReference = {"check#reference#", "+++ILLEGAL COMMAND IN REFERENCE CHECK+++",
                             "+++ILLEGAL OR MISSING PARAMETERS IN REFERENCE CHECK+++"};
const menu::Frame kGiven = {"check#given#", "+++ILLEGAL COMMAND IN GIVEN CHECK+++",
                         "+++ILLEGAL OR MISSING PARAMETERS IN GIVEN CHECK+++"};


void outLine(const std::string& text) { IOMESSAGE(STREAM_OUTPUT, text); }

std::string e135(double v) { return FMTPE(v, 13, 5); }

// The number of layers the listings walk, never beyond the tables.
int layers() { return std::min(AQNLAYERS(), AQMAXLAY); }

void constants() {
  const int n = layers();
  for (int L = 1; L <= n; ++L) outLine("LAYER" + FMTI(L, 4) + "      CONSTANT" + FMTPE(RFTABLE.CONST[L - 1], 14, 6));
}

void ponds() {
  MSGSET(1, "NUMBER OF PONDS" + FMTI(GVDATA.NPONDS, 4));
  MSGSET(2, " I        XC" + FMTX(11) + " YC        RADIUS    EXTRACTION RATE");
  IOLINE(STREAM_OUTPUT, 2);
  const int n = std::min(GVDATA.NPONDS, GVMAXPOND);
  for (int i = 1; i <= n; ++i)
    outLine(FMTI(i, 3) + e135(GVDATA.PONDC[i - 1].real()) + e135(GVDATA.PONDC[i - 1].imag()) +
            e135(GVDATA.PONDR[i - 1]) + e135(GVDATA.PONDN[i - 1]));
}

void uniformFlow() {
  outLine("LAYER         Q0         ANGLE");
  const int n = layers();
  for (int L = 1; L <= n; ++L)
    outLine(FMTI(L, 3) + FMTX(3) + e135(GVDATA.UNIFQ0[L - 1]) + e135(GVDATA.UNIFDIR[L - 1]));
}

void rain() {
  const float a = std::sqrt(GVDATA.RAINA2);
  const float b = std::sqrt(GVDATA.RAINB2);
  // Back to degrees with the factor the given-flow module converted with, so
  // that the angle entered is the angle listed.
  const float angle = GVDATA.RAINDIR / GVDEGRAD;
  MSGSET(1, "INFILTRATION" + e135(GVDATA.RAINN) + "    XC,YC" + e135(GVDATA.RAINC.real()) + e135(GVDATA.RAINC.imag()));
  MSGSET(2, " A,B,ANG" + e135(a) + e135(b) + e135(angle));
  IOLINE(STREAM_OUTPUT, 2);
}

}  // namespace

void RFCHECK() {
  PRCLEARFLAGS();
  enum Key { CONT = 1, CONS, RETU };
  static constexpr char KEYWORDS[] = "CONT CONS RETU $";
  static_assert(menu::ends(KEYWORDS, RETU, "RETU"));
  for (menu::Loop loop(kReference);;) {
    loop.read([] {
      MSGSET(1, std::string("\\\\\\  Module=CHECK               Level=2    Routine=REFERENCE C") + "HECK   ///");
      MSGSET(2, "<CONTROL><CONSTANTS><RETURN>");
      IOLINE(STREAM_MESSAGES, 2);
    });
    int key = 0;
    if (!menu::match(KEYWORDS, key)) continue;
    switch (key) {
      case CONT: RFCNTRL(); break;
      case CONS: constants(); break;
      default: return;
    }
  }
}

void RFCNTRL() {
  MSGSET(1, "REFERENCE CONTROL:");
  MSGSET(2, "LAYER       X           Y         CALC.HEAD    MEAS.HEAD");
  IOLINE(STREAM_OUTPUT, 2);
  const int n = layers();
  for (int L = 1; L <= n; ++L) {
    int layer = L;
    scomplex z(RFTABLE.X[L - 1], RFTABLE.Y[L - 1]);
    const float h = FEHEAD(layer, z);
    outLine(FMTI(L, 4) + FMTX(2) + e135(z.real()) + e135(z.imag()) + e135(h) + e135(RFTABLE.HEAD[L - 1]));
  }
}

void GVCHECK() {
  C.GVLAYER = ck::activeLayer();
  PRCLEARFLAGS();
  enum Key { SUMM = 1, POND, UNIF, RAIN, RETU };
  static constexpr char KEYWORDS[] = "SUMM POND UNIF RAIN RETU $";
  static_assert(menu::ends(KEYWORDS, RETU, "RETU"));
  for (menu::Loop loop(kGiven);;) {
    loop.read([] {
      MSGSET(1, "\\\\\\  Module=CHECK; Layer=" + FMTI(C.GVLAYER, 4) + "   Level=2    Routine=GIVEN CHECK'       ///");
      MSGSET(2, "<SUMMARY><UNIFLO><RAIN><POND><RETURN>");
      IOLINE(STREAM_MESSAGES, 2);
    });
    int key = 0;
    if (!menu::match(KEYWORDS, key)) continue;
    switch (key) {
      case SUMM: GVSUMM(); break;
      case POND: ponds(); break;
      case UNIF: uniformFlow(); break;
      case RAIN: rain(); break;
      default: return;
    }
  }
}

void GVSUMM() {
  outLine("GIVEN SUMMARY");
  const int n = layers();
  for (int L = 1; L <= n; ++L)
    outLine("UNIFORM FLOW ADDED IN AQUIFER  " + FMTI(L, 4) +
            (GVDATA.UNIFQ0[L - 1] != 0.0f ? "      : YES" : "      :  NO"));
  outLine(GVDATA.RAINN != 0.0f ? "RAINFALL ADDED                             : YES"
                               : "RAINFALL ADDED                           :  NO");
  MSGSET(1, "TOTAL NUMBER OF CIRCULAR PONDS           : " + FMTI(GVDATA.NPONDS, 3));
  MSGSET(2, "MAXIMUM NUMBER OF CIRCULAR PONDS         : " + FMTI(GVMAXPOND, 3));
  IOLINE(STREAM_OUTPUT, 2);
}
