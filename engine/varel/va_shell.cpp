// The varels toward the graphical shell: the limits it checks before an
// addition, the counts and n-th queries through which it reads the varels
// back, and the routines that add the polygons and elements it draws.
// Flags go to the shell as 1 and 0, labels as 16 character codes.
#include <cstdlib>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/areas/aquitards.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/parse.h"
#include "engine/solver/state.h"
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"

namespace nuvek {

namespace {

VaTable& T = VATABLE;
constexpr int kLabel = 16;

int flag01(int logical) { return nv::isTrue(logical) ? 1 : 0; }

// The sum of the counts of a kind's (layer, boundary) lists.
int total(const int (&counts)[6][2]) {
  int n = 0;
  for (const auto& layer : counts) n += layer[0] + layer[1];
  return n;
}

// Entry n of the concatenated (layer, boundary) lists in the order (1, 1),
// (1, 2), (2, 1) ... (6, 2); n becomes the position within its list. 0 when
// the lists hold fewer entries.
template <int N>
int nth(const int (&lists)[6][2][N], const int (&counts)[6][2], int& n, int& layer, int& top) {
  for (int L = 1; L <= 6; ++L) {
    for (int b = 1; b <= 2; ++b) {
      const int count = counts[L - 1][b - 1];
      if (n > count) {
        n -= count;
        continue;
      }
      layer = L;
      top = b == 1 ? 1 : 0;
      return n >= 1 ? lists[L - 1][b - 1][n - 1] : 0;
    }
  }
  return 0;
}

// A four-word label as 16 character codes.
void labelCodes(const int (&packed)[4], int* codes, int& length) {
  char text[kLabel];
  PRUNPACKLABEL(text, packed);
  for (int i = 0; i < kLabel; ++i) codes[i] = static_cast<unsigned char>(text[i]);
  length = kLabel;
}

// The values every n-th query of a varel returns.
void varelValues(int v, dcomplex& z, int& extra, int& poly, int* label, int& length) {
  VAGETXY(z, v);
  extra = flag01(VAISEXTRA(v));
  poly = VAGETBNPTRCONT(VAGETCONT(v));
  labelCodes(T.label[v - 1], label, length);
}

void refuse(const std::string& line) { io::message(STREAM_ERROR, line); }

}  // namespace

int VAGETMAXVAREL() { return VAMAXVAREL; }
int VAGETMAXCONT() { return VAMAXCONT; }
int VAGETMAXNODES() { return VAMAXNODES; }
int VAGETMAXSIDES() { return VAMAXSIDES; }
int VAGETMAXPAIRS() { return VAMAXPS; }

int VAGETTOTGIVEN() { return total(T.nptrs); }
int VAGETTOTCONST() { return total(T.nptrsc); }
int VAGETTOTRES() { return total(T.nptrr); }
int VAGETTOTMRES() { return total(T.nptrmr); }
int VAGETTOTLEAK() {
  int n = 0;
  for (int count : T.nptrl) n += count;
  return n;
}

int VAISNOCONT() { return T.ncont == 0 ? LTRUE : LFALSE; }

void VAGETGIVENNTH(int& layer, int& top, int& n, dcomplex& z, int& extra, double& strength, int& poly, int* label,
                   int& length) {
  const int given = VAGETTOTGIVEN();
  if (n <= given) {
    const int v = nth(T.jzyptrs, T.nptrs, n, layer, top);
    if (v < 1) return;
    varelValues(v, z, extra, poly, label, length);
    strength = VAGETGSTR(v);
    return;
  }
  // Beyond the given varels: the constant-strength elements, whose EXTRA
  // flag argument is left as it came.
  n -= given;
  const int e = nth(T.jzyptrsc, T.nptrsc, n, layer, top);
  if (e < 1) return;
  VAGETCXY(z, e);
  strength = VAGETCSTR(e);
  poly = VAGETBNPTRCONT(VAGETCONTC(e));
  labelCodes(T.clabel[e - 1], label, length);
}

void VAGETRESNTH(int& layer, int& top, int& n, dcomplex& z, int& aquitard, int& extra, double& resistance,
                 double& head, double& thickness, int& poly, int* label, int& length) {
  const int v = nth(T.jzyptrr, T.nptrr, n, layer, top);
  if (v < 1) return;
  varelValues(v, z, extra, poly, label, length);
  aquitard = flag01(T.useat[v - 1]);
  resistance = VAGETRES(v, 1);
  head = VAGETHEAD(v, 1);
  thickness = VAGETTHICK(v);
}

void VAGETMRESNTH(int& layer, int& top, int& n, dcomplex& z, int& extra, double&, double&, double&, double&,
                  double&, double& thickness, int& poly, int* label, int& length) {
  const int v = nth(T.jzyptrmr, T.nptrmr, n, layer, top);
  if (v < 1) return;
  varelValues(v, z, extra, poly, label, length);
  thickness = VAGETTHICK(v);
}

void VAGETLEAKNTH(int& interface, int& interface2, int& n, dcomplex& z, int& aquitard, int& extra,
                  double& resistance, double& porosity, int& poly, int* label, int& length) {
  for (int k = 1; k <= 5; ++k) {
    const int count = T.nptrl[k - 1];
    if (n > count) {
      n -= count;
      continue;
    }
    if (n < 1) return;
    const int v = T.jzyptrl[k - 1][n - 1];
    interface = interface2 = k;
    varelValues(v, z, extra, poly, label, length);
    aquitard = flag01(T.useat[v - 1]);
    resistance = VAGETRES(v, 1);
    porosity = VAGETPORO(v);
    return;
  }
}

int VAADDCONT(const int& layer, const int& polygon, const int& boundary, const int& kind) {
  // The tables hold no more polygons: refused rather than written past
  // their end.
  if (T.ncont >= VAMAXCONT) {
    refuse("+++MAXIMUM NUMBER OF VAREL POLYGONS, " + fmt::iw(VAMAXCONT, 4) + " EXCEEDED+++");
    return 0;
  }
  const int c = ++T.ncont;
  VASETCONTLAY(c, layer);
  VASETBNPTRCONT(c, polygon);
  T.jzyadconstcont[c - 1] = 0;
  T.paflag[c - 1] = LFALSE;
  dcomplex centre;
  BNCENTROID(centre, polygon);
  VASETCONTCEN(c, centre);
  // A polygon number freed by a reset must not bring back the uniform
  // strength of the earlier model before the next set-up.
  VASETCONTSTR(c, 0.0);
  T.contKind[c - 1] = kind;
  T.contBound[c - 1] = kind == VAKLEAKY ? (boundary == 1 ? layer - 1 : layer) : boundary;
  return c;
}

void VAADDVAREL(int& kind, const int& layer, const int& boundary, const int& interface, const int& aquitard,
                const int& c, const dcomplex& z, const int& extra, const double& porosity, const double& thickness,
                double& resistance, const double&, const double&, const double& head, const double&,
                const double& strength, const int* label) {
  char text[kLabel];
  for (int i = 0; i < kLabel; ++i) text[i] = static_cast<char>(label[i] & 0xff);
  int found = LFALSE;
  char unpacked[kLabel];
  int packed[4] = {};
  PRSTRLABEL(text, found, unpacked, packed);
  const bool constant = kind == VAKCONST;
  kind = std::abs(kind);
  // Values that would index past the tables are refused: the shell checks
  // them, but a wrong one must not corrupt the model.
  const bool leaky = !constant && kind == VAKLEAKY;
  const bool placed = nv::isLayer(layer) && (leaky ? interface >= 1 && interface <= 5 : boundary >= 1 && boundary <= 2) &&
                      c >= 1 && c <= T.ncont;
  if (!placed) {
    refuse("+++ILLEGAL LAYER, BOUNDARY OR POLYGON OF A VAREL; ELEMENT IGNORED+++");
    return;
  }
  if (constant ? T.nconst >= VAMAXCONST : T.nvarel >= VAMAXVAREL) {
    refuse("+++MAXIMUM NUMBER OF " + std::string(constant ? "CONSTANT-STRENGTH ELEMENTS, " : "VARELS, ") +
           fmt::iw(constant ? VAMAXCONST : VAMAXVAREL, 5) + " EXCEEDED+++");
    return;
  }
  // A typed resistance is divided by: it must be positive.
  const bool typedResistance = !constant && aquitard == 0 && (kind == VAKRESIST || kind == VAKLEAKY);
  if (typedResistance && va::resistanceRefusal(resistance) != nullptr) {
    refuse(va::resistanceRefusal(resistance));
    return;
  }
  const int sides = BNNSIDES(VAGETBNPTRCONT(c));
  // The model changes whatever the kind: a current solution is out of date.
  SVINVALID();
  if (constant) {
    const int e = ++T.nconst;
    T.jzyptrsc[layer - 1][boundary - 1][T.nptrsc[layer - 1][boundary - 1]++] = e;
    VASETCSTR(e, strength);
    VASETCONTC(e, c);
    VASETADCONSTCONT(c, e);
    VAMODULE.psCount += sides;
    VASETCXY(e, z);
    for (int i = 0; i < 4; ++i) T.clabel[e - 1][i] = packed[i];
    return;
  }
  const int v = ++T.nvarel;
  VASETCONT(v, c);
  VAMODULE.psCount += sides;
  VASETTYPE(v, kind);
  T.extra[v - 1] = extra;
  VASETXY(v, z);
  va::clearValues(v);
  const bool fromAquitard = aquitard != 0;
  const scomplex zs = nv::narrow(z);
  switch (kind) {
    case VAKGIVEN:
      ++T.ngiven;
      T.jzyptrs[layer - 1][boundary - 1][T.nptrs[layer - 1][boundary - 1]++] = v;
      VASETGSTR(v, strength);
      break;
    case VAKRESIST:
      ++T.nunkn;
      T.jzyptrr[layer - 1][boundary - 1][T.nptrr[layer - 1][boundary - 1]++] = v;
      T.useat[v - 1] = LOGICAL(fromAquitard);
      if (fromAquitard) {
        const int ab = layer + boundary - 1;
        resistance = ATRRESAT(layer, ab, zs, 0.0f);
        VASETHEAD(v, 1, ATFHEAAT(layer, ab, zs, 0.0f));
      } else {
        VASETHEAD(v, 1, head);
      }
      VASETRES(v, 1, resistance);
      VASETTHICK(v, thickness);
      break;
    case VAKMULTI:
      ++T.nunkn;
      T.jzyptrmr[layer - 1][boundary - 1][T.nptrmr[layer - 1][boundary - 1]++] = v;
      VASETTHICK(v, thickness);
      break;
    case VAKLEAKY:
      ++T.nunkn;
      T.jzyptrl[interface - 1][T.nptrl[interface - 1]++] = v;
      T.useat[v - 1] = LOGICAL(fromAquitard);
      if (fromAquitard) resistance = ATLRESAT(layer, interface + 1, zs, 0.0f);
      VASETRES(v, 1, resistance);
      if (interface == layer && AQNLAYERS() < layer + 1) {
        int below = layer + 1;
        AQCHKLAYER(below);
      }
      VASETPORO(v, porosity);
      break;
    default: break;
  }
  for (int i = 0; i < 4; ++i) T.label[v - 1][i] = packed[i];
}

const char* va::resistanceRefusal(double resistance) {
  if (resistance > 0.0) return nullptr;
  return "+++RESISTANCE OF A VAREL MUST BE GREATER THAN 0; ELEMENT IGNORED+++";
}

}  // namespace nuvek
