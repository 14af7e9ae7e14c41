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

namespace nuvek {

namespace {

// Lists the reference points, solution constants and given flows straight from RFTABLE and GVDATA,
// and changes neither table. RFCHECK and GVCHECK each describe a ck::Loop and pass it a small
// switch, which sends a keyword's position to its listing. The listings walk the layers or the
// ponds and write to the output stream, while the banners go to the message stream. Only the
// reference control computes anything from the model: it evaluates the head anew at each reference
// point.
CkState& C = CKSTATE;

const menu::Frame kReference = {"check#reference#", "+++ILLEGAL COMMAND IN REFERENCE CHECK+++",
                             "+++ILLEGAL OR MISSING PARAMETERS IN REFERENCE CHECK+++"};
const menu::Frame kGiven = {"check#given#", "+++ILLEGAL COMMAND IN GIVEN CHECK+++",
                         "+++ILLEGAL OR MISSING PARAMETERS IN GIVEN CHECK+++"};

// The values are 1-based positions in kReferenceKeywords, which is what the loop passes as key, so
// a word added to one list needs its place in the other.
enum ReferenceKey { R_CONT = 1, R_CONS, R_RETU };
constexpr char kReferenceKeywords[] = "CONT CONS RETU $";
static_assert(menu::ends(kReferenceKeywords, R_RETU, "RETU"));

// The same pairing with kGivenKeywords. G_SUMM holds its place in the numbering although the loop
// answers SUMM itself.
enum GivenKey { G_SUMM = 1, G_POND, G_UNIF, G_RAIN, G_RETU };
constexpr char kGivenKeywords[] = "SUMM POND UNIF RAIN RETU $";
static_assert(menu::ends(kGivenKeywords, G_RETU, "RETU"));

void referenceBanner() {
  io::messageSet(1, std::string("\\\\\\  Module=CHECK               Level=2    Routine=REFERENCE C") + "HECK   ///");
  io::messageSet(2, "<CONTROL><CONSTANTS><RETURN>");
  IOLINE(STREAM_MESSAGES, 2);
}

// The layer appears in this banner only: the given listings run over all layers, and LAYE is not
// among this loop's keywords.
void givenBanner() {
  io::messageSet(
      1, "\\\\\\  Module=CHECK; Layer=" + fmt::iw(C.GVLAYER, 4) + "   Level=2    Routine=GIVEN CHECK'       ///");
  io::messageSet(2, "<SUMMARY><UNIFLO><RAIN><POND><RETURN>");
  IOLINE(STREAM_MESSAGES, 2);
}

void outLine(const std::string& text) { io::message(STREAM_OUTPUT, text); }

std::string e135(double v) { return fmt::pew(v, 13, 5); }

// The number of layers the listings walk, never beyond the tables.
int layers() { return std::min(AQNLAYERS(), AQMAXLAY); }

// Layers count from 1 in the listing and from 0 in the table, hence L - 1.
void constants() {
  const int n = layers();
  for (int L = 1; L <= n; ++L)
    outLine("LAYER" + fmt::iw(L, 4) + "      CONSTANT" + fmt::pew(RFTABLE.CONST[L - 1], 14, 6));
}

void ponds() {
  io::messageSet(1, "NUMBER OF PONDS" + fmt::iw(GVDATA.NPONDS, 4));
  io::messageSet(2, " I        XC" + fmt::nx(11) + " YC        RADIUS    EXTRACTION RATE");
  IOLINE(STREAM_OUTPUT, 2);
  // The heading prints the stored count as it is; the rows stop at GVMAXPOND so that the loop
  // stays inside the pond arrays.
  const int n = std::min(GVDATA.NPONDS, GVMAXPOND);
  for (int i = 1; i <= n; ++i)
    outLine(fmt::iw(i, 3) + e135(GVDATA.PONDC[i - 1].real()) + e135(GVDATA.PONDC[i - 1].imag()) +
            e135(GVDATA.PONDR[i - 1]) + e135(GVDATA.PONDN[i - 1]));
}

void uniformFlow() {
  outLine("LAYER         Q0         ANGLE");
  const int n = layers();
  for (int L = 1; L <= n; ++L)
    outLine(fmt::iw(L, 3) + fmt::nx(3) + e135(GVDATA.UNIFQ0[L - 1]) + e135(GVDATA.UNIFDIR[L - 1]));
}

void rain() {
  // The table holds the squares of the two axes, so a stored 9 is listed as 3.
  const float a = std::sqrt(GVDATA.RAINA2);
  const float b = std::sqrt(GVDATA.RAINB2);
  // Back to degrees with the factor the given-flow module converted with, so
  // that the angle entered is the angle listed.
  const float angle = GVDATA.RAINDIR / GVDEGRAD;
  io::messageSet(
      1, "INFILTRATION" + e135(GVDATA.RAINN) + "    XC,YC" + e135(GVDATA.RAINC.real()) + e135(GVDATA.RAINC.imag()));
  io::messageSet(2, " A,B,ANG" + e135(a) + e135(b) + e135(angle));
  IOLINE(STREAM_OUTPUT, 2);
}

}  // namespace

void RFCHECK() {
  // No layer, range or summary is registered, so apart from RETU both keywords reach this switch.
  // The lambda must capture nothing, since the loop takes a plain function pointer.
  ck::Loop(kReference, kReferenceKeywords, referenceBanner).run([](int key) {
    switch (static_cast<ReferenceKey>(key)) {
      case R_CONT: RFCNTRL(); break;
      case R_CONS: constants(); break;
      default: break;
    }
  });
}

void RFCNTRL() {
  io::messageSet(1, "REFERENCE CONTROL:");
  io::messageSet(2, "LAYER       X           Y         CALC.HEAD    MEAS.HEAD");
  IOLINE(STREAM_OUTPUT, 2);
  const int n = layers();
  for (int L = 1; L <= n; ++L) {
    // The head is evaluated on copies, so the call cannot alter the loop counter or the stored
    // reference point.
    int layer = L;
    scomplex z(RFTABLE.X[L - 1], RFTABLE.Y[L - 1]);
    const float h = FEHEAD(layer, z);
    outLine(fmt::iw(L, 4) + fmt::nx(2) + e135(z.real()) + e135(z.imag()) + e135(h) + e135(RFTABLE.HEAD[L - 1]));
  }
}

void GVCHECK() {
  ck::Loop(kGiven, kGivenKeywords, givenBanner)
      .layer(C.GVLAYER, ck::StartLayer::ACTIVE)
      .summary(GVSUMM)
      .run([](int key) {
        // SUMM never arrives here, because the loop calls GVSUMM for it first.
        switch (static_cast<GivenKey>(key)) {
          case G_POND: ponds(); break;
          case G_UNIF: uniformFlow(); break;
          case G_RAIN: rain(); break;
          default: break;
        }
      });
}

// An amount counts as added when it is not exactly zero, so a negative rate also reads YES. The
// pond lines set the number in use beside the room in the table.
void GVSUMM() {
  outLine("GIVEN SUMMARY");
  const int n = layers();
  for (int L = 1; L <= n; ++L)
    outLine("UNIFORM FLOW ADDED IN AQUIFER  " + fmt::iw(L, 4) +
            (GVDATA.UNIFQ0[L - 1] != 0.0f ? "      : YES" : "      :  NO"));
  outLine(GVDATA.RAINN != 0.0f ? "RAINFALL ADDED                             : YES"
                               : "RAINFALL ADDED                           :  NO");
  io::messageSet(1, "TOTAL NUMBER OF CIRCULAR PONDS           : " + fmt::iw(GVDATA.NPONDS, 3));
  io::messageSet(2, "MAXIMUM NUMBER OF CIRCULAR PONDS         : " + fmt::iw(GVMAXPOND, 3));
  IOLINE(STREAM_OUTPUT, 2);
}

}  // namespace nuvek
