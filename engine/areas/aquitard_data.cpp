// The aquitard table: its lists, the store of one data point and of an
// aquitard polygon, the resets, and the services of the shell and of the
// variable-strength elements (adding, reading back, and the batches of
// estimated resistances).
#include <cmath>
#include <cstring>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/areas/aquitard_internal.h"
#include "engine/areas/aquitards.h"
#include "engine/command/bridge.h"
#include "engine/command/common.h"
#include "engine/command/entry.h"
#include "engine/command/fmt.h"
#include "engine/command/parse.h"
#include "engine/command/start.h"
#include "engine/solver/state.h"

namespace nuvek {

namespace {

// Every point slot starts in aquitard polygon 1 with a blank label, as after
// a reset.
constexpr void pointsAtStart(AtData& t) {
  nv::fillAll(t.ATPOLY, 1);
  nv::blankFill(t.ATLABEL);
}

}  // namespace

NV_CONSTINIT AtData ATDATA = nv::startValues<AtData>(pointsAtStart);
NV_CONSTINIT AtState ATSTATE;
NV_CONSTINIT AtCheck ATCHECKSTATE;
NV_CONSTINIT AtWork ATWORK;

namespace at {

std::string tooManyPolygons() { return "+++MAXIMUM NUMBER OF CONTOURS " + fmt::iw(ATMAXPOLYS, 4) + " EXCEEDED+++"; }

List list(int kind, int layer, int bound) {
  AtData& t = ATDATA;
  if (kind == ATKLRES) {
    if (bound < 1 || bound > ATMAXIFACE) return {};
    return {t.ATLISTLR[bound - 1], &t.NLISTLR[bound - 1]};
  }
  if (!nv::isLayer(layer) || bound < 1 || bound > 2) return {};
  const int l = layer - 1, b = bound - 1;
  switch (kind) {
    case ATKRRES: return {t.ATLISTRR[l][b], &t.NLISTRR[l][b]};
    case ATKMRES: return {t.ATLISTMR[l][b], &t.NLISTMR[l][b]};
    case ATKFHEA: return {t.ATLISTFH[l][b], &t.NLISTFH[l][b]};
    case ATKMFHE: return {t.ATLISTMH[l][b], &t.NLISTMH[l][b]};
    default: return {};
  }
}

int& kindCount(int kind) {
  AtData& t = ATDATA;
  switch (kind) {
    case ATKRRES: return t.NATRR;
    case ATKLRES: return t.NATLR;
    case ATKMRES: return t.NATMR;
    case ATKFHEA: return t.NATFH;
    default: return t.NATMH;
  }
}

int& rowsInUse(int kind) { return kind == ATKMRES ? ATDATA.NATMRROW : ATDATA.NATMHROW; }

const char* refusal(int kind, int layer, int bound, int apoly, const dcomplex& z, int rows) {
  const AtData& t = ATDATA;
  if (t.NATPT >= ATMAXPT) return kTooManyPoints;
  const List l = list(kind, layer, bound);
  if (!l.length || !nv::isLayer(layer) || apoly < 1 || apoly > t.NATPOLY) return kIllegal;
  if (!std::isfinite(z.real()) || !std::isfinite(z.imag())) return kIllegal;
  if (hasRows(kind)) {
    // A table point without rows would read another point's rows.
    if (rows < 1) return kIllegal;
    if (rows > ATMAXROWS - rowsInUse(kind)) return kTooManyRows;
  }
  // Two points of one list in one aquitard polygon at one place would make
  // the fit's system singular.
  for (int i = l.size(); i >= 1; --i) {
    const int p = l[i];
    if (t.ATPOLY[p - 1] != apoly) break;
    if (t.ATZD[p - 1] == z) return kCoincides;
  }
  return nullptr;
}

void append(int kind, int layer, int bound, int apoly, const dcomplex& z, double delta, double value, int rowStart,
            int rows, const char* label) {
  AtData& t = ATDATA;
  const int p = ++t.NATPT;
  const int i = p - 1;
  t.ATZD[i] = z;
  t.ATZS[i] = nv::narrow(z);
  t.ATDELTA[i] = delta;
  t.ATPOLY[i] = apoly;
  t.ATLAYER[i] = layer;
  t.ATKIND[i] = kind;
  t.ATBOUND[i] = bound;
  t.ATCOEF[i] = 0.0;
  t.ATRES[i] = 0.0;
  t.ATSPARE[i] = 0.0;
  t.ATFHEAD[i] = 0.0;
  std::memcpy(t.ATLABEL[i], label, ATLABELLEN);
  const List l = list(kind, layer, bound);
  l.points[(*l.length)++] = p;
  ++kindCount(kind);
  switch (kind) {
    case ATKRRES:
    case ATKLRES: t.ATRES[i] = value; break;
    case ATKFHEA: t.ATFHEAD[i] = value; break;
    case ATKMRES:
      t.ATMRSTART[i] = rowStart;
      t.ATMRNROW[i] = rows;
      break;
    default:
      t.ATMHSTART[i] = rowStart;
      t.ATMHNROW[i] = rows;
      break;
  }
  // An LRES point below the lowest layer brings the layer beneath it.
  if (kind == ATKLRES && bound == layer) aq::addLayerBelow(layer);
}

bool openPolygon(int layer, int polygon) {
  AtData& t = ATDATA;
  if (t.NATPOLY >= ATMAXPOLYS) {
    nv::errorLine(tooManyPolygons());
    return false;
  }
  const int a = t.NATPOLY++;
  t.ATPOLYNR[a] = polygon;
  t.ATPOLYLAY[a] = layer;
  t.ATCONST[a] = 0.0;
  return true;
}

}  // namespace at

namespace {

// Empties the table; the settings are the caller's.
void emptyTable() {
  AtData& t = ATDATA;
  t.NATPT = 0;
  t.NATRR = t.NATMR = t.NATMH = t.NATLR = t.NATFH = 0;
  t.NATPOLY = 0;
  std::memset(t.NLISTRR, 0, sizeof t.NLISTRR);
  std::memset(t.NLISTLR, 0, sizeof t.NLISTLR);
  std::memset(t.NLISTMR, 0, sizeof t.NLISTMR);
  std::memset(t.NLISTMH, 0, sizeof t.NLISTMH);
  std::memset(t.NLISTFH, 0, sizeof t.NLISTFH);
  t.NATMRROW = t.NATMHROW = 0;
  for (int i = 0; i < ATMAXPT; ++i) {
    t.ATCOEF[i] = 0.0;
    t.ATSPARE[i] = 0.0;
    t.ATDELTA[i] = 0.0;
    t.ATPOLY[i] = 1;
    std::memset(t.ATLABEL[i], ' ', ATLABELLEN);
  }
  for (int j = 0; j < ATMAXPOLYS; ++j) {
    t.ATCONST[j] = 0.0;
    t.NATMEMB[j] = 0;
  }
  aq::resetCaches();
  SVRESET();
}

// The n-th point of a kind over its lists in the order of ATGETPOINT; layer
// and boundary of its list, n reduced to its position there. 0 when none.
int findPoint(int kind, int& n, int& layer, int& bound) {
  if (n < 1) return 0;
  if (kind == ATKLRES) {
    for (int j = 1; j <= ATMAXIFACE; ++j) {
      const at::List l = at::list(kind, 0, j);
      if (n <= l.size()) {
        layer = bound = j;
        return l[n];
      }
      n -= l.size();
    }
    return 0;
  }
  for (int L = 1; L <= ATMAXLAY; ++L) {
    for (int b = 1; b <= 2; ++b) {
      const at::List l = at::list(kind, L, b);
      if (n <= l.size()) {
        layer = L;
        bound = b;
        return l[n];
      }
      n -= l.size();
    }
  }
  return 0;
}

int rowsOf(int kind, int n) {
  int layer = 0, bound = 0;
  const int p = findPoint(kind, n, layer, bound);
  if (p == 0) return 0;
  return kind == ATKMRES ? ATDATA.ATMRNROW[p - 1] : ATDATA.ATMHNROW[p - 1];
}

}  // namespace

// ---------------------------------------------------------------------------
// Reset and clear
// ---------------------------------------------------------------------------

void ATRESET() {
  // The selection of the check's control listing and OUTS are the check's.
  nv::restartKeeping(ATDATA, &AtData::ATCHKSET, &AtData::ATCHKOUTS);
  pointsAtStart(ATDATA);
  ATSTATE.ATCURITEM = -1;
  ATSTATE.PUTHELD = LFALSE;
  aq::resetCaches();
  SVRESET();
}

void ATCLEAR() { emptyTable(); }

// ---------------------------------------------------------------------------
// Shell services
// ---------------------------------------------------------------------------

void ATSETCUR(int& value) { ATSTATE.ATCURITEM = value; }
int ATGETCUR() { return ATSTATE.ATCURITEM; }
int ATNOPOLY() { return LOGICAL(ATDATA.NATPOLY == 0); }
int ATNRRES() { return ATDATA.NATRR; }
int ATNLRES() { return ATDATA.NATLR; }
int ATNFHEA() { return ATDATA.NATFH; }
int ATNMRES() { return ATDATA.NATMR; }
int ATNMFHE() { return ATDATA.NATMH; }
int ATMRESNTAB(int& n) { return rowsOf(ATKMRES, n); }
int ATMFHENTAB(int& n) { return rowsOf(ATKMFHE, n); }
int ATMAXPTS() { return ATMAXPT; }
int ATMAXPOLY() { return ATMAXPOLYS; }
int ATMAXTAB() { return ATMAXSHELLROWS; }

int ATADDPOLY(int& layer, int& polygon) {
  if (polygon < 1 || polygon > BNNPOLY()) {
    nv::errorLine(at::kIllegal);
    return ATDATA.NATPOLY;
  }
  at::openPolygon(layer, polygon);
  return ATDATA.NATPOLY;
}

void ATADDPOINT(int& kind, int& layer, int& boundary, int& iface, int& apoly, dcomplex& z, double& delta,
                double& value, const double* col1, const double* col2, int& rows, const EInt* label) {
  if (kind < ATKRRES || kind > ATKMFHE) {
    nv::errorLine(at::kIllegal);
    return;
  }
  const int bound = kind == ATKLRES ? iface : boundary;
  const int n = at::hasRows(kind) ? rows : 0;
  if (const char* why = at::refusal(kind, layer, bound, apoly, z, n)) {
    nv::errorLine(why);
    return;
  }
  int start = 0;
  if (n > 0) {
    int& used = at::rowsInUse(kind);
    start = used;
    double* v = kind == ATKMRES ? ATDATA.ATMRVAL : ATDATA.ATMHVAL;
    double* s = kind == ATKMRES ? ATDATA.ATMRSEP : ATDATA.ATMHSEP;
    for (int k = 0; k < n; ++k) {
      v[used] = col1[k];
      s[used] = col2[k];
      ++used;
    }
  }
  char text[ATLABELLEN];
  PRCODESTOTEXT(label, text, ATLABELLEN);
  char stored[ATLABELLEN];
  int found = LFALSE;
  int packed[4];
  PRSTRLABEL(text, found, stored, packed);
  at::append(kind, layer, bound, apoly, z, delta, value, start, n, stored);
  aq::resetCaches();
}

void ATGETPOINT(int& kind, int& layer, int& boundary, int& n, dcomplex& z, double& delta, double& value,
                double* col1, double* col2, int& rows, int& polygon, EInt* label, int& length) {
  int L = 0, b = 0;
  const int p = findPoint(kind, n, L, b);
  if (p == 0) {
    layer = 0;
    return;
  }
  const AtData& t = ATDATA;
  const int i = p - 1;
  layer = L;
  boundary = kind == ATKLRES ? b : (b == 1 ? 1 : 0);
  z = t.ATZD[i];
  delta = t.ATDELTA[i];
  if (kind == ATKRRES || kind == ATKLRES) value = t.ATRES[i];
  if (kind == ATKFHEA) value = t.ATFHEAD[i];
  if (at::hasRows(kind)) {
    const bool m = kind == ATKMRES;
    const int start = m ? t.ATMRSTART[i] : t.ATMHSTART[i];
    rows = m ? t.ATMRNROW[i] : t.ATMHNROW[i];
    for (int k = 0; k < rows; ++k) {
      col1[k] = m ? t.ATMRVAL[start + k] : t.ATMHVAL[start + k];
      col2[k] = m ? t.ATMRSEP[start + k] : t.ATMHSEP[start + k];
    }
  }
  polygon = t.ATPOLYNR[t.ATPOLY[i] - 1];
  PRTEXTTOCODES(t.ATLABEL[i], label, ATLABELLEN);
  length = ATLABELLEN;
}

// ---------------------------------------------------------------------------
// Batches of the variable-strength elements
// ---------------------------------------------------------------------------

void ATPUTPOINT(dcomplex& z, double& value, int& layer, int& boundary, int& polygon, int& kind, int& first,
                int& solve) {
  AtData& t = ATDATA;
  AtState& s = ATSTATE;
  if (kind > 0 && nv::isTrue(solve)) {
    GUATARRAYS(s.PUTSTART);
    GUREFRESHAT();
    s.ATCURITEM = -1;
    return;
  }
  if (nv::isTrue(solve)) return;
  if (kind > 0) {
    if (nv::isTrue(first)) {
      s.PUTSTART = t.NATPT + 1;
      s.PUTPOLYS = t.NATPOLY;
      s.PUTLASTPOLY = 0;
      s.PUTREFUSED = LFALSE;
      s.PUTHELD = LTRUE;
    }
    if (polygon != s.PUTLASTPOLY) {
      s.PUTLASTPOLY = polygon;
      s.PUTREFUSED = LOGICAL(!at::openPolygon(layer, polygon));
    }
    // The points of a refused aquitard polygon would fall into the one
    // before it.
    if (nv::isTrue(s.PUTREFUSED)) return;
    const int k = kind == 2 ? ATKRRES : kind == 4 ? ATKLRES : 0;
    if (k == 0) return;
    const int bound = boundary;
    if (t.NATPT >= ATMAXPT) {
      nv::errorLine(at::kTooManyPoints);
      return;
    }
    const at::List l = at::list(k, layer, bound);
    if (!l.length || !nv::isLayer(layer)) {
      nv::errorLine(at::kIllegal);
      return;
    }
    char blank[ATLABELLEN];
    std::memset(blank, ' ', ATLABELLEN);
    at::append(k, layer, bound, t.NATPOLY, z, 0.0, value, 0, 0, blank);
    aq::resetCaches();
    return;
  }
  // Take-back: undoes the put pass when it repeats its calls in the same
  // order. The batch's points and polygons were appended in that order and
  // refused ones only at its end, so counting down no further than the
  // counts at the batch's start takes back exactly what it added.
  if (nv::isTrue(first)) s.PUTLASTPOLY = 0;
  if (polygon != s.PUTLASTPOLY) {
    s.PUTLASTPOLY = polygon;
    if (t.NATPOLY > s.PUTPOLYS) --t.NATPOLY;
  }
  const int k = kind == -2 ? ATKRRES : kind == -4 ? ATKLRES : 0;
  if (k == 0 || t.NATPT < s.PUTSTART) return;
  const at::List l = at::list(k, layer, boundary);
  if (l.size() == 0) return;
  --*l.length;
  --at::kindCount(k);
  --t.NATPT;
  aq::resetCaches();
}

}  // namespace nuvek
