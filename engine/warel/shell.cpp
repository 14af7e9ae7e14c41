// The well-area elements' services for the shell (sending and reading back
// wells), their drawing on the map and their points in the grid layout file.
#include <cstring>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/units.h"
#include "engine/output/draw.h"
#include "engine/warel/warel.h"

namespace nuvek {

namespace {

WaTable& T = WARELTAB;
WaModule& MD = WAMODULE;

// The boundary shown for a layer, or 0 when none is drawn: the top one when
// the upper boundary is selected, else the bottom one; a boundary below the
// lowest layer has no side list.
int shownBoundary(int layer) {
  if (!nv::isTrue(MD.drawOn)) return 0;
  const bool upper = nv::isTrue(MNUPPERFLAG());
  if (upper ? !nv::isTrue(MD.drawTop) : !nv::isTrue(MD.drawBot)) return 0;
  const int b = upper ? layer : layer + 1;
  return (b >= 1 && b <= 6) ? b : 0;
}

// Bessel wells k - 1 and k belong to the same well.
bool sameWell(int k) {
  if (k == 0) return false;
  const int a = k - 1;
  return nv::isTrue(GUSAMEPOINT(T.bwPos[a].real(), T.bwPos[a].imag(), T.bwPos[k].real(), T.bwPos[k].imag())) &&
         nv::isTrue(GUSAMEDBLE(T.bwQ[a], T.bwQ[k])) && nv::isTrue(GUSAMEDBLE(T.bwRadius[a], T.bwRadius[k])) &&
         T.bwIaq[a] == T.bwIaq[k];
}

// The first Bessel well (0-based) of every well, and the number of wells.
int wellStarts(int* starts) {
  int n = 0;
  for (int k = 0; k < T.nbw; ++k) {
    // The first Bessel well is compared with a well at the origin of no
    // discharge, radius or layer.
    const bool same = k == 0 ? (T.bwPos[0] == dcomplex(0.0, 0.0) && T.bwQ[0] == 0.0 && T.bwRadius[0] == 0.0 &&
                                T.bwIaq[0] == 0)
                             : sameWell(k);
    if (!same) starts[n++] = k;
  }
  return n;
}

}  // namespace

void WAGUISETBND(const int& reset, const int& b, const int& polygon, const double& resistance) {
  if (nv::isTrue(reset)) {
    for (int i = 0; i < 6; ++i) {
      T.resist[i] = -1.0;
      T.bndPoly[i] = -1;
    }
  }
  if (b < 1 || b > 6) return;
  T.bndPoly[b - 1] = polygon;
  T.resist[b - 1] = resistance;
}

void WAADDGUI(const int& layer, const int& b1, int& confined, const dcomplex& position, const double& q,
              const double& radius, const EInt* label) {
  char text[16];
  for (int i = 0; i < 16; ++i) text[i] = static_cast<char>(label[i] & 0xff);
  int found = LFALSE;
  char bwlabel[16];
  int packed[4] = {};
  PRSTRLABEL(text, found, bwlabel, packed);
  const bool isConfined = nv::isTrue(confined);
  confined = LOGICAL(isConfined);
  // The shell's values are refused as the command refuses them: nothing is
  // added, and the changed flag makes the shell read the tables back.
  auto refuse = [] { MD.changed = LTRUE; };
  if (b1 < 1 || b1 > 6 || !(radius > 0.0)) return refuse();
  int last = 6;
  for (int b = b1; b <= 6; ++b)
    if (!(T.resist[b - 1] > 0.0)) {
      last = b - 1;
      break;
    }
  const int nb = last - b1 + 1;
  const int first = isConfined ? b1 - 1 : b1;
  if (nb < 1 || nb > (isConfined ? 3 : WAMAXBND) || first < 1 || layer < first || layer > last) return refuse();
  for (int l = first; l <= last; ++l) {
    T.thick[l - 1] = AQLAYTHICKD(l, position);
    T.perm[l - 1] = AQPERMD(l, position);
  }
  const int n = last - first + 1;
  const int iaq = layer - first + 1;
  WAEIGEN(n, iaq, confined, q, radius, &T.perm[first - 1], &T.thick[first - 1], &T.resist[first - 1], T.sqlam,
          T.qtop, T.qbot);
  if (nv::isTrue(T.exact)) {
    WAADDEXACT(confined, position, b1, nb, T.sqlam, T.qtop, T.qbot, 4, T.bndPoly, radius);
    return;
  }
  const int before = T.nbw;
  int status = 0;
  WAADDWELLS(confined, layer, position, b1, nb, q, radius, bwlabel, LTRUE, status);
  // The label goes with the well only once the well was added.
  if (status != 0 || T.nbw == before) refuse();
}

int WANWELLS() {
  int starts[WAMAXBW];
  return wellStarts(starts);
}

int WAWELLSTART(const int& p) {
  int starts[WAMAXBW];
  const int n = wellStarts(starts);
  if (p <= 0) return n;
  return p <= n ? starts[p - 1] + 1 : T.nbw + 1;
}

int WAGETELEMENT(const int& p, const int& q, int& b, int& layer, dcomplex& position, double& discharge,
                 double& radius, int& polygon) {
  int starts[WAMAXBW];
  const int n = wellStarts(starts);
  if (p < 1 || p > n || q < 1) return LFALSE;
  const int from = starts[p - 1];
  const int to = p < n ? starts[p] : T.nbw;
  int count = 0;
  for (int k = from; k < to; ++k) {
    if (k == from || T.bwLayer[k] != T.bwLayer[k - 1]) ++count;
    if (count == q && (k == from || T.bwLayer[k] != T.bwLayer[k - 1])) {
      b = T.bwLayer[k];
      layer = T.bwIaq[k];
      position = T.bwPos[k];
      discharge = T.bwQ[k];
      radius = T.bwRadius[k];
      polygon = T.bwPoly[k];
      return LTRUE;
    }
  }
  return LFALSE;
}

int WAMAXSYSTEM() { return WAMAXBND; }

void WAMODELLINES() {
  GUMODELLINE("warel", 5);
  GUMODELLINE("  return", 8);
}

void WADRAW(int& layer) {
  const int b = shownBoundary(layer);
  if (b == 0) return;
  int attribute = 3;
  PLSETATTR(attribute);
  for (int i = 0; i < MD.nLaySides[b - 1]; ++i) BNDRAWSIDE(MD.laySides[b - 1][i], b);
  scomplex last(1.0e20f, 1.0e20f);
  for (int k = 0; k < T.nbw; ++k) {
    if (T.bwLayer[k] != b) continue;
    const scomplex z = nv::narrow(T.bwPos[k]);
    if (z != last) PLDRAW(z.real(), z.imag(), -1);
    last = z;
    if (nv::isTrue(MD.circle)) PLCIRCLE(z, static_cast<float>(T.r0 / T.bwLamInv[k]));
  }
}

void WAWRITEPOINTS(const int& layer, const int& unit) {
  const int b = shownBoundary(layer);
  if (b == 0) return;
  int attribute = 3;
  PLSETATTR(attribute);
  for (int i = 0; i < MD.nLaySides[b - 1]; ++i) BNWRITESIDE(MD.laySides[b - 1][i], b, unit);
  dcomplex last(1.0e20, 1.0e20);
  for (int k = 0; k < T.nbw; ++k) {
    if (T.bwLayer[k] != b || T.bwPos[k] == last) continue;
    last = T.bwPos[k];
    const std::string head = "\"Warel point\" \"given\" 1";
    const std::string point = fmt::pdw(last.real(), 23, 15) + fmt::pdw(last.imag(), 23, 15);
    lu::writeRecord(unit, head.data(), static_cast<int>(head.size()));
    lu::writeRecord(unit, point.data(), static_cast<int>(point.size()));
  }
}

}  // namespace nuvek
