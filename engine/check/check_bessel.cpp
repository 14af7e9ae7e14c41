// CHECK WARE EXAC: the Bessel-well elements of the check layer on one face,
// listed by a range of running numbers (wells, boundaries, leakage factors,
// discharges, far-field and end coefficients), single terms evaluated at a
// point, and analytic derivatives beside difference quotients; and the
// family's summary.
#include <algorithm>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/check/check_internal.h"
#include "engine/check/check_warel.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/parse.h"
#include "engine/numeric/numeric.h"
#include "engine/output/draw.h"
#include "engine/warel/besselwells.h"
#include "engine/warel/warel.h"

namespace nuvek {

namespace {

// Prints the contents of BWTAB on command and evaluates single terms from it. CKWARELCHECK hands
// ck::Loop the shared handlers, and command() runs the rest. Listings go through walk(), which
// numbers the elements of the current layer and face from 1 and passes on those from bwFirst to
// bwLast; rangeListing() refuses them until RANGE has succeeded. Point queries read into locals
// and give up if a parse flag is up. Layer, face, range, point and step stay in CKWAREL between
// commands.
CkWarel& C = CKWAREL;
const BwTable& B = BWTAB;

const menu::Frame kFrame = {"check#warel#exact#", "+++ILLEGAL COMMAND IN BESSEL-WELL-CHECK++",
                            "+++ILLEGAL OR MISSING PARAMETERS IN BESSEL-WELL-CHECK+++"};

// The values are word positions in kKeywords counted from 1, so WELL is 2. A new keyword must go
// to the same place in both lists, or command() runs the wrong case.
enum Key {
  SUMM = 1, WELL, BOUN, BVAL, RANG, LAYO, PAGE, HELP, LAYE, DENS, PHII, ALPH,
  BETA, LI2P, FAR, SING, TEST, TOP, BOTT, D2PH, DISC, JUMP, APPR, RETU
};
constexpr char kKeywords[] =
    "SUMM WELL BOUN BVAL RANG LAYO PAGE HELP LAYE DENS PHII ALPH BETA LI2P FAR SING TEST TOP BOTT D2PH DISC JUMP "
    "APPR RETU $";
static_assert(menu::ends(kKeywords, RETU, "RETU"));

void outLine(const std::string& text) { io::message(STREAM_OUTPUT, text); }
std::string e(double v) { return fmt::pew(v, 13, 5); }
// A value computed in double precision, written in single.
std::string es(double v) { return e(static_cast<float>(v)); }
std::string ez(const dcomplex& z) { return e(z.real()) + e(z.imag()); }
std::string face() { return C.bwFace == 1 ? "Top" : "Bot"; }
// The element's label; an element entered without one shows blanks.
std::string label(int e0) {
  std::string l = ck::label16(B.label[e0]);
  for (char& c : l)
    if (c == '\0') c = ' ';
  return l;
}

// Refuses values that parsed correctly but do not fit the table, by raising the parse flags
// directly. Callers return right afterwards without printing a result.
void setFlags() {
  PARSESTATE.MISSING = LTRUE;
  PARSESTATE.ILLEGAL = LTRUE;
}

void banner() {
  // A listing refused for want of a range only sets bwNeedRange; the message appears here, when
  // the banner is next shown. Clearing the flag keeps it from showing again.
  if (nv::isTrue(C.bwNeedRange)) {
    ck::errorLine("+++YOU MUST SET THE RANGE FIRST FOR THIS COMMAND+++");
    C.bwNeedRange = LFALSE;
  }
  io::messageSet(1, "\\\\\\  Module=CHECK; Layer=" + fmt::iw(C.bwLayer, 4) + ",  " + face() + "   Level=2  Routine=" +
                "WAREL-CHECK    ///");
  io::messageSet(2, std::string("<SUMMARY><LAYER>(NR)<RANGE>(NR1)[NR2]<WELL><BOUNDARY><BVAL>") + "<LAYOUT><PAGE>");
  io::messageSet(3, "<DISCHARGE><DENSITY>(X,Y,SIDE NR)<PHII>(X,Y)<D2PHII>(X,Y)'<LI2P>(X,Y,N)");
  io::messageSet(4, std::string("<ALPHA>(ISIDE,IST)[IEN]<FAR><SINGULARITY><BETA>(ISIDE,IST)") + "[IEN]<HELP>");
  io::messageSet(5, "<RETURN><TOP><BOTTOM>");
  // The count matches the message slots filled above, so a line added to the menu needs its own
  // slot number and a higher count here.
  IOLINE(STREAM_MESSAGES, 5);
}

// The layer is 1-based in the state and 0-based in the table. An element can be switched on in
// several layers, with its own face in each (1 top, 2 bottom), so both tests use the same layer
// index.
bool selected(int e0) {
  const int l = C.bwLayer - 1;
  return nv::isTrue(B.lon[e0][l]) && B.lpos[e0][l] == C.bwFace;
}

int selectedCount() {
  int n = 0;
  for (int e0 = 0; e0 < B.n; ++e0)
    if (selected(e0)) ++n;
  return n;
}

// f(element index, running number) for the selected elements of the range.
template <class F>
void walk(F&& f) {
  int i = 0;
  for (int e0 = 0; e0 < B.n; ++e0) {
    if (!selected(e0)) continue;
    ++i;
    // The running number counts selected elements, not table places. If table elements 1, 4 and 6
    // are selected, a range of 2 to 3 visits 4 and 6 with i = 2 and 3. Past bwLast nothing more
    // can match, so the walk ends.
    if (i > C.bwLast) return;
    if (i >= C.bwFirst) f(e0, i);
  }
}

// Gate for the listings that need a range: without one it prints nothing and leaves the request to
// banner().
template <class F>
void rangeListing(F&& f) {
  if (!nv::isTrue(C.bwRangeSet)) {
    C.bwNeedRange = LTRUE;
    return;
  }
  walk(f);
}

void rangeCommand() {
  const int nr1 = PRGETINT(2);
  // A single number selects one element. An end below the start is not refused; walk() then finds
  // nothing to pass on.
  const int nr2 = pr::wordExists(3) ? PRGETINT(3) : nr1;
  if (nv::flagged()) return;
  C.bwFirst = nr1 > 0 ? nr1 : 1;
  C.bwRangeSet = LTRUE;
  // The limits are checked against the elements of the current layer and face, the same ones
  // walk() counts, not against the whole table.
  const int n = selectedCount();
  if (C.bwFirst > n) {
    io::messageSet(1, "+++START ADDRESS OUT OF RANGE, THERE ARE " + fmt::iw(n, 6) + " SUCH" + " WARELS+++");
    IOLINE(STREAM_ERROR, 1);
    // A range that fails the check is withdrawn, so the next listing asks for a new one instead of
    // showing part of it.
    C.bwRangeSet = LFALSE;
  } else if (nr2 > n) {
    io::messageSet(1, "+++END ADDRESS OUT OF RANGE, THERE ARE " + fmt::iw(n, 6) + " SUCH" + " WARELS+++");
    IOLINE(STREAM_ERROR, 1);
    C.bwRangeSet = LFALSE;
  }
  C.bwLast = std::min(nr2, B.n);
}

// Prints the far-field coefficients, side by side of the element, as real and imaginary parts;
// nfar terms are listed for every side.
void farListing() {
  rangeListing([](int e0, int i) {
    for (int k = 0; k < B.nc[e0]; ++k) {
      outLine("SIDE NR , EL. NUMBER: " + fmt::iw(k + 1, 4) + fmt::iw(i, 4));
      for (int t = 1; t <= B.nfar; ++t)
        outLine("TERM NR , COEFFICIENT " + fmt::iw(t, 4) + fmt::nx(2) + ez(B.fc[e0][k][t - 1]));
    }
  });
}

// Same layout as farListing(), but each term has two complex coefficients, ca and cb, printed on
// one line.
void singListing() {
  rangeListing([](int e0, int i) {
    for (int k = 0; k < B.nc[e0]; ++k) {
      outLine("SIDE NR , EL. NUMBER: " + fmt::iw(k + 1, 4) + fmt::iw(i, 4));
      for (int t = 1; t <= B.nsing; ++t)
        outLine("TERM NR,COEFFS 1&2" + fmt::iw(t, 4) + fmt::nx(2) + ez(B.ca[e0][k][t - 1]) + ez(B.cb[e0][k][t - 1]));
    }
  });
}

// The element of a point query (1-based), 0 when there is none.
int queryElement() {
  // Without a range the first element of the table is used. The bounds test also covers an empty
  // table, where 1 exceeds B.n and the result is 0.
  const int e1 = nv::isTrue(C.bwRangeSet) ? C.bwFirst : 1;
  return e1 >= 1 && e1 <= B.n ? e1 : 0;
}

// X and Y of words 2 and 3, kept when both are there.
bool queryPoint(dcomplex& z) {
  // The last point serves as the starting value. It is replaced only after the flag test, so a bad
  // entry leaves the old point in place.
  float xy[2] = {static_cast<float>(C.bwPoint[0]), static_cast<float>(C.bwPoint[1])};
  PRGETR2(xy, 2);
  if (nv::flagged()) return false;
  C.bwPoint[0] = xy[0];
  C.bwPoint[1] = xy[1];
  z = dcomplex(xy[0], xy[1]);
  return true;
}

// Side number of word n, 1 when absent; refused (flags) when the element
// has no such side.
int sideOf(int word, int e1) {
  const int k = pr::wordExists(word) ? PRGETINT(word) : 1;
  if (nv::flagged()) return 0;
  // The element number must already be valid, since nc is read without a check; callers test
  // queryElement() first or, in test(), that the table is not empty.
  if (k < 1 || k > B.nc[e1 - 1]) {
    setFlags();
    return 0;
  }
  return k;
}

void density() {
  dcomplex z;
  if (!queryPoint(z)) return;
  const int e1 = queryElement();
  if (e1 == 0) return setFlags();
  const int k = sideOf(4, e1);
  if (k == 0) return;
  // One complex result carries two densities: the real part is printed as LAMBDA and the imaginary
  // part as MU.
  const dcomplex g = BWSIDEFUN(z, k, e1);
  io::messageSet(
      1, "EL NR = " + fmt::iw(e1, 4) + " SIDE NR= " + fmt::iw(k, 4) + " X= " + e(z.real()) + " Y= " + e(z.imag()));
  io::messageSet(2, "LAMBDA= " + e(g.real()) + " MU= " + e(g.imag()));
  IOLINE(STREAM_OUTPUT, 2);
}

// Serves both PHII and D2PHII. The second prints the value of BWWELLLEAK as it comes; the first
// prints the potential and the scaled leakage.
void phii(bool laplacianOnly) {
  dcomplex z;
  if (!queryPoint(z)) return;
  const int e1 = queryElement();
  if (e1 == 0) return setFlags();
  const double leak = BWWELLLEAK(z, e1);
  if (laplacianOnly) {
    outLine("EL. NR.= " + fmt::iw(e1, 4) + " X= " + e(z.real()) + " Y= " + e(z.imag()) + " D2PHII= " + e(leak));
    return;
  }
  const double om = B.om[e1 - 1];
  // om is the reciprocal of the leakage factor that BVAL prints, so dividing by its square
  // multiplies by the factor squared. With om = 0.01 and a value of 0.00002 the output is 0.00002
  // / 0.0001 = 0.2.
  outLine("NR " + fmt::iw(e1, 4) + " X " + e(z.real()) + " Y " + e(z.imag()) + " PHII " + e(BWWELLPOT(z, e1).real()) +
          " LEAK " + e(leak / (om * om)));
}

void li2p() {
  dcomplex z;
  if (!queryPoint(z)) return;
  dcomplex w;
  BWDILOG(w, z);
  // The N printed here is the table's number of terms; the command reads X and Y only.
  io::messageSet(1, "X,Y,N  " + e(z.real()) + e(z.imag()) + fmt::iw(B.terms, 4));
  io::messageSet(2, "LI2  S " + ez(w));
  IOLINE(STREAM_OUTPUT, 2);
}

void coefficients(bool alpha) {
  const int e1 = queryElement();
  if (e1 == 0) return setFlags();
  const int k = sideOf(2, e1);
  if (k == 0) return;
  const int ist = PRGETINT(3);
  int ien = pr::wordExists(4) ? PRGETINT(4) : ist;
  if (nv::flagged()) return;
  // An end before the start, like an absent one, gives a single coefficient. The limits below are
  // tested afterwards: terms 12 to 14 are listed for beta and refused for alpha, whose second
  // series ends at 13.
  if (ien < ist) ien = ist;
  // The side stores 13 coefficients of alpha2 and 14 of alpha1 and beta.
  if (ist < 1 || ien > (alpha ? BWNSER - 1 : BWNSER)) return setFlags();
  outLine("ELEMENT NR. = " + fmt::iw(e1, 4) + " SIDE NR = " + fmt::iw(k, 4));
  const int e0 = e1 - 1, s = k - 1;
  for (int j = ist; j <= ien; ++j) {
    if (alpha)
      outLine("I,ALFA1,ALFA2 " + fmt::iw(j, 4) + ez(B.pn14a[e0][s][j - 1]) + ez(B.pn13[e0][s][j - 1]));
    else
      outLine("I, BETA(I) " + fmt::iw(j, 4) + fmt::nx(2) + ez(B.pn14b[e0][s][j - 1]));
  }
}

std::string pair(const char* head, const dcomplex& analytic, const dcomplex& difference) {
  return head + es(analytic.real()) + es(analytic.imag()) + es(difference.real()) + es(difference.imag());
}

// Compares five derivatives with difference quotients, using the first element of the table
// whatever the range. The rows cover the side's dilogarithm, its logarithm integral, the alpha2
// polynomial, the whole side and the whole element. Within a row the analytic value comes first,
// so the two should nearly agree for a suitable step.
void test() {
  dcomplex z;
  float xy[2] = {0.0f, 0.0f};
  PRGETR2(xy, 2);
  float delta = C.bwDelta;
  if (pr::wordExists(4)) PRGETR(delta, 4);
  if (nv::flagged()) return;
  z = dcomplex(xy[0], xy[1]);
  // This must come before sideOf(), which reads the side count of element 1.
  if (B.n < 1) return setFlags();
  const int k = sideOf(5, 1);
  if (k == 0) return;
  C.bwDelta = delta;
  // A difference quotient needs a step.
  if (delta == 0.0f) return setFlags();
  const double h = delta;
  // The step is taken along x alone. For an analytic function the derivative does not depend on
  // direction, so this one quotient checks both the real and imaginary parts.
  const dcomplex zh = z + h;
  const dcomplex a = B.szw[0][k - 1];
  dcomplex f0, f1, d;
  BWSIDEDILOGD(d, z, a);
  BWSIDEDILOG(f0, z, a);
  BWSIDEDILOG(f1, zh, a);
  outLine(pair("CW,CDER ", d, (f1 - f0) / h));
  BWLOGINTD(d, 2, z, k, 1);
  BWLOGINT(f0, 2, z, k, 1);
  BWLOGINT(f1, 2, zh, k, 1);
  outLine(pair("CW,CDER ", d, (f1 - f0) / h));
  const dcomplex* a2 = B.pn13[0][k - 1];
  NMHORNERZD(d, BWNSER - 1, a2, z);
  NMHORNERZ(f0, BWNSER - 1, a2, z);
  NMHORNERZ(f1, BWNSER - 1, a2, zh);
  outLine(pair("CW,CDER ", d, (f1 - f0) / h));
  BWSIDEDERIV(d, z, k, 1);
  BWSIDEPOT(f0, z, k, 1);
  BWSIDEPOT(f1, zh, k, 1);
  outLine(pair("CW,CDER ", d, (f1 - f0) / h));
  // The last row compares real parts only: the x component from BWWELLDIS beside the quotient of
  // the real potential.
  const double dx = BWWELLDIS(z, 1).real();
  const double q = (BWWELLPOT(zh, 1).real() - BWWELLPOT(z, 1).real()) / h;
  outLine("DD,DDER " + es(dx) + es(q));
}

void layout() {
  if (B.n >= 1) {
    DRAWIN();
    // The drawing call gets a local copy, so it cannot alter the layer kept by the check.
    int layer = C.bwLayer;
    BWDRAW(layer);
    IOWAITLINE();
    PLRESET();
  } else {
    PLBEGIN();
  }
}

// The loop's own commands.
void command(int key) {
  switch (static_cast<Key>(key)) {
    case WELL:
      rangeListing([](int e0, int i) {
        io::messageSet(1, "LAYER NR= " + fmt::iw(C.bwLayer, 4) + " ELEMENT AT " + fmt::aw(face(), 6) +
                              " ELEMENT NR. " + fmt::iw(i, 4) + " " + label(e0));
        io::messageSet(2, "XWELL,YWELL,Q,RADIUS " + ez(B.zw[e0]) + e(B.q[e0]) + e(B.rw[e0]));
        IOLINE(STREAM_OUTPUT, 2);
      });
      break;
    case BOUN:
      rangeListing([](int e0, int i) {
        outLine("ELEMENT NUMBER " + fmt::iw(i, 4) + fmt::nx(2) + label(e0));
        for (int k = 0; k < B.nc[e0]; ++k) {
          outLine("NODE NR. " + fmt::iw(k + 1, 4) + " X= " + e(B.corner[e0][k].real()) + " Y= " +
                  e(B.corner[e0][k].imag()));
          io::messageSet(1, "XS,xs,ys " + e(B.xa[e0][k]) + ez(B.za[e0][k]));
          io::messageSet(2, "XE,xe,ye " + e(B.xb[e0][k]) + ez(B.zb[e0][k]));
          IOLINE(STREAM_OUTPUT, 2);
        }
      });
      break;
    case BVAL:
      rangeListing([](int e0, int i) {
        // The table stores the reciprocal of the leakage factor: om = 0.01 is shown as LAMBDA 100.
        outLine("ELEMENT NUMBER " + fmt::iw(i, 4) + " LAMBDA= " + e(1.0 / B.om[e0]) + label(e0));
      });
      break;
    case DENS: density(); break;
    case PHII: phii(false); break;
    case ALPH: coefficients(true); break;
    case BETA: coefficients(false); break;
    case LI2P: li2p(); break;
    case FAR:
      // The heading is held back when no range is set, because farListing() will then print no
      // rows below it.
      if (nv::isTrue(C.bwRangeSet)) outLine("RADIUS/L, NR. TERMS:  " + e(B.far) + fmt::nx(2) + fmt::iw(B.nfar, 4));
      farListing();
      break;
    case SING:
      if (nv::isTrue(C.bwRangeSet)) outLine("RADIUS/L, NR. TERMS:  " + e(B.sing) + fmt::nx(2) + fmt::iw(B.nsing, 4));
      singListing();
      break;
    case TEST: test(); break;
    // Only the face changes. The range numbers stay as they are and from now on count the elements
    // of the new face.
    case TOP: C.bwFace = 1; break;
    case BOTT: C.bwFace = 2; break;
    case D2PH: phii(true); break;
    case DISC:
      walk([](int e0, int i) {
        // The stored q is shown with its sign reversed, whereas WELL prints it as stored: 50 there
        // appears as -50 here.
        outLine("LAYER " + fmt::iw(C.bwLayer, 4) + " " + face() + " EL " + fmt::iw(i, 4) + " DISCHARGE " +
                e(-B.q[e0]) + " " + label(e0));
      });
      break;
    case JUMP: {
      int onoff = 0;
      const int on = PRONOFF(onoff, 2);
      // Written through BWTAB because B is a const reference. The switch ends up on only if no
      // parse flag is raised and the word reads as on; otherwise it goes off, whatever it was
      // before.
      BWTAB.jump = LOGICAL(!nv::flagged() && nv::isTrue(on));
      break;
    }
    case APPR: WACHECK(); break;
    default: break;
  }
}

}  // namespace

void WASUMM() {
  io::messageSet(1, "WELL-AREA ELEMENT SUMMARY: ");
  io::messageSet(
      2, "MAXIMUM NUMBER OF ELEMENTS= " + fmt::iw(BWNMAX, 5) + " EACH WITH A MAX OF " + fmt::iw(1, 5) + " SIDES");
  IOLINE(STREAM_OUTPUT, 2);
  // At most six layers are summarized, even when the aquifer has more.
  const int nl = std::min(AQNLAYERS(), 6);
  for (int l = 1; l <= nl; ++l) {
    for (int p = 1; p <= 2; ++p) {
      // The second index follows the face coding of bwFace, 1 for the upper and 2 for the lower
      // boundary. Empty faces get no line.
      const int n = B.lcount[l - 1][p - 1];
      if (n == 0) continue;
      io::messageSet(1, std::string("TOTAL NUMBER OF WELL-AREA ELEMENTS ON THE ") + (p == 1 ? "UPPER" : "LOWER") +
                    " BOUNDARY OF");
      io::messageSet(2, "LAYER " + fmt::iw(l, 4) + " IS " + fmt::iw(n, 5));
      IOLINE(STREAM_OUTPUT, 2);
    }
  }
}

// Keys given a handler here, such as SUMM, LAYO and RANG, have no case in command(), so removing a
// handler leaves that keyword without effect there.
void CKWARELCHECK() {
  ck::Loop(kFrame, kKeywords, banner)
      .help("ZyWlArChck.hlp")
      .layer(C.bwLayer, ck::StartLayer::ACTIVE)
      .summary(WASUMM)
      .layout(layout)
      .range(rangeCommand)
      .run(command);
}

}  // namespace nuvek
