// Geometry-string tables: accessors, building of strings and elements.
#include "engine/curvilinear/strings.h"

#include <cmath>
#include <cstring>

#include "engine/command/bridge.h"
#include "engine/command/decimals.h"
#include "engine/command/start.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/numeric/numeric.h"
#include "engine/solver/state.h"

namespace nuvek {

// Holds the tables of geometry strings and builds them. STBEGINSTRING opens a new last string,
// then STADDELEMENT appends to it, so strings lie one after another in shared node slots. A string
// with n elements has n + 1 nodes, both numbered from its FIRSTEL. Tables count from 1, and the
// getters do not check the index. The setters end the program on a bad index, while the two
// building calls test the limits first and answer false.
NV_CONSTINIT StTables STTABLES;
NV_CONSTINIT StSettings STSETTINGS;
NV_CONSTINIT StCheckRange STRCHECKRANGE;

namespace st {

[[noreturn]] void full() { GUFATAL("ERROR DURING ALLOCATION OF MEMORY FOR STRINGS"); }

}  // namespace st

int STGETNUMSTR() { return STTABLES.NUMSTR; }
int STGETFIRSTEL(const int& n) { return STTABLES.FIRSTEL[n]; }
int STGETNUMENDNODE(const int& n) { return STTABLES.NUMENDNODE[n]; }
int STGETNUMEL(const int& n) { return STTABLES.NUMEL[n]; }
int STGETOPEN(const int& n) { return STTABLES.OPEN[n]; }
void STGETKEY(char* key, const int& n) { std::memcpy(key, STTABLES.KEY[n], ST_KEYLEN); }
std::complex<double> STGETNODE(const int& e) { return STTABLES.NODE[e]; }
std::complex<double> STGETANCHOR(const int& e) { return STTABLES.ANCHOR[e]; }
int STGETELTIP(const int& e) { return STTABLES.TIP[e]; }
int STGETELSTRAIGHT(const int& e) { return STTABLES.STRAIGHT[e]; }
double STGETELDYMIMA(const int& e) { return STTABLES.DYMIMA[e]; }
std::complex<double> STGETELBIGG(const int& e) { return STTABLES.BIGG[e]; }

int STSETNUMSTR(const int& count) {
  if (count < 0 || count > ST_MAXSTRINGS) st::full();
  STTABLES.NUMSTR = count;
  return LTRUE;
}

#define ST_STRING_SETTER(NAME, FIELD)                        \
  int NAME(const int& n, const int& value) {                 \
    if (n < 1 || n > ST_MAXSTRINGS) st::full();              \
    STTABLES.FIELD[n] = value;                               \
    return LTRUE;                                            \
  }
ST_STRING_SETTER(STSETFIRSTEL, FIRSTEL)
ST_STRING_SETTER(STSETNUMENDNODE, NUMENDNODE)
ST_STRING_SETTER(STSETNUMEL, NUMEL)
ST_STRING_SETTER(STSETOPEN, OPEN)
#undef ST_STRING_SETTER

int STSETKEY(const int& n, const char* key) {
  if (n < 1 || n > ST_MAXSTRINGS) st::full();
  // Copies exactly 32 characters and adds no terminator, so key must be a full buffer of that
  // length.
  std::memcpy(STTABLES.KEY[n], key, ST_KEYLEN);
  return LTRUE;
}

#define ST_SLOT_SETTER(NAME, FIELD, TYPE)                    \
  int NAME(const int& e, const TYPE& value) {                \
    if (e < 1 || e > ST_MAXSLOTS) st::full();                \
    STTABLES.FIELD[e] = value;                               \
    return LTRUE;                                            \
  }
ST_SLOT_SETTER(STSETNODE, NODE, std::complex<double>)
ST_SLOT_SETTER(STSETANCHOR, ANCHOR, std::complex<double>)
ST_SLOT_SETTER(STSETELTIP, TIP, int)
ST_SLOT_SETTER(STSETELSTRAIGHT, STRAIGHT, int)
ST_SLOT_SETTER(STSETELDYMIMA, DYMIMA, double)
ST_SLOT_SETTER(STSETELBIGG, BIGG, std::complex<double>)
#undef ST_SLOT_SETTER

int STBEGINSTRING(const int* keyCodes, const int& keyLength, const int& open) {
  const int n = STTABLES.NUMSTR + 1;
  if (n > ST_MAXSTRINGS) return LFALSE;
  char key[ST_KEYLEN];
  std::memset(key, ' ', ST_KEYLEN);
  const int len = keyLength < 0 ? 0 : keyLength > ST_KEYLEN ? ST_KEYLEN : keyLength;
  for (int i = 0; i < len; ++i) key[i] = static_cast<char>(keyCodes[i]);
  STSETNUMSTR(n);
  STSETKEY(n, key);
  STSETOPEN(n, open);
  STSETNUMENDNODE(n, 0);
  STSETNUMEL(n, 0);
  // The new string starts behind the nodes of the one before, not its elements: a first string
  // with 3 elements has 4 nodes in slots 1 to 4, so the second starts at 5.
  STSETFIRSTEL(n, n == 1 ? 1 : STTABLES.FIRSTEL[n - 1] + STTABLES.NUMENDNODE[n - 1]);
  return LTRUE;
}

int STISSTRAIGHT(const std::complex<double>& start, const std::complex<double>& anchor,
                 const std::complex<double>& end) {
  // The anchor lies closer to the line of the chord than 10 |STOL| chord
  // lengths. The magnitude counts: a tolerance left negative would make an
  // anchor on the chord a curved element without a curve.
  if (start == end) return LTRUE;
  std::complex<double> Z;
  NMZLOCAL(Z, anchor, start, end);
  // In local coordinates the chord runs from -1 to 1 and is 2 long, hence 20 for 10 chord lengths.
  // With STOL 0.0001 the limit is 0.002, or 0.1 for a chord of 100. The test for zero still
  // catches an anchor on the chord when STOL is 0.
  return LOGICAL(std::fabs(Z.imag()) < 20.0 * std::fabs(STSETTINGS.STOL) || Z.imag() == 0.0);
}

int STADDELEMENT(const int& tip, std::complex<double>& start, const std::complex<double>& end,
                 std::complex<double>& anchor) {
  const int s = STTABLES.NUMSTR;
  if (s < 1) return LFALSE;
  const int e = STTABLES.FIRSTEL[s] + STTABLES.NUMEL[s];
  if (e + 1 > ST_MAXSLOTS) return LFALSE;
  // The start passed in counts for the first element alone; later ones continue from the last
  // node, which keeps the string unbroken.
  const std::complex<double> z1 = STTABLES.NUMENDNODE[s] == 0 ? start : STTABLES.NODE[e];
  if (z1 == end) return LFALSE;

  // Decide the kind and the curve parameters before storing anything.
  int straight = LTRUE;
  std::complex<double> a = anchor, g(0.0, 0.0);
  double dymima = 0.0;
  if (tip != LFALSE) {
    a = 0.5 * (z1 + end);
  } else if (STISSTRAIGHT(z1, anchor, end) != LFALSE) {
    std::complex<double> Z;
    NMZLOCAL(Z, anchor, z1, end);
    // Dropping the local Y moves the anchor square onto the chord: local (0.3, 0.001) becomes
    // (0.3, 0).
    NMZGLOBAL(a, std::complex<double>(Z.real(), 0.0), z1, end);
  } else {
    straight = LFALSE;
    std::complex<double> Za;
    NMZLOCAL(Za, anchor, z1, end);
    // G = (-X + iY)/2: the tangents at the nodes meet at the anchor.
    g = std::complex<double>(0.5 * (0.0 - Za.real()), 0.5 * Za.imag());
    const double absG = std::abs(g);
    // Outside the circle on the chord the curve has no real bulge.
    if (absG > 0.5) return LFALSE;
    const double m = 1.0 / (2.0 * absG);
    // The sign gives the side of the chord. For a local anchor (0, 0.5), G = 0.25i and m = 2, so
    // DYMIMA = 2 - sqrt(3) = 0.268.
    dymima = (g.imag() / absG) * (m - std::sqrt(m * m - 1.0));
  }

  if (STTABLES.NUMENDNODE[s] == 0) {
    STSETNODE(e, z1);
    STTABLES.NUMENDNODE[s] += 1;
  }
  start = z1;
  STSETNODE(e + 1, end);
  STTABLES.NUMENDNODE[s] += 1;
  STSETELSTRAIGHT(e, straight);
  // A straight element's anchor goes onto its chord; the place given is
  // kept for a writer of the element (decimals.h).
  if (straight != LFALSE && tip == LFALSE) cmd::notePlace(a, anchor);
  anchor = a;
  STSETANCHOR(e, a);
  STTABLES.NUMEL[s] += 1;
  if (tip != LFALSE) {
    STSETELTIP(e, LTRUE);
    return LTRUE;
  }
  STSETELTIP(e, LFALSE);
  STSETELBIGG(e, g);
  STSETELDYMIMA(e, dymima);
  return LTRUE;
}

// n is set only on a match, so callers must test found first. The comparison covers all 32
// characters, padding included.
void STFINDKEY(int& found, int& n, const char* key) {
  found = LFALSE;
  for (int i = 1; i <= STTABLES.NUMSTR; ++i) {
    if (std::memcmp(STTABLES.KEY[i], key, ST_KEYLEN) == 0) {
      found = LTRUE;
      n = i;
      return;
    }
  }
}

void STRESET() {
  nv::restart(STTABLES);
  nv::restart(STRCHECKRANGE);
  // The switch of the STRING command and the reserved value stay.
  STSETTINGS.STOL = -0.0001;
  int yes = LTRUE;
  CUSETSTRLINK(yes);
  SVRESET();
}

void STCLEAR() {
  // A count of 0 empties the tables without wiping them, as searches and drawing stop at NUMSTR.
  // Unlike STRESET, this keeps the tolerance.
  STTABLES.NUMSTR = 0;
  STRCHECKRANGE = StCheckRange();
  SVRESET();
}

int STCOUNT(int& count) {
  count = STTABLES.NUMSTR;
  return count;
}

int STSTRINGINFO(const int& n, int* keyCodes, int& keyLength, int& open, double& tolerance, int& elements) {
  // Codes up to and including the first blank; a key without blank is 32
  // characters long.
  keyLength = ST_KEYLEN;
  // For the key AB the codes of A, B and the blank are written and keyLength is 2; later places in
  // keyCodes are left alone. A key without blanks needs room for 32 codes.
  for (int i = 0; i < ST_KEYLEN; ++i) {
    keyCodes[i] = static_cast<unsigned char>(STTABLES.KEY[n][i]);
    if (STTABLES.KEY[n][i] == ' ') {
      keyLength = i;
      break;
    }
  }
  open = STTABLES.OPEN[n];
  tolerance = STSETTINGS.STOL;
  elements = STTABLES.NUMEL[n];
  return elements;
}

void STELEMENTINFO(const int& n, const int& k, int& tip, std::complex<double>& start, std::complex<double>& end,
                   std::complex<double>& anchor) {
  const int e = STTABLES.FIRSTEL[n] + k - 1;
  tip = STTABLES.TIP[e];
  start = STTABLES.NODE[e];
  end = STTABLES.NODE[e + 1];
  anchor = STTABLES.ANCHOR[e];
}

double STGETTOL() {
  // Reading the tolerance also replaces the stored value by its magnitude, and STTOLABS does the
  // same through this call.
  STSETTINGS.STOL = std::fabs(STSETTINGS.STOL);
  return STSETTINGS.STOL;
}

float STTOLABS() { return static_cast<float>(STGETTOL()); }

}  // namespace nuvek
