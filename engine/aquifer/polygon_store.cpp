// The polygon store: tables, geometry of a stored polygon, keys, records,
// drawing, resets and the shell's exchange of polygons.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/parse.h"
#include "engine/command/start.h"
#include "engine/command/units.h"
#include "engine/elements/doublets.h"
#include "engine/output/draw.h"
#include "engine/solver/state.h"

namespace nuvek {

namespace {

// The store as the program loads it: the settings of the struct and a blank
// key dictionary. A node's label is blanked when its slot is taken, so the
// labels need no start value.
constexpr void dictionaryAtStart(PolygonStore& s) { nv::blankFill(s.DICT); }

}  // namespace

NV_CONSTINIT PolygonStore BNSTORE = nv::startValues<PolygonStore>(dictionaryAtStart);

namespace {

inline int wrap(int i, int ns) {
  if (i > ns) return i - ns;
  if (i <= 0) return i + ns;
  return i;
}

inline int slotOf(int i, int n) { return BNSTORE.NODEINDEX[n][wrap(i, BNSTORE.NSIDES[n])]; }

// Bounding box of polygon n from its node slots.
void computeBox(int n) {
  double* box = BNSTORE.BOX[n];
  const int ns = BNSTORE.NSIDES[n];
  if (ns < 1) {
    box[0] = box[1] = box[2] = box[3] = 0.0;
    return;
  }
  const dcomplex& z1 = BNSTORE.NODE[slotOf(1, n)];
  box[0] = box[2] = z1.real();
  box[1] = box[3] = z1.imag();
  for (int i = 2; i <= ns; ++i) {
    const dcomplex& z = BNSTORE.NODE[slotOf(i, n)];
    box[0] = std::min(box[0], z.real());
    box[1] = std::min(box[1], z.imag());
    box[2] = std::max(box[2], z.real());
    box[3] = std::max(box[3], z.imag());
  }
}

// Start (0-based) and length of field n of the key dictionary. Every stored
// polygon owns exactly one field (its key followed by one blank), so field n
// is found by counting blanks; a polygon handed in without a key has an
// empty field and the keys after it keep their numbers.
bool keyField(int n, int& start, int& len) {
  const char* d = BNSTORE.DICT;
  const int used = BNSTORE.DICTUSED;
  int field = 1;
  int p = 0;
  while (field < n) {
    while (p < used && d[p] != ' ') ++p;
    if (p >= used) return false;
    ++p;  // the blank that ends the field
    ++field;
  }
  if (p >= used || n < 1) return false;
  start = p;
  len = 0;
  while (p + len < used && d[p + len] != ' ') ++len;
  return true;
}

void writeRecord(int unit, const std::string& line) {
  lu::writeRecord(unit, line.data(), static_cast<int>(line.size()));
}

std::string pointLine(const dcomplex& z) { return fmt::pdw(z.real(), 23, 15) + fmt::pdw(z.imag(), 23, 15); }

void error2(const std::string& l1, const std::string& l2) {
  io::messageSet(1, l1);
  io::messageSet(2, l2);
  IOLINE(STREAM_ERROR, 2);
}

void error1(const std::string& l1) {
  io::messageSet(1, l1);
  IOLINE(STREAM_ERROR, 1);
}

// The reset shared by BNRESET and BNCLEAR.
void emptyStore() {
  for (int n = 1; n <= BN_MAXPOLY; ++n) BNSTORE.NSIDES[n] = 0;
  for (int s = 1; s <= BNSTORE.NTOTAL; ++s) std::memset(BNSTORE.LABEL[s], ' ', BN_LABELLEN);
  BNSTORE.NPOLY = 0;
  BNSTORE.NTOTAL = 0;
  BNSTORE.DICTUSED = 0;
  BNSTORE.LASTKEYPOS = 0;
  BNSTORE.DICTCAP = BN_DICTLEN;
  std::memset(BNSTORE.DICT, ' ', sizeof BNSTORE.DICT);
  for (int l = 1; l <= BN_SIDELISTS; ++l) BNSIDES.COUNT[l] = 0;
  BNSIDES.TOTAL = 0;
  // The aquifer's zone tests remember answers about these polygons.
  aq::resetCaches();
}

}  // namespace

// ---------------------------------------------------------------------------
// Counts and accessors
// ---------------------------------------------------------------------------

int BNNSIDES(const int& n) { return BNSTORE.NSIDES[n]; }
int BNNPOLY() { return BNSTORE.NPOLY; }
int BNMAXPOLY() { return BN_MAXPOLY; }
int BNMAXSIDES() { return BN_MAXSIDES; }

void BNVERTEX(dcomplex& z, const int& i, const int& n) { z = BNSTORE.NODE[slotOf(i, n)]; }

void BNVERTEXS(scomplex& z, const int& i, const int& n) {
  const int k = i > BNSTORE.NSIDES[n] ? 1 : i;
  const dcomplex& d = BNSTORE.NODE[BNSTORE.NODEINDEX[n][k]];
  z = scomplex(static_cast<float>(d.real()), static_cast<float>(d.imag()));
}

void BNVERTLABEL(char* label, const int& i, const int& n) {
  std::memcpy(label, BNSTORE.LABEL[BNSTORE.NODEINDEX[n][i]], BN_LABELLEN);
}

double BNSIDELEN(const int& i, const int& n) { return BNSTORE.SIDELEN[slotOf(i, n)]; }
double BNVERTANGLE(const int& i, const int& n) { return BNSTORE.ANGLE[slotOf(i, n)]; }
double BNPERIMETER(const int& n) { return BNSTORE.PERIMETER[n]; }
double BNAREA(const int& n) { return BNSTORE.AREA[n]; }

double BNPOLYAREA(const int& n) {
  const int ns = BNSTORE.NSIDES[n];
  if (ns < 1) {
    BNSTORE.CENTRE = dcomplex(0.0, 0.0);
    return 0.0;
  }
  dcomplex c(0.0, 0.0);
  for (int i = 1; i <= ns; ++i) c += BNSTORE.NODE[slotOf(i, n)];
  c /= static_cast<double>(ns);
  BNSTORE.CENTRE = c;
  // Sum of the signed areas of the triangles from the centre to each side:
  // Im Z * L/2 is the distance of the centre from the side's line.
  double area = 0.0;
  for (int i = 1; i <= ns; ++i) {
    dcomplex Z;
    NMZLOCAL(Z, c, BNSTORE.NODE[slotOf(i, n)], BNSTORE.NODE[slotOf(i + 1, n)]);
    const double L = BNSTORE.SIDELEN[slotOf(i, n)];
    area += Z.imag() * L * L / 4.0;
  }
  return area;
}

void BNCENTROID(dcomplex& z, const int& n) {
  const int ns = BNSTORE.NSIDES[n];
  dcomplex c(0.0, 0.0);
  if (ns >= 1) {
    for (int i = 1; i <= ns; ++i) c += BNSTORE.NODE[slotOf(i, n)];
    c /= static_cast<double>(ns);
  }
  BNSTORE.CENTRE = c;
  z = c;
}

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

void BNGETKEY(const int& length, int& outlen, char* key, const int& n) {
  const int room = std::clamp(length, 0, BN_KEYLEN);
  if (room > 0) std::memset(key, ' ', room);
  int start = 0, len = 0;
  if (!keyField(n, start, len)) {
    outlen = 0;
    return;
  }
  outlen = std::min(len, room);
  if (outlen > 0) std::memcpy(key, BNSTORE.DICT + start, outlen);
}

void BNREADPOLY(const int& p, int& n) {
  if (pr::wordExists(p)) {
    int result = 0;
    PRKEYLOOKUP(BN_KEYLEN, BNSTORE.DICTUSED, BNSTORE.DICT, p, result);
    if (!nv::isTrue(PARSESTATE.ILLEGAL) && !nv::isTrue(PARSESTATE.MISSING)) {
      n = result;
      return;
    }
  } else {
    PARSESTATE.MISSING = LTRUE;
    PARSESTATE.ILLEGAL = LTRUE;
  }
  // Not a key: the word "inf", or "inf" in characters 2 to 4 ("xinf"),
  // names the whole plane, in either case as keys are.
  const int illegal = PARSESTATE.ILLEGAL;
  PRGETSTR(p);
  PARSESTATE.ILLEGAL = illegal;
  const auto isInf = [](const char* c) {
    return (c[0] == 'i' || c[0] == 'I') && (c[1] == 'n' || c[1] == 'N') && (c[2] == 'f' || c[2] == 'F');
  };
  const bool whole = PARSESTATE.STRLEN == 3 && isInf(STRBUF);
  n = whole || isInf(STRBUF + 1) ? 0 : -1;
}

// ---------------------------------------------------------------------------
// Records and drawing
// ---------------------------------------------------------------------------

void BNWRITEPOLY(const int& n, const int& unit) {
  const int ns = BNSTORE.NSIDES[n];
  char key[BN_KEYLEN];
  int len = 0;
  BNGETKEY(BN_KEYLEN, len, key, n);
  std::string head = "\"polygon\" ";
  if (len > 0) {
    head += "\"" + std::string(key, BN_KEYLEN) + "\"" + fmt::iw(ns + 1, 8);
  } else {
    head += "\"\" " + fmt::iw(ns + 1, 8);
  }
  writeRecord(unit, head);
  for (int i = 1; i <= ns; ++i) writeRecord(unit, pointLine(BNSTORE.NODE[slotOf(i, n)]));
  if (ns >= 1) writeRecord(unit, pointLine(BNSTORE.NODE[slotOf(1, n)]));
}

void BNDRAWPOLY(const int& n) {
  const int ns = BNSTORE.NSIDES[n];
  if (ns < 1) return;
  for (int i = 1; i <= ns + 1; ++i) {
    scomplex z;
    BNVERTEXS(z, i, n);
    const int pen = i == 1 ? 0 : 1;
    PLDRAW(z.real(), z.imag(), pen);
  }
}

void BNDRAWALL() {
  if (!nv::isTrue(BNSTORE.DRAWON)) return;
  for (int n = 1; n <= BNSTORE.NPOLY; ++n) BNDRAWPOLY(n);
}

void BNDOUBLETS(const int& n, const int& layer, const int& order, const int& factor) {
  const int ns = BNSTORE.NSIDES[n];
  const int product = order * factor;
  for (int i = 1; i <= ns; ++i) {
    DBADDSEG(BNSTORE.NODE[slotOf(i, n)], BNSTORE.NODE[slotOf(i + 1, n)], layer, order, factor, product);
  }
}

void BNLISTRADII(scomplex& centre, float& rin, float& rout, const int& count, const scomplex* w) {
  if (count < 1) {
    centre = scomplex(0.0f, 0.0f);
    return;
  }
  scomplex c(0.0f, 0.0f);
  for (int i = 0; i < count; ++i) c += w[i];
  c /= static_cast<float>(count);
  centre = c;
  float outer = 0.0f;
  for (int i = 0; i < count; ++i) outer = std::max(outer, std::abs(c - w[i]));
  float inner = 0.0f;
  for (int i = 0; i < count; ++i) {
    const scomplex& a = w[i];
    const scomplex& b = w[(i + 1) % count];
    scomplex Z;
    NMZLOCALS(Z, c, a, b);
    const float d = std::fabs(Z.imag()) * std::abs(b - a) / 2.0f;
    inner = i == 0 ? d : std::min(inner, d);
  }
  rin = inner;
  rout = outer;
}

// ---------------------------------------------------------------------------
// Geometry of a stored polygon
// ---------------------------------------------------------------------------

void BNGEOMETRY(const int& n) {
  PolygonStore& s = BNSTORE;
  const int ns = s.NSIDES[n];
  dcomplex* t = s.TEMP;
  if (ns < 1) {
    s.PERIMETER[n] = 0.0;
    s.NODETOL[n] = 0.0;
    s.SIDETOL[n] = 0.0;
    s.AREA[n] = 0.0;
    computeBox(n);
    return;
  }
  t[ns + 1] = t[1];
  for (int i = 1; i <= ns; ++i) s.SIDELEN[s.NODEINDEX[n][i]] = std::abs(t[i + 1] - t[i]);
  // The sign of the area of the polygon as entered decides its order.
  const bool clockwise = BNPOLYAREA(n) < 0.0;
  s.GIVENCW[n] = LOGICAL(clockwise);
  if (clockwise) {
    char labels[BN_MAXSIDES + 1][BN_LABELLEN];
    for (int i = 1; i <= ns; ++i) std::memcpy(labels[i], s.LABEL[s.NODEINDEX[n][i]], BN_LABELLEN);
    std::reverse(t + 2, t + ns + 1);
    for (int i = 2; i <= ns; ++i) {
      std::memcpy(s.LABEL[s.NODEINDEX[n][i]], labels[ns + 2 - i], BN_LABELLEN);
    }
    t[ns + 1] = t[1];
  }
  double perimeter = 0.0;
  for (int i = 1; i <= ns; ++i) {
    const double L = std::abs(t[i + 1] - t[i]);
    s.SIDELEN[s.NODEINDEX[n][i]] = L;
    perimeter += L;
  }
  s.PERIMETER[n] = perimeter;
  for (int i = 1; i <= ns; ++i) s.NODE[s.NODEINDEX[n][i]] = t[i];
  // Interior angle: pi minus the turning angle from the incoming side to the
  // outgoing one, arg(Z - 1) = arg((z(j+1) - z(j)) / (z(j) - z(j-1))).
  for (int j = 1; j <= ns; ++j) {
    const dcomplex& prev = t[j == 1 ? ns : j - 1];
    dcomplex Z, lg;
    NMZLOCAL(Z, t[j + 1], prev, t[j]);
    NMCLOG(lg, Z - 1.0);
    s.ANGLE[s.NODEINDEX[n][j]] = BN_PI - lg.imag();
  }
  s.NODETOL[n] = s.TNOD * perimeter / ns;
  s.SIDETOL[n] = s.TSID * perimeter / ns;
  // Area and box are kept current with the nodes, so that a polygon can be
  // tested and ranked by area as soon as it is stored.
  s.AREA[n] = BNPOLYAREA(n);
  computeBox(n);
}

void BNFINISH() {
  for (int n = 1; n <= BNSTORE.NPOLY; ++n) {
    BNSTORE.AREA[n] = BNPOLYAREA(n);
    computeBox(n);
  }
}

// ---------------------------------------------------------------------------
// Resets
// ---------------------------------------------------------------------------

void BNRESET() {
  // The node and side tolerances and the draw switch are the user's
  // settings: they outlive a reset.
  nv::restartKeeping(BNSTORE, &PolygonStore::TNOD, &PolygonStore::TSID, &PolygonStore::DRAWON);
  dictionaryAtStart(BNSTORE);
  BNSTORE.CURRENT = -1;
  nv::restart(BNSIDES);
  nv::restart(BNCACHE);
  aq::resetCaches();
  SVRESET();
}

void BNCLEAR() {
  emptyStore();
  SVRESET();
}

// ---------------------------------------------------------------------------
// The shell's exchange of polygons
// ---------------------------------------------------------------------------

void BNPUTPOLY(const dcomplex* nodes, const int& count, const EInt* key, const int& keylen) {
  PolygonStore& s = BNSTORE;
  if (s.NPOLY >= BN_MAXPOLY) {
    error2("+++YOU WILL EXCEEED THE MAXIMUM NUMBER, = " + fmt::iw(BN_MAXPOLY, 4) + " OF POLYGONS STORED;",
           "THE FINAL ENTRY IS VOID+++");
    return;
  }
  // A node equal to the one before it (or a last node equal to the first)
  // would make a side of zero length; such nodes are left out.
  dcomplex kept[BN_MAXSIDES + 1];
  int m = 0;
  bool dropped = false;
  for (int i = 0; i < std::max(count, 0); ++i) {
    if (m > 0 && nodes[i] == kept[m - 1]) {
      dropped = true;
      continue;
    }
    if (m == BN_MAXSIDES) {
      error2("+++THE NUMBER OF SIDES SPECIFIED EXCEEDS THE MAXIMUM OF " + fmt::iw(BN_MAXSIDES, 4),
             "THE POLYGON WILL NOT BE STORED+++");
      return;
    }
    kept[m++] = nodes[i];
  }
  while (m > 1 && kept[m - 1] == kept[0]) {
    --m;
    dropped = true;
  }
  if (m < 2) {
    error1("+++THE POLYGON HAS NO SIDES; THE POLYGON WILL NOT BE STORED+++");
    return;
  }
  if (s.NTOTAL + m > BN_MAXNODES) {
    error2("+++YOU ARE ABOUT TO EXCEED THE MAXIMUM ALLOWABLE TOTAL NUMBER OF SIDES",
           "IN POLYGON; THE LAST ENTRY IS VOID+++");
    return;
  }
  int klen = std::max(keylen, 0);
  for (int i = 0; i < std::min(klen, BN_KEYLEN); ++i) {
    if ((key[i] & 0xFF) == ' ') {
      error1("+++A POLYGON KEY MUST NOT CONTAIN BLANKS; THE POLYGON WILL NOT BE STORED+++");
      return;
    }
  }
  if (klen > BN_KEYLEN) {
    error1("+++MAXIMUM LENGTH OF KEY IS " + fmt::iw(BN_KEYLEN, 5) + " CHARACTERS; ENTRY TRUNCATED+++");
    klen = BN_KEYLEN;
  }
  if (s.DICTUSED + klen + 1 > s.DICTCAP) {
    error2("+++YOU WILL EXCEEED THE MAXIMUM NUMBER, = " + fmt::iw(BN_MAXPOLY, 4) + " OF POLYGONS STORED;",
           "THE FINAL ENTRY IS VOID+++");
    return;
  }
  const int n = ++s.NPOLY;
  if (dropped) error1("+++COINCIDING NODES OF POLYGON NR " + fmt::iw(n, 6) + " ARE LEFT OUT+++");
  s.NSIDES[n] = m;
  for (int i = 1; i <= m; ++i) {
    const int slot = s.NTOTAL + i;
    s.NODE[slot] = kept[i - 1];
    std::memset(s.LABEL[slot], ' ', BN_LABELLEN);
    s.NODEINDEX[n][i] = slot;
    s.TEMP[i] = kept[i - 1];
  }
  s.NTOTAL += m;
  s.LASTKEYPOS = s.DICTUSED;
  for (int i = 0; i < klen; ++i) s.DICT[s.DICTUSED + i] = static_cast<char>(key[i] & 0xFF);
  s.DICT[s.DICTUSED + klen] = ' ';
  s.DICTUSED += klen + 1;
  BNGEOMETRY(n);
}

void BNGETPOLY(dcomplex* nodes, int& count, EInt* key, int& keylen, const int& n) {
  const int ns = BNSTORE.NSIDES[n];
  // In the order the polygon was given: a polygon given clockwise has its
  // nodes 2 to n kept reversed.
  const bool reversed = nv::isTrue(BNSTORE.GIVENCW[n]);
  for (int i = 1; i <= ns; ++i) nodes[i - 1] = BNSTORE.NODE[slotOf(reversed && i > 1 ? ns + 2 - i : i, n)];
  count = ns;
  char text[BN_KEYLEN];
  BNGETKEY(BN_KEYLEN, keylen, text, n);
  PRTEXTTOCODES(text, key, keylen);
}

void BNSETCURRENT(const int& n) {
  BNSTORE.CURRENT = n;
  BNSTORE.CURRENTCOUNT = BNSTORE.NPOLY;
}

int BNGETCURRENT() { return BNSTORE.CURRENT; }

}  // namespace nuvek
