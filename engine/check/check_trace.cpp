// CHECK TRAC: what the pathline tracing sees at a point in three
// dimensions, the tracing element tables, and the curvilinear elements at
// and around a point.
#include <cmath>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/check/check_internal.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/sequence.h"
#include "engine/command/start.h"
#include "engine/trace/trace.h"
#include "engine/trace/trace_internal.h"

namespace nuvek {

// Runs an interactive command loop that prints diagnostic listings for pathline tracing. FUNC and
// CURV first update the kept point below and then evaluate tracing routines there, so a later
// command can leave out coordinates and reuse the point. ELEM ignores the point and lists the
// point, line and curvilinear tables as they currently stand. Element and layer numbers in the
// output count from 1, while the tables are indexed from 0.
NV_CONSTINIT TrCheckPoint TRCHECKPOINT;

namespace {

const menu::Frame kFrame = {nullptr, "+++ILLEGAL COMMAND IN TRACE CHECK++",
                            "+++ILLEGAL OR MISSING PARAMETERS IN TRACE CHECK+++"};

// The values are the 1-based positions of the words in kKeywords, so a new keyword has to go into
// both lists at the same place.
enum Key { FUNC = 1, ELEM, CURV, RETU };
constexpr char kKeywords[] = "FUNC ELEM CURV RETU $";
static_assert(menu::ends(kKeywords, RETU, "RETU"));

std::string e(double v) { return fmt::pew(v, 13, 5); }
void say(const std::string& text) { tr::line(STREAM_OUTPUT, text); }

// Reads x, y and z from words 2 to 4 into the kept point; a word left out
// keeps its coordinate; false (nothing changed) when a word is unreadable.
bool readPoint() {
  TrCheckPoint& p = TRCHECKPOINT;
  // Work on a copy that starts from the kept point, so a bad third word cannot leave a new x and y
  // beside the old z.
  float v[3] = {p.x, p.y, p.z};
  for (int i = 0; i < 3; ++i) {
    // Reading stops at the first missing word: "FUNC 10 20" gives v = {10, 20, old z}.
    if (!pr::wordExists(i + 2)) break;
    v[i] = PRGETREAL(i + 2);
    if (nv::flagged()) return false;
  }
  p.x = v[0], p.y = v[1], p.z = v[2];
  return true;
}

void functions() {
  const TrCheckPoint& pt = TRCHECKPOINT;
  const float x = pt.x, y = pt.y, z = pt.z;
  scomplex P(x, y);
  const TraceSettings& s = TRACESETTINGS;
  say("TRACING FUNCTIONS AT (X,Y,Z) = " + e(x) + e(y) + e(z));
  // L is positive inside a layer, 0 outside the aquifer system, and -n in separating boundary n,
  // which lies between layers n and n + 1.
  int L = AQFINDLAYER(x, y, z);
  say("LAYER NUMBER:               " + fmt::iw(L, 4));
  float qx = 0.0f, qy = 0.0f, qz = 0.0f;
  TRSPECDISCH(x, y, z, qx, qy, qz);
  say("RQX,RQY,RQZ:                " + e(qx) + e(qy) + e(qz));
  if (L == 0) {
    say("THIS POINT IS ABOVE THE TOP AQUIFER, OR BELOW THE BOTTOM AQUIFER");
  } else {
    float vx = 0.0f, vy = 0.0f, vz = 0.0f;
    // Velocities are derived from the discharges just printed, and only where the point lies in a
    // layer or a separating boundary.
    TRDISCHTOVEL(x, y, z, qx, qy, qz, vx, vy, vz);
    say("RVX,RVY,RVZ:                " + e(vx) + e(vy) + e(vz));
    if (L < 0) {
      const int n = -L;
      say("SEPERATING BOUNDARY NUMBER: " + fmt::iw(n, 4));
      // For n = 2 these are the values of layers 2 and 3 at their shared boundary, number 3.
      // FELEAK's sign is reversed for display.
      say("RNTOP,RNBOT:                " + e(-FELEAK(n, n + 1, P, z)) + e(-FELEAK(n + 1, n + 1, P, z)));
      // The test on n keeps the index into RETBOUND at 4 or below; a deeper boundary gets no
      // retardation line.
      if (nv::isTrue(s.RETARDON) && n <= 5) say("RETARDATION:                " + e(s.RETBOUND[n - 1]));
      say("POROSITY:                   " + e(AQPOROSITY(L, P)));
    } else {
      say("LAYER NUMBER:               " + fmt::iw(L, 4));
      const float h = FEHEAD(L, P);
      say("HEAD:                       " + e(h));
      // A point in the layer but above the head lies outside the saturated part, so only the head
      // is shown for it.
      if (z <= h) {
        scomplex w;
        FEDISCH(w, L, P);
        // The complex discharge carries the y component with opposite sign in its imaginary part,
        // hence the minus.
        say("RDISCHX,RDISCHY:            " + e(w.real()) + e(-w.imag()));
        say("RX3,RH:                     " + e(z - AQBASE(L, P)) + e(AQSATTHICK(L, P)));
        say("RK:                         " + e(AQPERM(L, P)));
        // The lowest layer has no layer beneath it, so 0 is shown instead of asking for a boundary
        // L + 1.
        const float bottom = L == AQMAXLAYERS() ? 0.0f : -FELEAK(L, L + 1, P, z);
        say("RNTOP,RNBOT:                " + e(-FELEAK(L, L, P, z)) + e(bottom));
        if (nv::isTrue(s.RETARDON)) say("RETARDATION:                " + e(s.RETLAYER[L - 1]));
        say("POROSITY:                   " + e(AQPOROSITY(L, P)));
      }
    }
  }
  // The three probes below share these outputs; they are printed only after a probe that reports a
  // hit.
  int index = 0, term = 0;
  const float zero = 0.0f;
  if (nv::isTrue(TRPTPROBE(x, y, z, index, term)))
    say("(X,Y,Z) IS AT IPOINT = " + fmt::iw(index, 4) + " , LTERM = " + fmt::lw(nv::isTrue(term), 5));
  else
    say("(X,Y,Z) IS NOT AT ANY POINT ELEMENT");
  if (nv::isTrue(TRLNPROBE(LTRUE, x, y, z, zero, zero, zero, index, term)))
    say("(X,Y,Z) IS AT ILINE  = " + fmt::iw(index, 4) + " , LTERM = " + fmt::lw(nv::isTrue(term), 5));
  else
    say("(X,Y,Z) IS NOT AT ANY LINE ELEMENT");
  if (nv::isTrue(TRCUPROBE(LTRUE, x, y, z, zero, zero, zero, index, term)))
    say("(X,Y,Z) IS AT ICU  = " + fmt::iw(index, 4) + " , LTERM = " + fmt::lw(nv::isTrue(term), 5));
  else
    say("(X,Y,Z) IS NOT AT ANY CURVILINEAR ELEMENT");
  int code = 0;
  // A true result means the start is refused, and code then selects the message that TRSTOPMSG
  // gives.
  if (!nv::isTrue(TRBADSTART(x, y, z, zero, zero, zero, code))) {
    say("PATHLINE MAY BE CREATED AT THIS STARTING POINT");
  } else {
    say("PATHLINE MAY NOT BE CREATED AT THIS STARTING POINT");
    TRSTOPMSG(code);
  }
  say("TOLERANCE FOR ELEMENT WIDTH = " + e(TRSMALLSTEP()));
}

void elements() {
  const TrPointTab& pt = TRPOINTTAB;
  const TrLineTab& ln = TRLINETAB;
  const TrCurveTab& cu = TRCURVETAB;
  const std::string nine = fmt::nx(9);
  if (pt.npt == 0) {
    // Empty tables alone do not prove an empty model: if it does hold wells, line elements or
    // trace elements, the tables have not been filled yet, and the listing stops here.
    if (ln.nln == 0 && cu.ncu == 0 && (MNNWELLS() > 0 || MNNLINEELEM() > 0 || MNNTRACEELEM() > 0)) {
      say("THE TRACING ROUTINES MUST BE CALLED FOR ELEMENT BUFFERS TO BE FILLED");
      return;
    }
    say("NO POINT ELEMENTS HAVE BEEN SPECIFIED");
  }
  for (int i = 0; i < pt.npt; ++i) {
    const std::string n = fmt::iw(i + 1, 4);
    say("POINT #" + n + " X,Y,Z:       " + e(pt.ptx[i]) + e(pt.pty[i]) + e(pt.pttop[i]));
    say("POINT #" + n + " TYP,LAY,RAD: " + nine + fmt::iw(pt.ptkind[i], 4) + nine + fmt::iw(pt.ptlayer[i], 4) +
        e(pt.ptradius[i]));
  }
  if (ln.nln == 0) say("NO LINE ELEMENTS HAVE BEEN SPECIFIED");
  for (int i = 0; i < ln.nln; ++i) {
    const std::string n = fmt::iw(i + 1, 4);
    say("LINE #" + n + " X1,Y1,Z:     " + e(ln.lnx1[i]) + e(ln.lny1[i]) + e(ln.lntop[i]));
    // Both ends print the same lntop, because a line element stores one elevation.
    say("LINE #" + n + " X2,Y2,Z:     " + e(ln.lnx2[i]) + e(ln.lny2[i]) + e(ln.lntop[i]));
    say("LINE #" + n + " TYP,LAY:     " + nine + fmt::iw(ln.lnkind[i], 4) + nine + fmt::iw(ln.lnlayer[i], 4));
    say("LINE #" + n + " LEN,ARG:     " + e(ln.lnlength[i]) + e(ln.lnangle[i]));
    say("LINE #" + n + " WIDTH,PORO:  " + e(ln.lnwidth[i]) + e(ln.lnporosity[i]));
  }
  if (cu.ncu == 0) say("NO CURVILINEAR ELEMENTS HAVE BEEN SPECIFIED");
  for (int i = 0; i < cu.ncu; ++i) {
    const std::string n = fmt::iw(i + 1, 4);
    say("LINE #" + n + " X1,Y1:       " + e(cu.cux1[i]) + e(cu.cuy1[i]));
    say("LINE #" + n + " X2,Y2:       " + e(cu.cux2[i]) + e(cu.cuy2[i]));
    say("LINE #" + n + " TYP,LAY,ETYP " + nine + fmt::iw(cu.cukind[i], 4) + nine + fmt::iw(cu.culayer[i], 4) + nine +
        fmt::iw(cu.cushape[i], 4));
    say("LINE #" + n + " CBIGG,MAXY:  " + e(cu.cubigg[i].real()) + e(cu.cubigg[i].imag()) + e(cu.cudymima[i]));
    say("LINE #" + n + " LEN,ARG:     " + e(cu.culength[i]) + e(cu.cuslope[i]));
    say("LINE #" + n + " SLOPE1/2:    " + e(cu.cutangent[i][0]) + e(cu.cutangent[i][1]));
    // A curvilinear element keeps three width and porosity pairs, printed in index order.
    for (int k = 0; k < 3; ++k) say("LINE #" + n + " WIDTH,PORO:  " + e(cu.cuwidth[i][k]) + e(cu.cuporosity[i][k]));
  }
}

void curvilinear() {
  const TrCheckPoint& pt = TRCHECKPOINT;
  const TrCurveTab& cu = TRCURVETAB;
  const float x = pt.x, y = pt.y, z = pt.z;
  say("TRACING CU FUNCTIONS AT (X,Y,Z) = " + e(x) + e(y) + e(z));
  int k = 0, term = 0;
  const float zero = 0.0f;
  if (!nv::isTrue(TRCUPROBE(LTRUE, x, y, z, zero, zero, zero, k, term))) {
    say("(X,Y,Z) IS NOT AT ANY CU ELEMENT ");
  } else {
    say("(X,Y,Z) IS AT CU ELEMENT " + fmt::iw(k, 3) + " TERM FLAG = " + fmt::lw(nv::isTrue(term), 5));
    // The probe returns a 1-based element number, whereas the table arrays start at 0.
    const int i = k - 1;
    // Double precision limits the digits lost when large, nearly equal coordinates are subtracted.
    const std::complex<double> z1(cu.cux1[i], cu.cuy1[i]), z2(cu.cux2[i], cu.cuy2[i]), p(x, y);
    // Maps the chord onto -1 to 1: with z1 = 0 and z2 = 10, p = 5 gives 0 and p = 10 gives 1.
    // Coinciding ends would divide by zero.
    const std::complex<double> zcd = (2.0 * p - z1 - z2) / (z2 - z1);
    const scomplex zc(static_cast<float>(zcd.real()), static_cast<float>(zcd.imag()));
    scomplex zm;
    TRCULOCAL(zm, k, scomplex(x, y));
    // Scales the minimum step by half the element length, to match local coordinates: a step of 1
    // on a length of 20 gives 0.1.
    const float tau = TRACESETTINGS.MINSTEP / (0.5f * cu.culength[i]);
    scomplex on, plus, minus;
    TRCUNEAR(k, zm, tau, on, plus, minus);
    tr::lines(STREAM_OUTPUT, {"CBXY    :" + e(zc.real()) + e(zc.imag()),
                              "CBXYON  :" + e(on.real()) + e(on.imag()) + " DISTANCE BETWEEN:" + e(std::abs(zc - on))});
    tr::lines(STREAM_OUTPUT,
              {"CBXYP   :" + e(plus.real()) + e(plus.imag()), "CBXYM   :" + e(minus.real()) + e(minus.imag())});
  }
  // Runs over the whole table, whether or not the probe above found an element.
  for (int j = 1; j <= cu.ncu; ++j) {
    float d = 0.0f;
    // On false, d holds no usable distance, so the element is only reported as lying in another
    // aquifer.
    if (!nv::isTrue(TRCUDIST(j, x, y, z, d))) {
      say("CU ELEMENT " + fmt::iw(j, 3) + " NOT IN SAME AQUIFER AS (X,Y,Z)");
      continue;
    }
    const float w = TRCUWIDTH(j, x, y, z);
    // The last number is the width relative to half the element length: width 2 on length 40 gives
    // 0.1.
    say("CU ELEMENT " + fmt::iw(j, 3) + " DISTANCE TO ELT/WIDTH " + e(d) + e(w) + e(w / (0.5f * cu.culength[j - 1])));
  }
}

void banner() {
  tr::lines(STREAM_MESSAGES, {"\\\\\\  Module=CHECK; Layer=" + fmt::iw(MNACTLAYER(), 4) +
                                  "   Level=2    Routine=TRACE CHECK     ///",
                              "<FUNCTIONS>(X,Y,Z)<CURVILINEAR>(X,Y,Z)<ELEMENTS><RETURN>"});
}

// The loop's own commands.
void command(int key) {
  switch (static_cast<Key>(key)) {
    case FUNC:
      // An unreadable coordinate suppresses the listing, so no results appear for a point the user
      // did not mean.
      if (readPoint()) functions();
      break;
    case ELEM: elements(); break;
    case CURV:
      if (readPoint()) curvilinear();
      break;
    // RETU has no case of its own and does nothing here.
    default: break;
  }
}

}  // namespace

void TRCHECK() {
  ck::Loop(kFrame, kKeywords, banner).onEntry(TRDEFAULTS).run(command);
}

}  // namespace nuvek
