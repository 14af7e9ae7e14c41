// Query routines for the shell; see queries.h.
#include "engine/command/queries.h"

#include <cstring>

#include "engine/aquifer/polygon.h"
#include "engine/command/bridge.h"
#include "engine/command/command_internal.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/parse.h"
#include "engine/numeric/numeric.h"
#include "engine/areas/areas.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/solver/state.h"

namespace nuvek {

// Copies area elements between the caller's double-precision arguments and the single-precision
// ARTABLE, and wraps a few numerical routines. ARADDELEMENT numbers elements from 1 and also
// enters each number in a list chosen by kind and place; ARGETELEMENT follows those lists back to
// the element. The two therefore depend on the same list layout. The number of the last element
// read stays in cmd::queries between calls, so that a query with a kind outside 1 to 4 can return
// to it.
NV_CONSTINIT cmd::Queries cmd::queries;

namespace {

constexpr int kLayers = 6;
constexpr int kInterfaces = 5;

using nv::narrow;
using nv::widen;

// Sums the list lengths of one kind. A number that is no kind gives 0, so a range test against the
// result then fails for any index.
int countOfKind(int kind) {
  int n = 0;
  if (kind >= ARKGIVEN && kind <= ARKMULTI) {
    for (int l = 0; l < kLayers; ++l)
      for (int b = 0; b < 2; ++b) n += ARTABLE.NAR[kind - 1][l][b];
  } else if (kind == ARKLEAKY) {
    for (int i = 0; i < kInterfaces; ++i) n += ARTABLE.NARL[i];
  }
  return n;
}

// The element at position index of the kind's lists taken one after the
// other; index becomes the position within the list where it stands.
int walk(int kind, int& index) {
  if (kind >= ARKGIVEN && kind <= ARKMULTI) {
    for (int l = 0; l < kLayers; ++l) {
      for (int b = 0; b < 2; ++b) {
        const int count = ARTABLE.NAR[kind - 1][l][b];
        // Skips a whole list while the index lies beyond it. With lists of 3, 0 and 2 elements,
        // index 4 becomes 1 after the first, stays 1 past the empty one, and finds the first entry
        // of the third.
        if (index > count) {
          index -= count;
          continue;
        }
        return ARTABLE.ARPTR[kind - 1][l][b][index - 1];
      }
    }
  } else {
    for (int i = 0; i < kInterfaces; ++i) {
      const int count = ARTABLE.NARL[i];
      if (index > count) {
        index -= count;
        continue;
      }
      return ARTABLE.ARPTRL[i][index - 1];
    }
  }
  return 0;
}

// ARCONVEX judges the corners as ARCORNERS leaves them, already in single precision. ARADDELEMENT
// stores the same array, so the convexity flag belongs to exactly the corners in the table.
void orderCorners(const dcomplex& c1, const dcomplex& c2, const dcomplex& c3, const dcomplex& c4, scomplex* c,
                  int& convex) {
  c[0] = narrow(c1);
  c[1] = narrow(c2);
  c[2] = narrow(c3);
  c[3] = narrow(c4);
  ARCORNERS(c);
  convex = ARCONVEX(c);
}

}  // namespace

void ARGETELEMENT(const int& kind, int& layer, int& upper, int& iface, int& index, dcomplex& ctrl, dcomplex& c1,
                  dcomplex& c2, dcomplex& c3, dcomplex& c4, double& porosity, double& thickness, double& res1,
                  double& res2, double& sepHead, double& head1, double& head2, double& strength, int* labelCodes,
                  int& labelLength) {
  int e = 0;
  if (kind >= ARKGIVEN && kind <= ARKLEAKY) {
    if (index >= 1 && index <= countOfKind(kind)) {
      // walk changes the index it is given, so it works on a copy; the caller's index is replaced
      // only when an element was found.
      int i = index;
      e = walk(kind, i);
      if (e >= 1) index = i;
    }
  } else {
    e = cmd::queries.lastElement;
  }
  // Catches the 0 of a failed lookup as well as a remembered number that is now beyond the end of
  // the table.
  if (e < 1 || e > ARTABLE.NAREL) {
    layer = upper = iface = 0;
    labelLength = 0;
    return;
  }
  // Stored only after the range test, so a query that finds nothing leaves the remembered element
  // as it was.
  cmd::queries.lastElement = e;
  const int k = e - 1;
  const int ekind = ARTABLE.ARKIND[k];
  layer = ARTABLE.ARLAYER[k];
  ctrl = widen(ARTABLE.ARZCTRL[k]);
  c1 = widen(ARTABLE.ARZCORNER[k][0]);
  c2 = widen(ARTABLE.ARZCORNER[k][1]);
  c3 = widen(ARTABLE.ARZCORNER[k][2]);
  c4 = widen(ARTABLE.ARZCORNER[k][3]);
  // ARBOUND holds the separating boundary for a leaky element and 1 (top) or 2 (bottom) for the
  // other kinds. Only the matching argument is written; the other keeps the caller's value.
  if (ekind == ARKLEAKY) iface = ARTABLE.ARBOUND[k];
  else upper = LOGICAL(ARTABLE.ARBOUND[k] == 1);
  switch (ekind) {
    case ARKGIVEN: strength = ARTABLE.ARSIGMA[k]; break;
    case ARKRESIST:
      res1 = ARTABLE.ARRES1[k];
      head1 = ARTABLE.ARHEAD[k][0];
      thickness = ARTABLE.ARTHICK[k];
      break;
    case ARKMULTI:
      res1 = ARTABLE.ARRES1[k];
      res2 = ARTABLE.ARRES2[k];
      sepHead = ARTABLE.ARSEPHEAD[k];
      head1 = ARTABLE.ARHEAD[k][0];
      head2 = ARTABLE.ARHEAD[k][1];
      thickness = ARTABLE.ARTHICK[k];
      break;
    case ARKLEAKY:
      res1 = ARTABLE.ARRES1[k];
      porosity = ARTABLE.ARPORO[k];
      break;
    default: break;
  }
  char label[LABELLEN];
  PRLABELSTR(e, label, &ARTABLE.ARLABEL[0][0]);
  // The cast through unsigned char keeps character codes above 127 positive where char is signed.
  for (int i = 0; i < LABELLEN; ++i) labelCodes[i] = static_cast<unsigned char>(label[i]);
  labelLength = LABELLEN;
}

void ARADDELEMENT(const int& kind, const int& layer, const int& boundary, const int& iface, const dcomplex& ctrl,
                  const dcomplex& c1, const dcomplex& c2, const dcomplex& c3, const dcomplex& c4,
                  const double& porosity, const double& thickness, const double& res1, const double& res2,
                  const double& sepHead, const double& head1, const double& head2, const double& strength,
                  const int* labelCodes) {
  // All the refusals come before NAREL is raised, so a refused element leaves the table and its
  // lists unchanged.
  if (ARTABLE.NAREL >= ARMAXEL) {
    io::message(STREAM_ERROR, "+++MAXIMUM NUMBER OF AREA ELEMENTS, " + fmt::iw(ARMAXEL, 5) + " EXCEEDED+++");
    return;
  }
  const bool leaky = kind == ARKLEAKY;
  // A leaky element must name a layer from 1 to 6 too, although its list is chosen by iface alone.
  // These ranges also keep the list subscripts below inside their arrays.
  const bool valid = kind >= ARKGIVEN && kind <= ARKLEAKY && layer >= 1 && layer <= kLayers &&
                     (leaky ? iface >= 1 && iface <= kInterfaces : boundary >= 1 && boundary <= 2);
  if (!valid) {
    io::message(STREAM_ERROR, "+++ILLEGAL KIND, LAYER OR BOUNDARY OF AN AREA ELEMENT; ELEMENT IGNORED+++");
    return;
  }
  if (!ar::resistancesOk(kind, res1, res2)) {
    io::message(STREAM_ERROR, ar::kResistanceRefused);
    return;
  }
  scomplex c[4];
  int convex = LFALSE;
  orderCorners(c1, c2, c3, c4, c, convex);
  char text[LABELLEN];
  for (int i = 0; i < LABELLEN; ++i) text[i] = static_cast<char>(labelCodes[i]);
  int found = LFALSE;
  char label[LABELLEN];
  int packed[4];
  PRSTRLABEL(text, found, label, packed);

  const int e = ++ARTABLE.NAREL;
  const int k = e - 1;
  ARTABLE.ARCONVEXF[k] = convex;
  ARTABLE.ARLAYER[k] = layer;
  ARTABLE.ARKIND[k] = kind;
  ARTABLE.ARBOUND[k] = leaky ? iface : boundary;
  ARTABLE.ARZCTRL[k] = narrow(ctrl);
  for (int i = 0; i < 4; ++i) {
    ARTABLE.ARZCORNER[k][i] = c[i];
    // Side i runs from corner i to the next one; the remainder closes the figure, so side 3 runs
    // from corner 3 back to corner 0.
    ARTABLE.ARSIDE[k][i] = std::abs(c[(i + 1) % 4] - c[i]);
  }
  // Clears every value slot first, because the switch fills only those of the element's own kind
  // and the rest must not keep values from an earlier use of the entry.
  ARTABLE.ARSIGMA[k] = ARTABLE.ARRES1[k] = ARTABLE.ARRES2[k] = ARTABLE.ARSEPHEAD[k] = 0.0f;
  ARTABLE.ARTHICK[k] = ARTABLE.ARPORO[k] = 0.0f;
  for (float& h : ARTABLE.ARHEAD[k]) h = 0.0f;
  switch (kind) {
    case ARKGIVEN: ARTABLE.ARSIGMA[k] = static_cast<float>(strength); break;
    case ARKRESIST:
      ARTABLE.ARRES1[k] = static_cast<float>(res1);
      // This kind has one head, which is stored in both head slots; ARGETELEMENT reads back the
      // first.
      ARTABLE.ARHEAD[k][0] = ARTABLE.ARHEAD[k][1] = static_cast<float>(head1);
      ARTABLE.ARTHICK[k] = static_cast<float>(thickness);
      break;
    case ARKMULTI:
      ARTABLE.ARRES1[k] = static_cast<float>(res1);
      ARTABLE.ARRES2[k] = static_cast<float>(res2);
      ARTABLE.ARSEPHEAD[k] = static_cast<float>(sepHead);
      ARTABLE.ARHEAD[k][0] = static_cast<float>(head1);
      ARTABLE.ARHEAD[k][1] = static_cast<float>(head2);
      ARTABLE.ARTHICK[k] = static_cast<float>(thickness);
      break;
    // After the validity test only the leaky kind can arrive here.
    default:
      ARTABLE.ARRES1[k] = static_cast<float>(res1);
      ARTABLE.ARPORO[k] = static_cast<float>(porosity);
      break;
  }
  if (leaky) {
    int& n = ARTABLE.NARL[iface - 1];
    ARTABLE.ARPTRL[iface - 1][n++] = e;
  } else {
    // The element number goes behind the last entry and the count grows with it: with 2 entries it
    // lands in slot 2 and the count becomes 3. walk reads the same slot as position 3, at index -
    // 1.
    int& n = ARTABLE.NAR[kind - 1][layer - 1][boundary - 1];
    ARTABLE.ARPTR[kind - 1][layer - 1][boundary - 1][n++] = e;
  }
  // A given element brings its strength with it, while the other kinds still hold the 0 set above;
  // SVINVALID is called for those alone.
  if (kind != ARKGIVEN) SVINVALID();
  std::memcpy(ARTABLE.ARLABEL[k], packed, sizeof packed);
}

int ARCTRLPOINT(const dcomplex& c1, const dcomplex& c2, const dcomplex& c3, const dcomplex& c4, dcomplex& point) {
  scomplex c[4];
  int convex = LFALSE;
  orderCorners(c1, c2, c3, c4, c, convex);
  const scomplex centre = (c[0] + c[1] + c[2] + c[3]) / 4.0f;
  // Written before the tests, so the caller receives the mean even when the result is false.
  // Corners (0,0), (4,0), (4,2) and (0,2) give (2,1).
  point = widen(centre);
  if (nv::isTrue(convex)) return LTRUE;
  const int count = 4, spare = 0;
  return LOGICAL(nv::isTrue(LFBNPTINLIST(centre, count, c, spare)));
}

int ARMAXARELS() { return ARMAXEL; }
int ARNGIVEN() { return countOfKind(ARKGIVEN); }
int ARNRESI() { return countOfKind(ARKRESIST); }
int ARNMRES() { return countOfKind(ARKMULTI); }
int ARNLEAKY() { return countOfKind(ARKLEAKY); }

// The result is built in a local and copied last, so the output may be the same variable as one of
// the inputs. The wrappers below keep to this too.
void GUZLOCAL(dcomplex& Z, const dcomplex& z, const dcomplex& z1, const dcomplex& z2) {
  dcomplex r;
  NMZLOCAL(r, z, z1, z2);
  Z = r;
}

void GUZGLOBAL(dcomplex& z, const dcomplex& Z, const dcomplex& z1, const dcomplex& z2) {
  dcomplex r;
  NMZGLOBAL(r, Z, z1, z2);
  z = r;
}

void GUCUARCPOINT(dcomplex& point, const dcomplex& zeta, const dcomplex& bigG, const double& dymima, const dcomplex& z1,
                  const dcomplex& z2) {
  dcomplex r;
  CUARCPOINT(r, zeta, bigG, dymima, z1, z2);
  point = r;
}

void GUHORNERZ(dcomplex& value, const int& n, const dcomplex* a, const dcomplex& z) {
  dcomplex r;
  NMHORNERZ(r, n, a, z);
  value = r;
}

void GUINVSERZD(dcomplex& value, const int& n, const dcomplex* a, const dcomplex& z) {
  dcomplex r;
  NMINVSERZD(r, n, a, z);
  value = r;
}

}  // namespace nuvek
