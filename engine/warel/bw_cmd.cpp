// The manual level of the WELL-AREL command: Bessel-well elements entered by
// hand, a leakage factor Lambda, a boundary of corners and one well each.
// Leaving the level builds the elements when one was added or the table was
// reset since the last build.
#include <cmath>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/command/entry.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/numeric/numeric.h"
#include "engine/output/draw.h"
#include "engine/solver/state.h"
#include "engine/warel/besselwells.h"
#include "engine/warel/warel.h"

namespace nuvek {

namespace {

constexpr const char* kIllegal = "++++ILLEGAL COMMAND++++";
constexpr const char* kMissing = "++++ILLEGAL OR MISSING PARAMETERS++++";
constexpr const char* kRefused = "+++ILLEGAL OR MISSING PARAMETERS IN BESSELWELL+++";
constexpr double kInsideSum = 6.282185307179586;  // 2 pi - 0.001

enum Keyword { GIVE = 1, R0, POWE, BOUN, TERM, FAR, SING, LAYE, COMM, DRAW, RETU, RESE, TOP, BOTT, LAMB, HELP, AUTO };
constexpr const char* kKeywords = "GIVE R0 POWE BOUN TERM FAR SING LAYE COMM DRAW RETU RESE TOP BOTT LAMB HELP AUTO $";
static_assert(menu::ends(kKeywords, AUTO, "AUTO"));

BwTable& B = BWTAB;

using nv::flagged;

void setFlags() {
  PARSESTATE.MISSING = LTRUE;
  PARSESTATE.ILLEGAL = LTRUE;
}

std::string posWord() { return std::string(B.posWord, 3); }

void mainBanner() {
  io::messageSet(1, "\\\\\\Module=WELL-AREL/Manual   " + posWord() + "Layer=" + fmt::iw(B.level, 4) + " Level=2 " +
                " Routine=input   ///");
  io::messageSet(2, std::string("<AUTO><LAMBDA>(LAMBDA)<GIVEN><BOUNDARY><TOP><BOTTOM>") + "<FAR>(RADIUS/L,NR.TERMS)");
  io::messageSet(3, std::string("<R0>(R0/LAMBDA)<TERMS>(N)[DIST]<SINGULARITY>(RADIUS/L)") + "<POWERHALF>(M,N)");
  io::messageSet(4, "<DRAWCIRCLE>(<ON/OFF>)<RESET><RETURN>");
  IOLINE(STREAM_MESSAGES, 4);
}

void subBanner(const char* routine, const char* prompt) {
  io::messageSet(
      1, "\\\\\\Module=WELL-AREL   " + posWord() + " Layer= " + fmt::iw(B.level, 4) + " Level=1, Rout" + routine);
  io::messageSet(2, prompt);
  IOLINE(STREAM_MESSAGES, 2);
}

// The angle sum of a point over the sides of the buffer (closed).
bool bufferInside(const dcomplex& p) {
  double sum = 0.0;
  for (int k = 0; k < B.ncbuf; ++k) {
    dcomplex Z, l;
    NMZLOCAL(Z, p, nv::widen(B.cbuf[k]), nv::widen(B.cbuf[k + 1]));
    NMCLOG(l, (Z - 1.0) / (Z + 1.0));
    sum += l.imag();
  }
  return sum >= kInsideSum;
}

// A boundary whose sides all have a length.
bool boundaryUsable() {
  if (B.ncbuf == 0) return true;
  if (B.ncbuf < 2) return false;
  for (int k = 0; k < B.ncbuf; ++k)
    if (B.cbuf[k] == B.cbuf[(k + 1) % B.ncbuf]) return false;
  return true;
}

void boundaryLeft() {
  if (!boundaryUsable()) {
    // A side of no length has no local coordinate: the boundary is void.
    nv::errorLine(kRefused);
    B.ncbuf = 0;
    B.bndSet = LFALSE;
  } else if (B.ncbuf >= 2) {
    BWORIENT();
  }
  B.bndLines = 0;
  B.bndElem = B.n + 1;
}

// The BOUNDARY INPUT level; true when it ended on a command line.
bool boundaryInput() {
  for (;;) {
    if (B.omega == 0.0) {
      nv::errorLine("+++YOU MUST SET A VALUE FOR Lambda=1/omega FIRST+++");
      return false;
    }
    if (B.bndLines == 0) B.ncbuf = 0;
    subBanner("ine=BOUNDARY INPUT///", "(X,Y)<COMMAND><RETURN>");
    const char first = nv::readLineFirst();
    if (nv::isTrue(PRISLETTER(first))) {
      boundaryLeft();
      return true;
    }
    ++B.bndLines;
    B.bndSet = LTRUE;
    if (first == '*') continue;
    pr::clearFlags();
    scomplex p;
    PRGETXYR(p, 1);
    if (flagged()) {
      nv::errorLine(kRefused);
      continue;
    }
    if (B.ncbuf >= BWNCMAX) {
      nv::errorLine("+++MAXIMUM NUMBER OF CORNERS " + fmt::iw(BWNCMAX, 4) + " EXCEEDED+++");
      continue;
    }
    B.cbuf[B.ncbuf++] = p;
  }
}

// True when a corner of the boundary lies within the well's radius: the
// side functions take the logarithm of the distance from the well to the
// ends of the sides, and at a corner it is infinite.
bool cornerInWell(const scomplex& z, float radius) {
  for (int k = 0; k < B.ncbuf; ++k)
    if (std::abs(nv::widen(B.cbuf[k]) - nv::widen(z)) <= static_cast<double>(radius)) return true;
  return false;
}

void addElement(const scomplex& z, float q, float radius, int hasLabel, const char* label) {
  const int n = ++B.n;
  const int e = n - 1;
  const int layer = B.level;
  B.hasBnd[e] = LOGICAL(n == B.bndElem);
  B.nc[e] = B.ncbuf;
  B.om[e] = B.omega;
  for (int k = 0; k < B.ncbuf; ++k) B.corner[e][k] = nv::widen(B.cbuf[k]);
  SVINVALID();
  B.lcount[layer - 1][B.pos - 1] += 1;
  B.lpos[e][layer - 1] = B.pos;
  B.lon[e][layer - 1] = LTRUE;
  if (nv::isTrue(hasLabel)) std::copy(label, label + 16, B.label[e]);
  B.zw[e] = nv::widen(z);
  B.q[e] = q;
  B.rw[e] = radius;
  B.stale = LTRUE;
}

// The WELL INPUT level; true when it ended on a command line.
bool wellInput() {
  for (;;) {
    subBanner("ine=WELL INPUT    ///", "(X,Y,Q)[RADIUS][LABEL]<COMMAND><RETURN>");
    const char first = nv::readLineFirst();
    if (nv::isTrue(PRISLETTER(first))) return true;
    if (!nv::isTrue(B.bndSet)) {
      nv::errorLine("+++YOU MUST SET THE BOUNDARY OF THE ELEMENT FIRST+++");
      return false;
    }
    if (first == '*') continue;
    pr::clearFlags();
    scomplex z;
    PRGETXYR(z, 1);
    const float q = PRGETREAL(3);
    float radius = PLDIAGFRAC(0.001f);
    bool failed = flagged();
    int hasLabel = LFALSE;
    char label[16] = {};
    if (!failed && pr::wordExists(4)) {
      const float r = PRGETREAL(4);
      const bool number = !flagged();
      pr::clearFlags();
      if (number) radius = r;
      if (pr::wordExists(number ? 5 : 4)) {
        int packed[4] = {};
        PRGETLABEL(hasLabel, label, packed);
        pr::clearFlags();
      }
      if (!number && !nv::isTrue(hasLabel)) failed = true;
    }
    // A well of no radius has no strength.
    if (!(radius > 0.0f)) failed = true;
    if (failed) {
      nv::errorLine(kRefused);
      continue;
    }
    if (cornerInWell(z, radius)) {
      nv::errorLine("+++A BOUNDARY CORNER LIES WITHIN THE RADIUS OF THE WELL; WELL REFUSED+++");
      continue;
    }
    if (B.n >= BWNMAX) {
      nv::errorLine("+++MAXIMUM NUMBER OF BESSEL WELLS, " + fmt::iw(BWNMAX, 4) + " EXCEEDED+++");
      continue;
    }
    addElement(z, q, radius, hasLabel, label);
  }
}

void farCommand() {
  // The far series of a side converges only beyond its unit circle: a
  // radius of 1 or less is refused.
  float r = static_cast<float>(B.far);
  PRGETR(r, 2);
  if (!flagged() && !(r > 1.0f)) setFlags();
  if (!flagged()) B.far = r;
  int n = B.nfar;
  PRGETI(n, 3);
  if (flagged()) return;
  if (n < 1) {
    setFlags();
    return;
  }
  if (n > BWNSER - 1) {
    io::messageSet(1, "+++YOU ATTEMPTED TO SET THE NUMBER OF TERMS FOR THE FAR-FIELD TO " + fmt::iw(n, 4));
    io::messageSet(2,
                   "WHICH IS GREATER THAN THE MAXIMUM OF " + fmt::iw(BWNSER - 1, 4) + " THE NUMBER HAS BEEN SET TO ");
    io::messageSet(3, "THE MAXIMUM : " + fmt::iw(BWNSER - 1, 4) + " +++");
    IOLINE(STREAM_ERROR, 3);
    n = BWNSER - 1;
  }
  B.nfar = n;
}

// A positive real of word 2 into a setting; refused (flags) otherwise.
void positiveReal(double& target) {
  float r = 0.0f;
  PRGETR(r, 2);
  if (flagged()) return;
  if (!(r > 0.0f)) {
    setFlags();
    return;
  }
  target = r;
}

}  // namespace

bool bw::readPowers(int& m, int& n) {
  const int a = PRGETINT(2);
  const int b = PRGETINT(3);
  if (flagged()) return false;
  if (a < 1 || a > 6 || b < 1 || b > 6 || a == b) {
    setFlags();
    return false;
  }
  m = a;
  n = b;
  return true;
}

void BWORIENT() {
  const dcomplex z1 = nv::widen(B.cbuf[0]), z2 = nv::widen(B.cbuf[1]);
  const dcomplex mid = 0.5 * (z1 + z2);
  const dcomplex p1 = mid + dcomplex(0.0, 0.001) * (z2 - z1);
  const dcomplex p2 = mid - dcomplex(0.0, 0.001) * (z2 - z1);
  B.cbuf[B.ncbuf] = B.cbuf[0];
  if (bufferInside(p1) || bufferInside(p2)) return;
  for (int k = 1; k <= B.ncbuf / 2; ++k) std::swap(B.cbuf[k], B.cbuf[B.ncbuf - k]);
}

void BESSELWELL(double* grid, int& neq, double* vec, int& nvec) {
  pr::clearFlags();
  B.level = MNACTLAYER();
  const menu::Frame frame = {"warel#manual#", kIllegal, kMissing};
  for (menu::Loop loop(frame);;) {
    loop.read([] { mainBanner(); });
    int key = 0;
    if (!menu::match(kKeywords, key)) continue;
    switch (static_cast<Keyword>(key)) {
      case GIVE:
        if (wellInput()) loop.keep();
        break;
      case R0: positiveReal(B.r0); break;
      case POWE: bw::readPowers(B.powM, B.powN); break;
      case BOUN:
        if (boundaryInput()) loop.keep();
        break;
      case TERM: {
        int n = B.terms;
        PRGETI(n, 2);
        if (flagged()) break;
        // The series has 300 coefficients.
        if (n > BWNINVSQ) {
          setFlags();
          break;
        }
        B.terms = n;
        if (pr::wordExists(3)) {
          float d = static_cast<float>(B.dist);
          PRGETR(d, 3);
          if (!flagged()) B.dist = d;
        }
        break;
      }
      case FAR: farCommand(); break;
      case SING: positiveReal(B.sing); break;
      case LAYE: {
        int n = B.level;
        PRGETI(n, 2);
        if (flagged()) break;
        AQCHKLAYER(n);
        MNSETLAYER(n);
        B.level = n;
        break;
      }
      case COMM: break;
      case DRAW: {
        int onoff = 0;
        const int on = PRONOFF(onoff, 2);
        if (!flagged()) B.circle = LOGICAL(nv::isTrue(on));
        break;
      }
      case RETU:
        if (nv::isTrue(B.stale)) BWBUILD();
        return;
      case RESE:
        if (nv::isTrue(PRYESNO())) BWRESET();
        break;
      case TOP:
        B.posWord[0] = 'T';
        B.posWord[1] = 'o';
        B.posWord[2] = 'p';
        B.pos = 1;
        break;
      case BOTT:
        B.posWord[0] = 'B';
        B.posWord[1] = 'o';
        B.posWord[2] = 't';
        B.pos = 2;
        break;
      case LAMB: {
        float l = 0.0f;
        PRGETR(l, 2);
        if (flagged()) break;
        // Lambda is a length: omega = 1/Lambda must be finite and positive.
        if (!(l > 0.0f)) {
          setFlags();
          break;
        }
        B.omega = 1.0f / l;
        break;
      }
      case HELP: nv::showHelp("ZyWlArIn.hlp"); break;
      case AUTO: WAREL(grid, neq, vec, nvec); break;
    }
  }
}

}  // namespace nuvek
